// The graph of what the user chooses, laid out once for the windows and the
// page: its rows are the trace tool's quantities, each tick's as the ticks
// came, played again for the ticks gone back to, or ahead for a replay,
// never a bit of the program changed by them; its scale holds still; a
// click on a drawn point makes the program that tick's state.
#include "session/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/energy.h"
#include "core/physics.h"
#include "session/energy_bars.h"
#include "session/graph_choice.h"
#include "session/graph_layout.h"
#include "session/period.h"
#include "session/session.h"
#include "tests/played_worlds.h"

namespace elastica {
namespace {

GraphChoice Read(std::string_view text, const StepForm& form = kBoxStep) {
  const auto read = ReadGraphChoice(text, form);
  EXPECT_TRUE(std::holds_alternative<GraphChoice>(read)) << std::get<std::string>(read);
  return std::holds_alternative<GraphChoice>(read) ? std::get<GraphChoice>(read) : GraphChoice{};
}

bool SameRow(const QuantityRow& a, const QuantityRow& b) {
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// A graph shown from the start, as a front end shows one.
void Watch(Session& session, const Graph& graph) { session.WatchQuantities(graph.watched()); }

TEST(GraphChoice, ReadAsTheCommandLineAndTheAddressGiveIt) {
  const GraphChoice phase = Read("m1.y:m1.vy");
  EXPECT_EQ(phase.x, (Quantity{Measure::Y, 0}));
  EXPECT_EQ(phase.ys, (std::vector<Quantity>{{Measure::Vy, 0}}));
  EXPECT_FALSE(phase.OverTime());
  EXPECT_EQ(GraphChoiceText(Read("t:m1.y,s6.extension,total")), "t:m1.y,s6.extension,total");
  EXPECT_EQ(GraphChoiceText(GraphChoice::Energies()), "t:kinetic,gravity,springs,total");
  for (const auto& [text, says] : std::initializer_list<std::pair<const char*, const char*>>{
           {"t", "\"t\" is no graph: give the quantity across, a colon and up to 4 up"},
           {"t:m9.y", "\"m9.y\" is no quantity here; the quantities are: tick t m1.x"},
           {"t:s6.length", "\"s6.length\" is no quantity here"},  // the chain has four springs
           {"q:m1.y", "\"q\" is no quantity here"},
           {"t:", "\"\" is no quantity here"},
           {"t:m1.y,,m1.x", "\"\" is no quantity here"},
           {"t:m1.x,m1.y,m2.x,m2.y,m3.x", "has 5 quantities up; a graph draws at most 4"}}) {
    const auto read = ReadGraphChoice(text, kChainStep);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << text;
    EXPECT_NE(std::get<std::string>(read).find(says), std::string::npos)
        << std::get<std::string>(read);
  }
}

// The bars' scale holds still while the program plays, so that the energy
// a square loses as it settles shows as shorter bars; a take-over, which
// changes the timeline, sets it anew.
TEST(Graph, TheBarsScaleHoldsStill) {
  Session session(Scene::Box);
  Graph graph;
  Watch(session, graph);
  double largest = 0;
  for (int i = 0; i < 30; ++i) {
    Ticks(session, 64);
    graph.Follow(session);
    EXPECT_GE(graph.largest(), largest) << "at tick " << session.ticks();
    largest = graph.largest();
  }
  // Settled, at about a ninth of what it fell from.
  const EnergyBars settled = BarsOf(graph, 1000);
  EXPECT_EQ(settled.largest, largest);
  EXPECT_LT(settled.bars[3].steps, 200) << settled.bars[3].figure;
  // The largest came with the first strike of the floor, after tick 10.
  session.Seek(10);
  session.TakeFromUser(TypeCommand(5, "0.01"));
  session.TakeFromUser(SetCommand());
  session.Pause(false);
  Ticks(session, 64);
  graph.Follow(session);
  EXPECT_LT(graph.largest(), largest) << "the ticks after 10 are gone";
}

// The scale up holds still as the program plays: only a value that leaves
// it widens it, and the square settling leaves it as it was.
TEST(Graph, TheScaleUpHoldsStillAndWidens) {
  Session session(Scene::Box);
  Graph graph;
  graph.Choose(Read("t:m1.y"));
  Watch(session, graph);
  Extent before;
  for (int i = 0; i < 40; ++i) {
    Ticks(session, 16);
    graph.Follow(session);
    const Extent now = graph.up();
    if (!before.empty()) {
      EXPECT_LE(now.low, before.low);
      EXPECT_GE(now.high, before.high);
    }
    before = now;
  }
  // The range the mass fell through, though ten seconds no longer show it.
  Ticks(session, 800);
  graph.Follow(session);
  EXPECT_EQ(graph.up(), before);
  const RoundScale scale = RoundOut(graph.up(), 5);
  EXPECT_LE(scale.low, graph.up().low);
  EXPECT_GE(scale.high, graph.up().high);
}

TEST(Graph, FollowsTheTimeline) {
  const std::string text = RecordingWithADrag(Scene::Box);
  const std::vector<World> worlds = WorldsOf(Scene::Box, text);
  Session replay(Scene::Box);
  Graph graph;
  graph.Choose(Read("m1.y:m1.vy,s1.extension,total"));
  Watch(replay, graph);
  const auto at = [&](std::uint64_t tick) {
    return RowOf(graph.watched(), tick, worlds[tick], kBoxStep);
  };
  // A replay: the whole recording, reckoned ahead.
  ASSERT_EQ(replay.Replay(text, "drag.txt"), "");
  graph.Follow(replay);
  ASSERT_EQ(graph.first(), 0u);
  ASSERT_EQ(graph.last(), 1320u);
  EXPECT_EQ(graph.shownTick(), 0u);
  for (std::uint64_t t = 1; t <= 1320; t += 37) EXPECT_TRUE(SameRow(graph.values()[t], at(t))) << t;
  replay.Seek(700);
  graph.Follow(replay);
  EXPECT_EQ(graph.shownTick(), 700u);
  EXPECT_TRUE(SameRow(graph.shown(), at(700)));
  const Energies e = WorldEnergies(worlds[700], kBoxStep), shown = graph.shownEnergies();
  EXPECT_EQ(std::memcmp(&shown, &e, sizeof e), 0);
  // Live, after its end: the last ten seconds, as the ticks came.
  replay.Seek(1320);
  replay.TakeKey(PictureKey::StepForward, false);
  ASSERT_FALSE(replay.Replaying());
  replay.Pause(false);
  Ticks(replay, 100);
  graph.Follow(replay);
  EXPECT_EQ(graph.last(), 1421u);
  // Ten seconds going on a second at a time: from 13 s.
  EXPECT_EQ(graph.first(), 832u);
  EXPECT_EQ(graph.axisLast(), 832u + 639);
  EXPECT_TRUE(SameRow(graph.values()[std::size_t(1320 - graph.first())], at(1320)));
  // Gone back beyond them: ten seconds about the tick, played again.
  replay.Seek(100);
  graph.Follow(replay);
  EXPECT_EQ(graph.first(), 0u);
  EXPECT_EQ(graph.shownTick(), 100u);
  EXPECT_TRUE(SameRow(graph.shown(), at(100)));
  EXPECT_EQ(graph.Describe().rfind("m1.vy, s1.extension and total against m1.y over 10 s from "
                                   "0.00 s; now at 1.56 s: m1.vy ",
                                   0),
            0u)
      << graph.Describe();
  // Another choice, played again for it.
  graph.Choose(Read("t:m2.x"));
  Watch(replay, graph);
  graph.Follow(replay);
  EXPECT_TRUE(SameRow(graph.shown(), RowOf(graph.watched(), 100, worlds[100], kBoxStep)));
}

// A recording longer than a graph has room for is reckoned ahead a slice
// at a time, a point every so many ticks, each the exact row of its tick;
// one of four thousand million ticks holds the view's memory to its points
// and answers at once.
TEST(Graph, ALongReplayIsReckonedInSlicesAPointAColumn) {
  const std::string text = "tick 20000\n";
  const std::vector<World> worlds = WorldsOf(Scene::Box, text);
  Session replay(Scene::Box);
  ASSERT_EQ(replay.Replay(text, "long.txt"), "");
  Graph graph;
  graph.Follow(replay);
  const std::uint64_t stride = (20000 + kGraphMostPoints - 1) / kGraphMostPoints;
  EXPECT_EQ(graph.stride(), stride);
  EXPECT_EQ(graph.axisLast(), 20000u);
  EXPECT_LT(graph.last(), 20000u) << "the first slice";
  graph.Follow(replay);
  ASSERT_EQ(graph.last(), 20000u);
  for (std::size_t k = 0; k < graph.values().size(); k += 97) {
    const QuantityRow row = RowOf(graph.watched(), k * stride, worlds[k * stride], kBoxStep);
    EXPECT_TRUE(SameRow(graph.values()[k], row)) << k;
  }
  replay.Seek(12345);
  graph.Follow(replay);
  EXPECT_TRUE(SameRow(graph.shown(), RowOf(graph.watched(), 12345, worlds[12345], kBoxStep)));

  Session huge(Scene::Chain);
  ASSERT_EQ(huge.Replay("tick 4294967295\n", "huge.txt"), "");
  Graph bounded;
  bounded.Choose(Read("t:m4.y", kChainStep));
  bounded.Follow(huge);
  EXPECT_EQ(bounded.axisLast(), 4294967295u);
  EXPECT_LE(bounded.values().size(), kGraphMostPoints);
  EXPECT_EQ(bounded.Describe(),
            "m4.y against t: 240.0 to 240.0 over the whole recording; now 240.0 at 0.00 s.");
}

// The bars show the totals, or each mass's and each spring's energy, which
// add up in order to the totals, bit for bit.
TEST(Graph, TheBarsShowEachMassAndSpring) {
  Session session(Scene::Box);
  Graph graph;
  Watch(session, graph);
  Ticks(session, 95);
  graph.ShowBars(BarsShown::Parts);
  graph.Follow(session);
  const EnergyBars bars = BarsOf(graph, 1000);
  ASSERT_EQ(bars.bars.size(), 4u + 4u + 6u);
  EXPECT_EQ(bars.bars[0].name, "m1.kinetic");
  EXPECT_EQ(bars.bars[4].name, "m1.gravity");
  EXPECT_EQ(bars.bars[13].name, "s6.energy");
  const auto sum = [&](std::size_t from, std::size_t count) {
    double total = 0;
    for (std::size_t i = from; i < from + count; ++i) total += bars.bars[i].value;
    return total;
  };
  const Energies e = graph.shownEnergies();
  EXPECT_EQ(sum(0, 4), e.kinetic);
  EXPECT_EQ(sum(4, 4), e.gravity);
  EXPECT_EQ(sum(8, 6), e.springs);
  graph.ShowBars(BarsShown::Totals);
  graph.Follow(session);
  const EnergyBars totals = BarsOf(graph, 1000);
  ASSERT_EQ(totals.bars.size(), 4u);
  EXPECT_EQ(totals.bars[3].name, "Total");
  EXPECT_EQ(totals.bars[3].value, e.total);
}

// Values past the range are said to be so, and draw no point.
TEST(Graph, FiguresPastTheRangeSaySo) {
  Session session(Scene::Box);
  Graph graph;
  Watch(session, graph);
  session.TakeFromUser(TypeCommand(0, "1e39"));
  session.TakeFromUser(SetCommand());
  Ticks(session, 100);
  graph.Follow(session);
  EXPECT_FALSE(std::isfinite(graph.shownEnergies().total));
  EXPECT_NE(graph.Describe().find("total too large to show."), std::string::npos)
      << graph.Describe();
  const GraphLayout laid = LayGraph(GraphSpan::Of(graph), 474, 258);
  EXPECT_EQ(laid.lines[3].back().y, GraphLayout::kNoPoint);
  EXPECT_EQ(laid.dots[3].y, GraphLayout::kNoPoint);
}

// A graph over the time laid out by hand: a plot of 474 by 258 pixels has
// 400 across for the ten seconds from tick 0 to 640 and 200 down for
// m1.y's 0 to 100, rounded to steps of 20 up and of 2 s across.
TEST(GraphLayout, LaidOutOnceForBothFrontEnds) {
  GraphSpan span;
  span.axisLast = 640;
  span.stride = 320;
  span.shownTick = 320;
  span.choice = Read("t:m1.y");
  for (const double y : {0.0, 50.0, 100.0}) {
    span.values.push_back({0, y});
    span.up.Take(y);
  }
  span.shown = span.values[1];
  const GraphLayout laid = LayGraph(span, 474, 258);
  EXPECT_EQ(laid.left, 60);
  EXPECT_EQ(laid.right, 460);
  EXPECT_EQ(laid.top, 20);
  EXPECT_EQ(laid.bottom, 220);
  EXPECT_EQ(laid.low, 0.0);
  EXPECT_EQ(laid.high, 100.0);
  EXPECT_EQ(laid.lines[0], (std::vector<PlotPoint>{{60, 220}, {260, 120}, {460, 20}}));
  EXPECT_EQ(laid.shownX, 260);
  EXPECT_EQ(laid.dots[0], (PlotPoint{260, 120}));
  EXPECT_EQ(laid.zeroY, 220);
  EXPECT_EQ(laid.zeroX, GraphLayout::kNoPoint);
  EXPECT_EQ(laid.upLabels,
            (std::vector<AxisLabel>{
                {220, "0"}, {180, "20"}, {140, "40"}, {100, "60"}, {60, "80"}, {20, "100"}}));
  EXPECT_EQ(laid.acrossLabels,
            (std::vector<AxisLabel>{
                {60, "0"}, {140, "2"}, {220, "4"}, {300, "6"}, {380, "8"}, {460, "10"}}));
  EXPECT_EQ(laid.acrossTitle, "t (s)");
  EXPECT_EQ(laid.upTitle, "m1.y (px)");
  EXPECT_EQ(laid.legend[0], "m1.y 50.00");
  EXPECT_FALSE(ColumnsChanged(laid, laid).all);
  EXPECT_FALSE(ColumnsChanged(laid, laid).below);
  EXPECT_FALSE(ColumnsChanged(laid, laid).span);
  // The mark moved: its columns and the segments beside the points.
  GraphSpan moved = span;
  moved.shownTick = 640;
  moved.shown = span.values[2];
  const ChangedColumns changed = ColumnsChanged(laid, LayGraph(moved, 474, 258));
  ASSERT_TRUE(changed.span);
  EXPECT_EQ(*changed.span, std::pair(260, 460));
  EXPECT_FALSE(changed.all);
  // Scrolled by a second: the same points, the numbers below moved.
  moved = span;
  moved.first += 64;
  moved.axisLast += 64;
  moved.shownTick += 64;
  const ChangedColumns scrolled = ColumnsChanged(laid, LayGraph(moved, 474, 258));
  EXPECT_TRUE(scrolled.below);
  EXPECT_FALSE(scrolled.all);
  EXPECT_FALSE(scrolled.span);
  moved.up.Take(120);
  EXPECT_TRUE(ColumnsChanged(laid, LayGraph(moved, 474, 258)).all) << "another scale";
  // The tick under a column, at most the last.
  EXPECT_EQ(TickAtPoint(span, laid, 640, 160, 0), 160u);
  EXPECT_EQ(TickAtPoint(span, laid, 500, 470, 0), 500u);
  EXPECT_EQ(TickAtPoint(span, laid, 640, 0, 0), 0u);
}

// A phase plot: m1.vy against m1.y, the tick shown a dot on its curve, a
// click taking the nearest drawn point's tick and none far from all.
TEST(GraphLayout, APhasePlotTakesTheNearestPoint) {
  GraphSpan span;
  span.first = 100;
  span.axisLast = 103;
  span.shownTick = 102;
  span.choice = Read("m1.y:m1.vy");
  for (const auto& [y, vy] : std::initializer_list<std::pair<double, double>>{
           {0, -1}, {100, 1}, {50, 0}, {std::nan(""), 0}}) {
    span.values.push_back({y, vy});
    span.up.Take(vy);
    span.across.Take(y);
  }
  span.shown = span.values[2];
  const GraphLayout laid = LayGraph(span, 474, 258);
  EXPECT_EQ(laid.shownX, -1);
  EXPECT_EQ(laid.lines[0][0], (PlotPoint{60, 220}));
  EXPECT_EQ(laid.lines[0][1], (PlotPoint{460, 20}));
  EXPECT_EQ(laid.lines[0][3].y, GraphLayout::kNoPoint);
  EXPECT_EQ(laid.dots[0], (PlotPoint{260, 120}));
  EXPECT_EQ(laid.zeroY, 120);
  EXPECT_EQ(laid.zeroX, 60);
  EXPECT_EQ(laid.acrossTitle, "m1.y (px)");
  EXPECT_EQ(laid.upTitle, "m1.vy (px/tick)");
  EXPECT_EQ(TickAtPoint(span, laid, 103, 255, 125), 102u);
  EXPECT_EQ(TickAtPoint(span, laid, 103, 450, 30), 101u);
  EXPECT_EQ(TickAtPoint(span, laid, 103, 160, 60), std::nullopt) << "out of reach";
}

// A click on a drawn point makes the program, bit for bit, the state that
// playing to that tick gives: over the time and in a phase plot.
TEST(GraphLayout, AClickOnAPointIsThatTick) {
  const std::string text = RecordingWithADrag(Scene::Box);
  const std::vector<World> worlds = WorldsOf(Scene::Box, text);
  for (const char* choice : {"t:m1.y,m1.vy", "m1.y:m1.vy"}) {
    Session session(Scene::Box);
    Graph graph;
    graph.Choose(Read(choice));
    Watch(session, graph);
    ASSERT_EQ(session.Replay(text, "drag.txt"), "");
    graph.Follow(session);
    const GraphSpan span = GraphSpan::Of(graph);
    const GraphLayout laid = LayGraph(span, 600, 300);
    for (const std::size_t k : {std::size_t(37), std::size_t(118), std::size_t(905)}) {
      const PlotPoint point = laid.lines[0][k];
      const std::optional<std::uint64_t> tick =
          TickAtPoint(span, laid, graph.last(), point.x, point.y);
      ASSERT_TRUE(tick) << choice << " " << k;
      session.Seek(*tick);
      EXPECT_EQ(std::memcmp(&session.program().world(), &worlds[*tick], sizeof(World)), 0)
          << choice << " at " << *tick;
      // Over the time, the tick under the column; otherwise a point drawn
      // where the clicked one is.
      if (span.choice.OverTime()) {
        EXPECT_LE(*tick > k ? *tick - k : k - *tick, 2u) << choice;
      } else {
        EXPECT_EQ(laid.lines[0][*tick], point) << choice;
      }
    }
  }
}

// A falling square is followed sixteen times a second, a settled one once
// a second: its trembling moves nothing by a pixel's share of the scale.
// Over the span shown: the period of the first line up, in the graph's
// words, and the moments marked under the plot at their ticks' columns.
TEST(Graph, ThePeriodAndTheMomentsOfTheSpan) {
  const std::string text = RecordingWithADrag(Scene::Chain);
  Session replay(Scene::Chain);
  Graph graph;
  graph.Choose(Read("t:m1.x"));
  Watch(replay, graph);
  ASSERT_EQ(replay.Replay(text, "drag.txt"), "");
  graph.Follow(replay);
  std::vector<double> xs;
  for (const QuantityRow& row : graph.values()) xs.push_back(row[Graph::UpColumn(0)]);
  const Period period = ReadPeriod(xs, graph.first(), graph.stride());
  ASSERT_GE(period.periods.size(), 2u);
  EXPECT_EQ(graph.periodWords(), PeriodWords(period, "m1.x"));
  EXPECT_TRUE(graph.Words().ends_with(" " + graph.periodWords())) << graph.Words();
  // Every tick with a moment, once, each in its column.
  std::vector<std::uint64_t> ticks;
  for (const Moment& m : replay.moments().all()) {
    if (ticks.empty() || ticks.back() != m.tick) ticks.push_back(m.tick);
  }
  EXPECT_EQ(graph.momentTicks(), ticks);
  const GraphLayout laid = LayGraph(GraphSpan::Of(graph), 800, 300);
  ASSERT_FALSE(laid.momentX.empty());
  const double across = laid.right - laid.left;
  const double span = double(graph.axisLast() - graph.first());
  EXPECT_EQ(laid.momentX.front(),
            laid.left + int(std::lround(double(ticks.front() - graph.first()) / span * across)));
  EXPECT_TRUE(std::is_sorted(laid.momentX.begin(), laid.momentX.end()));
  EXPECT_LE(laid.momentX.back(), laid.right);
}

TEST(Graph, FollowsASettledProgramOnceASecond) {
  Session session(Scene::Box);
  Graph graph;
  Watch(session, graph);
  graph.Follow(session);
  EXPECT_EQ(graph.FollowCalls(), kGraphFollowCalls) << "nothing to compare with yet";
  Ticks(session, 40);
  graph.Follow(session);
  Ticks(session, 4);
  graph.Follow(session);
  EXPECT_EQ(graph.FollowCalls(), kGraphFollowCalls) << "falling";
  Ticks(session, 3000);
  graph.Follow(session);
  Ticks(session, kGraphFollowCalls);
  graph.Follow(session);
  EXPECT_EQ(graph.FollowCalls(), kGraphRestFollowCalls) << "settled";
  // A mass taken and dragged moves it again.
  session.TakeFromUser(PressCommand(float(session.program().world().Masses[0].Position.x),
                                    float(session.program().world().Masses[0].Position.y)));
  for (int i = 0; i < 4; ++i) {
    session.TakeFromUser(MoveCommand(300, float(100 + 40 * i)));
    session.Tick();
  }
  graph.Follow(session);
  EXPECT_EQ(graph.FollowCalls(), kGraphFollowCalls) << "dragged";
}

// Zoom: from the ten seconds a live graph starts with, in to a second and
// out through ten minutes to the whole timeline, each span's rows the
// ticks' own; a replay starts whole, and a span of it stands about the
// tick shown.
TEST(Graph, ZoomsFromASecondToTheWholeTimeline) {
  Session session(Scene::Box);
  Graph graph;
  graph.Choose(Read("t:m1.y"));
  Watch(session, graph);
  Ticks(session, 3000);
  graph.Follow(session);
  EXPECT_EQ(graph.span(), std::optional(kGraphFirstSpan));
  const std::vector<World> worlds = WorldsOf(Scene::Box, "tick 3000\n");
  const auto exact = [&](const char* what) {
    for (std::size_t k = 0; k < graph.values().size(); k += 53) {
      const std::uint64_t t = graph.first() + k * graph.stride();
      EXPECT_TRUE(SameRow(graph.values()[k], RowOf(graph.watched(), t, worlds[t], kBoxStep)))
          << what << " at tick " << t;
    }
  };
  struct Case {
    bool in;
    std::optional<std::size_t> span;
    std::uint64_t first, axisLast;
    const char* words;
  };
  for (const Case& c : std::initializer_list<Case>{
           // The last span, on in tenths of it: 3000 - 319 up to 84 x 32.
           {true, 2, 2688, 2688 + 319, "over the last 5 s"},
           {true, 1, 2880, 2880 + 127, "over the last 2 s"},
           {true, 0, 2940, 2940 + 63, "over the last 1 s"},
           {true, 0, 2940, 2940 + 63, "over the last 1 s"},  // no shorter
           {false, 1, 2880, 2880 + 127, "over the last 2 s"},
           {false, 2, 2688, 2688 + 319, "over the last 5 s"},
           {false, 3, 2368, 2368 + 639, "over the last 10 s"},
           {false, 4, 1152, 1152 + 1919, "over the last 30 s"},
           {false, 5, 0, 3839, "over the last 1 min"},
           {false, 6, 0, 7679, "over the last 2 min"},
           {false, 7, 0, 19199, "over the last 5 min"},
           {false, 8, 0, 38399, "over the last 10 min"},
           // The whole, on an axis to the next power of two ticks.
           {false, std::nullopt, 0, 4096, "over the whole timeline"},
           {false, std::nullopt, 0, 4096, "over the whole timeline"},  // no longer
       }) {
    graph.Zoom(c.in);
    graph.Follow(session);
    EXPECT_EQ(graph.span(), c.span) << c.words;
    EXPECT_EQ(graph.first(), c.first) << c.words;
    EXPECT_EQ(graph.axisLast(), c.axisLast) << c.words;
    EXPECT_EQ(graph.last(), 3000u) << c.words;
    EXPECT_NE(graph.Describe().find(c.words), std::string::npos) << graph.Describe();
    exact(c.words);
  }
  // Gone back, the span stands about the tick.
  graph.SetSpan(kGraphFirstSpan);
  session.Seek(1000);
  graph.Follow(session);
  EXPECT_EQ(graph.first(), 1000u - 320);
  EXPECT_NE(graph.Describe().find("over 10 s from 10.63 s;"), std::string::npos)
      << graph.Describe();
  exact("gone back");

  const std::string text = RecordingWithADrag(Scene::Box);
  Session replay(Scene::Box);
  Graph whole;
  Watch(replay, whole);
  ASSERT_EQ(replay.Replay(text, "drag.txt"), "");
  replay.Seek(700);
  whole.Follow(replay);
  EXPECT_EQ(whole.span(), std::nullopt);
  EXPECT_EQ(whole.first(), 0u);
  // In from the whole recording, 1,320 ticks: to the longest span shorter
  // than that, ten seconds, not ten minutes.
  whole.Zoom(true);
  whole.Follow(replay);
  EXPECT_EQ(whole.span(), std::optional(kGraphFirstSpan));
  EXPECT_EQ(whole.first(), 700u - 320);
  whole.Zoom(true);
  whole.Follow(replay);
  EXPECT_EQ(whole.span(), std::optional(kGraphFirstSpan - 1));
  whole.SetSpan(std::nullopt);
  whole.Follow(replay);
  whole.SetSpan(kGraphFirstSpan);
  whole.Follow(replay);
  EXPECT_EQ(whole.first(), 700u - 320);
  EXPECT_EQ(whole.axisLast(), 700u + 319);
  replay.Seek(1300);
  whole.Follow(replay);
  EXPECT_EQ(whole.axisLast(), 1320u) << "no further than the recording's end";
  EXPECT_EQ(whole.first(), 1320u - 639);
}

// Marks A and B at two ticks: each one's values, and between them the time
// and each quantity's change and slope, from the ticks' own rows; a mark
// on ticks a take-over dropped goes.
TEST(Graph, MarksReadTheTimeAndTheChangeBetweenThem) {
  Session session(Scene::Box);
  Graph graph;
  graph.Choose(Read("t:m1.y,m1.vy"));
  Watch(session, graph);
  Ticks(session, 200);
  const std::vector<World> worlds = WorldsOf(Scene::Box, "tick 200\n");
  graph.SetMark(GraphMark::A, 64);
  graph.Follow(session);
  EXPECT_EQ(graph.MarksText(), "A at 1.00 s (tick 64): m1.y " +
                                   GraphFigure(worlds[64].Masses[0].Position.y) + ", m1.vy " +
                                   GraphFigure(worlds[64].Masses[0].Velocity.y) + ".");
  graph.SetMark(GraphMark::B, 154);
  graph.Follow(session);
  const double dy =
      double(worlds[154].Masses[0].Position.y) - double(worlds[64].Masses[0].Position.y);
  const double dv =
      double(worlds[154].Masses[0].Velocity.y) - double(worlds[64].Masses[0].Velocity.y);
  const auto at = [&](std::uint64_t tick, bool velocity) {
    const auto& m = worlds[tick].Masses[0];
    return GraphFigure(velocity ? m.Velocity.y : m.Position.y);
  };
  EXPECT_EQ(graph.MarksText(),
            "A at 1.00 s (tick 64), B at 2.41 s (tick 154): 1.41 s, 90 ticks apart; m1.y " +
                at(64, false) + " at A, " + at(154, false) + " at B, by " + GraphFigure(dy) +
                " px, " + GraphFigure(dy / (90.0 / 64)) + " px/s; m1.vy " + at(64, true) +
                " at A, " + at(154, true) + " at B, by " + GraphFigure(dv) + " px/tick, " +
                GraphFigure(dv / (90.0 / 64)) + " px/tick/s.");
  const Graph::MarksReading reading = graph.Marks();
  EXPECT_TRUE(reading.both);
  ASSERT_EQ(reading.figures.size(), 2u) << "a line each quantity";
  EXPECT_EQ(reading.figures[1].rfind("m1.vy ", 0), 0u) << reading.figures[1];
  graph.SetMark(GraphMark::B, 65);
  graph.Follow(session);
  EXPECT_NE(graph.MarksText().find(": 0.02 s, 1 tick apart; "), std::string::npos)
      << graph.MarksText();
  graph.SetMark(GraphMark::B, 154);
  graph.Follow(session);
  // On the plot: A's column and its dot on each line.
  const GraphSpan span = GraphSpan::Of(graph);
  const GraphLayout laid = LayGraph(span, 474, 258);
  EXPECT_EQ(laid.abX[0], laid.left + int(std::lround(64.0 / 639 * 400)));
  EXPECT_NE(laid.abPoints[1][1].y, GraphLayout::kNoPoint);
  EXPECT_EQ(laid.abPoints[0][0], laid.lines[0][64]);
  // Another choice reckons the marks' rows again.
  graph.Choose(Read("t:m2.x"));
  Watch(session, graph);
  graph.Follow(session);
  EXPECT_EQ(graph.MarksText().rfind("A at 1.00 s (tick 64), B at 2.41 s (tick 154): 1.41 s, 90 "
                                    "ticks apart; m2.x ",
                                    0),
            0u)
      << graph.MarksText();
  // A take-over at tick 100 drops B's tick.
  session.Seek(100);
  session.TakeFromUser(SetCommand());
  graph.Follow(session);
  EXPECT_EQ(graph.markAt(GraphMark::B), std::nullopt);
  EXPECT_EQ(graph.markAt(GraphMark::A), std::optional<std::uint64_t>(64));
  graph.SetMark(GraphMark::A, std::nullopt);
  graph.Follow(session);
  EXPECT_EQ(graph.MarksText(), "");
}

TEST(GraphLayout, RoundsOutToRoundValues) {
  struct Case {
    Extent extent;
    int most;
    RoundScale scale;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{0, 100}, 5, {0, 100, 20}},
           {{-0.37, 1.2}, 4, {-0.5, 1.5, 0.5}},
           {{118.4, 300}, 5, {100, 300, 50}},
           {{20.02, 20.07}, 5, {20.02, 20.07, 0.01}},
           {{80, 80}, 5, {79, 81, 0.5}},
           {{}, 5, {0, 1, 0.2}},
       }) {
    const RoundScale got = RoundOut(c.extent, c.most);
    EXPECT_NEAR(got.low, c.scale.low, 1e-9) << c.extent.low << " " << c.extent.high;
    EXPECT_NEAR(got.high, c.scale.high, 1e-9) << c.extent.low << " " << c.extent.high;
    EXPECT_NEAR(got.step, c.scale.step, 1e-12) << c.extent.low << " " << c.extent.high;
  }
}

TEST(GraphFigures, ReadAsTheUserReadsThem) {
  for (const auto& [value, figure] : std::initializer_list<std::pair<double, const char*>>{
           {300, "300.0"},
           {118.44, "118.4"},
           {12.345678, "12.35"},
           {0.51234, "0.5123"},
           {0.001234, "0.0012"},
           {0, "0.000"},
           {-3.5, "-3.500"},
           {1234.56, "1234.6"},
           {2.5e7, "2.500e+07"},
           {std::numeric_limits<double>::infinity(), "too large to show"}}) {
    EXPECT_EQ(GraphFigure(value), figure) << value;
  }
  for (const auto& [value, figure] :
       std::initializer_list<std::pair<double, const char*>>{{179.56000297605993, "179.56"},
                                                             {0.125, "0.13"},
                                                             {-0.125, "-0.13"},
                                                             {9.995, "9.99"},
                                                             {99.999, "100.00"},
                                                             {0, "0.00"},
                                                             {999999.994, "999999.99"},
                                                             {1e6, "1.00e+06"},
                                                             {-2.345e7, "-2.35e+07"},
                                                             {3.4028234663852886e38, "3.40e+38"},
                                                             {9.995e6, "1.00e+07"},
                                                             {std::nan(""), "too large to show"}}) {
    EXPECT_EQ(EnergyFigure(value), figure) << value;
  }
}

}  // namespace
}  // namespace elastica

