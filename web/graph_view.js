// Where the energy goes: hidden until asked for, and then reckoned and
// drawn only where its figures or pixels change, as the module lays it
// out; with the download of the timeline's data.
import {PagePart, byId, download, sayMessage} from './page_dom.js';

// Where a line has no point.
const kNoPoint = -(2 ** 31);
// The moments' marks, as the time bar's.
const kMomentColour = '#c07000';
// The room above the plot for its title up, as the module lays it out;
// the words' font and line; the faint lines across.
const kGraphAbove = 20;
const kGraphFont = '12px sans-serif';
const kGraphLine = 15;
const kGridColour = 'rgba(128, 128, 128, 0.35)';
// Ticks a key's step takes with Page Up and Page Down: a second.
const kPageTicks = 64;
// The rows of the CSV download a slice makes: some milliseconds of work.
const kCsvTicksPerSlice = 2048;

// A colour the module gives (0xRRGGBB), for CSS; -1 is the text's own.
const cssColour = (rgb) => `#${rgb.toString(16).padStart(6, '0')}`;
const colourOf = (rgb, text) => (rgb >= 0 ? cssColour(rgb) : text);

export class GraphView extends PagePart {
  constructor(app) {
    super(app);
    this.section = byId('energy');
    this.button = byId('energy-button');
    this.graph = byId('energy-graph');
    this.context = this.graph.getContext('2d');
    this.across = byId('graph-across');
    this.up = [1, 2, 3, 4].map((n) => byId(`graph-up${n}`));
    this.legend = byId('graph-legend');
    this.spanMenu = byId('graph-span');
    this.marks = byId('graph-marks');
    this.shown = false;
    this.span = {first: 0, last: 0, mark: 0};
    this.names = '';
    // Whether the canvas holds the module's last lay-out of the graph.
    this.drawn = false;
    this.barsMenu = byId('graph-bars');
    this.barNames = '';
    this.barMeters = [];
    this.listen();
    new CsvDownload(app);
  }

  toggle() {
    this.setShown(!this.shown);
  }

  // What the user did with time, at once: the graph follows, and shows it.
  showNow() {
    if (!this.shown) return;
    this.module._elastica_graph_follow(this.app.page);
    this.present();
  }

  // Shown, the graph follows the session as it plays (a tick says when it
  // did) and at once.
  setShown(shown) {
    this.shown = shown;
    this.module._elastica_graph_show(this.app.page, shown ? 1 : 0);
    this.section.hidden = !shown;
    this.button.setAttribute('aria-expanded', String(shown));
    this.drawn = false;
    this.present();
  }

  // What the graph shows, as --graph writes it ("t:m1.y,m1.vy"); what is
  // wrong with it is said, after `from` (where it came from), and the graph
  // left as it was.
  choose(text, from = '') {
    const {module, memory, app} = this;
    const problem = memory.text(memory.withText(text, (t) => module._elastica_graph_choose(app.page, t)));
    if (problem !== '') {
      sayMessage(`${from}${problem}`);
      return false;
    }
    this.drawn = false;
    this.present();
    return true;
  }

  // What the graph as it last followed lays out: the menus, the bars, the
  // marks' readings and the plot.
  present() {
    if (!this.shown) return;
    const {module, memory, app, graph} = this;
    const {first, last, shown: mark} = memory.doubleRecord(app.seam.graph, module._elastica_graph(app.page));
    this.span = {first, last, mark};
    this.showMenus();
    this.showFigures();
    const span = String(module._elastica_graph_span_shown(app.page));
    if (this.spanMenu.value !== span) this.spanMenu.value = span;
    const marks = memory.text(module._elastica_graph_marks(app.page));
    if (this.marks.textContent !== marks) this.marks.textContent = marks;
    graph.setAttribute('aria-valuemin', String(first));
    graph.setAttribute('aria-valuemax', String(last));
    graph.setAttribute('aria-valuenow', String(mark));
    this.paint();
  }

