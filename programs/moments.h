// The moments that matter in a program's run, found as it takes its
// commands: a mass meeting a wall, a mass taken hold of or let go, a
// restart, a Set, the drag's rules changed, the masses come to rest, a step
// undone. The finder is part of the program's state, so a program kept and
// restored finds on from there what playing on would have found.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/guarded_step.h"
#include "core/world.h"
#include "programs/command.h"
#include "view/pointer_drag.h"

namespace elastica {

enum class MomentKind : std::uint8_t {
  Contact,    // mass meets wall
  Grab,       // mass taken hold of
  LetGo,      // mass let go
  Restart,    // the scene started again
  Set,        // the options set (wobble)
  DragRules,  // the drag's rules changed
  TakeOver,   // the user took over at an earlier tick (the session's)
  AtRest,     // the masses come to rest
  Undone,     // the first of a run of steps undone
};
inline constexpr int kMomentKinds = int(MomentKind::Undone) + 1;

struct Moment {
  std::uint64_t tick = 0;  // the tick whose step found it, or which a command came after
  MomentKind kind = MomentKind::Contact;
  std::int8_t mass = -1;  // the free mass's slot, or -1
  std::int8_t wall = -1;  // the wall's slot, or -1
  friend bool operator==(const Moment&, const Moment&) = default;
};

// A bit for each free mass and wall, as ContactBit counts them.
inline constexpr std::size_t kContactBits = std::size_t(kFreeMasses) * kWallsInUse;

// A wall response that acted again within this many ticks of its last
// acting, for the same mass and wall, makes no new contact: a mass at rest
// on the floor meets it in its last bits again and again.
inline constexpr int kContactQuietTicks = 64;
// Masses slower than this, pixels a tick, stand still (the square at rest
// trembles by a fifth of a pixel); for a second of ticks, they are at rest.
inline constexpr float kStillSpeed = 0.5f;
inline constexpr int kRestTicks = 64;
// Masses at rest are set moving when one has been faster than kStillSpeed
// for this many ticks running. A mass on the floor turns there now and
// then a little faster, for a tick or a few (8 at most with a bounce of
// 0.9): the rest stands through it, found once, not again and again.
inline constexpr int kMovingTicks = 16;

// Whether every free mass is slower than kStillSpeed.
bool MassesStill(const World& world);

class MomentFinder {
 public:
  // After each command the program took: its world, drag and last step as
  // the command left them. What it finds replaces what the command before found.
  void Took(const Command& command, const World& world, const DragState& drag,
            const StepOutcome& step);
  // What the latest command found, in order: a tick's contacts by mass,
  // then by wall, then its step undone, then the masses at rest.
  std::span<const Moment> found() const { return {found_.data(), count_}; }
  // The ticks taken since the program began.
  std::uint64_t ticks() const { return ticks_; }
  // Whether the masses are at rest: every one was slower than kStillSpeed
  // for kRestTicks ticks running, and none has been faster since for
  // kMovingTicks running.
  bool atRest() const { return stillTicks_ >= kRestTicks; }

 private:
  static constexpr std::uint8_t kNever = 0xFF;
  static constexpr std::size_t kMostFound = kContactBits + 4;
  void Find(MomentKind kind, int mass = -1, int wall = -1);
  void Tick(const World& world, const StepOutcome& step);
  void Begin();

  // Ticks since each mass's response at each wall last acted, up to
  // kContactQuietTicks; kNever where it has not since the start. `quieting_`
  // has a bit for each still short of the quiet, so that a tick with no
  // contact and none quieting costs nothing.
  std::array<std::uint8_t, kContactBits> sinceActed_ = Never();
  WallContacts quieting_ = 0;
  std::uint64_t ticks_ = 0;
  int stillTicks_ = 0;
  int movingTicks_ = 0;  // at rest: the ticks running with a mass faster
  bool undone_ = false;
  int held_ = -1;
  DragRules rules_ = DragRules::Classic;
  std::array<Moment, kMostFound> found_{};
  std::size_t count_ = 0;

  static constexpr std::array<std::uint8_t, kContactBits> Never() {
    std::array<std::uint8_t, kContactBits> never{};
    never.fill(kNever);
    return never;
  }
};

}  // namespace elastica
