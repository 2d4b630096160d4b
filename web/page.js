// The page around the program: it turns the browser's events into the
// program's commands, its timer into ticks, and paints each frame that
// changed. Everything the world does happens in the module.
'use strict';

// The picture, in the pixels the programs draw in (its 10620 x 7740 twips).
const kPictureWidth = 708;
const kPictureHeight = 516;
const kTwipsPerPixel = 15;
const kOptionBoxes = 6;
// The largest file a replay takes, as the desktop programs.
const kMaxRecordingBytes = 64 * 1024 * 1024;
// The rows of the CSV download a slice makes: some milliseconds of work.
const kCsvTicksPerSlice = 2048;
// What a figure past the range (infinite, or NaN) says of itself.
const kTooLargeToShow = 'too large to show';
// The last tick the session's counter holds: &at= past it is refused.
const kLastCountableTick = 2n ** 64n - 1n;
// A frame's shapes in the module's memory: a kind byte, then four floats.
const kShapeBytes = 20;
const kCircle = 0;
// The ring around the mass held, pixels from its centre: clear of its circle.
const kHeldRing = 14;
// How near a free mass a finger or a pen may land to take hold of it, CSS
// pixels: a mass is a few of them across on a phone.
const kFingerReach = 24;
// What a tick says changed, as bits.
const kFrameChanged = 1;
const kStatusChanged = 2;
const kTextsChanged = 4;
const kProgramChanged = 8;
const kDescriptionChanged = 16;
const kTimeChanged = 32;
// Ticks between two looks of the energy view at a playing program.
const kEnergyFollowCalls = 4;

const byId = (id) => document.getElementById(id);

