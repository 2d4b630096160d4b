#include "session/timeline_csv.h"

#include <charconv>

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

}  // namespace

std::string TimelineCsv(const Session& session) {
  std::string out = "tick";
  for (int slot = 0; slot < kFreeMasses; ++slot) {
    for (const char* column : {"x", "y", "vx", "vy"}) {
      out += ',';
      out += column;
      out += std::to_string(slot);
    }
  }
  out += ",kinetic,gravity,springs,total\n";
  const StepForm& form = StepFormOf(session.scene());
  const std::unique_ptr<Program> program = session.program().Clone();
  session.timeline().Walk(
      // What the timeline holds, not the whole of a replay yet to be played.
      *program, session.firstTick(), session.timeline().last(),
      [&](std::uint64_t tick, const Program& at) {
        out += std::to_string(tick);
        const World& world = at.world();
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
      });
  return out;
}

}  // namespace elastica
