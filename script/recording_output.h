// Where a recording goes: an open descriptor, written at given places where
// it is a regular file (so that a line can be written again over itself,
// and the file read back at the end), or one write after another without
// waiting (a pipe, a terminal, a device), and cut back to its whole lines
// after a failed write. The one place that knows the system's calls for it:
// POSIX in recording_output_posix.cpp, Windows in
// recording_output_windows.cpp.
#pragma once

#include <cstddef>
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

  // A regular file: WriteAt, Size, CutTo and ReadAt; anything else: Send.
  bool seekable() const { return seekable_; }
  // How long the file is now, bytes; -1 when that cannot be told (a pipe).
  std::int64_t Size() const;
  // Writes all of text at `at`. Returns why not, empty when it went through.
  std::string WriteAt(std::string_view text, std::int64_t at);
  // Cuts the file back to size bytes; nothing for a pipe.
  void CutTo(std::int64_t size);
  // Reads up to size bytes at `at`: how many, or -1 where the descriptor
  // cannot be read (open for writing only).
  std::int64_t ReadAt(char* buffer, std::size_t size, std::int64_t at) const;

  // For a pipe: writes as much of text as its reader has room for now,
  // without waiting where the descriptor does not wait (O_NONBLOCK).
  struct Sent {
    std::size_t bytes = 0;
    std::string error;  // why nothing more can ever go, empty while it can
  };
  Sent Send(std::string_view text);
  // Waits up to `milliseconds` for the pipe's reader to make room; false
  // when it made none.
  bool AwaitRoom(int milliseconds);

 private:
  int fd_;
  bool seekable_;
};

}  // namespace elastica::trace
