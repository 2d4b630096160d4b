#include "session/moment_words.h"

#include <array>

#include "session/time_words.h"

namespace elastica {

namespace {

// The walls in their slots' order, as a user sees them.
constexpr std::array<std::string_view, kWallsInUse> kBoxWalls{"the ceiling", "the slanted wall",
                                                              "the floor", "the left wall"};
constexpr std::array<std::string_view, kWallsInUse> kChainWalls{"the ceiling", "the right wall",
                                                                "the floor", "the left wall"};

constexpr std::array<std::string_view, kMomentKinds> kKindNames{
    "contact", "grab", "let-go", "restart", "set", "drag-rules", "take-over", "at-rest", "undone"};

std::string MassName(const Moment& moment) { return "Mass " + std::to_string(moment.mass + 1); }

}  // namespace

std::string_view WallName(Scene scene, int wall) {
  return (scene == Scene::Box ? kBoxWalls : kChainWalls).at(std::size_t(wall));
}

std::string_view MomentKindName(MomentKind kind) { return kKindNames.at(std::size_t(kind)); }

std::string MomentWhat(Scene scene, const Moment& moment) {
  switch (moment.kind) {
    case MomentKind::Contact:
      return MassName(moment) + " meets " + std::string(WallName(scene, moment.wall));
    case MomentKind::Grab:
      return MassName(moment) + " taken hold of";
    case MomentKind::LetGo:
      return MassName(moment) + " let go";
    case MomentKind::Restart:
      return "Started again";
    case MomentKind::Set:
      return "Options set";
    case MomentKind::DragRules:
      return "The drag's rules changed";
    case MomentKind::TakeOver:
      return "Taken over";
    case MomentKind::AtRest:
      return scene == Scene::Box ? "The square comes to rest" : "The chain comes to rest";
    case MomentKind::Undone:
      return "The motion runs out of range, the step undone";
  }
  return {};
}

std::string MomentSentence(Scene scene, const Moment& moment) {
  return MomentWhat(scene, moment) + " at tick " + GroupedNumber(moment.tick) + ", " +
         SecondsText(moment.tick) + ".";
}

}  // namespace elastica
