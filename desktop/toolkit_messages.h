// The toolkit's messages on stderr that tell a user of these programs
// nothing to act on are left out; all others go where they went.
#pragma once

namespace elastica {

// Before the application object: from then on, for the program's life.
void LeaveOutIdleToolkitMessages();

}  // namespace elastica
