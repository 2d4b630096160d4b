// What a user may show over the scene: nothing until chosen, then the
// names, the trails and the arrows in their inks' order, and trails made
// from their ticks alone, the same after a seek or a step back as playing
// there draws them.
#include "session/picture_extras.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "session/session.h"
#include "session/trails.h"
#include "tests/played_worlds.h"

namespace elastica {
namespace {

constexpr PictureExtras kEverything{.names = true, .trails = true, .arrows = true};

bool InInkOrder(const std::vector<Shape>& shapes) {
  for (std::size_t i = 1; i < shapes.size(); ++i) {
    if (shapes[i].ink < shapes[i - 1].ink) return false;
  }
  return true;
}

// A replay's picture at `tick`, everything shown with `form`, reached by
// a seek from the replay's first tick (played on as new ticks).
std::vector<Shape> SoughtTo(Scene scene, const std::string& recording, std::uint64_t tick,
                            const TrailForm& form) {
  Session session(scene);
  session.Show(kEverything, false);
  session.SetTrailForm(form);
  EXPECT_EQ(session.Replay(recording, "drag.txt"), "");
  session.Seek(tick);
  while (session.Seeking()) session.Tick();
  session.Tick();
  EXPECT_EQ(session.ticks(), tick);
  return session.shapes();
}

TEST(PictureExtras, TheirWordsAreReadAsTheCommandLineAndTheAddressGiveThem) {
  struct Case {
    std::string_view list;
    std::optional<PictureExtras> read;
  };
  const Case cases[] = {
      {"", PictureExtras{}},
      {"none", PictureExtras{}},
      {"labels", PictureExtras{.names = true}},
      {"arrows,labels", PictureExtras{.names = true, .arrows = true}},
      {"labels,trails,arrows", kEverything},
      {"trails,trails", PictureExtras{.trails = true}},
      {"names", PictureExtras{.names = true}},
      {"names,trails,arrows", kEverything},
      {"Names", std::nullopt},
      {"labels,", std::nullopt},
      {"Labels", std::nullopt},
      {"labels trails", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.list));
    EXPECT_EQ(ReadPictureExtras(c.list), c.read);
    if (c.read) {
      EXPECT_EQ(ReadPictureExtras(PictureExtrasText(*c.read)), c.read);
    }
  }
  // Written in the README's words.
  EXPECT_EQ(PictureExtrasText(kEverything), "names,trails,arrows");
}

TEST(PictureExtras, NothingChosenIsTheScenesOwnPicture) {
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    SCOPED_TRACE(ProgramName(scene));
    Session plain(scene), shown(scene);
    Ticks(plain, 200);
    Ticks(shown, 100);
    shown.Show(kEverything);
    Ticks(shown, 50);
    EXPECT_GT(shown.shapes().size(), plain.shapes().size());
    shown.Show({});
    Ticks(shown, 50);
    EXPECT_EQ(shown.shapes(), plain.shapes());
    for (const Shape& shape : plain.shapes()) EXPECT_EQ(shape.ink, Ink::Scene);
  }
}

TEST(PictureExtras, KeysShowAndHideEachAndTheNoticeSaysIt) {
  Session session(Scene::Box);
  session.TakeKey(PictureKey::Trails, false);
  EXPECT_EQ(session.shown(), PictureExtras{.trails = true});
  session.Tick();
  EXPECT_EQ(session.notice(), "Trails shown: the last 3 s, a fading path.");
  session.TakeKey(PictureKey::Arrows, false);
  session.Tick();
  EXPECT_EQ(session.notice().rfind("Arrows shown: an arrow of 40 px stands for", 0), 0u)
      << session.notice();
  session.TakeKey(PictureKey::Names, false);
  EXPECT_EQ(session.shown(), kEverything);
  session.TakeKey(PictureKey::Trails, false);
  session.TakeKey(PictureKey::Arrows, false);
  session.TakeKey(PictureKey::Names, false);
  EXPECT_EQ(session.shown(), PictureExtras{});
  // Held to their ranges.
  session.SetTrailForm({.seconds = 40, .strobeEvery = 100});
  EXPECT_EQ(session.trailForm(), (TrailForm{.seconds = 10, .strobeEvery = 64}));
  session.SetTrailForm({.seconds = 0, .strobeEvery = -3});
  EXPECT_EQ(session.trailForm(), (TrailForm{.seconds = 1, .strobeEvery = 1}));
}