  // The menus hold the program's quantities and say what the graph shows.
  showMenus() {
    const {module, memory, app} = this;
    const names = memory.text(module._elastica_quantities(app.page));
    if (names !== this.names) {
      this.names = names;
      // Each a name and, as its help, what it is with its unit.
      const list = names.split('\n').filter((line) => line !== '').map((line) => line.split('\t'));
      const fill = (menu, none) => {
        menu.replaceChildren(...(none ? [['none', '']] : []).concat(list).map(([name, meaning]) => {
          const option = new Option(name, name);
          if (meaning) option.title = meaning;
          return option;
        }));
      };
      fill(this.across, false);
      this.up.forEach((menu, i) => fill(menu, i > 0));
    }
    const [across, ups] = memory.text(module._elastica_graph_choice(app.page)).split(':');
    const chosen = ups.split(',');
    if (this.across.value !== across) this.across.value = across;
    this.up.forEach((menu, i) => {
      const value = chosen[i] ?? 'none';
      if (menu.value !== value) menu.value = value;
    });
  }

  // What the menus say, as --graph writes it.
  menuChoice() {
    const ups = this.up.map((menu) => menu.value).filter((name, i) => i === 0 || name !== 'none');
    return `${this.across.value}:${ups.join(',')}`;
  }

  // X or Y on the graph, Shift back: the next quantity across or first up.
  stepMenu(menu, by) {
    const count = menu.options.length;
    menu.selectedIndex = (menu.selectedIndex + by + count) % count;
    this.choose(this.menuChoice());
  }

  showFigures() {
    const {module, memory, app} = this;
    const at = module._elastica_bars(app.page);
    const {largest, count, valuesAt, coloursAt} = memory.doubleRecord(app.seam.bars, at);
    const values = Array.from(memory.doubles(at + 8 * valuesAt, count));
    const colours = Array.from(memory.doubles(at + 8 * coloursAt, count));
    const names = memory.text(module._elastica_bar_names(app.page));
    if (names !== this.barNames) {
      this.barNames = names;
      this.layBars(names.split('\n').filter((name) => name !== ''), colours);
    }
    const parts = String(module._elastica_graph_bars_shown(app.page));
    if (this.barsMenu.value !== parts) this.barsMenu.value = parts;
    this.barMeters.forEach(({meter, output}, i) => {
      // The bar's value is the energy itself, on a scale to the largest
      // any of the four totals takes in the graph; past the range, empty,
      // and its figure says why.
      if (meter.max !== largest) meter.max = largest;
      const value = Number.isFinite(values[i]) ? Math.max(0, values[i]) : 0;
      if (meter.value !== value) meter.value = value;
      const figure = memory.text(module._elastica_bar_figure(app.page, i));
      if (output.textContent !== figure) output.textContent = figure;
    });
    const words = memory.text(module._elastica_graph_description(app.page));
    const wordsElement = byId('energy-words');
    if (wordsElement.textContent !== words) wordsElement.textContent = words;
  }

  // A bar for each name, in the colour of its kind's line: the totals by
  // their names (#kinetic and its #kinetic-value), the rest by their
  // quantities' (#bar-m1-kinetic).
  layBars(names, colours) {
    const grid = byId('energy-bars');
    const totals = names[0] === 'Kinetic';
    grid.replaceChildren();
    // Each mass and spring in two columns, so that the view keeps short.
    grid.classList.toggle('parts', !totals);
    this.barMeters = names.map((name, i) => {
      const id = totals ? name.toLowerCase() : `bar-${name.replace('.', '-')}`;
      const label = document.createElement('label');
      label.htmlFor = id;
      label.textContent = name;
      const meter = document.createElement('meter');
      meter.id = id;
      meter.min = 0;
      const output = document.createElement('span');
      output.id = `${id}-value`;
      if (colours[i] >= 0) meter.style.setProperty('--bar', cssColour(colours[i]));
      grid.append(label, meter, output);
      return {meter, output};
    });
  }

