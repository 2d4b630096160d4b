// What the page's script calls: plain C functions over the page's session,
// which the script creates once. Texts go both ways as UTF-8 in the
// module's memory; a text returned stays valid until the next call.
#include "web/page_exports.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "programs/lenient_number.h"
#include "programs/tick_pacer.h"
#include "session/energy_bars.h"
#include "session/graph.h"
#include "session/graph_choice.h"
#include "session/graph_layout.h"
#include "session/moment_menu.h"
#include "session/session.h"
#include "session/shown_graph.h"
#include "session/time_bar_state.h"
#include "session/timeline_csv.h"
#include "web/page_recording.h"
#include "web/seam.h"
#include "wobble/box_options.h"
#include "wobble/box_program.h"

// The page's session and what the script reads of it, for the page's life.
struct ElasticaPage {
  explicit ElasticaPage(elastica::Scene scene) : session(scene) {}
  elastica::Session session;
  elastica::TickPacer pacer;
  elastica::web::PageRecording recording;
  std::string text;                                                // the last text handed out
  float keyboardPointer[3] = {};                                   // shown: 1 and x, y; or 0
  float heldMass[3] = {};                                          // the same for the mass held
  std::vector<std::pair<int, std::string>> presets;                // gathered from the address
  elastica::web::Record<elastica::web::GraphField, double> graph;  // as the script reads it
  elastica::web::Record<elastica::web::TimeBarField, double> timeBar;
  elastica::TimeBarState bar;    // as last laid out
  std::vector<int> plotFigures;  // the graph's lay-out as the script reads it
  elastica::EnergyBars bars{};
  std::vector<double> barFigures;
  std::unique_ptr<elastica::TimelineCsvWriter> csv;  // a download being made
  std::vector<int> momentColumns;                    // the slider's marks: their count, then them
};

