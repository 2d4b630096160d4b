#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "desktop/drag_setting.h"

namespace elastica {

namespace {

// More than any version of ours writes: a larger file is not ours to read.
constexpr std::size_t kMostBytes = std::size_t(1) << 16;
constexpr std::string_view kSection = "[General]";
constexpr std::string_view kKey = "drag=";

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// Why the file there is none of ours to read or replace; empty when it is.
std::string NotOurs(const struct stat& status, const std::string& path) {
  if (!S_ISREG(status.st_mode)) return path + " is not a regular file";
  if (status.st_uid != ::geteuid()) return path + " belongs to another user";
  return {};
}

// The file's text; `problem` says why none could be read. No file is no
// text and no problem.
std::string ReadText(const std::string& path, std::string& problem) {
  // Not followed, and never waited for: a pipe in its place opens at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) problem = errno == ELOOP ? path + " is not a regular file" : Reason(path);
    return {};
  }
  std::string text;
  struct stat status = {};
  if (::fstat(fd, &status) != 0) {
    problem = Reason(path);
  } else if (problem = NotOurs(status, path); problem.empty()) {
    char chunk[4096];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = Reason(path);
        break;
      }
      if (n == 0) break;
      text.append(chunk, std::size_t(n));
      if (text.size() > kMostBytes) {
        problem = path + " is larger than a setting of ours";
        break;
      }
    }
  }
  ::close(fd);
  if (!problem.empty()) text.clear();
  return text;
}

// The value of the drag's line in the general section, if there is one;
// where it stands, in `at` and `length`.
std::optional<std::string_view> DragLine(std::string_view text, std::size_t* at = nullptr,
                                         std::size_t* length = nullptr) {
  bool general = false;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with('[')) {
      general = line == kSection;
    } else if (general && line.starts_with(kKey)) {
      if (at != nullptr) *at = start;
      if (length != nullptr) *length = line.size();
      return line.substr(kKey.size());
    }
    start = end + 1;
  }
  return std::nullopt;
}

// Makes the folder and those above it, for the user alone.
bool MakeFolders(const std::string& folder, std::string& problem) {
  for (std::size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      problem = Reason("cannot make the folder " + part);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string DragSettingPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  if (config != nullptr && config[0] == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home != nullptr ? home : "") + "/.config";
  }
  return folder + "/Elastica/elastica.conf";
}

KeptDrag ReadDragChoice(const std::string& path) {
  KeptDrag kept;
  const std::string text = ReadText(path, kept.problem);
  const std::optional<std::string_view> rules = DragLine(text);
  if (rules == "natural") kept.natural = true;
  if (rules == "classic") kept.natural = false;
  // A value no version of ours wrote is no choice.
  if (rules && !kept.natural) kept.problem = NotAChoice(path, *rules);
  return kept;
}

std::string KeepDragChoice(const std::string& path, bool natural) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  std::string problem;
  if (slash != std::string::npos && !MakeFolders(folder, problem)) return problem;
  struct stat status = {};
  if (::lstat(path.c_str(), &status) == 0) {
    if (problem = NotOurs(status, path); !problem.empty()) return problem;
  } else if (errno != ENOENT) {
    return Reason(path);
  }
  // What else the file holds stays as it was.
  std::string text = ReadText(path, problem);
  if (!problem.empty()) return problem;
  const std::string line = std::string(kKey) + (natural ? "natural" : "classic");
  std::size_t at = 0, length = 0;
  if (DragLine(text, &at, &length)) {
    text.replace(at, length, line);
  } else if (const std::size_t general = text.find(std::string(kSection) + '\n');
             general != std::string::npos && (general == 0 || text[general - 1] == '\n')) {
    text.insert(general + kSection.size() + 1, line + '\n');
  } else {
    text.insert(0, std::string(kSection) + '\n' + line + "\n\n");
  }

  // Written whole beside it, then renamed over it: a link in its place is
  // replaced, never written through.
  std::string temporary = folder + "/.elastica.conf.XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Reason("cannot write in " + folder);
  bool written = true;
  for (std::size_t done = 0; done < text.size() && written;) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += std::size_t(n);
  }
  if (!written) problem = Reason("cannot write " + temporary);
  if (::close(fd) != 0 && problem.empty()) problem = Reason("cannot write " + temporary);
  if (problem.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
    problem = Reason("cannot replace " + path);
  }
  if (!problem.empty()) ::unlink(temporary.c_str());
  return problem;
}

}  // namespace elastica
