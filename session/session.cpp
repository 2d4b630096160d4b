#include "session/session.h"

#include <algorithm>
#include <utility>

#include "programs/command_table.h"
#include "programs/float_text.h"
#include "programs/tick_pacer.h"
#include "script/trace_run.h"
#include "session/shown_graph.h"

namespace elastica {

namespace {

// What a replay may do in one tick before the front end answers its user
// again: some milliseconds of lines, whatever the file (see ScriptPlayer).
constexpr std::size_t kReplayUnitsPerTick = 16384;

constexpr std::string_view kNaturalNotice =
    "Drag: natural (a press holds the mass under it; a fling goes where thrown).";
constexpr std::string_view kClassicNotice =
    "Drag: classic (a press anywhere holds the last mass; a fling goes back).";
constexpr std::string_view kRecordingGoesOn =
    "a recording is being made: stop it first (it goes on)";

}  // namespace

std::string VersionLine(std::string_view program) {
  std::string line(program);
  line += " (Elastica) ";
  line += ELASTICA_VERSION;
  return line;
}

std::string ProgramName(Scene scene) {
  return VersionLine(scene == Scene::Box ? "wobble" : "chain");
}

Session::Session(Scene scene) : graph_(std::make_unique<ShownGraph>(*this, rows_)) {
  NewProgram(scene);
  SetRestartKey("Ctrl+R");
  SetDragSwitch("Ctrl+D switches to natural drag.");
}

void Session::SetDragSwitch(std::string_view how) { notices_.SetDragSwitch(how); }

void Session::SetRestartKey(std::string_view key) { notices_.SetRestartKey(key); }

// The recorder closes its file with it; a recording not stopped has its
// whole ticks in it.
Session::~Session() = default;

void Session::NewProgram(Scene scene) {
  if (program_ != nullptr && scene != program_->scene()) changes_.program = true;
  program_ = trace::MakeProgram(scene);
  program_->Watch(this);
  timeline_.Begin(*program_, 0);
  ahead_.Stop();
  moments_.Clear();
  stopwatch_.Reset();
  picture_.Clear();
  rows_.Clear();
  changes_.texts = true;
  DrawFirstTick();
  TimeChanged();
}

void Session::TakeFromUser(const Command& command) {
  // Whatever the user does but pass over the picture stops a long seek there.
  if (seek_.on() && !InfoOf(command.op).passing) Escape();
  const std::optional<Command> window = input_.window();
  input_.Note(command);
  if (command.op == Op::Drag) {
    notices_.Tell(std::string(input_.natural() ? kNaturalNotice : kClassicNotice),
                  kRulesNoticeCalls);
  }
  if (Replaying()) {
    // A paused replay is the user's to take over, by a press, a text or
    // a button; while it plays, their input waits.
    if (!clock_.paused() || !InfoOf(command.op).takesOverReplay) return;
    TakeOverReplay();
  }
  const bool isNew = input_.Takes(command);
  if (!timeline_.AtEnd()) {
    // Input that is not new leaves the timeline's own pointer standing.
    if (!isNew) return;
    TakeOver(window);
  }
  if (command.op != Op::Type) {
    program_->Take(command, noFrame_);
    // The start's own texts again, as a restart gives the start again.
    if (command.op == Op::Restart) TypePresets();
    return;
  }
  // A box's text is one line of a recording: what is pasted into it
  // cannot end the line and become a command of its own.
  program_->Take(input_.Clean(command), noFrame_);
}

void Session::TakeKey(PictureKey key, bool big) {
  if (seek_.on() && key != PictureKey::Energy) Escape();
  switch (key) {
    case PictureKey::Pause:
      Pause(!clock_.paused());
      return;
    case PictureKey::StepForward:
      StepForward();
      return;
    case PictureKey::StepBack:
      StepBack();
      return;
    case PictureKey::Slower:
      SetSpeed(clock_.speed() - 1);
      return;
    case PictureKey::Faster:
      SetSpeed(clock_.speed() + 1);
      return;
    case PictureKey::First:
      Seek(firstTick());
      return;
    case PictureKey::Last:
      Seek(lastTick());
      return;
    case PictureKey::Energy:
      return;  // the front end shows its view
    case PictureKey::PreviousMoment:
    case PictureKey::NextMoment:
      GoToMoment(key == PictureKey::NextMoment);
      return;
    case PictureKey::Stopwatch:
      StartOrStopStopwatch();
      return;
    case PictureKey::Names:
      ShowOrHide(&PictureExtras::names);
      return;
    case PictureKey::Trails:
      ShowOrHide(&PictureExtras::trails);
      return;
    case PictureKey::Arrows:
      ShowOrHide(&PictureExtras::arrows);
      return;
    default:
      break;
  }
  // A key that does nothing takes nothing over.
  if (!keyboard_.Acts(key)) return;
  if (Replaying()) {
    if (!clock_.paused()) return;
    TakeOverReplay();
  }
  if (const std::optional<Command> command =
          keyboard_.Key(key, big, program_->world().Masses, program_->drag().Dragging)) {
    if (!timeline_.AtEnd()) TakeOver(input_.window());
    program_->Take(*command, noFrame_);
  }
}

void Session::TakeFingerPress(float x, float y, float reach) {
  const MassTable& masses = program_->world().Masses;
  std::optional<SlotIndex> nearest;
  double within = double(reach) * double(reach);
  for (SlotIndex slot = 0; slot < kFreeMasses; ++slot) {
    const double dx = double(masses[slot].Position.x) - double(x);
    const double dy = double(masses[slot].Position.y) - double(y);
    const double distance = dx * dx + dy * dy;
    // A tie keeps the lower slot.
    if (nearest ? distance < within : distance <= within) {
      nearest = slot;
      within = distance;
    }
  }
  if (!nearest) {
    TakeFromUser(PressCommand(x, y));
    return;
  }
  const Vector3& centre = masses[*nearest].Position;
  TakeFromUser(PressCommand(centre.x, centre.y));
}

std::optional<KeyPoint> Session::heldMass() const {
  const DragState& drag = program_->drag();
  if (!drag.Dragging) return std::nullopt;
  const Vector3& at = program_->world().Masses[drag.DragIndex].Position;
  return KeyPoint{at.x, at.y};
}

std::string Session::ReadAs(int box) const {
  const OptionTexts* texts = program_->optionTexts();
  const std::optional<float> read = texts != nullptr ? texts->ReadAs(box) : std::nullopt;
  if (!read) return {};
  char number[kFloatTextRoom];
  return "read as " + std::string(number, ShortestText(*read, number));
}

std::string Session::ChangeProgram(Scene scene) {
  if (Recording()) return std::string(kRecordingGoesOn);
  if (scene == program_->scene()) return {};
  if (Replaying()) {
    playback_.LetGo();
    playback_.GaveWay();
    Ended();
  }
  NewProgram(scene);
  AsTheUserHasIt();
  return {};
}

void Session::AsTheUserHasIt() {
  if (const std::optional<Command>& window = input_.window(); scene() == Scene::Chain && window) {
    program_->Take(StartCommand(window->x, window->y), noFrame_);
  }
  if (input_.natural()) program_->Take(DragCommand(true), noFrame_);
  TypePresets();
  DrawFirstTick();
}

void Session::UsePresets(std::vector<std::pair<int, std::string>> presets) {
  input_.UsePresets(std::move(presets));
  TypePresets();
  DrawFirstTick();
}

void Session::TypePresets() {
  if (input_.presets().empty() || scene() != Scene::Box || Replaying()) return;
  for (const auto& [box, text] : input_.presets()) TakeFromUser(TypeCommand(box, text));
  program_->Take(SetCommand(), noFrame_);
}

std::string Session::Replay(std::string_view text, std::string_view name) {
  const std::optional<Scene> named = trace::RecordingScene(text);
  Scene wanted = named.value_or(scene());
  std::string problem;
  trace::ScriptResult read;
  if (Recording()) {
    problem = std::string(name) + ": " + std::string(kRecordingGoesOn);
  } else if (text.size() > trace::kMaxScriptBytes) {
    problem = std::string(name) + ": larger than 64 MiB";
  } else {
    read = trace::ParseScript(text, wanted);
    // A script that names no program may be the other one's: it plays there.
    const Scene other = wanted == Scene::Box ? Scene::Chain : Scene::Box;
    if (!read.ok() && !named) {
      if (trace::ScriptResult there = trace::ParseScript(text, other); there.ok()) {
        read = std::move(there);
        wanted = other;
      }
    }
    if (!read.ok()) problem = read.Describe(name);
  }
  if (!problem.empty()) {
    playback_.Refused(problem);
    changes_.status = true;
    return problem;
  }
  const bool elsewhere = wanted != scene() && !named;
  Play(std::move(read.script), name, wanted, true);
  if (elsewhere) {
    playback_.Explain(std::string(" in ") + (wanted == Scene::Box ? "wobble" : "chain") +
                      ": it is a script of that program's");
  }
  if (!read.warning.empty()) playback_.Explain("; " + read.DescribeWarning(name));
  return {};
}

void Session::Replay(trace::Script script, std::string_view name, bool announce) {
  Play(std::move(script), name, scene(), announce);
}

void Session::Play(trace::Script script, std::string_view name, Scene scene, bool announce) {
  // A replay in progress gives way to the new one, which starts the
  // program anew as the recording did.
  playback_.LetGo();
  NewProgram(scene);
  playback_.Begin(std::move(script), name, *program_, timeline_.first());
  ahead_.Begin(playback_.script(), scene, moments_);
  ahead_.PlayOn();
  changes_.status = true;
  notices_.Announce(announce);
  notices_.Tell(std::string(kPlayingNotice), kPlayingNoticeCalls);
  // Tick 0 holds what the recording does before its first tick (its start,
  // its drag's rules, its texts), however the user comes to it: begun here,
  // and given whole by a seek to it (see Seek).
  Played(playback_.UpToTick(noFrame_, kReplayUnitsPerTick));
  DrawFirstTick();
}

void Session::DrawFirstTick() {
  if (ticks() == firstTick()) program_->Draw(frame_);
}

void Session::EndReplay() {
  if (!Replaying()) return;
  DropFuture();  // here is where the user goes on
  LetReplayGo();
  playback_.Stopped();
  Ended();
}

void Session::LetReplayGo() {
  // Let go while the replay still stands: the recording's drag, not the
  // user's, so no word of the classic fling.
  program_->Take(ReleaseCommand(), noFrame_);
  playback_.LetGo();
  // The user's own rules again, whatever the recording's were.
  program_->Take(DragCommand(input_.natural()), noFrame_);
  // From the replay's last window position to the window's own, without a push.
  if (const std::optional<Command>& window = input_.window(); scene() == Scene::Chain && window) {
    program_->Take(PlaceCommand(window->x, window->y), noFrame_);
  }
  TimeChanged();
}

void Session::Ended() {
  changes_.status = true;
  changes_.replayEnded = true;
  notices_.Tell(playback_.endNotice(), kEndNoticeCalls);
}

std::string Session::StartRecording(std::unique_ptr<trace::ScriptRecorder> recorder, bool afresh) {
  if (Recording()) return "a recording is being made already";
  // What the user does from here is the recording: the replay hands over.
  EndReplay();
  if (afresh) {
    // Recorded: a replay builds the chain where the window stood, and takes
    // the drag's rules before its first tick.
    NewProgram(scene());
    recording_.Start(std::move(recorder), ticks());
    AsTheUserHasIt();
  } else {
    // The recording is the timeline from here: none of it stands before.
    timeline_.Cut();
    timeline_.Begin(*program_, ticks());
    ahead_.Stop();
    moments_.Clear();
    recording_.Start(std::move(recorder), ticks());
    rows_.Clear();
    TimeChanged();
  }
  return {};
}

void Session::StopRecording() {
  if (!Recording()) return;
  // It holds the timeline that stands, whichever tick the user looks at:
  // it ends at the last, with the world as it is there.
  if (timeline_.AtEnd()) {
    recording_.Finish(program_->world());
    return;
  }
  const std::unique_ptr<Program> last = program_->Clone();
  timeline_.Walk(*last, timeline_.last(), timeline_.last(), [](std::uint64_t, const Program&) {});
  recording_.Finish(last->world());
}

void Session::Took(const Command& command, const Program& program) {
  if (command.op != Op::Tick) {
    // A tick holds and lets go of nothing, and types nothing. A mass let
    // go after it was held is flung, whoever let it go.
    const std::optional<SlotIndex> flung = input_.Held(command, program.drag());
    if (flung && !timeline_.Redoing()) {
      description_.Flung(*flung);
      // The classic fling surprises at first: once a run, until the user
      // has chosen, the other rules are named.
      if (!input_.dragChosen() && !notices_.AdvisedClassicFling() && !Replaying() &&
          program.drag().Rules == DragRules::Classic) {
        notices_.AdviseClassicFling();
      }
    }
    if (InfoOf(command.op).changesTexts) changes_.texts = true;
  }
  if (stops_.pauseAt()) {
    stops_.Found(program.moments(), command.op != Op::Tick && !timeline_.Redoing() && !Replaying());
  }
  if (timeline_.Redoing()) return;  // played again, so not new
  // Before the timeline counts it: the tick after its last.
  if (command.op == Op::Tick) picture_.Took(timeline_.last() + 1, program);
  moments_.Found(program.moments());
  if (recording_.on()) RecordingStopped(recording_.Took(command, program));
  if (timeline_.Took(command, program)) recording_.KeepPlace(ticks());
  if (command.op == Op::Tick) rows_.Took(ticks(), program);
}

void Session::RecordingStopped(bool now) {
  // Said on the picture as it first stopped; what it holds may change after.
  if (now) notices_.SayRecordingStopped(recording_.error());
}

Playback::Step Session::Played(Playback::Step step) {
  if (step == Playback::Step::Over) {
    LetReplayGo();
    Ended();
  }
  return step;
}

bool Session::OneTick() {
  if (!timeline_.AtEnd()) {
    timeline_.Forward(*program_, frame_);
    // Kept as it comes, as a new tick is, so that playing the timeline
    // again does not play the trail's ticks from a state kept each tick.
    picture_.Took(ticks(), *program_);
    return true;
  }
  if (playback_.on()) {
    const Playback::Step step = Played(playback_.Next(frame_, kReplayUnitsPerTick));
    // A replay that waits before its next tick leaves the world as it is
    // until the next call: no tick of the user's own meanwhile. One that
    // ended hands over in the same tick.
    if (step != Playback::Step::Over) return step == Playback::Step::Ticked;
  }
  program_->Take(TickCommand(), frame_);
  return true;
}

bool Session::ReplayPausesBeforeTick(bool& waits) {
  if (!stops_.pauseAt() || !playback_.on() || !timeline_.AtEnd()) return false;
  const Playback::Step step = Played(playback_.UpToTick(frame_, kReplayUnitsPerTick));
  waits = step == Playback::Step::Waits;
  return step != Playback::Step::Over && stops_.hit();
}

Session::Changes Session::Tick() {
  // A paused program takes no tick of any kind; at another speed than 1 a
  // call takes none, or more than one, and shows the last.
  const bool pauseNow = stops_.TakeBeforeTick();
  if (seek_.on()) {
    GoOnSeeking();
    changes_.time = true;
    changes_.texts = true;
  } else if (pauseNow && !clock_.paused()) {
    Pause(true);
    SayMoments(ticks());
  } else {
    stops_.Forget();
    for (clock_.Call(); clock_.TakeTick();) {
      bool waits = false;
      if (ReplayPausesBeforeTick(waits)) {
        clock_.ForgetOwed();
        Pause(true);
        SayMoments(ticks());
        break;
      }
      if (waits || !OneTick()) {
        clock_.ForgetOwed();
        break;
      }
      if (stops_.hit()) {
        // On the tick itself, however many more this call owed.
        clock_.ForgetOwed();
        Pause(true);
        SayMoments(ticks());
        break;
      }
    }
  }
  ahead_.PlayOn();
  ForgetMomentLeft();
  if (moments_.TakeChanged()) changes_.moments = true;
  notices_.Tick();

  Changes changes = std::exchange(changes_, {});
  ComposePicture();
  changes.shapes = picture_.Changed(frame_);
  // The time shown follows a playing program a few times a second.
  changes.time = clock_.ShowTime(ticks(), changes.time, changes.shapes);
  changes.notice = notices_.Shows(NoticeAsItStands());
  changes.description = description_.Update(*program_, program_->drag(), notices_.shown());
  // The graph shown follows a playing program a few times a second, and
  // what the user does with time at once.
  changes.graph = graph_->AfterTick(changes.time);
  return changes;
}

std::string_view Session::NoticeAsItStands() {
  notices_.SayOptionsOutside(program_->OptionsOutside());
  return CurrentNotice(program_->StepUndone() ? program_->UndoneNotice() : "");
}

void Session::ForgetMomentLeft() {
  const std::optional<std::uint64_t>& said = stops_.said();
  if (said && !seek_.on() && *said != ticks()) ForgetMomentSaid();
}

const std::string& Session::NoticeNow() {
  ForgetMomentLeft();
  notices_.Shows(NoticeAsItStands());
  return notices_.shown();
}

void Session::Show(const PictureExtras& extras, bool tell) {
  const PictureExtras& was = picture_.shown();
  if (tell && extras.names != was.names) {
    notices_.Tell(NamesNotice(extras.names), kExtrasNoticeCalls);
  }
  if (tell && extras.trails != was.trails) {
    notices_.Tell(TrailsNotice(extras.trails, picture_.trailForm()), kExtrasNoticeCalls);
  }
  if (tell && extras.arrows != was.arrows) {
    notices_.Tell(ArrowsNotice(extras.arrows), kExtrasNoticeCalls);
  }
  picture_.Show(extras, kPictureRoom);
  ComposePicture();
}

void Session::ShowOrHide(PictureExtra extra) {
  PictureExtras now = picture_.shown();
  now.*extra = !(now.*extra);
  Show(now);
}

void Session::SetTrailForm(const TrailForm& form) {
  if (!picture_.SetTrailForm(form) || !picture_.shown().trails) return;
  notices_.Tell(TrailsNotice(true, picture_.trailForm()), kExtrasNoticeCalls);
  ComposePicture();
}

std::string_view Session::CurrentNotice(std::string_view undone) const {
  return notices_.Current({.paused = clock_.paused(),
                           .allOut = description_.AllOut(),
                           .undone = undone,
                           .recordingStopped = recording_.stopped()});
}

}  // namespace elastica
