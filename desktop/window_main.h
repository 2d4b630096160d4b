// What both window programs' main does: the command line, the recording's
// files, the display, then the window and its event loop.
#pragma once

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "core/physics.h"
#include "desktop/accessible_roles.h"
#include "desktop/command_line.h"
#include "desktop/console.h"
#include "desktop/display.h"
#include "desktop/drag_setting.h"
#include "desktop/outside_close.h"
#include "desktop/recording_file.h"
#include "desktop/termination.h"
#include "desktop/toolkit_messages.h"
#include "programs/arguments.h"
#include "programs/program.h"
#include "script/script_recorder.h"
#include "script/trace_script.h"
#include "session/graph_choice.h"

namespace elastica {

struct WindowProgram {
  ProgramHelp help;
  const char* desktopFileName;  // "org.elastica.wobble"
  WindowPosition position;
  Scene scene;
};

inline constexpr int kBadFile = 2;
inline constexpr int kRecordingLost = 1;

// Status 2 with a message for a replay that cannot be read or is not a good
// script of this program's, status 1 when there is no display, and 2 for a
// recording that cannot be made: none of them opens a window, and the
// recording's file is made only when the window can open. A recording that
// could not be written to its end gives a message and status 1 at the end.
template <typename Window>
int RunWindowProgram(int argc, char** argv, const WindowProgram& program) {
  NoteTermination();
  ReachStartingConsole();
  const char* name = program.help.name;
  WindowOptions options;
  if (const auto status = AnswerCommandLine(argc, argv, program.help, options)) {
    return *status;
  }
  std::optional<GraphChoice> graph;
  if (!options.graph.empty()) {
    auto read = ReadGraphChoice(options.graph, program.scene == Scene::Box ? kBoxStep : kChainStep);
    if (const auto* wrong = std::get_if<std::string>(&read)) {
      std::fprintf(stderr, "%s: --graph: %s\nTry '%s --help' for more information.\n", name,
                   wrong->c_str(), name);
      return kBadFile;
    }
    graph = std::get<GraphChoice>(std::move(read));
  }
  trace::Script replay;
  if (!options.replay.empty()) {
    if (const std::string problem = CheckReplayFile(options.replay); !problem.empty()) {
      std::fprintf(stderr, "%s: %s: %s\n", name, ShownArgument(options.replay).c_str(),
                   problem.c_str());
      return kBadFile;
    }
    trace::ScriptResult read = trace::ReadScriptFile(options.replay, program.scene);
    if (!read.ok()) {
      std::fprintf(stderr, "%s: %s\n", name, read.Describe(ShownArgument(options.replay)).c_str());
      return kBadFile;
    }
    if (!read.warning.empty()) {
      std::fprintf(stderr, "%s: %s\n", name,
                   read.DescribeWarning(ShownArgument(options.replay)).c_str());
    }
    replay = std::move(read.script);
    if (options.at && *options.at > trace::TickCount(replay)) {
      std::fprintf(stderr, "%s: --at %llu: %s ends at tick %llu\n", name,
                   static_cast<unsigned long long>(*options.at),
                   ShownArgument(options.replay).c_str(),
                   static_cast<unsigned long long>(trace::TickCount(replay)));
      return kBadFile;
    }
  }
  const std::optional<CheckedDisplay> display = PrepareDisplay(name, program.position);
  // Asked to end before anything was made: nothing to leave behind.
  if (TerminationNoted()) return 0;
  if (!display) return 1;
  std::unique_ptr<trace::ScriptRecorder> recorder;
  if (!options.record.empty()) {
    const OpenedFile file = OpenRecording(options.record, options.force);
    if (!file.error.empty()) {
      std::fprintf(stderr, "%s: cannot write the recording %s: %s\n", name,
                   ShownArgument(options.record).c_str(), file.error.c_str());
      return kBadFile;
    }
    recorder = std::make_unique<trace::ScriptRecorder>(file.fd, ProgramName(program.scene));
  }

  LeaveOutIdleToolkitMessages();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(name));
  QApplication::setDesktopFileName(QString::fromUtf8(program.desktopFileName));
  CloseWindowsOnTermination();
  InstallAccessibleRoles();
  auto window = std::make_unique<Window>();
  const OutsideClose outsideClose(*window);
  if (recorder) window->Record(std::move(recorder));
  if (!options.replay.empty()) window->Replay(std::move(replay), options.replay);
  // The rules the user chose, here or at an earlier start; classic before
  // any choice. A choice made in this run is kept as it is made; why one
  // cannot be, or the earlier one read, is said once.
  const std::string setting = DragSettingPath();
  bool toldOfSetting = false;
  const auto tellOfSetting = [&](const std::string& problem) {
    if (problem.empty() || std::exchange(toldOfSetting, true)) return;
    std::fprintf(stderr, "%s: the drag's rules hold for this run only: %s\n", name,
                 problem.c_str());
  };
  window->KeepDragChoicesWith(
      [&](bool natural) { tellOfSetting(KeepDragChoice(setting, natural)); });
  if (options.dragGiven) {
    window->ChooseDrag(options.naturalDrag);
    tellOfSetting(KeepDragChoice(setting, options.naturalDrag));
  } else {
    const KeptDrag kept = ReadDragChoice(setting);
    tellOfSetting(kept.problem);
    if (kept.natural) window->ChooseDrag(*kept.natural);
  }
  if (!options.presets.empty()) window->UsePresets(std::move(options.presets));
  if (options.show.any()) window->ShowOver(options.show);
  if (options.paused) window->Pause();
  if (options.at) window->SeekTo(*options.at);
  window->Load();
  if (graph) window->ShowGraph(*graph);
  if (options.energy || graph) window->ShowGraphView(true);
  window->StartTicking();
  int status = QApplication::exec();
  if (!window->RecordingError().empty()) {
    std::fprintf(
        stderr, "%s: cannot write the recording %s: %s; %s\n", name,
        ShownArgument(options.record).c_str(), window->RecordingError().c_str(),
        window->RecordingKept() ? "it holds what came before" : "it no longer holds the recording");
    status = kRecordingLost;
  }
  window.reset();
  // Qt's Wayland plugin can deadlock as the application object goes: its
  // event thread waits in wl_display_read_events for a read that the main
  // thread, joining it, never makes (seen with Qt 6.8 on a loaded machine).
  // The window has finished its recording and gone, and what was said is
  // written out: on Wayland the process ends here, without that teardown.
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}

}  // namespace elastica
