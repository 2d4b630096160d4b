// A recorder into a temporary file of the test's own, read back whole.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "script/script_recorder.h"
#include "session/session.h"

namespace elastica::testing {

class TempRecording {
 public:
  TempRecording() : fd_(::mkstemp(path_)) {}
  ~TempRecording() {
    ::close(fd_);
    ::unlink(path_);
  }
  TempRecording(const TempRecording&) = delete;
  TempRecording& operator=(const TempRecording&) = delete;

  // A recorder of the scene's, named as its program names itself.
  std::unique_ptr<trace::ScriptRecorder> Recorder(Scene scene) const {
    return std::make_unique<trace::ScriptRecorder>(::dup(fd_), ProgramName(scene));
  }
  const char* path() const { return path_; }
  std::string Text() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  char path_[32] = "/tmp/elastica-test-XXXXXX";
  int fd_;
};

}  // namespace elastica::testing
