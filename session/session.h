// What happens between a user and one program, whatever shows it: the
// program itself (made anew for another program or a replay), a replay of a
// recording, a recording being made, and the notice over the picture. A
// front end (a window, a page) turns its events into calls of a Session and
// shows what the session says after each tick; every rule about what may
// happen when is here, so that no front end can keep another.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/energy.h"
#include "programs/program.h"
#include "programs/quantities.h"
#include "programs/tick_pacer.h"
#include "script/script_recorder.h"
#include "script/trace_script.h"
#include "session/composed_picture.h"
#include "session/keyboard_pointer.h"
#include "session/live_recording.h"
#include "session/long_seek.h"
#include "session/moment_list.h"
#include "session/moment_stops.h"
#include "session/notices.h"
#include "session/picture_extras.h"
#include "session/playback.h"
#include "session/replay_ahead.h"
#include "session/scene_description.h"
#include "session/session_clock.h"
#include "session/stopwatch.h"
#include "session/time_words.h"
#include "session/timeline.h"
#include "session/user_input.h"
#include "session/watched_rows.h"
#include "view/frame_shapes.h"
#include "view/null_surface.h"

namespace elastica {

// A program's name with the project's and its version, "wobble (Elastica)
// 1.0.0": what --version prints, and what a recording's first line gives.
std::string VersionLine(std::string_view program);
std::string ProgramName(Scene scene);

// The ticks a seek ahead in a replay plays at most in one call: some
// milliseconds, so that a window or a page answers its user, and a signal,
// between two.
inline constexpr std::uint64_t kSeekTicksPerCall = 16384;
// How long the picture says what it shows anew, in the front end's calls.
inline constexpr int kExtrasNoticeCalls = 3 * kTicksPerSecond;
// Room for a frame with everything shown: a path's segments for every
// tick of the longest trail, a mass each, and the scene and the marks.
inline constexpr std::size_t kPictureRoom =
    std::size_t(kTrailSecondsMost) * std::size_t(kTicksPerSecond) * std::size_t(kFreeMasses) +
    4 * ShapeList::kRoom;
class ShownGraph;

class Session final : private CommandWatcher {
 public:
  explicit Session(Scene scene);
  ~Session() override;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Scene scene() const { return program_->scene(); }
  // The program of the moment: another one after a change of program or a
  // replay's start, so not to be kept across those.
  const Program& program() const { return *program_; }

  // What the user does. Nothing reaches the program while a replay plays;
  // a window's place is noted even then, so that the chain takes no push
  // for it when the replay hands over. A typed text's control characters
  // become blanks. The drag's rules are the user's choice: they hold for
  // every program the session makes from then on, and the picture names
  // them when they change.
  void TakeFromUser(const Command& command);
  bool NaturalDrag() const { return input_.natural(); }
  // Whether the user has chosen the drag's rules, in this run or before
  // (a setting kept): until then, the first mass let go under the classic
  // rules is followed by a notice that names the other rules and `how` the
  // user switches to them ("Ctrl+D switches to natural drag.").
  bool DragChosen() const { return input_.dragChosen(); }
  void KnowDragChosen() { input_.KnowDragChosen(); }
  void SetDragSwitch(std::string_view how);
  // A key on the focused picture: the keyboard's pointer moves, presses or
  // lets go, through the same commands as the mouse's; nothing while a
  // replay plays. The front end that took the key shows the pointer anew.
  // The time keys (P, ., ",", <, >, Home, End, [, ], S) are the calls below.
  void TakeKey(PictureKey key, bool big);

