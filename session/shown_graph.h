// The graph a front end shows of its session, decided once for the windows
// and the page: what it shows (its choice, span, marks and bars), whether
// it is shown (and so whether the session reckons its quantities as the
// ticks come), how often it follows a playing program, and its lay-out at
// the front end's size with what to paint again. A front end only paints
// what this lays out.
#pragma once

#include <cstdint>
#include <optional>

#include "session/graph.h"
#include "session/graph_layout.h"
#include "session/watched_rows.h"

namespace elastica {

class Session;

class ShownGraph {
 public:
  // Of `session`, whose rows of watched quantities are `rows`.
  ShownGraph(const Session& session, WatchedRows& rows) : session_(session), rows_(rows) {}
  ShownGraph(const ShownGraph&) = delete;
  ShownGraph& operator=(const ShownGraph&) = delete;

  // Shown, it follows the session at once and then as it plays; hidden,
  // it costs nothing.
  void Show(bool shown);
  bool shown() const { return shown_; }
  const Graph& graph() const { return graph_; }

  // What the user chose, followed at once while shown.
  void Choose(GraphChoice choice);
  void SetSpan(std::optional<std::size_t> span);
  void Zoom(bool in);
  void SetMark(GraphMark which, std::optional<std::uint64_t> tick);
  void ShowBars(BarsShown bars);

  // Up to date with the session as it stands: what the user did with
  // time shows at once.
  void Follow();
  // After a tick of the front end's timer: while shown, it follows a
  // playing program every Graph::FollowCalls() calls, and at once where
  // the time changed. True when it followed.
  bool AfterTick(bool timeChanged) { return shown_ && FollowAfterTick(timeChanged); }

  // Laid out in a plot `width` by `height` pixels, as it last followed:
  // what to paint again (all of it with `whole`, for a plot that lost its
  // pixels).
  GraphRepaint LayOut(int width, int height, bool whole = false);
  const GraphLayout& laidOut() const { return laid_; }
  // The tick a point of the plot as last laid out takes the program to.
  std::optional<std::uint64_t> TickAt(int x, int y) const;

 private:
  // The session reckons what the graph shows while it is shown.
  void Watch() { rows_.Watch(shown_ ? graph_.watched() : std::vector<Quantity>{}); }
  void FollowIfShown();
  bool FollowAfterTick(bool timeChanged);

  const Session& session_;
  WatchedRows& rows_;
  Graph graph_;
  bool shown_ = false;
  int calls_ = 0;  // of the front end's timer since it last followed
  GraphSpan span_;
  GraphLayout laid_;
};

}  // namespace elastica
