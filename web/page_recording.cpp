#include "web/page_recording.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "script/script_recorder.h"

namespace elastica::web {

PageRecording::~PageRecording() {
  if (!path_.empty()) ::unlink(path_.c_str());
}

std::string PageRecording::Start(Session& session) {
  if (session.Recording()) return {};
  // A named file rather than tmpfile(): the web build's libc reads back
  // nothing of an unnamed one written through another descriptor.
  char path[] = "/tmp/elastica-recording-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return std::string("The recording cannot start: ") + std::strerror(errno) + ".";
  std::string refused = session.StartRecording(
      std::make_unique<trace::ScriptRecorder>(fd, ProgramName(session.scene())), /*afresh=*/true);
  if (!refused.empty()) {
    ::unlink(path);
    return "The recording cannot start: " + refused + ".";
  }
  path_ = path;
  return {};
}

std::string PageRecording::Stop(Session& session) {
  if (!session.Recording()) return {};
  session.StopRecording();  // closes the recorder's descriptor: the file holds every line
  std::string text;
  if (std::FILE* file = std::fopen(path_.c_str(), "rb")) {
    char chunk[1 << 14];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    std::fclose(file);
  }
  ::unlink(path_.c_str());
  path_.clear();
  return text;
}

}  // namespace elastica::web
