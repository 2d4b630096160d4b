// The roles that assistive technology reads for the windows' own widgets:
// Form1 is a window (a frame, to a screen reader) and Picture1 a canvas,
// where Qt would call both a plain client area.
#pragma once

namespace elastica {

// Once, after the application object exists and before the windows open.
void InstallAccessibleRoles();

}  // namespace elastica
