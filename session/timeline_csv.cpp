#include "session/timeline_csv.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/physics.h"
#include "programs/columns.h"

namespace elastica {

namespace {

void Row(std::string& out, std::uint64_t tick, const World& world, const StepForm& form,
         const std::vector<Quantity>& columns) {
  Columns row(out, ',');
  for (const Quantity& column : columns) row.Figure(QuantityValue(column, tick, world, form));
  row.End();
}

}  // namespace

TimelineCsvWriter::TimelineCsvWriter(const Session& session, std::vector<Quantity> columns)
    : session_(session),
      program_(session.program().Clone()),
      first_(session.firstTick()),
      // What the timeline holds, not the whole of a replay yet to be played.
      last_(session.timeline().last()),
      next_(first_),
      generation_(session.timeline().generation()),
      columns_(columns.empty() ? QuantitiesOf(program_->stepForm()) : std::move(columns)) {
  Columns header(out_, ',');
  for (const Quantity& column : columns_) header.Name(QuantityName(column));
  header.End();
}

bool TimelineCsvWriter::Next(std::size_t ticks) {
  if (Done() || ticks == 0 || session_.timeline().generation() != generation_) return false;
  const std::uint64_t to = next_ + std::min<std::uint64_t>(ticks - 1, last_ - next_);
  const StepForm& form = program_->stepForm();
  session_.timeline().Walk(*program_, next_, to, [&](std::uint64_t tick, const Program& at) {
    Row(out_, tick, at.world(), form, columns_);
  });
  next_ = to + 1;
  return !Done();
}

double TimelineCsvWriter::Share() const {
  return double(next_ - first_) / double(last_ - first_ + 1);
}

std::string TimelineCsvWriter::Take() { return std::exchange(out_, {}); }

std::vector<Quantity> GraphedColumns(const GraphChoice& choice) {
  std::vector<Quantity> columns{{Measure::Tick, 0}, {Measure::Time, 0}};
  const auto add = [&columns](const Quantity& q) {
    if (std::find(columns.begin(), columns.end(), q) == columns.end()) columns.push_back(q);
  };
  add(choice.x);
  for (const Quantity& y : choice.ys) add(y);
  return columns;
}

std::string TimelineCsv(const Session& session) {
  TimelineCsvWriter writer(session);
  while (writer.Next(SIZE_MAX)) {
  }
  return writer.Take();
}

}  // namespace elastica