  // Time in the user's hand. The session keeps the program's timeline:
  // every command and tick since it started, was changed or a replay
  // began. A paused program takes no ticks, its own or a replay's: what
  // the user does meanwhile is taken as it comes, and shows at the next
  // tick. Going back to an earlier tick makes the program what it was
  // then, paused; going on from there follows the timeline until the user
  // does something new (a press, a key, a typed text, Set, Restart, the
  // drag's rules, a window moved, but not the pointer passing over the
  // picture), which drops the old future, and a recording being made drops
  // it too. Pause, speed and seeks are never recorded. The notice says
  // "Paused at 6.44 s (tick 412).", in a replay "Replay of FILE, paused at
  // ...", and the speed when it is not 1.
  void Pause(bool paused);
  bool Paused() const { return clock_.paused(); }
  // Paused, one tick on: the timeline's next, the replay's, or a new one.
  void StepForward();
  // Paused, one tick back; nothing at the first tick.
  void StepBack();
  // Paused at `tick`, held to the first and last ticks; in a replay, ahead
  // of what it has played too, playing on to it: up to kSeekTicksPerCall
  // ticks at once, and as many at each Tick after, the notice saying how
  // far it has come, until it is there or the user does something else.
  void Seek(std::uint64_t tick);
  // The tick the program stands at, counted from the program's start.
  std::uint64_t ticks() const { return timeline_.at(); }
  std::uint64_t firstTick() const { return timeline_.first(); }
  // The timeline's last tick; in a replay, the recording's.
  std::uint64_t lastTick() const;
  // A take-over's later ticks, kept: while the user has not taken over
  // again or begun anew (another program, a replay, a recording from
  // here), BringBack makes them the timeline's again in place of what
  // came after since, paused at the tick taken over; a recording being
  // made then holds them. The notices say "Took over at 11.80 s (tick
  // 755): 655 later ticks dropped. Ctrl+Z brings them back." and
  // "Brought back the 655 later ticks.". None while a replay plays.
  std::uint64_t droppedTicks() const;
  void BringBack();
  // "6.44 s, tick 412 of 1,380", counted from the first tick.
  std::string TimeText() const;
  // An index into kSpeedEighths.
  int speed() const { return clock_.speed(); }
  void SetSpeed(int speed);
  const Timeline& timeline() const { return timeline_; }

  // The moments of the timeline, in the order they happened; in a replay,
  // the whole recording's, found ahead as it opens.
  const MomentList& moments() const { return moments_; }
  // Paused at the nearest tick after (`next`) or before the one the program
  // stands at that holds a moment, the notice saying what happened there;
  // where there is none, the notice says so.
  void GoToMoment(bool next);
  // "Mass 4 meets the floor at tick 149, 2.33 s.", ticks counted from the
  // timeline's first as the time bar counts them.
  std::string MomentWords(const Moment& moment) const;
  // The ticks stop on the tick at which the program finds a moment of
  // `kind`, at any speed, the notice saying it; none: they never do.
  void PauseAt(std::optional<MomentKind> kind) { stops_.PauseAt(kind); }
  std::optional<MomentKind> pauseAt() const { return stops_.pauseAt(); }
  // The stopwatch, started and stopped at the tick the program stands at.
  void StartOrStopStopwatch();
  const Stopwatch& stopwatch() const { return stopwatch_; }
  // "1.406 s, 90 ticks", read at the tick the program stands at.
  std::string StopwatchText() const { return stopwatch_.Text(ticks()); }
  // What the notice says of it, once started: "Stopwatch: 1.406 s, 90
  // ticks.", or while it runs and the program plays, "Stopwatch running
  // since 1.41 s (tick 90).".
  std::string StopwatchWords() const;

  // The graph the front end shows, which follows the session as it plays.
  ShownGraph& graph() { return *graph_; }
  const ShownGraph& graph() const { return *graph_; }
  // These quantities of the ticks as the program takes them anew, reckoned
  // while they are watched and only then (WatchedRows): what the graph
  // shown watches, or a graph of a test's own. None watches nothing.
  void WatchQuantities(std::vector<Quantity> quantities) { rows_.Watch(std::move(quantities)); }
  const std::vector<Quantity>& watched() const { return rows_.quantities(); }
  using TickRow = elastica::TickRow;
  const std::deque<TickRow>& recentRows() const { return rows_.rows(); }
  // The replay's recording played ahead, once for all that reads it ahead
  // (the moments, a graph's rows): played on as they ask, in a program of
  // its own, which changes nothing the session shows.
  ReplayAhead& ahead() const { return ahead_; }

  // Where the keyboard's pointer is, for the front end to mark over the
  // picture while the picture has the keyboard; none before a key put it.
  const std::optional<KeyPoint>& keyboardPointer() const { return keyboard_.at(); }

  // A press of a finger or a pen at (x, y) of the picture: within reach
  // pixels of a free mass's centre it is a press there (the nearest mass;
  // the lowest slot of those as near), else where it is. Taken and
  // recorded as any press.
  void TakeFingerPress(float x, float y, float reach);

