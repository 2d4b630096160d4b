// What happened when, as the module finds it: the moments marked under the
// time bar's slider, the moments before and after, what to pause at, the
// stopwatch, and the list a user opens, each entry a seek. Laid out by the
// module; painted here only, and only when it changed.
import {PagePart, byId} from './page_dom.js';

const kMarkColour = '#c07000';

export class Moments extends PagePart {
  constructor(app) {
    super(app);
    this.marks = byId('moment-marks');
    this.pauseAt = byId('pause-at');
    this.stopwatch = byId('stopwatch');
    this.list = byId('moments');
    this.title = byId('moment-title');
    this.entries = byId('moment-entries');
    this.drawn = '';  // the marks as last drawn
    this.listed = '';  // the list as last shown
    const {module, memory} = this;
    for (let i = 0; i < module._elastica_pause_choices(); ++i) {
      this.pauseAt.add(new Option(memory.text(module._elastica_pause_choice(app.page, i)), String(i)));
    }
    this.listen();
  }

  // After what changed the moments or the time: the marks, the title, the
  // stopwatch's word, and the list while it is open.
  show() {
    const {module, memory, app} = this;
    this.showMarks();
    const title = memory.text(module._elastica_moment_title(app.page));
    if (this.title.textContent !== title) this.title.textContent = title;
    const word = `${memory.text(module._elastica_stopwatch_button(app.page))} the stopwatch`;
    if (this.stopwatch.textContent !== word) this.stopwatch.textContent = word;
    const choice = String(module._elastica_pause_at_shown(app.page));
    if (this.pauseAt.value !== choice) this.pauseAt.value = choice;
    if (this.list.open) this.showList();
  }

  showMarks() {
    const {module, memory, app, marks} = this;
    const width = Math.max(1, Math.round(marks.clientWidth));
    const at = module._elastica_moment_marks(app.page, width);
    const count = memory.ints(at, 1)[0];
    const columns = Array.from(memory.ints(at + 4, count));
    const drawn = `${width}:${columns.join(',')}`;
    if (drawn === this.drawn) return;
    this.drawn = drawn;
    if (marks.width !== width) marks.width = width;
    const context = marks.getContext('2d');
    context.clearRect(0, 0, marks.width, marks.height);
    context.fillStyle = kMarkColour;
    for (const column of columns) context.fillRect(column, 0, 1, marks.height);
  }

  showList() {
    const lines = this.memory.text(this.module._elastica_moment_list(this.app.page));
    if (lines === this.listed) return;
    this.listed = lines;
    const items = lines.split('\n').filter((line) => line !== '').map((line) => {
      const [tick, here, words] = line.split('\t');
      const item = document.createElement('li');
      const go = document.createElement('button');
      go.type = 'button';
      go.textContent = words;
      go.dataset.tick = tick;
      if (here === '1') go.setAttribute('aria-current', 'time');
      item.append(go);
      return item;
    });
    this.entries.replaceChildren(...items);
  }

  listen() {
    const {module, app} = this;
    // The picture's keys for [ ] and S.
    const key = (name) => {
      module._elastica_key(app.page, app.seam.key[name], 0);
      app.timeMoved();
    };
    byId('moment-before').addEventListener('click', () => key('PreviousMoment'));
    byId('moment-after').addEventListener('click', () => key('NextMoment'));
    this.stopwatch.addEventListener('click', () => key('Stopwatch'));
    this.pauseAt.addEventListener('change', () => module._elastica_pause_at(app.page, Number(this.pauseAt.value)));
    this.list.addEventListener('toggle', () => {
      if (this.list.open) this.showList();
    });
    this.entries.addEventListener('click', (event) => {
      const go = event.target.closest('button');
      if (go === null) return;
      module._elastica_seek_moment(app.page, Number(go.dataset.tick));
      app.timeMoved();
    });
    new ResizeObserver(() => this.showMarks()).observe(this.marks);
  }
}
