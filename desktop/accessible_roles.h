// The roles that assistive technology reads for the windows' own widgets:
// Form1 is a window (a frame, to a screen reader) and Picture1 a canvas,
// where Qt would call both a plain client area; and the text boxes' own
// reading (accessible_line_edit.h).
#pragma once

namespace elastica {

// A button's property naming the panel it shows and hides (a QWidget*).
inline constexpr char kControlsProperty[] = "controls";

// Once, after the application object exists and before the windows open.
void InstallAccessibleRoles();

}  // namespace elastica