  // Only what changed is painted again: the columns where a point moved,
  // came or went, the numbers below the plot where they scrolled, as the
  // module says.
  paint() {
    const {module, memory, app, graph, context} = this;
    const at = module._elastica_graph_plot(app.page, graph.width, graph.height, this.drawn ? 0 : 1);
    this.drawn = true;
    const head = memory.intRecord(app.seam.plot, at);
    const {series, points: count, acrossCount, upCount} = head;
    // Each part of the record where the head says it stands, read at once.
    const part = (from, length) => Array.from(memory.ints(at + 4 * from, length));
    const laid = {...head, across: part(head.acrossAt, acrossCount), up: part(head.upAt, upCount),
                  dots: part(head.dotsAt, 2 * series), ab: part(head.abAt, 2),
                  abPoints: part(head.abPointsAt, 4 * series), moments: part(head.momentsAt, head.momentCount),
                  colours: part(head.coloursAt, series), widths: part(head.widthsAt, series)};
    const points = memory.ints(at + 4 * head.linesAt, 2 * count * series);
    const words = memory.text(module._elastica_graph_words(app.page)).split('\n');
    laid.words = words;
    this.showLegend(words.slice(2 + acrossCount + upCount, 2 + acrossCount + upCount + series), laid.colours);
    const regions = head.all ? [[0, 0, graph.width, graph.height]] : [];
    if (!head.all && head.below) regions.push([head.belowX, head.belowY, head.belowWidth, head.belowHeight]);
    if (!head.all && head.columns) {
      regions.push([head.columnsX, head.columnsY, head.columnsWidth, head.columnsHeight]);
    }
    if (regions.length === 0) return;  // no pixel changes
    const style = getComputedStyle(graph);
    const {left, top, right, bottom, shownX, zeroX, zeroY, dotRadius} = head;
    context.save();
    context.beginPath();
    for (const region of regions) context.rect(...region);
    context.clip();
    context.fillStyle = style.backgroundColor;
    for (const region of regions) context.fillRect(...region);
    this.paintAxes(laid, style.color);
    // The moments, as under the time bar's slider.
    for (const x of laid.moments) this.paintRule(x + 0.5, bottom + 1, x + 0.5, bottom + 5, kMomentColour, 1);
    if (zeroY !== kNoPoint) this.paintRule(left, zeroY + 0.5, right, zeroY + 0.5, 'GrayText', 1);
    if (zeroX !== kNoPoint) this.paintRule(zeroX + 0.5, top, zeroX + 0.5, bottom, 'GrayText', 1);
    for (let i = 0; i < series; ++i) {
      this.paintLine(points.subarray(2 * count * i, 2 * count * (i + 1)), colourOf(laid.colours[i], style.color),
                     laid.widths[i]);
    }
    if (shownX >= 0) this.paintRule(shownX + 0.5, top, shownX + 0.5, bottom, 'Highlight', head.shownWidth);
    for (let i = 0; i < series; ++i) {
      if (laid.dots[2 * i + 1] === kNoPoint) continue;
      context.fillStyle = colourOf(laid.colours[i], style.color);
      context.strokeStyle = style.backgroundColor;
      context.beginPath();
      context.arc(laid.dots[2 * i], laid.dots[2 * i + 1], dotRadius, 0, 2 * Math.PI);
      context.fill();
      context.stroke();
    }
    this.paintMarks(laid, style.color);
    context.restore();
  }

