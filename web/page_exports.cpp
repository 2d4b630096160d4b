// What the page's script calls: plain C functions over one page's session,
// which the script creates and deletes. Texts go both ways as UTF-8 in the
// module's memory; a text returned stays valid until the next call.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "web/page_session.h"
#include "wobble/box_program.h"

namespace {

using elastica::Command;
using elastica::web::PageSession;

struct Page {
  explicit Page(elastica::Scene scene) : session(scene) {}
  PageSession session;
  std::string text;  // the last text handed out
};

// The page's clock is performance.now(), in milliseconds.
elastica::TickPacer::Duration FromMilliseconds(double ms) {
  return std::chrono::duration_cast<elastica::TickPacer::Duration>(
      std::chrono::duration<double, std::milli>(ms));
}

const char* Hand(Page* page, std::string text) {
  page->text = std::move(text);
  return page->text.c_str();
}

// A frame's shapes as the script reads them from memory: a kind byte and
// four floats each.
static_assert(sizeof(elastica::Shape) == 20 && offsetof(elastica::Shape, a) == 4);

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Page* elastica_page_new(int chain) {
  return new Page(chain != 0 ? elastica::Scene::Chain : elastica::Scene::Box);
}
EMSCRIPTEN_KEEPALIVE void elastica_page_delete(Page* page) { delete page; }

EMSCRIPTEN_KEEPALIVE void elastica_press(Page* page, float x, float y) {
  page->session.TakeFromUser(elastica::PressCommand(x, y));
}
EMSCRIPTEN_KEEPALIVE void elastica_move(Page* page, float x, float y) {
  page->session.TakeFromUser(elastica::MoveCommand(x, y));
}
EMSCRIPTEN_KEEPALIVE void elastica_release(Page* page) {
  page->session.TakeFromUser(elastica::ReleaseCommand());
}
EMSCRIPTEN_KEEPALIVE void elastica_restart(Page* page) {
  page->session.TakeFromUser(elastica::RestartCommand());
}
// The browser window's place on the screen, twips: the first says where
// the chain is built.
EMSCRIPTEN_KEEPALIVE void elastica_start(Page* page, float left, float top) {
  page->session.TakeFromUser(elastica::StartCommand(left, top));
}
EMSCRIPTEN_KEEPALIVE void elastica_window(Page* page, float left, float top) {
  page->session.TakeFromUser(elastica::WindowCommand(left, top));
}
EMSCRIPTEN_KEEPALIVE void elastica_type(Page* page, int box, const char* text) {
  page->session.TakeFromUser(elastica::TypeCommand(box, text));
}
EMSCRIPTEN_KEEPALIVE void elastica_set(Page* page) {
  page->session.TakeFromUser(elastica::SetCommand());
}

// The wobble panel's texts as the program holds them (after a restart, say).
EMSCRIPTEN_KEEPALIVE const char* elastica_option_text(Page* page, int box) {
  const auto* box_program = dynamic_cast<const elastica::BoxProgram*>(&page->session.program());
  return Hand(page, box_program != nullptr ? box_program->OptionText(box) : std::string());
}

// The pacer: the delay in milliseconds until the first tick, or the next.
EMSCRIPTEN_KEEPALIVE int elastica_pacer_start(Page* page, double now) {
  return int(page->session.pacer().Start(FromMilliseconds(now)).count());
}
EMSCRIPTEN_KEEPALIVE int elastica_pacer_next(Page* page, double now) {
  return int(page->session.pacer().Next(FromMilliseconds(now)).count());
}

// One tick; 1 when the frame has changed.
EMSCRIPTEN_KEEPALIVE int elastica_tick(Page* page) { return page->session.Tick() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const elastica::Shape* elastica_shapes(Page* page) {
  return page->session.shapes().data();
}
EMSCRIPTEN_KEEPALIVE int elastica_shape_count(Page* page) {
  return int(page->session.shapes().size());
}
EMSCRIPTEN_KEEPALIVE const char* elastica_notice(Page* page) {
  return page->session.notice().c_str();
}

// Which program a recording's text names: 0 wobble, 1 chain, -1 none.
EMSCRIPTEN_KEEPALIVE int elastica_recording_scene(const char* text, std::size_t size) {
  const auto scene = elastica::trace::RecordingScene(std::string_view(text, size));
  if (!scene) return -1;
  return *scene == elastica::Scene::Chain ? 1 : 0;
}
// Plays a text; returns what is wrong with it, empty when it plays.
EMSCRIPTEN_KEEPALIVE const char* elastica_replay(Page* page, const char* text, std::size_t size,
                                                 const char* name) {
  return Hand(page, page->session.Replay(std::string_view(text, size), name));
}
EMSCRIPTEN_KEEPALIVE int elastica_replaying(Page* page) {
  return page->session.Replaying() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void elastica_end_replay(Page* page) { page->session.EndReplay(); }
EMSCRIPTEN_KEEPALIVE const char* elastica_replay_status(Page* page) {
  return page->session.replayStatus().c_str();
}

EMSCRIPTEN_KEEPALIVE const char* elastica_start_recording(Page* page) {
  return Hand(page, page->session.StartRecording());
}
EMSCRIPTEN_KEEPALIVE const char* elastica_stop_recording(Page* page) {
  return Hand(page, page->session.StopRecording());
}

}  // extern "C"
