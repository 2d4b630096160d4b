#include "session/timeline_csv.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/energy.h"
#include "core/physics.h"
#include "programs/float_text.h"

namespace elastica {

namespace {

template <typename T>
void Append(std::string& out, T value) {
  char text[kFloatTextRoom];
  out.append(text, std::size_t(ShortestText(value, text) - text));
}

void Row(std::string& out, std::uint64_t tick, const World& world, const StepForm& form) {
  out += std::to_string(tick);
  for (SlotIndex i = 0; i < kFreeMasses; ++i) {
    const PointMass& m = world.Masses[i];
    for (const float f : {m.Position.x, m.Position.y, m.Velocity.x, m.Velocity.y}) {
      out += ',';
      Append(out, f);
    }
  }
  const Energies e = WorldEnergies(world, form);
  for (const double d : {e.kinetic, e.gravity, e.springs, e.total}) {
    out += ',';
    Append(out, d);
  }
  out += '\n';
}

}  // namespace

TimelineCsvWriter::TimelineCsvWriter(const Session& session)
    : session_(session),
      program_(session.program().Clone()),
      first_(session.firstTick()),
      // What the timeline holds, not the whole of a replay yet to be played.
      last_(session.timeline().last()),
      next_(first_),
      generation_(session.timeline().generation()) {
  out_ = "tick";
  for (int slot = 0; slot < kFreeMasses; ++slot) {
    for (const char* column : {"x", "y", "vx", "vy"}) {
      out_ += ',';
      out_ += column;
      out_ += std::to_string(slot);
    }
  }
  out_ += ",kinetic,gravity,springs,total\n";
}

bool TimelineCsvWriter::Next(std::size_t ticks) {
  if (Done() || ticks == 0 || session_.timeline().generation() != generation_) return false;
  const std::uint64_t to = next_ + std::min<std::uint64_t>(ticks - 1, last_ - next_);
  const StepForm& form = program_->stepForm();
  session_.timeline().Walk(*program_, next_, to, [&](std::uint64_t tick, const Program& at) {
    Row(out_, tick, at.world(), form);
  });
  next_ = to + 1;
  return !Done();
}

double TimelineCsvWriter::Share() const {
  return double(next_ - first_) / double(last_ - first_ + 1);
}

std::string TimelineCsvWriter::Take() { return std::exchange(out_, {}); }

std::string TimelineCsv(const Session& session) {
  TimelineCsvWriter writer(session);
  while (writer.Next(SIZE_MAX)) {
  }
  return writer.Take();
}

}  // namespace elastica
