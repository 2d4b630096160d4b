#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "script/recording_output.h"

namespace elastica::trace {

namespace {

// A device such as /dev/null seeks, but says nothing of its size: only a
// regular file is written at places.
bool IsRegularFile(int fd) {
  struct stat st = {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::lseek(fd, 0, SEEK_CUR) >= 0;
}

}  // namespace

RecordingOutput::RecordingOutput(int fd) : fd_(fd), seekable_(IsRegularFile(fd)) {}

RecordingOutput::~RecordingOutput() { ::close(fd_); }

std::int64_t RecordingOutput::Size() const {
  struct stat st = {};
  if (!seekable_ || ::fstat(fd_, &st) != 0) return -1;
  return std::int64_t(st.st_size);
}

std::string RecordingOutput::WriteAt(std::string_view text, std::int64_t at) {
  while (!text.empty()) {
    const ssize_t n = ::pwrite(fd_, text.data(), text.size(), off_t(at));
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

std::int64_t RecordingOutput::ReadAt(char* buffer, std::size_t size, std::int64_t at) const {
  for (;;) {
    const ssize_t n = ::pread(fd_, buffer, size, off_t(at));
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

RecordingOutput::Sent RecordingOutput::Send(std::string_view text) {
  Sent sent;
  while (sent.bytes < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + sent.bytes, text.size() - sent.bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n <= 0) {
      sent.error = n < 0 ? std::strerror(errno) : "nothing could be written";
      break;
    }
    sent.bytes += std::size_t(n);
  }
  return sent;
}

bool RecordingOutput::AwaitRoom(int milliseconds) {
  pollfd out = {.fd = fd_, .events = POLLOUT, .revents = 0};
  for (;;) {
    const int n = ::poll(&out, 1, milliseconds);
    if (n < 0 && errno == EINTR) continue;
    // A reader gone is room too: the next write says so.
    return n > 0;
  }
}

}  // namespace elastica::trace
