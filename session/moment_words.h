// The moments in words, one way for every front end and the trace tool.
#pragma once

#include <string>
#include <string_view>

#include "programs/moments.h"
#include "programs/program.h"

namespace elastica {

// The wall in slot `wall` as the picture shows it: "the floor".
std::string_view WallName(Scene scene, int wall);
// The kind as a short name, for a file: "contact", "let-go".
std::string_view MomentKindName(MomentKind kind);
// What happened, without when: "Mass 4 meets the floor".
std::string MomentWhat(Scene scene, const Moment& moment);
// "Mass 4 meets the floor at tick 149, 2.33 s."
std::string MomentSentence(Scene scene, const Moment& moment);

}  // namespace elastica
