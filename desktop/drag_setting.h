// The drag's rules the user chose, kept for the next start as a desktop
// program keeps a setting: in the user's configuration folder
// (Elastica/elastica.conf under $XDG_CONFIG_HOME, ~/.config by default; the
// registry on Windows), shared by both programs. A recording names its own
// rules, so no replay depends on it.
//
// The file is only ever a regular file of the user's: anything else in its
// place (a link, a pipe, a device, a folder, another user's file) is left
// alone, never waited for and never written through, and the choice holds
// for the run alone; so does a stored value that is not a choice, which is
// said, and left as it stands unless a choice is made. A choice is written
// when it is made, whole, by a rename over the file, so that two programs
// that choose at once leave one choice or the other and nothing half
// written, and a program that only read the choice never writes it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "programs/arguments.h"

namespace elastica {

// Where the choice is kept.
std::string DragSettingPath();

struct KeptDrag {
  std::optional<bool> natural;  // true for natural; none before any choice
  std::string problem;          // why the file could not be read; empty when it could
};
KeptDrag ReadDragChoice(const std::string& path);
// The problem of a stored value that is neither of the two, in the words
// of both systems.
inline std::string NotAChoice(const std::string& where, std::string_view value) {
  return where + " holds drag=" + ShownArgument(value) + ", neither natural nor classic";
}
// Keeps the choice; empty when kept, else why not.
std::string KeepDragChoice(const std::string& path, bool natural);

}  // namespace elastica