  // The round values up with a faint line across at each, those across
  // with a stroke below the plot, and the titles with the units.
  paintAxes(laid, colour) {
    const {context} = this;
    const {left, top, right, bottom, words, acrossCount} = laid;
    context.font = kGraphFont;
    context.fillStyle = colour;
    context.textBaseline = 'middle';
    context.textAlign = 'right';
    laid.up.forEach((row, k) => {
      this.paintRule(left, row + 0.5, right, row + 0.5, kGridColour, 1);
      context.fillText(words[2 + acrossCount + k], left - 6, row);
    });
    context.textBaseline = 'top';
    context.textAlign = 'center';
    laid.across.forEach((column, k) => {
      this.paintRule(column + 0.5, bottom, column + 0.5, bottom + 4, colour, 1);
      context.fillText(words[2 + k], column, bottom + 6);
    });
    context.fillText(words[0], (left + right) / 2, bottom + 6 + kGraphLine);
    context.textAlign = 'left';
    context.textBaseline = 'middle';
    context.fillText(words[1], 2, kGraphAbove / 2);
    this.paintRule(left + 0.5, top, left + 0.5, bottom, colour, 1);
    this.paintRule(left, bottom + 0.5, right, bottom + 0.5, colour, 1);
  }

  // The marks A and B: a dashed line over the time, a square on each line,
  // and the letter.
  paintMarks(laid, colour) {
    const {series, ab, abPoints, dotRadius} = laid;
    const {context} = this;
    context.save();
    context.strokeStyle = colour;
    context.fillStyle = colour;
    context.lineWidth = 1;
    context.font = kGraphFont;
    context.textBaseline = 'top';
    context.textAlign = 'left';
    ['A', 'B'].forEach((letter, m) => {
      const column = ab[m];
      if (column >= 0) {
        context.setLineDash([4, 3]);
        context.beginPath();
        context.moveTo(column + 0.5, laid.top);
        context.lineTo(column + 0.5, laid.bottom);
        context.stroke();
        context.setLineDash([]);
        context.fillText(letter, column + 3, laid.top);
      }
      for (let i = 0; i < series; ++i) {
        const x = abPoints[2 * (m * series + i)], y = abPoints[1 + 2 * (m * series + i)];
        if (y === kNoPoint) continue;
        context.strokeRect(x - dotRadius + 0.5, y - dotRadius + 0.5, 2 * dotRadius, 2 * dotRadius);
        if (column < 0 && i === 0) context.fillText(letter, x + dotRadius + 2, y - kGraphLine);
      }
    });
    context.restore();
  }

  // The legend: each line's quantity in its colour and its value at the
  // tick shown.
  showLegend(entries, colours) {
    const {legend} = this;
    while (legend.children.length > entries.length) legend.lastElementChild.remove();
    entries.forEach((words, i) => {
      let entry = legend.children[i];
      if (!entry) {
        entry = document.createElement('span');
        if (colours[i] >= 0) entry.style.color = cssColour(colours[i]);
        legend.append(entry);
      }
      const text = `\u25A0 ${words}`;
      if (entry.textContent !== text) entry.textContent = text;
    });
  }

  // A line in runs between the points it has; `points` holds x, y pairs.
  paintLine(points, colour, width) {
    const {context} = this;
    context.strokeStyle = colour;
    context.lineWidth = width;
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
    if (tick < 0) return;  // far from every point
    this.module._elastica_seek_tick(this.app.page, Math.min(last, Math.max(first, tick)));
    this.app.timeMoved();
  }

  // The tick a point under the pointer takes the program to, in the
  // canvas's own pixels however the page scales it.
  tickUnder(event) {
    const {graph} = this;
    const r = graph.getBoundingClientRect();
    const x = (event.clientX - r.left - graph.clientLeft) * graph.width / graph.clientWidth;
    const y = (event.clientY - r.top - graph.clientTop) * graph.height / graph.clientHeight;
    return this.module._elastica_graph_tick_at(this.app.page, Math.round(x), Math.round(y));
  }

  // Marks, zoom and span, which the graph follows at once, then shown.
  mark(which, tick) {
    this.module._elastica_graph_mark(this.app.page, which, tick);
    this.present();
  }

