// Where the energy goes: hidden until asked for, and then reckoned and
// drawn only where its figures or pixels change, as the module lays it
// out; with the download of the timeline's data.
import {PagePart, byId, download, sayMessage} from './page_dom.js';

const kEnergyNames = ['kinetic', 'gravity', 'springs', 'total'];
const kEnergyColours = ['#c82828', '#285ac8', '#1e963c', null];
// The plot's margin, as the module lays it out; where a line has no point.
const kGraphMargin = 4;
const kNoPoint = -(2 ** 31);
// Ticks between two looks of the view at a playing program.
const kFollowCalls = 4;
// Ticks a key's step takes with Page Up and Page Down: a second.
const kPageTicks = 64;
// The rows of the CSV download a slice makes: some milliseconds of work.
const kCsvTicksPerSlice = 2048;

export class EnergyView extends PagePart {
  constructor(app) {
    super(app);
    this.section = byId('energy');
    this.button = byId('energy-button');
    this.graph = byId('energy-graph');
    this.context = this.graph.getContext('2d');
    this.shown = false;
    this.calls = 0;
    this.span = {first: 0, last: 0, mark: 0};
    // Whether the canvas holds the module's last lay-out of the graph.
    this.drawn = false;
    // The bars in their lines' colours.
    kEnergyNames.forEach((name, i) => {
      if (kEnergyColours[i]) byId(name).style.setProperty('--bar', kEnergyColours[i]);
    });
    this.listen();
    new CsvDownload(app);
  }

  toggle() {
    this.setShown(!this.shown);
  }

  // What the user did with time, at once.
  showNow() {
    if (this.shown) this.show();
  }

  // A playing program sixteen times a second, and what changed its time at once.
  follow(timeChanged) {
    if (this.shown && (++this.calls >= kFollowCalls || timeChanged)) this.show();
  }

  setShown(shown) {
    this.shown = shown;
    this.module._elastica_watch_energies(this.app.page, shown ? 1 : 0);
    this.section.hidden = !shown;
    this.button.setAttribute('aria-expanded', String(shown));
    this.drawn = false;
    if (shown) this.show();
  }

  show() {
    const {module, memory, app, graph} = this;
    this.calls = 0;
    const [first, last, , mark] = memory.doubles(module._elastica_energy(app.page), 4);
    this.span = {first, last, mark};
    this.showFigures();
    graph.setAttribute('aria-valuemin', String(first));
    graph.setAttribute('aria-valuemax', String(last));
    graph.setAttribute('aria-valuenow', String(mark));
    this.paint();
  }

  showFigures() {
    const {module, memory, app} = this;
    const bars = memory.doubles(module._elastica_energy_bars(app.page), 1 + kEnergyNames.length);
    kEnergyNames.forEach((name, i) => {
      // The bar's value is the energy itself, on a scale to the largest
      // any of the four takes in the graph; past the range, empty, and its
      // figure says why.
      const meter = byId(name);
      if (meter.max !== bars[0]) meter.max = bars[0];
      const energy = bars[1 + i];
      const value = Number.isFinite(energy) ? Math.max(0, energy) : 0;
      if (meter.value !== value) meter.value = value;
      const figure = memory.text(module._elastica_energy_figure(app.page, i));
      const output = byId(`${name}-value`);
      if (output.textContent !== figure) output.textContent = figure;
    });
    const words = memory.text(module._elastica_energy_words(app.page));
    const wordsElement = byId('energy-words');
    if (wordsElement.textContent !== words) wordsElement.textContent = words;
  }

  // Only the columns where a point moved, came or went are painted again.
  paint() {
    const {module, memory, app, graph, context} = this;
    const at = module._elastica_energy_plot(app.page, graph.width, graph.height, this.drawn ? 0 : 1);
    this.drawn = true;
    const [all, some, from, to, markX, zero, count] = memory.ints(at, 7);
    if (!all && !some) return;  // no pixel changes
    const left = all ? 0 : from - 2;
    const right = all ? graph.width : to + 3;
    const style = getComputedStyle(graph);
    context.save();
    context.beginPath();
    context.rect(left, 0, right - left, graph.height);
    context.clip();
    context.fillStyle = style.backgroundColor;
    context.fillRect(left, 0, right - left, graph.height);
    this.paintRule(kGraphMargin, zero + 0.5, graph.width - kGraphMargin, zero + 0.5, 'GrayText', 1);
    const points = memory.ints(at + 4 * 7, 2 * count * kEnergyNames.length);
    for (let i = 0; i < kEnergyNames.length; ++i) {
      this.paintLine(points.subarray(2 * count * i, 2 * count * (i + 1)), i, style.color);
    }
    // The mark as wide as the total's line, to stand out over it.
    this.paintRule(markX + 0.5, 0, markX + 0.5, graph.height, 'Highlight', 2);
    context.restore();
  }