createElastica().then((module) => {
  const canvas = byId('picture');
  // Opaque: every frame covers it whole, and the browser need not blend it.
  const context = canvas.getContext('2d', {alpha: false});
  const stage = byId('stage');
  const notice = byId('notice');
  const sceneDescription = byId('scene-description');
  const replayStatus = byId('replay-status');
  const options = byId('options');
  const optionsButton = byId('options-button');
  const recordButton = byId('record');
  const openInput = byId('open');
  const naturalDrag = byId('natural-drag');
  const boxes = Array.from({length: kOptionBoxes}, (_, i) => byId(`text${i + 1}`));

  let page = 0;  // the module's session, for the page's life
  let chain = false;
  let paintPending = false;
  let painted = false;
  let dragPointer = null;
  let windowLeft = 0;
  let windowTop = 0;

  const text = (pointer) => module.UTF8ToString(pointer);

  // Runs use(pointer, size) with bytes copied into the module, ended by a null.
  function withBytes(bytes, use) {
    const pointer = module._malloc(bytes.length + 1);
    module.HEAPU8.set(bytes, pointer);
    module.HEAPU8[pointer + bytes.length] = 0;
    try {
      return use(pointer, bytes.length);
    } finally {
      module._free(pointer);
    }
  }
  const withText = (string, use) => withBytes(new TextEncoder().encode(string), use);

  // The browser window's place on the screen, in twips, where the browser
  // tells it (some give 0 always, and then the chain hangs still).
  function windowPlace() {
    return [Math.round(window.screenX) * kTwipsPerPixel, Math.round(window.screenY) * kTwipsPerPixel];
  }

  // Every control shows what the session holds, never what the browser
  // kept of the form from before a reload or a return to the page: a box
  // that said natural over the classic rules would let go of a held mass
  // when unticked, and change nothing else.
  function showControls() {
    naturalDrag.checked = module._elastica_natural_drag(page) !== 0;
    for (const input of document.querySelectorAll('input[name=program]')) {
      input.checked = input.value === (chain ? 'chain' : 'wobble');
    }
    showOptionTexts();
  }

  // The controls of the program the session shows, after a change of
  // program or a replay of the other one.
  function showProgram() {
    chain = module._elastica_program(page) === 1;
    dragPointer = null;
    byId('about-wobble').hidden = chain;
    byId('about-chain').hidden = !chain;
    optionsButton.hidden = chain;
    if (chain) showOptions(false);
    showControls();
    showNotice();
    showTime();
    requestPaint();
  }

  function changeProgram(name) {
    const problem = text(module._elastica_change_program(page, name === 'chain' ? 1 : 0));
    if (problem !== '') notice.textContent = problem;
    showProgram();
  }

  function tick() {
    const [left, top] = windowPlace();
    if (left !== windowLeft || top !== windowTop) {
      [windowLeft, windowTop] = [left, top];
      module._elastica_window(page, left, top);
    }
    const changed = module._elastica_tick(page);
    // The pacer keeps 64 a second whatever the display's rate, and after a
    // hidden tab's slow timers moves on instead of catching up.
    setTimeout(tick, module._elastica_pacer_next(page, performance.now()));
    if (changed & kProgramChanged) showProgram();
    if (changed & kStatusChanged) showStatus();
    if (changed & kTextsChanged) showOptionTexts();
    if (changed & kDescriptionChanged) {
      sceneDescription.textContent = text(module._elastica_scene_description(page));
    }
    if (changed & kTimeChanged) showTime();
    // The energy view follows a playing program sixteen times a second,
    // and what the user does with time at once.
    if (energyShown && (++energyCalls >= kEnergyFollowCalls || (changed & kTimeChanged))) showEnergy();
    if (changed & kFrameChanged) {
      showNotice();
      requestPaint();
    }
  }

  function requestPaint() {
    if (paintPending) return;
    paintPending = true;
    requestAnimationFrame(paint);
  }

  // The frame's shapes in the page's colours, in as many pixels as the
  // canvas takes on the screen, so that the browser shows them as they are
  // instead of scaling them again every frame.
  function paint() {
    paintPending = false;
    if (!painted) {
      painted = true;
      performance.mark('elastica-first-frame');
    }
    const ratio = window.devicePixelRatio || 1;
    const shown = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(shown.width * ratio));
    const height = Math.max(1, Math.round(shown.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    const style = getComputedStyle(stage);
    context.setTransform(width / kPictureWidth, 0, 0, height / kPictureHeight, 0, 0);
    context.fillStyle = style.backgroundColor;
    context.fillRect(0, 0, kPictureWidth, kPictureHeight);
    context.strokeStyle = style.color;
    context.lineWidth = 1;
    context.beginPath();
    for (const {circle, a, b, c, d} of shapes()) {
      if (circle) {
        context.moveTo(a + c, b);
        context.arc(a, b, c, 0, 2 * Math.PI);
      } else {
        context.moveTo(a, b);
        context.lineTo(c, d);
      }
    }
    context.stroke();
    // The mass held, ringed: under the classic rules it is often not under
    // the pointer. A mark of the page's over the scene, as the keyboard's.
    const held = point(module._elastica_held_mass(page));
    if (held) {
      context.strokeStyle = 'Highlight';
      context.lineWidth = 2;
      context.beginPath();
      context.arc(held[0], held[1], kHeldRing, 0, 2 * Math.PI);
      context.stroke();
    }
    // The keyboard's pointer, while the picture has the keyboard's focus:
    // a mark of the page's over the scene, not a shape of the world.
    const mark = keyboardPointer();
    if (mark && canvas.matches(':focus-visible')) {
      context.strokeStyle = 'Highlight';
      context.lineWidth = 2;
      context.beginPath();
      context.moveTo(mark[0] - 6, mark[1]);
      context.lineTo(mark[0] + 6, mark[1]);
      context.moveTo(mark[0], mark[1] - 6);
      context.lineTo(mark[0], mark[1] + 6);
      context.stroke();
    }
  }

  // A point the module gives as {1, x, y}, or {0, ...} for none.
  function point(pointer) {
    const at = pointer >> 2;
    return module.HEAPF32[at] !== 0 ? [module.HEAPF32[at + 1], module.HEAPF32[at + 2]] : null;
  }
  const keyboardPointer = () => point(module._elastica_keyboard_pointer(page));

  // The last frame's shapes, from the module's memory. A circle: centre
  // (a, b), radius c; a line from (a, b) to (c, d).
  function shapes() {
    const first = module._elastica_shapes(page);
    const count = module._elastica_shape_count(page);
    const kinds = module.HEAPU8;
    const floats = module.HEAPF32;
    const list = [];
    for (let i = 0; i < count; ++i) {
      const at = first + i * kShapeBytes;
      const f = (at + 4) >> 2;
      list.push({circle: kinds[at] === kCircle, a: floats[f], b: floats[f + 1], c: floats[f + 2],
                 d: floats[f + 3]});
    }
    return list;
  }

  function showNotice() {
    const now = text(module._elastica_notice(page));
    if (notice.textContent !== now) notice.textContent = now;
  }

  // The panel shows the texts the program holds: at the start, after a
  // restart or a recording's start, and as a replay types them.
  function showOptionTexts() {
    if (chain) return;
    boxes.forEach((box, i) => {
      const now = text(module._elastica_option_text(page, i));
      if (box.value !== now) box.value = now;
      // What the last Set read it as, where the text is not all a number.
      const readAs = text(module._elastica_read_as(page, i));
      const hint = byId(`read-as${i + 1}`);
      if (hint.textContent !== readAs) hint.textContent = readAs;
      box.parentElement.classList.toggle('read', readAs !== '');
    });
  }

  function showOptions(shown) {
    options.hidden = !shown;
    optionsButton.setAttribute('aria-expanded', String(shown));
  }

  // The replay's status (a live region, so changed only when it changes),
  // and the boxes, which take no typing while a replay types in them.
  function showStatus() {
    const replaying = module._elastica_replaying(page) !== 0;
    const status = text(module._elastica_replay_status(page));
    if (replayStatus.textContent !== status) replayStatus.textContent = status;
    showBoxesWritable();
    byId('stop-replay').hidden = !replaying;
  }

  // A replay's texts are the only ones typed while it plays; paused, a text
  // typed takes it over.
  function showBoxesWritable() {
    const plays = module._elastica_replaying(page) !== 0 && module._elastica_paused(page) === 0;
    for (const box of boxes) box.readOnly = plays;
  }

  // The pointer's place on the picture, in its own pixels however the page
  // scales it: from the canvas's content (inside any border it may be
  // given), so that the picture's pixel N is N at any size and pixel ratio.
  function pointerAt(event) {
    const r = canvas.getBoundingClientRect();
    const left = r.left + canvas.clientLeft;
    const top = r.top + canvas.clientTop;
    return [(event.clientX - left) * kPictureWidth / canvas.clientWidth,
            (event.clientY - top) * kPictureHeight / canvas.clientHeight];
  }

  // Any button of a mouse, a pen or a finger: the first pointer down drags,
  // and keeps the drag outside the picture until it is let go.
  canvas.addEventListener('pointerdown', (event) => {
    if (dragPointer !== null) return;
    dragPointer = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    canvas.focus();
    if (event.pointerType === 'mouse') {
      module._elastica_press(page, ...pointerAt(event));
    } else {
      module._elastica_finger_press(page, ...pointerAt(event), kFingerReach * kPictureWidth / canvas.clientWidth);
    }
    showTime();  // a press at an earlier tick has taken over there
    requestPaint();  // the ring round the mass now held
    event.preventDefault();
  });
  // As on the desktop, the pointer's moves count without a button too.
  canvas.addEventListener('pointermove', (event) => {
    if (dragPointer !== null && event.pointerId !== dragPointer) return;
    module._elastica_move(page, ...pointerAt(event));
  });
  const release = (event) => {
    if (event.pointerId !== dragPointer) return;
    dragPointer = null;
    module._elastica_release(page);
    requestPaint();
  };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The picture in the keyboard's hands, as in the windows: 1 to 4 onto a
  // mass, the arrows (with Shift, further), Space or Enter to take hold and
  // let go.
  const kPictureKeys = {'1': 0, '2': 1, '3': 2, '4': 3, ArrowLeft: 4, ArrowRight: 5, ArrowUp: 6,
                        ArrowDown: 7, ' ': 8, Enter: 8, p: 9, P: 9,
                        // Time: a tick on and back (held, at the keyboard's
                        // rate), slower, faster, the first and last tick.
                        '.': 10, ',': 11, '<': 12, '>': 13, Home: 14, End: 15, e: 16, E: 16};
  const kEnergyKey = 16;
  const kPressKey = 8;
  const kPauseKey = 9;
  canvas.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || !(event.key in kPictureKeys)) return;
    event.preventDefault();
    // A key held down takes hold once: its repeats would take hold and let
    // go by turns.
    if (event.repeat && [kPressKey, kPauseKey, kEnergyKey].includes(kPictureKeys[event.key])) return;
    if (kPictureKeys[event.key] === kEnergyKey) {
      showEnergyView(!energyShown);
      return;
    }
    module._elastica_key(page, kPictureKeys[event.key], event.shiftKey ? 1 : 0);
    showTime();
    requestPaint();
  });
  // Drawn again at its new size when the window or the zoom changes it.
  new ResizeObserver(requestPaint).observe(canvas);
  canvas.addEventListener('focus', requestPaint);
  canvas.addEventListener('blur', requestPaint);

  function restart() {
    module._elastica_restart(page);
    showOptionTexts();
  }
  byId('restart').addEventListener('click', restart);
  // The time bar: Pause and Play (the button says what it does next), a
  // tick back and on, the speed, and the slider with where the program
  // stands in its timeline.
  const pauseButton = byId('pause');
  const speed = byId('speed');
  const timeline = byId('timeline');
  const time = byId('time');
  // The time bar as the module lays it out: painted here only.
  function showTime() {
    const at = module._elastica_time_bar(page) >> 3;
    const f = module.HEAPF64;
    const [length, where, speedIndex, still] = [String(f[at]), String(f[at + 1]), String(f[at + 3]),
                                                f[at + 4] !== 0];
    const label = text(module._elastica_time_button(page));
    if (pauseButton.textContent !== label) pauseButton.textContent = label;
    showBoxesWritable();
    const handleAtEnd = Number(timeline.max) > 0 && timeline.value === timeline.max;
    if (!(still && handleAtEnd)) {
      if (timeline.max !== length) timeline.max = length;
      if (timeline.value !== where) timeline.value = where;
    }
    const words = text(module._elastica_time_bar_text(page));
    if (time.textContent !== words) {
      time.textContent = words;
      timeline.setAttribute('aria-valuetext', words);
    }
    if (speed.value !== speedIndex) speed.value = speedIndex;
  }
  // The picture shows the tick at once, not at the next timer tick.
  function timeMoved() {
    showTime();
    showOptionTexts();
    showNotice();
    if (energyShown) showEnergy();
    requestPaint();
  }

  // Where the energy goes: hidden until asked for, and then reckoned and
  // drawn only where its figures or pixels change.
  const energySection = byId('energy');
  const energyButton = byId('energy-button');
  const energyGraph = byId('energy-graph');
  const energyContext = energyGraph.getContext('2d');
  const kEnergyNames = ['kinetic', 'gravity', 'springs', 'total'];
  const kEnergyColours = ['#c82828', '#285ac8', '#1e963c', null];
  // The plot's margin, as the module lays it out; where a line has no point.
  const kGraphMargin = 4;
  const kNoPoint = -(2 ** 31);
  let energyShown = false;
  let energyCalls = 0;
  let energySpan = {first: 0, last: 0, axisLast: 0, mark: 0};
  function showEnergyView(shown) {
    energyShown = shown;
    module._elastica_watch_energies(page, shown ? 1 : 0);
    energySection.hidden = !shown;
    energyButton.setAttribute('aria-expanded', String(shown));
    drawn = false;
    if (shown) showEnergy();
  }
  function readEnergy() {
    const at = module._elastica_energy(page) >> 3;
    const f = module.HEAPF64;
    return {first: f[at], last: f[at + 1], axisLast: f[at + 2], mark: f[at + 3]};
  }
  // Whether the canvas holds the module's last lay-out of the graph.
  let drawn = false;
  // The view as the module lays it out: painted here only.
  function showEnergy() {
    energyCalls = 0;
    energySpan = readEnergy();
    const {first, last, mark} = energySpan;
    const bars = module._elastica_energy_bars(page) >> 3;
    const f = module.HEAPF64;
    kEnergyNames.forEach((name, i) => {
      // The bar's value is the energy itself, on a scale to the largest
      // any of the four takes in the graph; past the range, empty, and its
      // figure says why.
      const meter = byId(name);
      if (meter.max !== f[bars]) meter.max = f[bars];
      const energy = f[bars + 1 + i];
      const value = Number.isFinite(energy) ? Math.max(0, energy) : 0;
      if (meter.value !== value) meter.value = value;
      const figure = text(module._elastica_energy_figure(page, i));
      const output = byId(`${name}-value`);
      if (output.textContent !== figure) output.textContent = figure;
    });
    const words = text(module._elastica_energy_words(page));
    const wordsElement = byId('energy-words');
    if (wordsElement.textContent !== words) wordsElement.textContent = words;
    energyGraph.setAttribute('aria-valuemin', String(first));
    energyGraph.setAttribute('aria-valuemax', String(last));
    energyGraph.setAttribute('aria-valuenow', String(mark));
    paintEnergy();
  }
  // Only the columns where a point moved, came or went are painted again.
  function paintEnergy() {
    const at = module._elastica_energy_plot(page, energyGraph.width, energyGraph.height,
                                            drawn ? 0 : 1) >> 2;
    drawn = true;
    const n = module.HEAP32;
    const [all, some, from, to, markX, zero, count] = n.subarray(at, at + 7);
    if (!all && !some) return;  // no pixel changes
    const left = all ? 0 : from - 2;
    const right = all ? energyGraph.width : to + 3;
    const style = getComputedStyle(energyGraph);
    energyContext.save();
    energyContext.beginPath();
    energyContext.rect(left, 0, right - left, energyGraph.height);
    energyContext.clip();
    energyContext.fillStyle = style.backgroundColor;
    energyContext.fillRect(left, 0, right - left, energyGraph.height);
    energyContext.strokeStyle = 'GrayText';
    energyContext.lineWidth = 1;
    energyContext.beginPath();
    energyContext.moveTo(kGraphMargin, zero + 0.5);
    energyContext.lineTo(energyGraph.width - kGraphMargin, zero + 0.5);
    energyContext.stroke();
    for (let i = 0; i < kEnergyNames.length; ++i) {
      energyContext.strokeStyle = kEnergyColours[i] ?? style.color;
      energyContext.lineWidth = i === 3 ? 2 : 1;
      energyContext.beginPath();
      // In runs between the points it has.
      let gap = true;
      for (let k = 0, p = at + 7 + 2 * count * i; k < count; ++k, p += 2) {
        if (n[p + 1] === kNoPoint) {
          gap = true;
        } else if (gap) {
          energyContext.moveTo(n[p], n[p + 1]);
          gap = false;
        } else {
          energyContext.lineTo(n[p], n[p + 1]);
        }
      }
      energyContext.stroke();
    }
    energyContext.strokeStyle = 'Highlight';
    energyContext.beginPath();
    energyContext.moveTo(markX + 0.5, 0);
    energyContext.lineTo(markX + 0.5, energyGraph.height);
    energyContext.stroke();
    energyContext.restore();
  }
  function seekTick(tick) {
    const {first, last} = energySpan;
    module._elastica_seek_tick(page, Math.min(last, Math.max(first, tick)));
    timeMoved();
  }
  energyButton.addEventListener('click', () => showEnergyView(!energyShown));
  const graphTick = (event) => {
    const r = energyGraph.getBoundingClientRect();
    // In the canvas's own pixels, however the page scales it.
    const x = (event.clientX - r.left - energyGraph.clientLeft) * energyGraph.width /
              energyGraph.clientWidth;
    return module._elastica_energy_tick_at(page, Math.round(x), energyGraph.width);
  };
  energyGraph.addEventListener('pointerdown', (event) => {
    energyGraph.setPointerCapture(event.pointerId);
    seekTick(graphTick(event));
  });
  energyGraph.addEventListener('pointermove', (event) => {
    if (energyGraph.hasPointerCapture(event.pointerId)) seekTick(graphTick(event));
  });
  energyGraph.addEventListener('keydown', (event) => {
    const {first, last, mark} = energySpan;
    const to = {ArrowLeft: mark - 1, ArrowRight: mark + 1, ArrowDown: mark - 1, ArrowUp: mark + 1,
                PageUp: mark - 64, PageDown: mark + 64, Home: first, End: last}[event.key];
    if (to === undefined) return;
    event.preventDefault();
    seekTick(to);
  });
  // The download, made a slice at a time between the page's own work, its
  // progress shown; a take-over meanwhile stops it, saying so.
  const csvButton = byId('energy-csv');
  const csvProgress = byId('energy-csv-progress');
  function saveCsv(parts) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob(parts, {type: 'text/csv'}));
    link.download = `${chain ? 'chain' : 'wobble'}-timeline.csv`;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  function csvSlice(parts) {
    const more = module._elastica_csv_next(page, kCsvTicksPerSlice);
    parts.push(text(module._elastica_csv_text(page)));
    csvProgress.value = module._elastica_csv_share(page);
    if (more === 1) {
      setTimeout(() => csvSlice(parts), 0);
      return;
    }
    module._elastica_csv_end(page);
    csvProgress.hidden = true;
    csvButton.disabled = false;
    if (more === 0) {
      saveCsv(parts);
    } else {
      byId('message').textContent = 'The download stopped: the ticks it held were taken over.';
    }
  }
  csvButton.addEventListener('click', () => {
    csvButton.disabled = true;
    csvProgress.value = 0;
    csvProgress.hidden = false;
    module._elastica_csv_begin(page);
    csvSlice([]);
  });
  pauseButton.addEventListener('click', () => {
    module._elastica_pause(page, module._elastica_paused(page) !== 0 ? 0 : 1);
    showTime();
  });
  byId('step-back').addEventListener('click', () => {
    module._elastica_step(page, -1);
    timeMoved();
  });
  byId('step-on').addEventListener('click', () => {
    module._elastica_step(page, 1);
    timeMoved();
  });
  speed.addEventListener('change', () => {
    module._elastica_set_speed(page, Number(speed.value));
    showTime();
  });
  timeline.addEventListener('input', () => {
    module._elastica_seek(page, Number(timeline.value));
    timeMoved();
  });
  // Esc's work, for a finger that has no Esc.
  byId('stop-replay').addEventListener('click', () => {
    module._elastica_end_replay(page);
    showStatus();
  });
  // R, which the browser leaves alone (Ctrl+R reloads the page); not while
  // a text box has the keyboard.
  document.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.target instanceof HTMLInputElement && !['radio', 'checkbox'].includes(event.target.type)) return;
    if (event.key === 'r' || event.key === 'R') {
      restart();
      event.preventDefault();
    } else if (event.key === 'Escape') {
      module._elastica_end_replay(page);
    }
  });

  // Opening the panel takes the keyboard into it, since it stands before
  // its button in the page; Esc in it closes it and goes back.
  optionsButton.addEventListener('click', () => {
    const opening = options.hidden;
    showOptions(opening);
    if (opening) boxes[0].focus();
  });
  options.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    showOptions(false);
    optionsButton.focus();
    event.stopPropagation();
  });
  boxes.forEach((box, i) => {
    box.addEventListener('input', () => {
      withText(box.value, (t) => module._elastica_type(page, i, t));
      showOptionTexts();
    });
  });
  // Set, or Return in a box.
  options.addEventListener('submit', (event) => {
    event.preventDefault();
    module._elastica_set(page);
    showOptionTexts();
  });

  for (const input of document.querySelectorAll('input[name=program]')) {
    input.addEventListener('change', () => changeProgram(input.value));
  }
  // The box's choice is kept for the next visit, in this browser's storage
  // for the page (none where the browser keeps none).
  const kDragKey = 'elastica-drag';
  naturalDrag.addEventListener('change', () => {
    module._elastica_drag(page, naturalDrag.checked ? 1 : 0);
    showControls();
    try {
      localStorage.setItem(kDragKey, naturalDrag.checked ? 'natural' : 'classic');
    } catch {
      // storage refused: the choice holds for this visit
    }
  });
  // A page the browser kept whole as it was left is shown again as it is.
  window.addEventListener('pageshow', showControls);

  // While a recording is made, nothing may end it unsaved: no other
  // program, no other file, and leaving the page asks first.
  function setRecording(recording) {
    recordButton.textContent = recording ? 'Stop recording and download' : 'Record';
    recordButton.setAttribute('aria-pressed', String(recording));
    openInput.disabled = recording;
    for (const input of document.querySelectorAll('input[name=program]')) input.disabled = recording;
  }
  window.addEventListener('beforeunload', (event) => {
    if (recordButton.getAttribute('aria-pressed') === 'true') event.preventDefault();
  });
  recordButton.addEventListener('click', () => {
    if (recordButton.getAttribute('aria-pressed') !== 'true') {
      const problem = text(module._elastica_start_recording(page));
      if (problem !== '') {
        notice.textContent = problem;
        return;
      }
      setRecording(true);
      return;
    }
    const recording = text(module._elastica_stop_recording(page));
    setRecording(false);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([recording], {type: 'text/plain'}));
    link.download = `${chain ? 'chain' : 'wobble'}-recording.txt`;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  });

  // A recording plays in the program its first line names, any other
  // script in the one shown; the session checks it all first, and says in
  // the status what is wrong with it, when something is.
  function play(bytes, name) {
    if (bytes.length > kMaxRecordingBytes) {
      replayStatus.textContent = `not played: ${name}: larger than 64 MiB`;
      return;
    }
    withBytes(bytes, (pointer, size) =>
      withText(name, (n) => module._elastica_replay(page, pointer, size, n)));
    showProgram();
    showStatus();
  }

  openInput.addEventListener('change', async () => {
    const file = openInput.files[0];
    openInput.value = '';
    if (!file) return;
    if (file.size > kMaxRecordingBytes) {
      replayStatus.textContent = `not played: ${file.name}: larger than 64 MiB`;
      return;
    }
    play(new Uint8Array(await file.arrayBuffer()), file.name);
  });

  // ?replay=URL plays a recording from this same site, and from nowhere else.
  async function replayFromAddress(address) {
    if (address.trim() === '') {
      replayStatus.textContent = 'not played: ?replay= names no recording (?replay=examples/wobble-fling.txt, say)';
      return;
    }
    let url;
    try {
      url = new URL(address, location.href);
    } catch {
      url = null;
    }
    if (url === null || url.origin !== location.origin) {
      replayStatus.textContent = 'not played: only a recording from this site can be played';
      return;
    }
    const last = url.pathname.split('/').pop() || url.pathname;
    let name;
    try {
      name = decodeURIComponent(last);
    } catch {
      name = last;  // a stray % is part of the name
    }
    try {
      const response = await fetch(url, {redirect: 'error'});
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      if (Number(response.headers.get('Content-Length')) > kMaxRecordingBytes) {
        throw new Error('larger than 64 MiB');
      }
      play(new Uint8Array(await response.arrayBuffer()), name);
      // &at=TICK: the replay paused at that tick, so that a link names one
      // exact moment; one past its end stands at its end.
      const at = query.get('at');
      if (at !== null && module._elastica_replaying(page) !== 0) {
        if (/^[0-9]+$/.test(at.trim()) && BigInt(at.trim()) > kLastCountableTick) {
          byId('message').textContent =
              `&at=${at.trim()} is too large: a tick is at most ${kLastCountableTick}.`;
        } else if (/^[0-9]+$/.test(at.trim())) {
          module._elastica_seek(page, Number(at.trim()));
          timeMoved();
          if (Number(at.trim()) > module._elastica_time_length(page)) {
            byId('message').textContent =
                `&at=${at.trim()} is past the recording's end: it stands at its last tick.`;
          }
        } else {
          byId('message').textContent = `&at= takes a tick, a whole number from 0, not "${at}".`;
        }
      }
    } catch (error) {
      replayStatus.textContent = `not played: ${name}: ${error.message}`;
    }
  }

  const query = new URLSearchParams(location.search);
  const asked = (query.get('program') ?? 'wobble').trim().toLowerCase();
  if (asked !== 'wobble' && asked !== 'chain') {
    byId('message').textContent =
        `There is no program "${query.get('program')}" here: ?program= takes wobble or chain. ` +
        'This is wobble.';
  }
  page = module._elastica_page_new(asked === 'chain' ? 1 : 0);
  // Where the window stands: the chain is built there, and the box ignores it.
  [windowLeft, windowTop] = windowPlace();
  module._elastica_start(page, windowLeft, windowTop);
  // ?drag=natural: the natural rules from the start.
  // ?drag=natural: the natural rules for this visit; else the rules chosen
  // last with the box.
  let kept = null;
  try {
    kept = localStorage.getItem(kDragKey);
  } catch {
    kept = null;
  }
  if ((query.get('drag') ?? '').toLowerCase() === 'natural' || kept === 'natural') {
    module._elastica_drag(page, 1);
  } else if (kept === 'classic') {
    module._elastica_know_drag_chosen(page);
  }
  // ?damping=0.05 and the rest: texts typed into wobble's boxes and Set
  // before the first tick, as the recording says.
  const kPresetNames = ['weight', 'friction', 'bounce', 'damping', 'stiffness', 'gravity'];
  const presets = kPresetNames.map((name, box) => [box, query.get(name)]).filter(([, t]) => t !== null);
  if (presets.length > 0 && asked === 'chain') {
    byId('message').textContent =
        `?${kPresetNames[presets[0][0]]}= fills a box of wobble's options: chain has none.`;
  }
  // A slip in an address is said, not read as 0 unseen: then none is used.
  const notNumber = presets.find(([, value]) => withText(value, (t) => module._elastica_whole_number(t)) === 0);
  if (notNumber) {
    byId('message').textContent =
        `?${kPresetNames[notNumber[0]]}= takes a number, not "${notNumber[1]}"; the options are as they start.`;
  } else {
    for (const [box, value] of presets) withText(value, (t) => module._elastica_add_preset(page, box, t));
    if (presets.length > 0) module._elastica_use_presets(page);
  }
  // &paused: no tick until P or Play.
  if (query.has('paused')) module._elastica_pause(page, 1);
  showTime();
  showProgram();
  setTimeout(tick, module._elastica_pacer_start(page, performance.now()));
  if (query.has('replay')) replayFromAddress(query.get('replay'));
  // For tools and tests: what the picture shows, read-only.
  window.elastica = Object.freeze({shapes, program: () => (chain ? 'chain' : 'wobble'),
                                   held: () => point(module._elastica_held_mass(page)),
                                   drag: () => (module._elastica_natural_drag(page) !== 0 ? 'natural' : 'classic')});
  document.documentElement.dataset.ready = 'true';
});
