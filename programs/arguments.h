// What every program's command line shares: a tick read from an option,
// and an argument as a message shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct option;

namespace elastica {

// A tick, a whole number from 0, blanks about it taken as the boxes take
// them; none for anything else ("", "1e3", "-1", "12 kg").
std::optional<std::uint64_t> TickArgument(std::string_view text);

// An argument as a message may echo it: each control character, which a
// terminal would act on, as \xNN; the rest, letters of any script included,
// as given.
std::string ShownArgument(std::string_view text);

// What the option parser would say of an option given with a control
// character in it (no option's name has one), with the character shown:
// so that the parser's own message, which echoes it raw, is never given.
// Empty where no option has one. `longs` is the parser's table of long
// options, ended by a null name; the short options take no argument.
std::string ControlInOptions(int argc, const char* const* argv, const struct option* longs);

}  // namespace elastica