namespace elastica {
namespace {

TEST(Period, CrossingsOnAStraightLinePeriodsAndDamping) {
  struct Case {
    std::string name;
    std::vector<double> values;
    std::vector<double> crossings;  // ticks
    std::vector<double> peaks;
    std::optional<double> decrement;
    double ticksApart = 2;  // each crossing from the one before
  };
  const double ln2 = std::log(2.0);
  const std::vector<Case> cases = {
      {"a square wave: each crossing half way",
       {-1, 1, -1, 1, -1, 1},
       {100.5, 102.5, 104.5},
       {1, 1},
       std::nullopt},
      {"a swing halving each time",
       {-4, 4, -2, 2, -1, 1, -0.5, 0.5},
       {100.5, 102.5, 104.5, 106.5},
       {4, 2, 1},
       ln2},
      // Mean 1: from 0 to 3 the line reaches 1 a third of the way.
      {"placed by the line between two ticks",
       {0, 3, 1, 0, 0, 3, 1, 0, 0, 3, 1, 0},
       {100 + 1.0 / 3, 104 + 1.0 / 3, 108 + 1.0 / 3},
       {2, 2},
       std::nullopt,
       4},
      {"a rise crosses once: no period", {1, 2, 3, 4}, {101.5}, {}, std::nullopt},
      {"nothing", {}, {}, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Period p = ReadPeriod(c.values, 100);
    ASSERT_EQ(p.crossings.size(), c.crossings.size());
    for (std::size_t i = 0; i < c.crossings.size(); ++i) {
      EXPECT_DOUBLE_EQ(p.crossings[i], c.crossings[i]);
    }
    EXPECT_EQ(p.peaks, c.peaks);
    EXPECT_EQ(p.decrement.has_value(), c.decrement.has_value());
    if (c.decrement) {
      EXPECT_DOUBLE_EQ(*p.decrement, *c.decrement);
      EXPECT_DOUBLE_EQ(*p.damping, ln2 / std::sqrt(4 * M_PI * M_PI + ln2 * ln2));
    }
    if (c.crossings.size() >= 2) {
      EXPECT_DOUBLE_EQ(p.periodMean, c.ticksApart / 64);
      EXPECT_NEAR(p.spread, 0, 1e-15);
    }
  }
  // Every other tick kept: the crossings and periods in ticks as before.
  const Period strided = ReadPeriod(std::vector<double>{-4, 4, -2, 2, -1, 1}, 10, 2);
  EXPECT_EQ(strided.crossings, (std::vector<double>{11, 15, 19}));
  EXPECT_DOUBLE_EQ(strided.periodMean, 4.0 / 64);
  EXPECT_EQ(PeriodWords(ReadPeriod(std::vector<double>{-4, 4, -2, 2, -1, 1, -0.5, 0.5}, 0), "m1.y"),
            "Period of m1.y: 0.031 s, spread 0.000 s, over 3 swings; damping ratio 0.1097.");
  EXPECT_EQ(PeriodWords(ReadPeriod(std::vector<double>{1, 2}, 0), "m1.y"),
            "Period of m1.y: none here, it crosses its mean going up less than twice.");
}

}  // namespace
}  // namespace elastica
