// Every tick of a session's timeline so far (in a replay, what it has
// played) as comma-separated values, for a spreadsheet, gnuplot or pandas:
// every quantity of the world, or those a graph shows, as elastica-trace
// --columns prints them with --csv, each in the shortest text that reads
// back to the same value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "programs/quantities.h"
#include "session/graph_choice.h"
#include "session/session.h"

namespace elastica {

std::string TimelineCsv(const Session& session);

// What a download of a graph's data holds: tick and t, then what goes
// across and up, each once.
std::vector<Quantity> GraphedColumns(const GraphChoice& choice);

// The same a slice at a time, so that a page answers its user meanwhile:
// the ticks the timeline holds as the writer is made, played headless.
class TimelineCsvWriter {
 public:
  // Every quantity, or those named (none: every one).
  explicit TimelineCsvWriter(const Session& session, std::vector<Quantity> columns = {});

  // Up to `ticks` more rows; false once every row is written, or the
  // ticks it writes stopped standing (a take-over, another program).
  bool Next(std::size_t ticks);
  // Whether every row was written.
  bool Done() const { return next_ > last_; }
  // How much of it is written, from 0 to 1.
  double Share() const;
  // The ticks it writes, first to last.
  std::uint64_t first() const { return first_; }
  std::uint64_t last() const { return last_; }
  // What was written since the last Take.
  std::string Take();

 private:
  const Session& session_;
  std::unique_ptr<Program> program_;
  std::uint64_t first_, last_, next_, generation_;
  std::vector<Quantity> columns_;
  std::string out_;
};

}  // namespace elastica
