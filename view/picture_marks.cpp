#include "view/picture_marks.h"

#include <cmath>
#include <string>

#include "core/energy.h"
#include "core/physics.h"
#include "view/stroke_digits.h"

namespace elastica {

namespace {

// A name's box stands this far right of and above its mass's centre.
constexpr double kNameOffset = 9.0;
// The anchor's mount: a bar this far above its centre, this wide, with
// hatching up to the left, as a fixed support is drawn.
constexpr double kMountGap = 14.0;
constexpr double kMountHalfWidth = 12.0;
constexpr double kHatchStep = 6.0;
constexpr double kHatchRise = 5.0;
// Where the zero's figure stands from the picture's left, and its line's
// dashes, where the scene draws no floor.
constexpr double kZeroLeft = 4.0;
constexpr double kZeroRaise = 4.0;
constexpr double kDash = 6.0;
constexpr double kFloorRight = 700.0;
// An arrow's head: its sides' length, and the cosine and sine of their
// angle to the shaft (0.45 rad, some 26 degrees).
constexpr double kHeadLength = 5.0;
constexpr double kHeadCos = 0.9004471023526769;
constexpr double kHeadSin = 0.43496553411123023;
// Shorter arrows than this are drawn without a head, which would hide them.
constexpr double kHeadedLength = 2.0 * kHeadLength;
// The scale's corner: its arrows' left end, the velocity's height, the
// pull's below it, and the figures' left.
constexpr double kScaleLeft = 560.0;
constexpr double kScaleTop = 450.0;
constexpr double kScaleRow = 18.0;
constexpr double kScaleTextGap = 6.0;

void Segment(double x1, double y1, double x2, double y2, ShapeList& list) {
  list.Line(float(x1), float(y1), float(x2), float(y2));
}

void Arrow(double x, double y, double dx, double dy, ShapeList& list) {
  // The head follows the shaft as it is drawn, in floats: a pull that
  // differs below a float's last bit from tick to tick (a chain at rest)
  // draws the same arrow.
  const auto fx = float(x), fy = float(y), tx = float(x + dx), ty = float(y + dy);
  const double sx = double(tx) - double(fx), sy = double(ty) - double(fy);
  const double length = std::sqrt(sx * sx + sy * sy);
  if (length == 0.0) return;
  list.Line(fx, fy, tx, ty);
  if (length < kHeadedLength) return;
  // Back along the shaft from the tip, turned either way by the head's angle.
  const double bx = -sx / length, by = -sy / length;
  for (const double turn : {-kHeadSin, kHeadSin}) {
    Segment(tx, ty, double(tx) + kHeadLength * (bx * kHeadCos - by * turn),
            double(ty) + kHeadLength * (by * kHeadCos + bx * turn), list);
  }
}

}  // namespace

void DrawNames(const World& world, const SceneForm& form, std::optional<SlotIndex> anchor,
               ShapeList& list) {
  list.SetInk(Ink::Name);
  for (SlotIndex m = 0; m < kFreeMasses; ++m) {
    const Vector3 at = world.Masses[m].Position;
    const std::string name(1, char('1' + m));
    // At whole pixels: crisp, and still while its mass trembles within one.
    DrawDigits(name, float(std::round(double(at.x) + kNameOffset)),
               float(std::round(double(at.y) - kNameOffset - double(kDigitHeight))), list);
  }
  if (anchor) {
    const Vector3 at = world.Masses[*anchor].Position;
    const double x = at.x, bar = double(at.y) - kMountGap;
    Segment(x, double(at.y) - double(kMassRadius), x, bar, list);
    Segment(x - kMountHalfWidth, bar, x + kMountHalfWidth, bar, list);
    for (double h = x - kMountHalfWidth; h <= x + kMountHalfWidth; h += kHatchStep) {
      Segment(h, bar, h - kHatchRise, bar - kHatchRise, list);
    }
  }
  if (form.wallsDrawn == 0) {
    for (double d = 0.0; d < kFloorRight; d += 2 * kDash) {
      Segment(d, kEnergyFloorY, d + kDash, kEnergyFloorY, list);
    }
  }
  DrawDigits("0", float(kZeroLeft), float(kEnergyFloorY - kZeroRaise - double(kDigitHeight)), list);
  list.SetInk(Ink::Scene);
}

void DrawArrows(const World& world, const SceneForm& form, ShapeList& list) {
  list.SetInk(Ink::Velocity);
  for (SlotIndex m = 0; m < kFreeMasses; ++m) {
    const PointMass& mass = world.Masses[m];
    Arrow(mass.Position.x, mass.Position.y, kVelocityArrowTicks * double(mass.Velocity.x),
          kVelocityArrowTicks * double(mass.Velocity.y), list);
  }
  // The springs' forces as a step adds them, on masses that hold no other.
  MassTable masses = world.Masses;
  for (SlotIndex m = 0; m < MassTable::kCapacity; ++m) masses[m].Force = {};
  for (SlotIndex s = 0; s < form.springsDrawn; ++s) ApplySpring(masses, world.Springs[s]);
  list.SetInk(Ink::Pull);
  for (SlotIndex m = 0; m < kFreeMasses; ++m) {
    const PointMass& mass = masses[m];
    Arrow(mass.Position.x, mass.Position.y, kPullArrowScale * double(mass.Force.x),
          kPullArrowScale * double(mass.Force.y), list);
  }
  const auto scale = [&list](Ink ink, double top, const char* text) {
    list.SetInk(ink);
    Arrow(kScaleLeft, top, kScaleArrowLength, 0.0, list);
    list.SetInk(Ink::Name);
    DrawDigits(text, float(kScaleLeft + kScaleArrowLength + kScaleTextGap),
               float(top - double(kDigitHeight) / 2), list);
  };
  scale(Ink::Velocity, kScaleTop, kVelocityScaleText);
  scale(Ink::Pull, kScaleTop + kScaleRow, kPullScaleText);
  list.SetInk(Ink::Scene);
}

}  // namespace elastica
