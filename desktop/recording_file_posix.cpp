#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "desktop/recording_file.h"

namespace elastica {

OpenedFile OpenRecording(const std::string& path, bool overwrite) {
  struct stat before = {};
  const bool exists = ::stat(path.c_str(), &before) == 0;
  // A symbolic link to nothing would have the open make a file where it
  // points, somewhere the user did not name.
  if (struct stat link = {};
      !exists && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    return {.fd = -1, .error = "it is a symbolic link to a file that does not exist"};
  }
  if (exists && S_ISREG(before.st_mode) && !overwrite) {
    return {.fd = -1, .error = "it exists; --force overwrites it"};
  }
  // O_EXCL makes a new file new, even if another program makes one there
  // meanwhile; O_NONBLOCK refuses a pipe that no program reads at once
  // instead of waiting for one. A file is opened for reading too, so that
  // its end can read it back.
  const bool pipeOrDevice = exists && !S_ISREG(before.st_mode);
  const int flags =
      (pipeOrDevice ? O_WRONLY : O_RDWR) | O_CREAT | O_CLOEXEC | O_NONBLOCK | (exists ? 0 : O_EXCL);
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    if (errno == ENXIO) return {.fd = -1, .error = "no program reads that pipe"};
    if (errno == EEXIST) return {.fd = -1, .error = "it exists; --force overwrites it"};
    return {.fd = -1, .error = std::strerror(errno)};
  }
  struct stat opened = {};
  ::fstat(fd, &opened);
  if (S_ISREG(opened.st_mode)) {
    // The lock lasts as long as the descriptor: the whole recording.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int why = errno;
      ::close(fd);
      return {
          .fd = -1,
          .error = why == EWOULDBLOCK ? "another program is recording to it" : std::strerror(why)};
    }
    if (::ftruncate(fd, 0) != 0) {
      const int why = errno;
      ::close(fd);
      return {.fd = -1, .error = std::strerror(why)};
    }
  } else if (!pipeOrDevice) {
    // A pipe put where a file stood, after the look: opened for reading, it
    // would never say that nobody reads it.
    ::close(fd);
    return {.fd = -1, .error = "it changed from a file to a pipe or a device as it was opened"};
  }
  // A pipe, a terminal or a device is written without waiting: the window
  // never waits for a reader that stopped reading (the recorder keeps what
  // it has no room for yet). O_NONBLOCK is this descriptor's own.
  return {.fd = fd, .error = {}};
}

std::string CheckReplayFile(const std::string& path) {
  struct stat st = {};
  if (::stat(path.c_str(), &st) != 0) return std::string("cannot read: ") + std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "cannot read: it is a directory";
  if (!S_ISREG(st.st_mode)) return "cannot read: not a regular file (a pipe or a device)";
  return {};
}

}  // namespace elastica