  // A line in runs between the points it has; `points` holds x, y pairs.
  paintLine(points, i, colour) {
    const {context} = this;
    context.strokeStyle = kEnergyColours[i] ?? colour;
    context.lineWidth = i === kEnergyNames.length - 1 ? 2 : 1;
    context.beginPath();
    let gap = true;
    for (let p = 0; p < points.length; p += 2) {
      if (points[p + 1] === kNoPoint) {
        gap = true;
      } else if (gap) {
        context.moveTo(points[p], points[p + 1]);
        gap = false;
      } else {
        context.lineTo(points[p], points[p + 1]);
      }
    }
    context.stroke();
  }

  paintRule(x1, y1, x2, y2, colour, width) {
    const {context} = this;
    context.strokeStyle = colour;
    context.lineWidth = width;
    context.beginPath();
    context.moveTo(x1, y1);
    context.lineTo(x2, y2);
    context.stroke();
  }

  seekTick(tick) {
    const {first, last} = this.span;
    this.module._elastica_seek_tick(this.app.page, Math.min(last, Math.max(first, tick)));
    this.app.timeMoved();
  }

  // The tick under the pointer, in the canvas's own pixels however the
  // page scales it.
  tickUnder(event) {
    const {graph} = this;
    const r = graph.getBoundingClientRect();
    const x = (event.clientX - r.left - graph.clientLeft) * graph.width / graph.clientWidth;
    return this.module._elastica_energy_tick_at(this.app.page, Math.round(x), graph.width);
  }

  keyDown(event) {
    const {first, last, mark} = this.span;
    const to = {ArrowLeft: mark - 1, ArrowRight: mark + 1, ArrowDown: mark - 1, ArrowUp: mark + 1,
                PageUp: mark - kPageTicks, PageDown: mark + kPageTicks, Home: first, End: last}[event.key];
    if (to === undefined) return;
    event.preventDefault();
    this.seekTick(to);
  }

  listen() {
    const {graph} = this;
    this.button.addEventListener('click', () => this.toggle());
    graph.addEventListener('pointerdown', (event) => {
      graph.setPointerCapture(event.pointerId);
      this.seekTick(this.tickUnder(event));
    });
    graph.addEventListener('pointermove', (event) => {
      if (graph.hasPointerCapture(event.pointerId)) this.seekTick(this.tickUnder(event));
    });
    graph.addEventListener('keydown', (event) => this.keyDown(event));
  }
}

// The download, made a slice at a time between the page's own work, its
// progress shown; a take-over meanwhile stops it, saying so.
class CsvDownload {
  constructor(app) {
    this.app = app;
    this.button = byId('energy-csv');
    this.progress = byId('energy-csv-progress');
    this.button.addEventListener('click', () => this.begin());
  }

  begin() {
    this.button.disabled = true;
    this.progress.value = 0;
    this.progress.hidden = false;
    this.app.module._elastica_csv_begin(this.app.page);
    this.slice([]);
  }

  slice(parts) {
    const {module, memory, page} = this.app;
    const more = module._elastica_csv_next(page, kCsvTicksPerSlice);
    parts.push(memory.text(module._elastica_csv_text(page)));
    this.progress.value = module._elastica_csv_share(page);
    if (more === 1) {
      setTimeout(() => this.slice(parts), 0);
      return;
    }
    module._elastica_csv_end(page);
    this.progress.hidden = true;
    this.button.disabled = false;
    if (more === 0) {
      download(parts, `${this.app.chain ? 'chain' : 'wobble'}-timeline.csv`, 'text/csv');
    } else {
      sayMessage('The download stopped: the ticks it held were taken over.');
    }
  }
}
