#include "web/page_session.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "chain/chain_program.h"
#include "script/trace_run.h"
#include "wobble/box_program.h"

namespace elastica::web {

namespace {

// How long the notice of a replay that parted from its recording stays: 5 s.
constexpr int kPartedNoticeTicks = 5 * kTicksPerSecond;

}  // namespace

std::string ProgramName(Scene scene) {
  return std::string(scene == Scene::Box ? "wobble" : "chain") + " (Elastica) " + ELASTICA_VERSION;
}

PageSession::PageSession(Scene scene) : scene_(scene) { NewProgram(); }

PageSession::~PageSession() {
  recorder_.reset();
  if (!recordingPath_.empty()) ::unlink(recordingPath_.c_str());
}

void PageSession::NewProgram() {
  program_ = trace::MakeProgram(scene_);
  program_->Watch(this);
}

void PageSession::TakeFromUser(const Command& command) {
  // The window stands where the page says even while a replay plays, so
  // that the chain takes no push for it when the replay ends.
  if (command.op == Op::Window || command.op == Op::Start) {
    windowLeft_ = command.x;
    windowTop_ = command.y;
  }
  if (!Replaying()) program_->Take(command, noFrame_);
}

bool PageSession::Tick() {
  bool ticked = false;
  if (player_) {
    const trace::ScriptPlayer::Step step = player_->Next(frame_);
    ticked = step == trace::ScriptPlayer::Step::Ticked;
    if (step == trace::ScriptPlayer::Step::Differs) {
      const trace::Difference& d = player_->difference();
      const std::string where =
          "at line " + std::to_string(d.line) + " (mass " + std::to_string(d.slot) + ")";
      replayStatus_ = "parted from the recording " + where;
      partedNotice_ = "The replay parted from its recording " + where + ".";
      partedNoticeTicks_ = kPartedNoticeTicks;
    } else if (step == trace::ScriptPlayer::Step::Ended) {
      const std::size_t n = recording_.expectations.size();
      replayStatus_ = n == 0 ? "held: the recording has no expect lines to check"
                             : "held: every one of its " + std::to_string(n) + " expect lines held";
    }
    if (!ticked) LetReplayGo();
  }
  if (!ticked) program_->Take(TickCommand(), frame_);
  if (partedNoticeTicks_ > 0) --partedNoticeTicks_;

  const std::string_view notice = CurrentNotice();
  const bool changed = frame_.shapes() != lastShapes_ || notice != notice_;
  lastShapes_ = frame_.shapes();
  if (notice != notice_) notice_ = notice;
  return changed;
}

std::string_view PageSession::CurrentNotice() const {
  // Where a replay parted is the news that explains the rest.
  if (partedNoticeTicks_ > 0) return partedNotice_;
  if (program_->StepUndone()) return scene_ == Scene::Box ? kBoxUndoneNotice : kChainUndoneNotice;
  return recordingNotice_;
}

void PageSession::LetReplayGo() {
  player_.reset();
  program_->Take(ReleaseCommand(), noFrame_);
  // From the replay's last window position to the page's, without a push.
  if (auto* chain = dynamic_cast<ChainProgram*>(program_.get())) {
    chain->PlaceWindow(windowLeft_, windowTop_);
  }
}

std::string PageSession::Replay(std::string_view text, std::string_view name) {
  if (Recording()) return "A recording is being made: stop it before opening another.";
  if (text.size() > trace::kMaxScriptBytes) return std::string(name) + ": larger than 64 MiB";
  trace::ScriptResult read = trace::ParseScript(text, scene_);
  if (!read.ok()) return read.Describe(name);
  recording_ = std::move(read.script);
  NewProgram();
  player_.emplace(recording_, *program_);
  replayStatus_ = read.warning.empty() ? "playing" : "playing; " + read.DescribeWarning(name);
  partedNoticeTicks_ = 0;
  return {};
}

void PageSession::EndReplay() {
  if (!player_) return;
  LetReplayGo();
  replayStatus_ = "stopped before its end";
}

std::string PageSession::StartRecording() {
  if (Recording()) return {};
  EndReplay();
  // A file of its own in the temporary folder (the module's memory, on a
  // page), read back at the end.
  char path[] = "/tmp/elastica-recording-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return std::string("The recording cannot start: ") + std::strerror(errno) + ".";
  recordingPath_ = path;
  recordingNotice_.clear();
  recorder_ = std::make_unique<trace::ScriptRecorder>(fd, ProgramName(scene_));
  NewProgram();
  // A replay builds the chain where the page's window stood.
  if (scene_ == Scene::Chain) program_->Take(StartCommand(windowLeft_, windowTop_), noFrame_);
  return {};
}

std::string PageSession::StopRecording() {
  if (!Recording()) return {};
  recorder_->Finish(program_->world());
  recorder_.reset();  // closes its descriptor: the file holds every line
  recordingNotice_.clear();
  std::string text;
  if (std::FILE* file = std::fopen(recordingPath_.c_str(), "rb")) {
    char chunk[1 << 14];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    std::fclose(file);
  }
  ::unlink(recordingPath_.c_str());
  recordingPath_.clear();
  return text;
}

void PageSession::Took(const Command& command, const Program& program) {
  if (!recorder_) return;
  recorder_->Took(command, program);
  if (!recorder_->error().empty() && recordingNotice_.empty()) {
    recordingNotice_ = "The recording stopped: " + recorder_->error() + ".";
  }
}

}  // namespace elastica::web
