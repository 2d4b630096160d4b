// A recording made on a page: written into a file of the module's memory
// through the same recorder as the desktop's, and read back whole at its end
// for the page to download.
#pragma once

#include <string>

#include "session/session.h"

namespace elastica::web {

class PageRecording {
 public:
  PageRecording() = default;
  ~PageRecording();
  PageRecording(const PageRecording&) = delete;
  PageRecording& operator=(const PageRecording&) = delete;

  // Starts the session's program again and records it from there; returns
  // why it cannot, for the page to show, and then nothing changes.
  std::string Start(Session& session);
  // Ends the session's recording with the world as it is now, and gives
  // its text; empty when none was being made.
  std::string Stop(Session& session);

 private:
  std::string path_;  // what the recorder writes, read back at its end
};

}  // namespace elastica::web