  zoom(inward) {
    this.module._elastica_graph_zoom(this.app.page, inward ? 1 : 0);
    this.present();
  }

  keyDown(event) {
    const {first, last, mark} = this.span;
    const back = event.shiftKey ? -1 : 1;
    const act = {'+': () => this.zoom(true), '=': () => this.zoom(true), '-': () => this.zoom(false),
                 a: () => this.mark(0, mark), b: () => this.mark(1, mark),
                 Delete: () => { this.mark(0, -1); this.mark(1, -1); }}[event.key.length === 1 ? event.key.toLowerCase() : event.key];
    if (act && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      act();
      return;
    }
    if (event.key.toLowerCase() === 'x' || event.key.toLowerCase() === 'y') {
      event.preventDefault();
      this.stepMenu(event.key.toLowerCase() === 'x' ? this.across : this.up[0], back);
      return;
    }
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
      // With Shift, mark A there; with Ctrl, B.
      if (event.shiftKey || event.ctrlKey) {
        const tick = this.tickUnder(event);
        if (tick >= 0) this.mark(event.shiftKey ? 0 : 1, tick);
        return;
      }
      graph.setPointerCapture(event.pointerId);
      this.seekTick(this.tickUnder(event));
    });
    graph.addEventListener('wheel', (event) => {
      if (event.deltaY === 0) return;
      event.preventDefault();
      this.zoom(event.deltaY < 0);
    }, {passive: false});
    this.barsMenu.addEventListener('change', () => {
      this.module._elastica_graph_bars(this.app.page, Number(this.barsMenu.value));
      this.present();
    });
    this.spanMenu.addEventListener('change', () => {
      this.module._elastica_graph_span(this.app.page, Number(this.spanMenu.value));
      this.present();
    });
    graph.addEventListener('pointermove', (event) => {
      if (graph.hasPointerCapture(event.pointerId)) this.seekTick(this.tickUnder(event));
    });
    graph.addEventListener('keydown', (event) => this.keyDown(event));
    for (const menu of [this.across, ...this.up]) {
      menu.addEventListener('change', () => this.choose(this.menuChoice()));
    }
  }
}

// The download, made a slice at a time between the page's own work, its
// progress shown; a take-over meanwhile stops it, saying so.
class CsvDownload {
  constructor(app) {
    this.app = app;
    this.button = byId('energy-csv');
    this.progress = byId('energy-csv-progress');
    this.columns = byId('csv-columns');
    this.button.addEventListener('click', () => this.begin());
  }

  begin() {
    this.button.disabled = true;
    this.progress.value = 0;
    this.progress.hidden = false;
    const {module, page} = this.app;
    module._elastica_csv_begin(page, this.columns.value === 'graphed' ? 1 : 0);
    // Named for the program, what it holds and its ticks.
    this.name = `${this.app.chain ? 'chain' : 'wobble'}-${this.columns.value === 'graphed' ? 'graph' : 'timeline'}` +
                `-ticks-${module._elastica_csv_first(page)}-to-${module._elastica_csv_last(page)}.csv`;
    this.slice([]);
  }

  slice(parts) {
    const {module, memory, page} = this.app;
    const more = module._elastica_csv_next(page, kCsvTicksPerSlice);
    // Each slice's bytes as a Blob of their own, so that the file at the end
    // is made of Blobs without a copy: a string a slice, joined only then,
    // held the tab for seconds at the end of a download of hours.
    parts.push(memory.blob(module._elastica_csv_text(page)));
    this.progress.value = module._elastica_csv_share(page);
    if (more === 1) {
      setTimeout(() => this.slice(parts), 0);
      return;
    }
    module._elastica_csv_end(page);
    this.progress.hidden = true;
    this.button.disabled = false;
    if (more === 0) {
      download(parts, this.name, 'text/csv');
    } else {
      sayMessage('The download stopped: the ticks it held were taken over.');
    }
  }
}
