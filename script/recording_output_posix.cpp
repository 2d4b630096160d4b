#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "script/recording_output.h"

namespace elastica::trace {

RecordingOutput::RecordingOutput(int fd) : fd_(fd), seekable_(::lseek(fd, 0, SEEK_CUR) >= 0) {}

RecordingOutput::~RecordingOutput() { ::close(fd_); }

std::int64_t RecordingOutput::Size() const {
  struct stat st = {};
  if (!seekable_ || ::fstat(fd_, &st) != 0) return -1;
  return std::int64_t(st.st_size);
}

std::string RecordingOutput::WriteAt(std::string_view text, std::int64_t at) {
  while (!text.empty()) {
    const ssize_t n = seekable_ ? ::pwrite(fd_, text.data(), text.size(), off_t(at))
                                : ::write(fd_, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? std::strerror(errno) : "nothing could be written";
    text.remove_prefix(std::size_t(n));
    at += n;
  }
  return {};
}

void RecordingOutput::CutTo(std::int64_t size) {
  if (!seekable_) return;
  // Already after a failed write: a cut that fails too has nothing to add.
  [[maybe_unused]] const int cut = ::ftruncate(fd_, off_t(size));
}

}  // namespace elastica::trace