// The trail of a tick is the same however the program came to stand there:
// played as new ticks, a step back, a step on the timeline plays again,
// a jump back further than the trail is long, in both programs and in
// both forms.
TEST(PictureExtras, ATrailAfterASeekOrAStepBackIsWhatPlayingThereDraws) {
  for (const Scene scene : {Scene::Box, Scene::Chain}) {
    const std::string recording = RecordingWithADrag(scene);
    for (const TrailForm form :
         {TrailForm{.seconds = 3}, TrailForm{.seconds = 2, .strobeEvery = 8}}) {
      SCOPED_TRACE(ProgramName(scene) + " every " + std::to_string(form.strobeEvery));
      constexpr std::uint64_t kAt = 260;
      const std::vector<Shape> played = SoughtTo(scene, recording, kAt, form);
      EXPECT_TRUE(InInkOrder(played));
      std::size_t trail = 0;
      for (const Shape& shape : played) trail += shape.ink < Ink::Scene ? 1 : 0;
      EXPECT_GT(trail, 20u);

      Session session(scene);
      session.Show(kEverything, false);
      session.SetTrailForm(form);
      ASSERT_EQ(session.Replay(recording, "drag.txt"), "");
      session.Seek(kAt + 700);
      while (session.Seeking()) session.Tick();
      session.Tick();
      // Back further than the trail is long, then a step back and a step on.
      session.Seek(kAt + 1);
      session.Tick();
      session.StepBack();
      session.Tick();
      ASSERT_EQ(session.ticks(), kAt);
      EXPECT_EQ(session.shapes(), played);
      session.StepBack();
      session.Tick();
      session.StepForward();
      session.Tick();
      ASSERT_EQ(session.ticks(), kAt);
      EXPECT_EQ(session.shapes(), played);
      // The timeline played again, from further back than the trail is long.
      session.Seek(kAt - 250);
      session.Tick();
      session.Pause(false);
      while (session.ticks() < kAt) session.Tick();
      ASSERT_EQ(session.ticks(), kAt);
      EXPECT_EQ(session.shapes(), played);
    }
  }
}

// A take-over drops the later ticks: the trail then is that of the ticks
// the user plays from there, and Ctrl+Z brings back the old one.
TEST(PictureExtras, ATakeOverDrawsTheTrailOfWhatComesAfterIt) {
  Session session(Scene::Box);
  session.Show(kEverything, false);
  Ticks(session, 300);
  const std::vector<Shape> before = session.shapes();
  session.Seek(200);
  session.Tick();
  session.TakeFromUser(RestartCommand());
  session.Pause(false);
  Ticks(session, 100);
  ASSERT_EQ(session.ticks(), 300u);
  EXPECT_NE(session.shapes(), before);

  Session fresh(Scene::Box);
  fresh.Show(kEverything, false);
  Ticks(fresh, 200);
  fresh.TakeFromUser(RestartCommand());
  Ticks(fresh, 100);
  EXPECT_EQ(session.shapes(), fresh.shapes());

  session.BringBack();
  session.Seek(300);
  session.Tick();
  EXPECT_EQ(session.shapes(), before);
}

// A path's corners are the centres of the pixels its ticks fall in: a
// mass within one pixel adds nothing, to and fro over one edge is one
// segment, and the shade is the age of the tick it reaches, the newest
// quarter darkest.
TEST(Trails, APathGoesFromPixelToPixelInTheShadeOfItsAge) {
  Trails trails;
  World world{};
  const auto at = [&](std::uint64_t tick, float x, float y) {
    world.Masses[0].Position = {x, y, 0};
    trails.Took(tick, world);
  };
  at(0, 10.2f, 20.9f);
  at(1, 10.8f, 20.1f);  // the same pixel
  at(2, 11.1f, 20.5f);  // one on
  at(3, 10.9f, 20.5f);  // and back
  at(4, 11.3f, 20.5f);  // and on again: the same segment
  for (std::uint64_t t = 5; t < 64; ++t) at(t, 11.3f, 20.5f);
  at(64, 12.0f, 22.0f);  // tick 0 falls out of a second's trail
  ShapeList list;
  trails.Draw(64, {.seconds = 1}, world, kBoxScene, list);
  // The three other masses stand still at the origin, and draw nothing.
  const std::vector<Shape> expected{
      {Shape::Kind::Line, Ink::Trail0, 10.5f, 20.5f, 11.5f, 20.5f},  // ticks 1 to 2, 62 old
      {Shape::Kind::Line, Ink::Trail3, 11.5f, 20.5f, 12.5f, 22.5f},  // tick 64, the newest
  };
  EXPECT_EQ(list.shapes(), expected);
}

TEST(Trails, AStrobeDrawsTheScenesMassesAndSpringsAtTheMultiplesOfItsTicks) {
  Trails trails;
  World world{};
  world.Springs[0].EndA = 0;
  world.Springs[0].EndB = 1;
  for (std::uint64_t t = 0; t <= 20; ++t) {
    world.Masses[0].Position = {float(t), 0, 0};
    trails.Took(t, world);
  }
  ShapeList list;
  trails.Draw(20, {.seconds = 1, .strobeEvery = 8}, world,
              SceneForm{.springsDrawn = 1, .wallsDrawn = 0}, list);
  // Ticks 0, 8 and 16: four circles and the spring each, all in the newest
  // quarter but tick 0 (20 ticks old, the second quarter).
  ASSERT_EQ(list.shapes().size(), 15u);
  EXPECT_EQ(list.shapes()[0].ink, Ink::Trail2);
  EXPECT_EQ(list.shapes()[0].a, 0.0f);
  EXPECT_EQ(list.shapes()[5].ink, Ink::Trail3);
  EXPECT_EQ(list.shapes()[5].a, 8.0f);
  EXPECT_EQ(list.shapes()[14], (Shape{Shape::Kind::Line, Ink::Trail3, 16.0f, 0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace elastica
