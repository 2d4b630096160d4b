// The window programs' command line: --help and --version, answered before
// any display is needed, and the recording options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "session/picture_extras.h"

namespace elastica {

struct ProgramHelp {
  const char* name;          // "wobble"
  std::string_view summary;  // what the program shows and how to use it
  bool panel = false;        // it has the options panel, whose boxes --weight and the rest fill
};

struct WindowOptions {
  std::string record;               // --record FILE: write what the user does there
  std::string replay;               // --replay FILE: play that recording first
  bool force = false;               // --force: --record may overwrite an existing file
  bool naturalDrag = false;         // --drag natural: the natural rules from the start
  bool dragGiven = false;           // --drag was given, either way
  bool paused = false;              // --paused: no tick until P
  std::optional<std::uint64_t> at;  // --at TICK: the replay paused at that tick
  bool energy = false;              // --energy: the energy view shown from the start
  std::string graph;                // --graph X:Y1,Y2: that graph in it, shown from the start
  PictureExtras show;               // --show labels,trails,arrows: shown over the scene
  // --weight=W and the rest: the options boxes (0 to 5) and their texts,
  // typed and Set before the first tick.
  std::vector<std::pair<int, std::string>> presets;
};

// Returns the exit status when the command line asks only for help or the
// version (0), or is not understood (2, with the usage on stderr); nullopt
// when the program should start, with options as given.
// The options as GNU tools take them (getopt_long): -h, --option=value and
// --option value, abbreviations, -- to end them.
// The panel's boxes as options, in the panel's order (--damping=D).
inline constexpr const char* kPresetOptionNames[] = {"weight",  "friction",  "bounce",
                                                     "damping", "stiffness", "gravity"};

std::optional<int> AnswerCommandLine(int argc, char** argv, const ProgramHelp& help,
                                     WindowOptions& options);

}  // namespace elastica
