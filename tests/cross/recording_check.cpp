// recording-check: records one fixed session of each program through the
// recorder, as a window records a user, into FILE (a file written at its
// offsets, a run of ticks over itself) or into standard output (a pipe,
// written in order). The cross check holds what another platform writes to
// what this one writes, byte for byte, and replays it.
// Usage: recording-check wobble|chain FILE|-
#include <fcntl.h>

#include <cstdio>
#include <memory>
#include <string_view>

#include "apps/trace/byte_streams.h"
#include "script/script_recorder.h"
#include "script/trace_run.h"
#include "view/null_surface.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

using namespace elastica;

int OpenOutput(const char* path) {
  if (std::string_view(path) == "-") return ::dup(1);
#ifdef _WIN32
  return ::_open(path, _O_RDWR | _O_CREAT | _O_TRUNC | _O_BINARY, 0666);
#else
  return ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
#endif
}

// A drag and fling, the options typed and set, the window moved, a restart,
// and runs of ticks long enough that their lines grow by digits and the
// masses are stated twice on the way.
void Use(Program& program) {
  NullSurface nowhere;
  const auto give = [&](const Command& command) { program.Take(command, nowhere); };
  const auto ticks = [&](int n) {
    for (int i = 0; i < n; ++i) give(TickCommand());
  };
  give(StartCommand(1500, 3000));
  ticks(120);
  give(TypeCommand(0, "1.5"));
  give(TypeCommand(5, "0.2 and more"));
  give(SetCommand());
  ticks(9);
  give(PressCommand(330.25f, 380.5f));
  for (int i = 0; i < 6; ++i) {
    give(MoveCommand(float(330 - 11 * i), float(380 - 13 * i) + 0.125f));
    give(WindowCommand(float(1500 + 45 * i), 3000));
    ticks(1);
  }
  give(ReleaseCommand());
  ticks(700);
  give(RestartCommand());
  ticks(500);
}

}  // namespace

int main(int argc, char** argv) {
  UseByteStreams();
  const std::string_view scene = argc == 3 ? argv[1] : "";
  if (scene != "wobble" && scene != "chain") {
    std::fputs("usage: recording-check wobble|chain FILE|-\n", stderr);
    return 2;
  }
  const int fd = OpenOutput(argv[2]);
  if (fd < 0) {
    std::perror(argv[2]);
    return 1;
  }
  const std::unique_ptr<Program> program =
      trace::MakeProgram(scene == "wobble" ? Scene::Box : Scene::Chain);
  trace::ScriptRecorder recorder(fd, std::string(scene) + " (Elastica) check");
  program->Watch(&recorder);
  Use(*program);
  recorder.Finish(program->world());
  if (!recorder.error().empty()) {
    std::fprintf(stderr, "recording-check: %s\n", recorder.error().c_str());
    return 1;
  }
  return 0;
}
