// The drag's rules the user chose, kept for the next start as a desktop
// program keeps a setting: in the user's configuration folder
// (Elastica/elastica.conf under $XDG_CONFIG_HOME, ~/.config by default; the
// registry on Windows), shared by both programs. A recording names its own
// rules, so no replay depends on it.
#pragma once

#include <optional>

namespace elastica {

// The rules chosen last (true for natural); none before any choice.
std::optional<bool> KeptDragChoice();
void KeepDragChoice(bool natural);

}  // namespace elastica
