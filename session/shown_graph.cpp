/*
 * Each change to the graph goes to `graph_` first and, while shown, is followed at once. Following
 * refreshes `span_`, laying out turns that into `laid_`, and a point is turned into a tick from
 * both, so the calls need that order.
 */
#include "session/shown_graph.h"

#include <utility>

#include "session/session.h"

namespace elastica {

void ShownGraph::Show(bool shown) {
  shown_ = shown;
  // Hiding takes this path too: it hands over an empty list, so nothing stays watched.
  Watch();
  if (shown_) Follow();
}

void ShownGraph::Choose(GraphChoice choice) {
  graph_.Choose(std::move(choice));
  FollowIfShown();
}

void ShownGraph::SetSpan(std::optional<std::size_t> span) {
  graph_.SetSpan(span);
  FollowIfShown();
}

void ShownGraph::Zoom(bool in) {
  graph_.Zoom(in);
  FollowIfShown();
}

void ShownGraph::SetMark(GraphMark which, std::optional<std::uint64_t> tick) {
  graph_.SetMark(which, tick);
  FollowIfShown();
}

void ShownGraph::ShowBars(BarsShown bars) {
  graph_.ShowBars(bars);
  FollowIfShown();
}

void ShownGraph::FollowIfShown() {
  if (shown_) Follow();
}

void ShownGraph::Follow() {
  calls_ = 0;
  Watch();
  graph_.Follow(session_);
  // Back to the energies, where another program has none of what was chosen.
  Watch();
  span_ = GraphSpan::Of(graph_);
}

bool ShownGraph::FollowAfterTick(bool timeChanged) {
  // With FollowCalls() at 4, three calls return false and the fourth follows; any other follow
  // restarts the count.
  if (++calls_ < graph_.FollowCalls() && !timeChanged) return false;
  Follow();
  return true;
}

GraphRepaint ShownGraph::LayOut(int width, int height, bool whole) {
  GraphLayout laid = LayGraph(span_, width, height);
  // Compared before `laid_` is overwritten, while it still holds the previous lay-out.
  ChangedColumns changed = ColumnsChanged(laid_, laid);
  if (whole) changed = {.all = true, .below = false, .span = std::nullopt};
  laid_ = std::move(laid);
  return RepaintOf(changed, laid_, width, height);
}

std::optional<std::uint64_t> ShownGraph::TickAt(int x, int y) const {
  return TickAtPoint(span_, laid_, graph_.last(), x, y);
}

}  // namespace elastica
