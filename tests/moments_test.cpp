#include "programs/moments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/guarded_step.h"
#include "view/null_surface.h"
#include "wobble/box_program.h"

namespace elastica {
namespace {

constexpr int kFloor = 2;

// The ticks at which the finder finds mass 0 meeting the floor, when its
// response there acts at `acts` (and a restart comes after `restartAfter`).
std::vector<std::uint64_t> ContactTicks(const std::set<std::uint64_t>& acts, std::uint64_t last,
                                        std::uint64_t restartAfter = 0) {
  MomentFinder finder;
  const World world{};
  const DragState drag{};
  std::vector<std::uint64_t> found;
  for (std::uint64_t tick = 1; tick <= last; ++tick) {
    StepOutcome step;
    if (acts.contains(tick)) step.contacts = WallContacts(1u << unsigned(ContactBit(0, kFloor)));
    finder.Took(TickCommand(), world, drag, step);
    for (const Moment& m : finder.found()) {
      if (m.kind == MomentKind::Contact) {
        EXPECT_EQ(m.mass, 0);
        EXPECT_EQ(m.wall, kFloor);
        found.push_back(m.tick);
      }
    }
    if (tick == restartAfter) finder.Took(RestartCommand(), world, drag, {});
  }
  return found;
}

TEST(MomentFinder, AContactIsAResponseQuietForTheSixtyFourTicksBefore) {
  struct Case {
    std::string name;
    std::set<std::uint64_t> acts;
    std::uint64_t restartAfter;
    std::vector<std::uint64_t> contacts;
  };
  const std::vector<Case> cases = {
      {"the first response, at the first tick", {1}, 0, {1}},
      {"again 64 ticks later: within the quiet", {1, 65}, 0, {1}},
      {"again 65 ticks later", {1, 66}, 0, {1, 66}},
      {"each response starts the quiet again", {1, 30, 94}, 0, {1}},
      {"a quiet counted from the latest response", {1, 30, 95}, 0, {1, 95}},
      {"a restart forgets the responses before", {1, 20}, 10, {1, 20}},
      {"a rest on the floor is one moment", {5, 6, 7, 9, 12, 40, 100, 160}, 0, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ContactTicks(c.acts, 200, c.restartAfter), c.contacts);
  }
}

TEST(MomentFinder, StepsUndoneAreOneMomentARun) {
  MomentFinder finder;
  const World world{};
  std::vector<MomentKind> kinds;
  for (const bool undone : {false, true, true, false, true}) {
    finder.Took(TickCommand(), world, {}, {.undone = undone, .contacts = 0});
    for (const Moment& m : finder.found()) kinds.push_back(m.kind);
  }
  // A world of zeros stands still, so it comes to rest only after 64 ticks.
  EXPECT_EQ(kinds, (std::vector<MomentKind>{MomentKind::Undone, MomentKind::Undone}));
}

// The ticks at which the finder finds the masses at rest, when mass 0 goes
// faster than the still speed at the ticks in `fast`, and where it stands
// at rest after the last tick.
std::pair<std::vector<std::uint64_t>, bool> RestTicks(const std::set<std::uint64_t>& fast,
                                                      std::uint64_t last) {
  MomentFinder finder;
  std::vector<std::uint64_t> found;
  for (std::uint64_t tick = 1; tick <= last; ++tick) {
    World world{};
    world.Masses[0].Velocity = {0.0f, fast.contains(tick) ? 0.5f : 0.49f, 0.0f};
    finder.Took(TickCommand(), world, {}, {});
    for (const Moment& m : finder.found()) {
      if (m.kind == MomentKind::AtRest) found.push_back(m.tick);
    }
  }
  return {found, finder.atRest()};
}

// Ticks from `from` to `to`, both counted.
std::set<std::uint64_t> TicksFrom(std::uint64_t from, std::uint64_t to) {
  std::set<std::uint64_t> ticks;
  for (std::uint64_t t = from; t <= to; ++t) ticks.insert(t);
  return ticks;
}

TEST(MomentFinder, TheRestStandsUntilAMassGoesFastForSixteenTicksRunning) {
  struct Case {
    std::string name;
    std::set<std::uint64_t> fast;
    std::uint64_t last;
    std::vector<std::uint64_t> rests;
    bool atRest;
  };
  std::set<std::uint64_t> trembling = TicksFrom(100, 115);
  trembling.erase(108);
  const std::vector<Case> cases = {
      {"still from the start: at rest on the 64th tick", {}, 63, {}, false},
      {"and on it", {}, 64, {64}, true},
      {"a fast tick before counts the rest from after it", {10}, 73, {}, false},
      {"... to its 64th still tick", {10}, 74, {74}, true},
      {"at rest, 15 fast ticks running stand", TicksFrom(100, 114), 300, {64}, true},
      {"16 set it moving, and it comes to rest again", TicksFrom(100, 115), 300, {64, 179}, true},
      {"one still tick among them starts the count again", trembling, 300, {64}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [rests, atRest] = RestTicks(c.fast, c.last);
    EXPECT_EQ(rests, c.rests);
    EXPECT_EQ(atRest, c.atRest);
  }
}

// Every moment a program finds, in order.
std::vector<Moment> Moments(Program& program, const std::vector<Command>& commands) {
  NullSurface none;
  std::vector<Moment> all;
  for (const Command& c : commands) {
    program.Take(c, none);
    all.insert(all.end(), program.moments().begin(), program.moments().end());
  }
  return all;
}

TEST(MomentFinder, TheBoxFallsStrikesAndComesToRest) {
  BoxProgram box;
  const std::vector<Moment> found = Moments(box, std::vector<Command>(300, TickCommand()));
  ASSERT_GE(found.size(), 3u);
  // Tick 89's step turns mass 1 (slot 1) at the floor and mass 3 at the
  // slanted wall: the first strike.
  EXPECT_EQ(found[0], (Moment{.tick = 89, .kind = MomentKind::Contact, .mass = 1, .wall = 2}));
  EXPECT_EQ(found[1], (Moment{.tick = 89, .kind = MomentKind::Contact, .mass = 3, .wall = 1}));
  EXPECT_EQ(found.back(), (Moment{.tick = 240, .kind = MomentKind::AtRest}));
}

TEST(MomentFinder, TheSettledBoxComesToRestOnce) {
  // Its masses on the floor turn there a little faster than the still speed
  // now and then, which found the rest again about once a minute.
  BoxProgram box;
  std::vector<std::uint64_t> rests;
  for (const Moment& m : Moments(box, std::vector<Command>(40000, TickCommand()))) {
    if (m.kind == MomentKind::AtRest) rests.push_back(m.tick);
  }
  EXPECT_EQ(rests, std::vector<std::uint64_t>{240});
  EXPECT_TRUE(box.AtRest());
}

TEST(MomentFinder, TheUsersMomentsInTheOrderTaken) {
  BoxProgram box;
  const Vector3 top = box.world().Masses[0].Position;
  std::vector<Command> commands(10, TickCommand());
  commands.push_back(PressCommand(top.x, top.y));
  commands.push_back(TickCommand());
  commands.push_back(ReleaseCommand());
  commands.push_back(SetCommand());
  commands.push_back(DragCommand(true));
  commands.push_back(DragCommand(true));  // no change: no moment
  commands.push_back(RestartCommand());
  std::vector<MomentKind> kinds;
  std::vector<std::uint64_t> ticks;
  for (const Moment& m : Moments(box, commands)) {
    kinds.push_back(m.kind);
    ticks.push_back(m.tick);
  }
  EXPECT_EQ(kinds, (std::vector<MomentKind>{MomentKind::Grab, MomentKind::LetGo, MomentKind::Set,
                                            MomentKind::DragRules, MomentKind::Restart}));
  EXPECT_EQ(ticks, (std::vector<std::uint64_t>{10, 11, 11, 11, 11}));
}

TEST(MomentFinder, AProgramKeptAndRestoredFindsWhatPlayingOnFinds) {
  // The strike at 89 comes after the state kept at 60, whose quiet counts
  // carry on in the copy.
  const std::vector<Command> ticks(400, TickCommand());
  BoxProgram straight;
  const std::vector<Moment> all = Moments(straight, ticks);

  BoxProgram played;
  const std::vector<Command> first(ticks.begin(), ticks.begin() + 60);
  std::vector<Moment> found = Moments(played, first);
  const std::unique_ptr<Program> kept = played.Clone();
  Moments(played, std::vector<Command>(200, TickCommand()));  // the future that goes
  played.Restore(*kept);
  const std::vector<Moment> later = Moments(played, std::vector<Command>(340, TickCommand()));
  found.insert(found.end(), later.begin(), later.end());
  EXPECT_EQ(found, all);
}

}  // namespace
}  // namespace elastica
