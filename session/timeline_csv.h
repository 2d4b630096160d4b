// Every tick of a session's timeline so far (in a replay, what it has
// played) as comma-separated values, for
// a spreadsheet, gnuplot or pandas: the tick, the four free masses'
// positions and velocities (the trace tool's figures), and the four
// energies, each in the shortest text that reads back to the same value.
#pragma once

#include <string>

#include "session/session.h"

namespace elastica {

std::string TimelineCsv(const Session& session);

}  // namespace elastica
