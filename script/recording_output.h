// Where a recording goes: an open descriptor, written at given places where
// it can seek (a file) so that a line can be written again over itself, or
// one write after another (a pipe), and cut back to its whole lines after a
// failed write. The one place that knows the system's calls for it: POSIX
// in recording_output_posix.cpp, Windows in recording_output_windows.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace elastica::trace {

class RecordingOutput {
 public:
  // Takes the descriptor, open for writing, and closes it at the end;
  // bytes go out as they are, with no line ends translated.
  explicit RecordingOutput(int fd);
  ~RecordingOutput();
  RecordingOutput(const RecordingOutput&) = delete;
  RecordingOutput& operator=(const RecordingOutput&) = delete;

  bool seekable() const { return seekable_; }
  // How long the file is now, bytes; -1 when that cannot be told (a pipe).
  std::int64_t Size() const;
  // Writes all of text at `at` (after what went before, for a pipe).
  // Returns why not, empty when it went through.
  std::string WriteAt(std::string_view text, std::int64_t at);
  // Cuts the file back to size bytes; nothing for a pipe.
  void CutTo(std::int64_t size);

 private:
  int fd_;
  bool seekable_;
};

}  // namespace elastica::trace