namespace {

using elastica::Session;
using Page = ElasticaPage;

using elastica::web::BarsField;
using elastica::web::GraphField;
using elastica::web::PlotField;
using elastica::web::TimeBarField;

elastica::Scene SceneOf(int chain) {
  return chain != 0 ? elastica::Scene::Chain : elastica::Scene::Box;
}

// The page's clock is performance.now(), in milliseconds.
elastica::TickPacer::Duration FromMilliseconds(double ms) {
  return std::chrono::duration_cast<elastica::TickPacer::Duration>(
      std::chrono::duration<double, std::milli>(ms));
}

const char* Hand(Page* page, std::string text) {
  page->text = std::move(text);
  return page->text.c_str();
}

// A colour as the script reads it: 0xRRGGBB, or -1 for the text's own.
int ColourNumber(const std::optional<elastica::Rgb>& colour) {
  return colour ? (int(colour->red) << 16) | (int(colour->green) << 8) | int(colour->blue) : -1;
}

// A frame's shapes as the script reads them from memory: a kind byte and
// four floats each.
static_assert(sizeof(elastica::Shape) == 20 && offsetof(elastica::Shape, a) == 4);

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Page* elastica_page_new(int chain) {
  auto* page = new Page(SceneOf(chain));
  page->session.SetRestartKey("R");  // Ctrl+R is the browser's reload
  page->session.SetDragSwitch("The Natural drag box switches to natural drag.");
  return page;
}
EMSCRIPTEN_KEEPALIVE void elastica_page_delete(Page* page) { delete page; }

EMSCRIPTEN_KEEPALIVE void elastica_press(Page* page, float x, float y) {
  page->session.TakeFromUser(elastica::PressCommand(x, y));
}
// A finger's or a pen's press: at the centre of a free mass within reach
// pixels of the picture, else where it is.
EMSCRIPTEN_KEEPALIVE void elastica_finger_press(Page* page, float x, float y, float reach) {
  page->session.TakeFingerPress(x, y, reach);
}
EMSCRIPTEN_KEEPALIVE void elastica_move(Page* page, float x, float y) {
  page->session.TakeFromUser(elastica::MoveCommand(x, y));
}
EMSCRIPTEN_KEEPALIVE void elastica_release(Page* page) {
  page->session.TakeFromUser(elastica::ReleaseCommand());
}
EMSCRIPTEN_KEEPALIVE void elastica_restart(Page* page) {
  page->session.TakeFromUser(elastica::RestartCommand());
}
// The browser window's place on the screen, twips: the first says where
// the chain is built.
EMSCRIPTEN_KEEPALIVE void elastica_start(Page* page, float left, float top) {
  page->session.TakeFromUser(elastica::StartCommand(left, top));
}
EMSCRIPTEN_KEEPALIVE void elastica_window(Page* page, float left, float top) {
  page->session.TakeFromUser(elastica::WindowCommand(left, top));
}
EMSCRIPTEN_KEEPALIVE void elastica_type(Page* page, int box, const char* text) {
  page->session.TakeFromUser(elastica::TypeCommand(box, text));
}
EMSCRIPTEN_KEEPALIVE void elastica_set(Page* page) {
  page->session.TakeFromUser(elastica::SetCommand());
}
// A key on the focused picture: 0 to 3 for the keys 1 to 4, 4 to 7 for the
// arrows left, right, up and down (big: with Shift), 8 for Space or Enter,
// 9 for P, 10 to 15 for . , < > Home End, 17 to 19 for [ ] S, 20 to 22
// for L T A (16, E, is the page's own).
EMSCRIPTEN_KEEPALIVE void elastica_key(Page* page, int key, int big) {
  if (key < 0 || key > int(elastica::PictureKey::Arrows)) return;
  page->session.TakeKey(elastica::PictureKey(key), big != 0);
}
namespace {

const float* PointIn(float (&place)[3], const std::optional<elastica::KeyPoint>& at) {
  place[0] = at ? 1.0f : 0.0f;
  place[1] = at ? at->x : 0.0f;
  place[2] = at ? at->y : 0.0f;
  return place;
}

}  // namespace

// Where the keyboard's pointer is: {1, x, y}, or {0, 0, 0} before a key put it.
EMSCRIPTEN_KEEPALIVE const float* elastica_keyboard_pointer(Page* page) {
  return PointIn(page->keyboardPointer, page->session.keyboardPointer());
}
// Where the mass held is: {1, x, y}, or {0, 0, 0} while none is.
EMSCRIPTEN_KEEPALIVE const float* elastica_held_mass(Page* page) {
  return PointIn(page->heldMass, page->session.heldMass());
}

// Paused (1) or playing (0): a paused program takes no ticks.
EMSCRIPTEN_KEEPALIVE void elastica_pause(Page* page, int paused) {
  page->session.Pause(paused != 0);
}
EMSCRIPTEN_KEEPALIVE int elastica_paused(Page* page) { return page->session.Paused() ? 1 : 0; }
// Paused, one tick on (1) or back (-1).
EMSCRIPTEN_KEEPALIVE void elastica_step(Page* page, int way) {
  if (way > 0) {
    page->session.StepForward();
  } else {
    page->session.StepBack();
  }
}
// Paused at that tick of the timeline, counted from its first (a double:
// past 32 bits).
EMSCRIPTEN_KEEPALIVE void elastica_seek(Page* page, double sinceFirst) {
  if (!(sinceFirst >= 0)) sinceFirst = 0;
  // Past the counter's range is past the end, where the seek stops.
  const std::uint64_t first = page->session.firstTick();
  const std::uint64_t room = UINT64_MAX - first;
  const bool past = sinceFirst >= 0x1p64 || std::uint64_t(sinceFirst) > room;
  page->session.Seek(past ? UINT64_MAX : first + std::uint64_t(sinceFirst));
}
// Where the program stands, and the timeline's length, from its first tick.
EMSCRIPTEN_KEEPALIVE double elastica_time_at(Page* page) {
  return double(page->session.ticks() - page->session.firstTick());
}
EMSCRIPTEN_KEEPALIVE double elastica_time_length(Page* page) {
  return double(page->session.lastTick() - page->session.firstTick());
}
// The time bar as it stands, laid out as the windows lay theirs out: a
// time bar record (web/seam.h); then its words by elastica_time_bar_text,
// elastica_time_button and elastica_bring_back_help.
EMSCRIPTEN_KEEPALIVE const double* elastica_time_bar(Page* page) {
  page->bar = elastica::TimeBarOf(page->session);
  const elastica::TimeBarState& bar = page->bar;
  auto& out = page->timeBar;
  out[TimeBarField::length] = double(bar.length);
  out[TimeBarField::at] = double(bar.at);
  out[TimeBarField::paused] = page->session.Paused() ? 1.0 : 0.0;
  out[TimeBarField::speed] = double(bar.speed);
  out[TimeBarField::handleStill] = bar.handleStill ? 1.0 : 0.0;
  out[TimeBarField::dropped] = double(bar.dropped);
  return out.data();
}
// The words of the time bar elastica_time_bar laid out last: its time,
// and the pause button's.
EMSCRIPTEN_KEEPALIVE const char* elastica_time_bar_text(Page* page) {
  return Hand(page, page->bar.text);
}
EMSCRIPTEN_KEEPALIVE const char* elastica_time_button(Page* page) {
  return Hand(page, std::string(page->bar.button));
}
EMSCRIPTEN_KEEPALIVE const char* elastica_bring_back_help(Page* page) {
  return Hand(page, page->bar.bringBack);
}
// Ctrl+Z or its button: what the last take-over dropped, back.
EMSCRIPTEN_KEEPALIVE void elastica_bring_back(Page* page) { page->session.BringBack(); }
// The speed, 0 for 1/8 to 5 for 4 times 64 ticks a second.
EMSCRIPTEN_KEEPALIVE int elastica_speed(Page* page) { return page->session.speed(); }
EMSCRIPTEN_KEEPALIVE void elastica_set_speed(Page* page, int speed) {
  page->session.SetSpeed(speed);
}

// The drag's rules from now on: 1 natural, 0 classic.
EMSCRIPTEN_KEEPALIVE void elastica_drag(Page* page, int natural) {
  page->session.TakeFromUser(elastica::DragCommand(natural != 0));
}

// The user chose the drag's rules on an earlier visit (the classic ones, the
// start's own): no word of the other rules at the first fling.
EMSCRIPTEN_KEEPALIVE void elastica_know_drag_chosen(Page* page) { page->session.KnowDragChosen(); }

// The drag's rules the user chose: 1 natural, 0 classic.
EMSCRIPTEN_KEEPALIVE int elastica_natural_drag(Page* page) {
  return page->session.NaturalDrag() ? 1 : 0;
}

// A text for wobble's box (0 to 5) from the page's address; all of them go
// to the session together (elastica_use_presets).
EMSCRIPTEN_KEEPALIVE void elastica_add_preset(Page* page, int box, const char* text) {
  if (box < 0 || box >= elastica::kOptionBoxes) return;
  page->presets.emplace_back(box, text);
}
// Whether a text is all a number, as an address's value for a box must be
// (the box itself reads any text leniently): 1 or 0.
EMSCRIPTEN_KEEPALIVE int elastica_whole_number(const char* text) {
  std::size_t end = 0;
  elastica::LenientNumber(text, &end);
  return elastica::ReadWhole(text, end) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void elastica_use_presets(Page* page) {
  page->session.UsePresets(std::exchange(page->presets, {}));
}

// What the last Set read wobble's box (0 to 5) as, where its text is not
// all a number ("read as 0"); empty otherwise.
EMSCRIPTEN_KEEPALIVE const char* elastica_read_as(Page* page, int box) {
  if (box < 0 || box >= elastica::kOptionBoxes) return "";
  return Hand(page, page->session.ReadAs(box));
}

// Wobble's box (0 to 5): its default, and the range in which the square
// holds together at the other defaults.
EMSCRIPTEN_KEEPALIVE const char* elastica_option_help(Page* page, int box) {
  if (box < 0 || box >= elastica::kOptionBoxes) return "";
  return Hand(page, elastica::OptionHelp(box));
}

// Which program the page shows: 0 wobble, 1 chain.
EMSCRIPTEN_KEEPALIVE int elastica_program(Page* page) {
  return page->session.scene() == elastica::Scene::Chain ? 1 : 0;
}
// Shows the other program from its start; returns why it cannot.
EMSCRIPTEN_KEEPALIVE const char* elastica_change_program(Page* page, int chain) {
  return Hand(page, page->session.ChangeProgram(SceneOf(chain)));
}

// The wobble panel's texts as the program holds them (after a restart, say).
EMSCRIPTEN_KEEPALIVE const char* elastica_option_text(Page* page, int box) {
  const elastica::OptionTexts* texts = page->session.program().optionTexts();
  return Hand(page, texts != nullptr ? texts->OptionText(box) : std::string());
}

// The pacer: the delay in milliseconds until the first tick, or the next.
EMSCRIPTEN_KEEPALIVE int elastica_pacer_start(Page* page, double now) {
  return int(page->pacer.Start(FromMilliseconds(now)).count());
}
EMSCRIPTEN_KEEPALIVE int elastica_pacer_next(Page* page, double now) {
  return int(page->pacer.Next(FromMilliseconds(now)).count());
}

// One tick; what changed, as TickChanged bits.
EMSCRIPTEN_KEEPALIVE int elastica_tick(Page* page) {
  const Session::Changes c = page->session.Tick();
  return (c.shapes || c.notice ? elastica::web::kFrameChanged : 0) |
         (c.status ? elastica::web::kStatusChanged : 0) |
         (c.texts ? elastica::web::kTextsChanged : 0) |
         (c.program ? elastica::web::kProgramChanged : 0) |
         (c.description ? elastica::web::kDescriptionChanged : 0) |
         (c.time ? elastica::web::kTimeChanged : 0) |
         (c.moments ? elastica::web::kMomentsChanged : 0) |
         (c.graph ? elastica::web::kGraphChanged : 0);
}

// The columns of a slider `width` pixels across that mark a moment: their
// count, then each, left to right.
EMSCRIPTEN_KEEPALIVE const int* elastica_moment_marks(Page* page, int width) {
  std::vector<int> columns = elastica::MomentColumns(page->session, width);
  page->momentColumns.assign(1, int(columns.size()));
  page->momentColumns.insert(page->momentColumns.end(), columns.begin(), columns.end());
  return page->momentColumns.data();
}
// The list a user opens: a line an entry, "TICK HERE WORDS" (the tick from
// the program's start, HERE 1 where the program stands), tab-separated.
EMSCRIPTEN_KEEPALIVE const char* elastica_moment_list(Page* page) {
  std::string lines;
  for (const elastica::MomentEntry& entry : elastica::MomentMenu(page->session)) {
    lines += std::to_string(entry.tick);
    lines += entry.here ? "\t1\t" : "\t0\t";
    lines += entry.words;
    lines += '\n';
  }
  return Hand(page, std::move(lines));
}
EMSCRIPTEN_KEEPALIVE const char* elastica_moment_title(Page* page) {
  return Hand(page, elastica::MomentMenuTitle(page->session));
}
// Paused at a moment of the list, its tick from the program's start.
EMSCRIPTEN_KEEPALIVE void elastica_seek_moment(Page* page, double tick) {
  if (!(tick >= 0) || tick >= 0x1p64) return;
  page->session.Seek(std::uint64_t(tick));
}
// What to pause at, an index into the choices, and each choice's name.
// What is shown over the scene, as bits: 1 the names, 2 the trails, 4 the
// arrows; `tell` 0 says nothing of it on the picture (an address's choice).
namespace {
constexpr int kShowNames = 1, kShowTrails = 2, kShowArrows = 4;
int ShowBits(const elastica::PictureExtras& extras) {
  return (extras.names ? kShowNames : 0) | (extras.trails ? kShowTrails : 0) |
         (extras.arrows ? kShowArrows : 0);
}
}  // namespace
EMSCRIPTEN_KEEPALIVE void elastica_show(Page* page, int bits, int tell) {
  page->session.Show({.names = (bits & kShowNames) != 0,
                      .trails = (bits & kShowTrails) != 0,
                      .arrows = (bits & kShowArrows) != 0},
                     tell != 0);
}
EMSCRIPTEN_KEEPALIVE int elastica_shown(Page* page) { return ShowBits(page->session.shown()); }
// An address's &show=labels,trails: its bits, or -1 for a list not understood.
EMSCRIPTEN_KEEPALIVE int elastica_read_show(const char* list) {
  const std::optional<elastica::PictureExtras> read = elastica::ReadPictureExtras(list);
  return read ? ShowBits(*read) : -1;
}
// The trails' seconds and strobe (0: a fading path), held to their range.
EMSCRIPTEN_KEEPALIVE void elastica_trail(Page* page, int seconds, int strobeEvery) {
  page->session.SetTrailForm({.seconds = seconds, .strobeEvery = strobeEvery});
}
EMSCRIPTEN_KEEPALIVE int elastica_trail_seconds(Page* page) {
  return page->session.trailForm().seconds;
}
EMSCRIPTEN_KEEPALIVE int elastica_trail_strobe(Page* page) {
  return page->session.trailForm().strobeEvery;
}
EMSCRIPTEN_KEEPALIVE int elastica_strobe_choices() { return int(elastica::kStrobeChoices.size()); }
EMSCRIPTEN_KEEPALIVE int elastica_strobe_choice(int choice) {
  if (choice < 0 || choice >= int(elastica::kStrobeChoices.size())) return 0;
  return elastica::kStrobeChoices[std::size_t(choice)];
}
// "a fading path", "a strobe every 8 ticks": the words of a strobe's ticks.
EMSCRIPTEN_KEEPALIVE const char* elastica_strobe_words(Page* page, int every) {
  return Hand(page, elastica::StrobeWords(every));
}

EMSCRIPTEN_KEEPALIVE void elastica_pause_at(Page* page, int choice) {
  if (choice < 0 || choice >= int(elastica::kPauseChoices.size())) return;
  page->session.PauseAt(elastica::kPauseChoices[std::size_t(choice)].kind);
}
EMSCRIPTEN_KEEPALIVE int elastica_pause_at_shown(Page* page) {
  return elastica::PauseChoiceOf(page->session);
}
EMSCRIPTEN_KEEPALIVE int elastica_pause_choices() { return int(elastica::kPauseChoices.size()); }
EMSCRIPTEN_KEEPALIVE const char* elastica_pause_choice(Page* page, int choice) {
  if (choice < 0 || choice >= int(elastica::kPauseChoices.size())) return Hand(page, {});
  return Hand(page, std::string(elastica::kPauseChoices[std::size_t(choice)].name));
}
// The stopwatch's control's word, "Start" or "Stop".
EMSCRIPTEN_KEEPALIVE const char* elastica_stopwatch_button(Page* page) {
  return Hand(page, std::string(elastica::StopwatchButton(page->session)));
}
EMSCRIPTEN_KEEPALIVE const elastica::Shape* elastica_shapes(Page* page) {
  return page->session.shapes().data();
}
EMSCRIPTEN_KEEPALIVE int elastica_shape_count(Page* page) {
  return int(page->session.shapes().size());
}
// The scene in words, for a screen reader.
EMSCRIPTEN_KEEPALIVE const char* elastica_scene_description(Page* page) {
  return page->session.sceneDescription().c_str();
}
// As things stand now: shown with the tick gone to, in the same frame.
EMSCRIPTEN_KEEPALIVE const char* elastica_notice(Page* page) {
  return page->session.NoticeNow().c_str();
}

// Plays a text, a recording in the program its first line names; returns
// what is wrong with it, empty when it plays. The status says the same.
EMSCRIPTEN_KEEPALIVE const char* elastica_replay(Page* page, const char* text, std::size_t size,
                                                 const char* name) {
  return Hand(page, page->session.Replay(std::string_view(text, size), name));
}
EMSCRIPTEN_KEEPALIVE int elastica_replaying(Page* page) {
  return page->session.Replaying() ? 1 : 0;
}
// Esc, or its button: a long seek stops where it has come to; else the
// replay ends.
EMSCRIPTEN_KEEPALIVE void elastica_end_replay(Page* page) { page->session.Escape(); }
EMSCRIPTEN_KEEPALIVE const char* elastica_replay_status(Page* page) {
  return page->session.replayStatus().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* elastica_start_recording(Page* page) {
  return Hand(page, page->recording.Start(page->session));
}
EMSCRIPTEN_KEEPALIVE const char* elastica_stop_recording(Page* page) {
  return Hand(page, page->recording.Stop(page->session));
}
EMSCRIPTEN_KEEPALIVE int elastica_recording(Page* page) {
  return page->session.Recording() ? 1 : 0;
}

// The graph shown (1) or hidden (0): shown, it follows the session as the
// ticks come (a tick says when, elastica::web::kGraphChanged), and the session reckons
// what it shows of them.
EMSCRIPTEN_KEEPALIVE void elastica_graph_show(Page* page, int shown) {
  page->session.graph().Show(shown != 0);
}
// What the graph shows from now on, as --graph and &graph= write it
// ("t:m1.y,m1.vy"): "" when it does, or what is wrong with the text.
EMSCRIPTEN_KEEPALIVE const char* elastica_graph_choose(Page* page, const char* text) {
  auto read = elastica::ReadGraphChoice(text, page->session.program().stepForm());
  if (auto* wrong = std::get_if<std::string>(&read)) return Hand(page, std::move(*wrong));
  page->session.graph().Choose(std::get<elastica::GraphChoice>(std::move(read)));
  return Hand(page, "");
}
// The graph's span: an index into the spans from a second to ten minutes,
// or -1 for the whole timeline; a step shorter (`in` 1) or longer (0); and
// the span shown, likewise. What the user chooses of the graph is followed
// at once.
EMSCRIPTEN_KEEPALIVE void elastica_graph_span(Page* page, int span) {
  page->session.graph().SetSpan(span >= 0 ? std::optional(std::size_t(span)) : std::nullopt);
}
EMSCRIPTEN_KEEPALIVE void elastica_graph_zoom(Page* page, int in) {
  page->session.graph().Zoom(in != 0);
}
EMSCRIPTEN_KEEPALIVE int elastica_graph_span_shown(Page* page) {
  const std::optional<std::size_t> span = page->session.graph().graph().span();
  return span ? int(*span) : -1;
}
// Mark A (0) or B (1) at a tick, or none for a tick below 0; the marks'
// readings, a line each quantity.
EMSCRIPTEN_KEEPALIVE void elastica_graph_mark(Page* page, int which, double tick) {
  page->session.graph().SetMark(elastica::GraphMark(which),
                                tick >= 0 ? std::optional(std::uint64_t(tick)) : std::nullopt);
}
EMSCRIPTEN_KEEPALIVE const char* elastica_graph_marks(Page* page) {
  return Hand(page, page->session.graph().graph().MarksLines());
}
// What the graph shows, written so.
EMSCRIPTEN_KEEPALIVE const char* elastica_graph_choice(Page* page) {
  return Hand(page, elastica::GraphChoiceText(page->session.graph().graph().choice()));
}
// The program's quantities, for the graph's menus: a line each, its name,
// a tab and what it is with its unit.
EMSCRIPTEN_KEEPALIVE const char* elastica_quantities(Page* page) {
  std::string names;
  for (const elastica::Quantity& q : elastica::QuantitiesOf(page->session.program().stepForm())) {
    names += elastica::QuantityName(q) + "\t" + elastica::QuantityMeaning(q) + "\n";
  }
  return Hand(page, std::move(names));
}
// The graph up to date with the session now: what the user did with time.
EMSCRIPTEN_KEEPALIVE void elastica_graph_follow(Page* page) { page->session.graph().Follow(); }
// The graph as it last followed: a graph record (web/seam.h).
EMSCRIPTEN_KEEPALIVE const double* elastica_graph(Page* page) {
  const elastica::Graph& graph = page->session.graph().graph();
  auto& out = page->graph;
  out[GraphField::first] = double(graph.first());
  out[GraphField::last] = double(graph.last());
  out[GraphField::axisLast] = double(graph.axisLast());
  out[GraphField::shown] = double(graph.shownTick());
  return out.data();
}
// The graph as it last followed, laid out in a canvas `width` by `height`
// pixels as the windows lay theirs out: a plot record (web/seam.h), all of
// it to paint again with `whole`. Its words by elastica_graph_words.
EMSCRIPTEN_KEEPALIVE const int* elastica_graph_plot(Page* page, int width, int height, int whole) {
  const elastica::GraphRepaint repaint = page->session.graph().LayOut(width, height, whole != 0);
  const elastica::GraphLayout& laid = page->session.graph().laidOut();
  elastica::web::Record<PlotField, int> head;
  const auto rect = [&](const std::optional<elastica::PlotRect>& r,
                        const std::array<PlotField, 5>& fields) {
    const elastica::PlotRect shown = r.value_or(elastica::PlotRect{0, 0, 0, 0});
    const std::array<int, 5> values{r ? 1 : 0, shown.x, shown.y, shown.width, shown.height};
    for (std::size_t k = 0; k < fields.size(); ++k) head[fields[k]] = values[k];
  };
  head[PlotField::all] = repaint.all ? 1 : 0;
  rect(repaint.below, {PlotField::below, PlotField::belowX, PlotField::belowY,
                       PlotField::belowWidth, PlotField::belowHeight});
  rect(repaint.columns, {PlotField::columns, PlotField::columnsX, PlotField::columnsY,
                         PlotField::columnsWidth, PlotField::columnsHeight});
  const std::size_t series = laid.series;
  head[PlotField::shownX] = laid.shownX;
  head[PlotField::zeroY] = laid.zeroY;
  head[PlotField::zeroX] = laid.zeroX;
  head[PlotField::left] = laid.left;
  head[PlotField::top] = laid.top;
  head[PlotField::right] = laid.right;
  head[PlotField::bottom] = laid.bottom;
  head[PlotField::series] = int(series);
  head[PlotField::points] = series > 0 ? int(laid.lines[0].size()) : 0;
  head[PlotField::shownWidth] = laid.shownWidth;
  head[PlotField::dotRadius] = laid.dotRadius;
  head[PlotField::acrossCount] = int(laid.acrossLabels.size());
  head[PlotField::upCount] = int(laid.upLabels.size());
  head[PlotField::momentCount] = int(laid.momentX.size());
  std::vector<int>& out = page->plotFigures;
  out.assign(head.data(), head.data() + head.kSize);
  // Each part after the head, where the head says it stands.
  const auto part = [&](PlotField at) { out[std::size_t(at)] = int(out.size()); };
  part(PlotField::acrossAt);
  for (const elastica::AxisLabel& mark : laid.acrossLabels) out.push_back(mark.at);
  part(PlotField::upAt);
  for (const elastica::AxisLabel& mark : laid.upLabels) out.push_back(mark.at);
  part(PlotField::dotsAt);
  for (std::size_t i = 0; i < series; ++i) {
    out.insert(out.end(), {laid.dots[i].x, laid.dots[i].y});
  }
  part(PlotField::abAt);
  out.insert(out.end(), {laid.abX[0], laid.abX[1]});
  part(PlotField::abPointsAt);
  for (const auto& ab : laid.abPoints) {
    for (std::size_t i = 0; i < series; ++i) out.insert(out.end(), {ab[i].x, ab[i].y});
  }
  part(PlotField::linesAt);
  for (std::size_t i = 0; i < series; ++i) {
    for (const elastica::PlotPoint& point : laid.lines[i]) {
      out.insert(out.end(), {point.x, point.y});
    }
  }
  part(PlotField::momentsAt);
  out.insert(out.end(), laid.momentX.begin(), laid.momentX.end());
  part(PlotField::coloursAt);
  for (std::size_t i = 0; i < series; ++i) {
    out.push_back(ColourNumber(laid.colours[i]));
  }
  part(PlotField::widthsAt);
  for (std::size_t i = 0; i < series; ++i) out.push_back(laid.widths[i]);
  return out.data();
}
// The words of the graph as elastica_graph_plot last laid it out, a line
// each: the title across, the title up, the figures across, those up, and
// each line's legend ("m1.y 131.2").
EMSCRIPTEN_KEEPALIVE const char* elastica_graph_words(Page* page) {
  const elastica::GraphLayout& laid = page->session.graph().laidOut();
  std::string words = laid.acrossTitle + "\n" + laid.upTitle + "\n";
  for (const elastica::AxisLabel& mark : laid.acrossLabels) words += mark.figure + "\n";
  for (const elastica::AxisLabel& mark : laid.upLabels) words += mark.figure + "\n";
  for (std::size_t i = 0; i < laid.series; ++i) words += laid.legend[i] + "\n";
  return Hand(page, std::move(words));
}
// The tick a point of the canvas as last laid out takes the program to,
// or -1 for none (far from every point of a plot of one quantity against
// another).
EMSCRIPTEN_KEEPALIVE double elastica_graph_tick_at(Page* page, int x, int y) {
  const std::optional<std::uint64_t> tick = page->session.graph().TickAt(x, y);
  return tick ? double(*tick) : -1;
}
// The bars: a bars record (web/seam.h), then each one's energy at the tick
// shown; their names by elastica_bar_names, their figures by
// elastica_bar_figure.
EMSCRIPTEN_KEEPALIVE const double* elastica_bars(Page* page) {
  page->bars = elastica::BarsOf(page->session.graph().graph(), 1);
  elastica::web::Record<BarsField, double> head;
  head[BarsField::largest] = page->bars.largest;
  head[BarsField::count] = double(page->bars.bars.size());
  head[BarsField::valuesAt] = double(head.kSize);
  head[BarsField::coloursAt] = double(head.kSize + page->bars.bars.size());
  std::vector<double>& out = page->barFigures;
  out.assign(head.data(), head.data() + head.kSize);
  for (const elastica::EnergyBar& bar : page->bars.bars) out.push_back(bar.value);
  for (const elastica::EnergyBar& bar : page->bars.bars) out.push_back(ColourNumber(bar.colour));
  return out.data();
}
// What the bars show: 0 the totals, 1 each mass and spring.
EMSCRIPTEN_KEEPALIVE int elastica_graph_bars_shown(Page* page) {
  return page->session.graph().graph().bars() == elastica::BarsShown::Parts ? 1 : 0;
}
// The bars' names as elastica_bars last laid them out, a line each.
EMSCRIPTEN_KEEPALIVE const char* elastica_bar_names(Page* page) {
  std::string names;
  for (const elastica::EnergyBar& bar : page->bars.bars) names += bar.name + "\n";
  return Hand(page, std::move(names));
}
// What the bars show from now on: the totals (0) or each mass's and each
// spring's energy (1).
EMSCRIPTEN_KEEPALIVE void elastica_graph_bars(Page* page, int parts) {
  page->session.graph().ShowBars(parts != 0 ? elastica::BarsShown::Parts
                                            : elastica::BarsShown::Totals);
}
EMSCRIPTEN_KEEPALIVE const char* elastica_bar_figure(Page* page, int part) {
  return Hand(page, page->bars.bars.at(std::size_t(part)).figure);
}
// The graph in words: where the total stands, and whether it falls.
EMSCRIPTEN_KEEPALIVE const char* elastica_graph_description(Page* page) {
  return Hand(page, page->session.graph().graph().Words());
}
// What crosses between the module and the page, described (web/seam.h).
EMSCRIPTEN_KEEPALIVE const char* elastica_seam(Page* page) {
  return Hand(page, elastica::web::SeamDescription());
}
// Every tick of the timeline so far as CSV, every quantity or (`graphed`)
// tick, t and those the graph shows, a slice at a time: begun, then each
// call up to `ticks` more rows, which
// elastica_csv_text hands over; 1 while there are more, 0 when all are
// written, -1 when the ticks it wrote stopped standing.
EMSCRIPTEN_KEEPALIVE void elastica_csv_begin(Page* page, int graphed) {
  page->csv = std::make_unique<elastica::TimelineCsvWriter>(
      page->session, graphed != 0 ? elastica::GraphedColumns(page->session.graph().graph().choice())
                                  : std::vector<elastica::Quantity>{});
}
EMSCRIPTEN_KEEPALIVE int elastica_csv_next(Page* page, int ticks) {
  if (!page->csv) return -1;
  if (page->csv->Next(std::size_t(std::max(1, ticks)))) return 1;
  return page->csv->Done() ? 0 : -1;
}
EMSCRIPTEN_KEEPALIVE double elastica_csv_share(Page* page) {
  return page->csv ? page->csv->Share() : 0;
}
EMSCRIPTEN_KEEPALIVE const char* elastica_csv_text(Page* page) {
  return Hand(page, page->csv ? page->csv->Take() : std::string());
}
EMSCRIPTEN_KEEPALIVE void elastica_csv_end(Page* page) { page->csv.reset(); }
// The first and last tick of the download being made, for its name.
EMSCRIPTEN_KEEPALIVE double elastica_csv_first(Page* page) {
  return page->csv ? double(page->csv->first()) : 0;
}
EMSCRIPTEN_KEEPALIVE double elastica_csv_last(Page* page) {
  return page->csv ? double(page->csv->last()) : 0;
}
// Paused at that tick, counted from the timeline's start (the energy
// graph's ticks are the session's own).
EMSCRIPTEN_KEEPALIVE void elastica_seek_tick(Page* page, double tick) {
  if (!(tick >= 0)) tick = 0;
  page->session.Seek(std::uint64_t(tick));
}

}  // extern "C"
