// The page around the program: it turns the browser's events into the
// session's calls, its timer into ticks, and paints what changed. Everything
// the world does happens in the module; each part of the page is a module
// of its own (the picture, the time bar, the energy view, the controls,
// recordings, the address), and this one starts them and keeps the tick.
import {askedProgram, useAddress} from './address.js';
import {Controls} from './controls.js';
import {GraphView} from './graph_view.js';
import {Memory} from './module_memory.js';
import {Moments} from './moments.js';
import {byId, sayMessage} from './page_dom.js';
import {Picture, isSessionKey, pictureKeyOf} from './picture.js';
import {Recordings} from './recordings.js';
import {readSeam} from './seam.js';
import {Show} from './show.js';
import {TimeBar} from './time_bar.js';

// A window's place is told the chain in twips, fifteen to the pixel.
const kTwipsPerPixel = 15;

// The browser window's place on the screen, in twips, where the browser
// tells it (some give 0 always, and then the chain hangs still).
function windowPlace() {
  return [Math.round(window.screenX) * kTwipsPerPixel, Math.round(window.screenY) * kTwipsPerPixel];
}

// The session and what the parts of the page share: the module, its
// memory, the session's handle, and the calls one part makes of another.
class App {
  constructor(module, page) {
    this.module = module;
    this.memory = new Memory(module);
    this.page = page;
    // The records, keys and bits the module and this script share, by name.
    this.seam = readSeam(this.memory.text(module._elastica_seam(page)));
    this.calls = 0;  // of tick, for tools and tests
    this.chain = module._elastica_program(page) === 1;
    this.notice = byId('notice');
    this.description = byId('scene-description');
    [this.windowLeft, this.windowTop] = windowPlace();
    // Where the window stands: the chain is built there, and the box ignores it.
    module._elastica_start(page, this.windowLeft, this.windowTop);
    this.controls = new Controls(this);
    this.picture = new Picture(this);
    this.timeBar = new TimeBar(this);
    this.graphView = new GraphView(this);
    this.moments = new Moments(this);
    this.shown = new Show(this);
    this.recordings = new Recordings(this);
    document.addEventListener('keydown', (event) => this.pageKey(event));
  }

  showNotice() {
    const now = this.memory.text(this.module._elastica_notice(this.page));
    if (this.notice.textContent !== now) this.notice.textContent = now;
  }

  // Said over the picture until the session's next notice.
  sayNotice(words) {
    this.notice.textContent = words;
  }

  // The controls of the program the session shows, after a change of
  // program or a replay of the other one.
  showProgram() {
    this.chain = this.module._elastica_program(this.page) === 1;
    this.picture.forgetDrag();
    this.controls.showProgram();
    this.showNotice();
    this.timeBar.show();
    this.moments.show();
    this.picture.requestPaint();
  }

  changeProgram(name) {
    const problem = this.memory.text(this.module._elastica_change_program(this.page, name === 'chain' ? 1 : 0));
    if (problem !== '') this.sayNotice(problem);
    this.showProgram();
  }

  // The picture shows the tick at once, not at the next timer tick.
  timeMoved() {
    this.timeBar.show();
    this.moments.show();
    this.controls.showTexts();
    this.showNotice();
    this.graphView.showNow();
    this.picture.requestPaint();
  }

  // R, which the browser leaves alone (Ctrl+R reloads the page), Esc,
  // Ctrl+Z, and
  // the time keys and E from any control the picture's keys did not reach
  // (a button, the slider), as on the picture; not while a text box or a
  // list has the keyboard, and the slider keeps Home and End.
  pageKey(event) {
    if (event.altKey || event.metaKey || event.defaultPrevented) return;
    const {target} = event;
    if (target instanceof HTMLSelectElement || target instanceof HTMLTextAreaElement) return;
    const input = target instanceof HTMLInputElement ? target.type : null;
    if (input !== null && !['radio', 'checkbox', 'range'].includes(input)) return;
    if (event.ctrlKey) {
      // A text box keeps Ctrl+Z for its own undo, as it returned above.
      if (event.key === 'z' || event.key === 'Z') {
        event.preventDefault();
        this.timeBar.takeBack();
      }
      return;
    }
    const key = pictureKeyOf(event);
    if (key !== undefined && isSessionKey(this.seam, key) && !(input === 'range' && ['Home', 'End'].includes(event.key))) {
      event.preventDefault();
      this.picture.takeKey(key, event);
    } else if (event.key === 'r' || event.key === 'R') {
      this.controls.restart();
      event.preventDefault();
    } else if (event.key === 'Escape') {
      this.module._elastica_end_replay(this.page);
    }
  }

  tick() {
    ++this.calls;
    const {module, page} = this;
    const [left, top] = windowPlace();
    if (left !== this.windowLeft || top !== this.windowTop) {
      [this.windowLeft, this.windowTop] = [left, top];
      module._elastica_window(page, left, top);
    }
    const changed = module._elastica_tick(page);
    // The pacer keeps 64 a second whatever the display's rate, and after a
    // hidden tab's slow timers moves on instead of catching up.
    setTimeout(() => this.tick(), module._elastica_pacer_next(page, performance.now()));
    const bits = this.seam.changed;
    if (changed & bits.program) this.showProgram();
    if (changed & bits.status) this.recordings.showStatus();
    if (changed & bits.texts) this.controls.showTexts();
    if (changed & bits.description) {
      this.description.textContent = this.memory.text(module._elastica_scene_description(page));
    }
    if (changed & bits.time) this.timeBar.show();
    if (changed & (bits.time | bits.moments)) this.moments.show();
    // The graph follows the session as it plays, and shows what it lays out.
    if (changed & bits.graph) this.graphView.present();
    if (changed & bits.frame) {
      this.showNotice();
      this.picture.requestPaint();
    }
  }
}

function start(module) {
  const query = new URLSearchParams(location.search);
  const asked = askedProgram(query);
  const app = new App(module, module._elastica_page_new(asked === 'chain' ? 1 : 0));
  useAddress(app, query);
  app.timeBar.show();
  app.showProgram();
  setTimeout(() => app.tick(), module._elastica_pacer_start(app.page, performance.now()));
  if (query.has('replay')) {
    app.recordings.replayFromAddress(query.get('replay'), query.get('at'));
  } else if (query.has('at')) {
    sayMessage('&at= goes with ?replay=: it names a tick of the replay.');
  }
  // For tools and tests: what the picture shows, read-only.
  window.elastica = Object.freeze({
    shapes: () => app.picture.shapes(),
    program: () => (app.chain ? 'chain' : 'wobble'),
    held: () => app.picture.held(),
    // The tick's calls since the page opened: the page's own time.
    calls: () => app.calls,
    drag: () => (module._elastica_natural_drag(app.page) !== 0 ? 'natural' : 'classic'),
  });
  document.documentElement.dataset.ready = 'true';
}

createElastica().then(start);