  // Where the mass the program holds is, for the front end to mark over
  // the picture (under the classic rules it is often not under the
  // pointer); none while nothing is held.
  std::optional<KeyPoint> heldMass() const;

  // What the last Set read wobble's box (0 to 5) as, where its text is
  // not all a number: "read as 0" for "0,5"; empty where it is, since it
  // was typed, and in the chain.
  std::string ReadAs(int box) const;

  // Texts for wobble's boxes (0 to 5) given at the start (a command line's,
  // a page address's): typed and Set now, and again in every program of
  // the user's from its start and after a restart, as the user would type
  // them; recorded as they are taken.
  void UsePresets(std::vector<std::pair<int, std::string>> presets);

  // The scene in words, for a screen reader (SceneDescription).
  const std::string& sceneDescription() const { return description_.text(); }
  // The key that starts the scene again, as the notice of masses gone from
  // the picture names it: Ctrl+R in a window, R on a page.
  void SetRestartKey(std::string_view key);

  // Another program, from its start. Refused while a recording is made
  // (returns why, and the recording goes on); ends a replay, saying so.
  std::string ChangeProgram(Scene scene);

  // Plays a script's text, read and checked in full first: a recording in
  // the program its first line names, any other script in this one, or in
  // the other program if only that one takes it. If it
  // cannot be played, or a recording is being made, nothing changes and the
  // status says why ("not played: ..."), which is also returned.
  std::string Replay(std::string_view text, std::string_view name);
  // Plays a script already read and checked for this program; `announce`
  // false leaves its start and end off the picture (for pictures of the
  // scene alone).
  void Replay(trace::Script script, std::string_view name, bool announce = true);
  bool Replaying() const { return playback_.on(); }
  // The replay stops here and the user goes on.
  void EndReplay();
  // The user's word (Esc): a long seek stops where it has come to, paused;
  // else the replay ends.
  void Escape();
  // Whether a seek ahead in a replay goes on, a slice of ticks each Tick.
  bool Seeking() const { return seek_.on(); }
  // How the replay goes or went, for a status line: "playing" ("paused"
  // while it stands paused), then
  // "held: ...", "parted from the recording at line N: mass M was not where
  // the recording has it" (M from 1, as the keys count) or "stopped before
  // its end"; "not played: ..." for a script refused; empty before any.
  const std::string& replayStatus() const;
  // The replay's end as one line for a log, the file named: "FILE: held:
  // it matched the recording at all N of its checks", "FILE:LINE: the
  // replay parted from its recording: mass M (slot S)", "FILE: stopped
  // before its end".
  const std::string& replayReport() const { return playback_.report(); }
  // Whether the last replay parted from its recording.
  bool replayParted() const { return playback_.parted(); }

  // Records the program's commands from here on into recorder, or from a
  // new start of the program with `afresh`; a replay that plays ends first.
  // Refused while another recording is made: returns why.
  std::string StartRecording(std::unique_ptr<trace::ScriptRecorder> recorder, bool afresh);
  bool Recording() const { return recording_.on(); }
  // The recording's end: the world as it is now, and the recorder closed.
  void StopRecording();
  // Empty while the recording, if one was made, has been written whole;
  // otherwise why it stopped. It lasts past its end.
  const std::string& recordingError() const { return recording_.error(); }
  // Whether the recording's file holds what was recorded up to the error:
  // false once another program changed it.
  bool recordingKept() const { return recording_.kept(); }

  // What changed since the last tick (a tick's own changes included).
  struct Changes {
    bool shapes = false;       // the frame's shapes
    bool notice = false;       // the notice over the picture
    bool status = false;       // the replay's status, or whether one plays
    bool texts = false;        // wobble's option texts, or what Set read them as, may differ
    bool program = false;      // another program
    bool replayEnded = false;  // a replay ended: replayReport() says how
    bool description = false;  // the scene's description was worded anew
    bool time = false;         // where the program stands in its timeline, or its speed
    bool moments = false;      // the list of moments
    bool graph = false;        // the graph shown followed: what it lays out may differ
  };
  // One tick of the front end's timer: the replay's next, or the user's.
  Changes Tick();
  // The frame's shapes: the scene's, and what is shown with it, in the
  // order they are drawn (by their ink).
  const std::vector<Shape>& shapes() const { return picture_.shapes(frame_); }

