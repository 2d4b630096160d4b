// The files a window program records to and replays from, opened so that
// nothing is lost or blocks the start: an existing recording is kept unless
// the user says to overwrite it, a file being recorded is locked against a
// second recorder, and a pipe without a reader is refused, not waited on.
#pragma once

#include <string>

namespace elastica {

struct OpenedFile {
  int fd = -1;        // open, when error is empty
  std::string error;  // why not, as the message says it
};

// For writing: a new file; an existing regular file only with overwrite
// (then emptied, once its lock is had); both open for reading too. A pipe
// that a program reads, or a device, open for writing without waiting.
OpenedFile OpenRecording(const std::string& path, bool overwrite);

// Whether the replay's path names a regular file: anything else (a pipe, a
// device) could keep the start waiting, and is refused.
std::string CheckReplayFile(const std::string& path);

}  // namespace elastica
