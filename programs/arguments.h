// What every program's command line shares: a tick read from an option,
// and an argument as a message shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace elastica {

// A tick, a whole number from 0, blanks about it taken as the boxes take
// them; none for anything else ("", "1e3", "-1", "12 kg").
std::optional<std::uint64_t> TickArgument(std::string_view text);

// An argument as a message may echo it: each control character, which a
// terminal would act on, as \xNN; the rest, letters of any script included,
// as given.
std::string ShownArgument(std::string_view text);

}  // namespace elastica