  // What is shown over the scene (the names, the trails, the arrows), each
  // said on the picture as it comes and goes, in the frame at once; and how
  // the trails are drawn, the seconds and the strobe's ticks held to their
  // range.
  void Show(const PictureExtras& extras, bool tell = true);
  const PictureExtras& shown() const { return picture_.shown(); }
  void SetTrailForm(const TrailForm& form);
  const TrailForm& trailForm() const { return picture_.trailForm(); }
  // What the picture says now (one line; empty for nothing): the news of a
  // replay for its time, else masses gone from the picture for a second,
  // else a step undone, else the classic fling named, else a recording
  // stopped.
  const std::string& notice() const { return notices_.shown(); }
  // The notice as things stand now, between two ticks: what a front end
  // shows at once with a tick it went to, in the same frame as its time.
  const std::string& NoticeNow();

 private:
  void Took(const Command& command, const Program& program) override;
  // A new program of the scene, watched.
  void NewProgram(Scene scene);
  // What the user chose for a new program of theirs: the chain built where
  // the window stands, the drag's rules.
  void AsTheUserHasIt();
  void TypePresets();
  void Play(trace::Script script, std::string_view name, Scene scene, bool announce);
  // At the first tick, which no tick drew: the picture of the world as it stands.
  void DrawFirstTick();
  // The user's turn: the player goes, any drag the recording left held is
  // let go, and the chain learns where its window stands now.
  void LetReplayGo();
  // The replay's end, as Playback words it, told.
  void Ended();
  // What a step of the replay means for the session: at its end or where
  // it parts, the user's turn.
  Playback::Step Played(Playback::Step step);
  // One tick on: the timeline's, the replay's or the user's; false when
  // the replay waits.
  bool OneTick();
  // While a pause at a moment is asked for, a replay's commands before its
  // next tick: true when they made that moment (a mass let go), so that the
  // replay pauses between the two ticks, as the user's own let-go does.
  // `waits`: the lines took the call's budget, and the tick is the next
  // call's.
  bool ReplayPausesBeforeTick(bool& waits);
  // New input at an earlier tick: the old future goes, from the timeline
  // and from a recording being made. `window`: where the front end's
  // window stood before the input.
  void TakeOver(const std::optional<Command>& window);
  // A paused replay taken over at the tick it shows.
  void TakeOverReplay();
  // A recording being made back to the tick the program stands at.
  void CutRecordingBack();
  // A recording that stopped just now, said on the picture.
  void RecordingStopped(bool now);
  // The one way the future goes: the timeline's ticks after the one the
  // program stands at, and the energies reckoned for them.
  void DropFuture(Timeline::Dropped dropped = Timeline::Dropped::Gone);
  // What was reckoned from the ticks after the one the program stands at:
  // the energies, the trail's places.
  void ForgetLater();
  void TimeChanged();
  // What the notice says now, from the notices and what stands.
  std::string_view NoticeAsItStands();
  // The moment's words go once the program has left its tick.
  void ForgetMomentLeft();
  void GoOnSeeking();
  void SaySeeking();
  // The notice over the picture now, `undone` what it says while the step
  // stands undone (empty while it does not).
  std::string_view CurrentNotice(std::string_view undone) const;
  void SayPaused();
  // What happened at `tick`, every moment there, on the picture while the
  // program stands there, until the user does something else.
  void SayMoments(std::uint64_t tick);
  void ForgetMomentSaid();
  // The frame with what is shown over it.
  void ComposePicture() { picture_.Compose(frame_, timeline_, *program_, ticks()); }
  // One of what is shown over the scene, turned on or off, as its key does.
  void ShowOrHide(PictureExtra extra);

  std::unique_ptr<Program> program_;
  ShapeList frame_;
  NullSurface noFrame_;  // what commands other than the tick draw on
  Changes changes_;
  UserInput input_;
  SessionClock clock_;
  Notices notices_;
  Timeline timeline_;
  WatchedRows rows_;
  std::unique_ptr<ShownGraph> graph_;  // after rows_, which it watches
  LongSeek seek_;
  KeyboardPointer keyboard_;
  SceneDescription description_;
  Playback playback_;
  MomentList moments_;
  mutable ReplayAhead ahead_;  // after playback_, whose recording it reads, and moments_
  MomentStops stops_;
  Stopwatch stopwatch_;
  ComposedPicture picture_;
  LiveRecording recording_;
};

}  // namespace elastica
