// The window programs' command line: --help and --version, answered before
// any display is needed.
#pragma once

#include <optional>
#include <string_view>

namespace elastica {

struct ProgramHelp {
  const char* name;          // "wobble"
  std::string_view summary;  // what the program shows and how to use it
};

// Returns the exit status when the command line asks only for help or the
// version (0), or is not understood (2, with the usage on stderr); nullopt
// when the program should start.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv, const ProgramHelp& help);

}  // namespace elastica
