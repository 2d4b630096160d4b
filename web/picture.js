// The picture: the frame's shapes painted in the page's colours, and what
// a pointer or a key does on it turned into the session's calls.
import {PagePart, byId} from './page_dom.js';

// The picture, in the pixels the programs draw in.
export const kPictureWidth = 708;
export const kPictureHeight = 516;
// A frame's shapes in the module's memory: a kind byte, an ink byte, then
// four floats; the frame lists them in the order of their inks.
const kShapeBytes = 20;
const kCircle = 0;
// The inks: a trail's four shades, the scene's, the arrows', the names'.
const kTrailShades = 4;
const kVelocityInk = 5;
const kPullInk = 6;
const kInkColours = {[kVelocityInk]: '#1e6fd9', [kPullInk]: '#d02b45'};

// A colour `share` of the way from one CSS rgb() colour to another.
function mixColours(from, to, share) {
  const parts = (colour) => (colour.match(/[\d.]+/g) ?? ['0', '0', '0']).slice(0, 3).map(Number);
  const [a, b] = [parts(from), parts(to)];
  return `rgb(${a.map((v, i) => Math.round(v + (b[i] - v) * share)).join(', ')})`;
}
// The ring around the mass held, pixels from its centre: clear of its circle.
const kHeldRing = 14;
// Half the keyboard pointer's cross, pixels.
const kCrossArm = 6;
// How near a free mass a finger or a pen may land to take hold of it, CSS
// pixels: a mass is a few of them across on a phone.
const kFingerReach = 24;
// The picture in the keyboard's hands, as in the windows: 1 to 4 onto a
// mass, the arrows (with Shift, further), Space or Enter to take hold and
// let go; then time: pause, a tick on and back (held, at the keyboard's
// rate), slower, faster, the first and last tick; and the energy view.
const kPictureKeys = {'1': 'Mass1', '2': 'Mass2', '3': 'Mass3', '4': 'Mass4', ArrowLeft: 'Left',
                      ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down', ' ': 'Press',
                      Enter: 'Press', p: 'Pause', P: 'Pause', '.': 'StepForward', ',': 'StepBack',
                      '<': 'Slower', '>': 'Faster', Home: 'First', End: 'Last', e: 'Energy',
                      E: 'Energy', '[': 'PreviousMoment', ']': 'NextMoment', s: 'Stopwatch',
                      S: 'Stopwatch', l: 'Names', L: 'Names', t: 'Trails', T: 'Trails', a: 'Arrows',
                      A: 'Arrows'};
// Keys whose repeats, as a key is held down, are not taken.
const kOnceKeys = ['Press', 'Pause', 'Energy', 'Stopwatch'];

// Owns the canvas and the drag's pointer; reads the session through `app`.
// The picture's key for a key event, by its name in the module's
// description, or undefined: none with Ctrl, Alt or Meta.
export function pictureKeyOf(event) {
  if (event.ctrlKey || event.altKey || event.metaKey || !(event.key in kPictureKeys)) return undefined;
  return kPictureKeys[event.key];
}
// Whether a picture key is the session's (time, and the energy view), which
// the page takes from any of its controls but a text box.
export const isSessionKey = (seam, key) => seam.key[key] >= seam.key.Pause;

export class Picture extends PagePart {
  constructor(app) {
    super(app);
    this.canvas = byId('picture');
    // Opaque: every frame covers it whole, and the browser need not blend it.
    this.context = this.canvas.getContext('2d', {alpha: false});
    this.stage = byId('stage');
    this.paintPending = false;
    this.painted = false;
    this.dragPointer = null;
    this.listen();
  }

  // The last frame's shapes, from the module's memory. A circle: centre
  // (a, b), radius c; a line from (a, b) to (c, d).
  shapes() {
    const first = this.module._elastica_shapes(this.app.page);
    const count = this.module._elastica_shape_count(this.app.page);
    const kinds = this.module.HEAPU8;
    const floats = this.module.HEAPF32;
    const list = [];
    for (let i = 0; i < count; ++i) {
      const at = first + i * kShapeBytes;
      const f = (at + 4) >> 2;
      list.push({circle: kinds[at] === kCircle, ink: kinds[at + 1], a: floats[f], b: floats[f + 1],
                 c: floats[f + 2], d: floats[f + 3]});
    }
    return list;
  }

  held() {
    return this.memory.point(this.module._elastica_held_mass(this.app.page));
  }

  // Another program: no drag of the last one's goes on.
  forgetDrag() {
    this.dragPointer = null;
  }

  requestPaint() {
    if (this.paintPending) return;
    this.paintPending = true;
    requestAnimationFrame(() => this.paint());
  }

  paint() {
    this.paintPending = false;
    if (!this.painted) {
      this.painted = true;
      performance.mark('elastica-first-frame');
    }
    this.fitCanvas();
    this.paintShapes();
    this.paintMarks();
  }

  // In as many pixels as the canvas takes on the screen, so that the
  // browser shows them as they are instead of scaling them again every frame.
  fitCanvas() {
    const {canvas} = this;
    const ratio = window.devicePixelRatio || 1;
    const shown = canvas.getBoundingClientRect();
    const width = Math.max(1, Math.round(shown.width * ratio));
    const height = Math.max(1, Math.round(shown.height * ratio));
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    this.context.setTransform(width / kPictureWidth, 0, 0, height / kPictureHeight, 0, 0);
  }

  paintShapes() {
    const {context} = this;
    const style = getComputedStyle(this.stage);
    context.fillStyle = style.backgroundColor;
    context.fillRect(0, 0, kPictureWidth, kPictureHeight);
    context.lineWidth = 1;
    // One path an ink, in the inks' order: what is drawn later lies over.
    let ink = -1;
    const inkColour = (i) => {
      if (i < kTrailShades) return mixColours(style.backgroundColor, style.color, (i + 1) / (kTrailShades + 1));
      return kInkColours[i] ?? style.color;
    };
    for (const {circle, ink: shapeInk, a, b, c, d} of this.shapes()) {
      if (shapeInk !== ink) {
        if (ink >= 0) context.stroke();
        ink = shapeInk;
        context.strokeStyle = inkColour(ink);
        context.beginPath();
      }
      if (circle) {
        context.moveTo(a + c, b);
        context.arc(a, b, c, 0, 2 * Math.PI);
      } else {
        context.moveTo(a, b);
        context.lineTo(c, d);
      }
    }
    if (ink >= 0) context.stroke();
  }

  // Marks of the page's over the scene, not shapes of the world: the mass
  // held, ringed (under the classic rules it is often not under the
  // pointer), and the keyboard's pointer while the picture has the focus.
  paintMarks() {
    const {context} = this;
    context.strokeStyle = 'Highlight';
    context.lineWidth = 2;
    const mass = this.held();
    if (mass) {
      context.beginPath();
      context.arc(mass[0], mass[1], kHeldRing, 0, 2 * Math.PI);
      context.stroke();
    }
    const mark = this.memory.point(this.module._elastica_keyboard_pointer(this.app.page));
    if (mark && this.canvas.matches(':focus-visible')) {
      context.beginPath();
      context.moveTo(mark[0] - kCrossArm, mark[1]);
      context.lineTo(mark[0] + kCrossArm, mark[1]);
      context.moveTo(mark[0], mark[1] - kCrossArm);
      context.lineTo(mark[0], mark[1] + kCrossArm);
      context.stroke();
    }
  }

  // The pointer's place on the picture, in its own pixels however the page
  // scales it: from the canvas's content (inside any border it may be
  // given), so that the picture's pixel N is N at any size and pixel ratio.
  pointerAt(event) {
    const {canvas} = this;
    const r = canvas.getBoundingClientRect();
    const left = r.left + canvas.clientLeft;
    const top = r.top + canvas.clientTop;
    return [(event.clientX - left) * kPictureWidth / canvas.clientWidth,
            (event.clientY - top) * kPictureHeight / canvas.clientHeight];
  }

  // Any button of a mouse, a pen or a finger: the first pointer down drags,
  // and keeps the drag outside the picture until it is let go.
  pressed(event) {
    if (this.dragPointer !== null) return;
    this.dragPointer = event.pointerId;
    this.canvas.setPointerCapture(event.pointerId);
    this.canvas.focus();
    if (event.pointerType === 'mouse') {
      this.module._elastica_press(this.app.page, ...this.pointerAt(event));
    } else {
      const reach = kFingerReach * kPictureWidth / this.canvas.clientWidth;
      this.module._elastica_finger_press(this.app.page, ...this.pointerAt(event), reach);
    }
    // A press at an earlier tick has taken over there, which the notice says.
    this.app.timeBar.show();
    this.app.showNotice();
    this.requestPaint();  // the ring round the mass now held
    event.preventDefault();
  }

  // As on the desktop, the pointer's moves count without a button too.
  moved(event) {
    if (this.dragPointer !== null && event.pointerId !== this.dragPointer) return;
    this.module._elastica_move(this.app.page, ...this.pointerAt(event));
  }

  released(event) {
    if (event.pointerId !== this.dragPointer) return;
    this.dragPointer = null;
    this.module._elastica_release(this.app.page);
    this.requestPaint();
  }

  keyDown(event) {
    const key = pictureKeyOf(event);
    if (key === undefined) return;
    event.preventDefault();
    this.takeKey(key, event);
  }

  // A picture key, from the picture or (the session's) from the page.
  takeKey(key, event) {
    // A key held down takes hold once: its repeats would take hold and let
    // go by turns.
    if (event.repeat && kOnceKeys.includes(key)) return;
    if (key === 'Energy') {
      this.app.graphView.toggle();
      return;
    }
    this.module._elastica_key(this.app.page, this.app.seam.key[key], event.shiftKey ? 1 : 0);
    // The tick a key went to, its time, its notice and its energies, in one
    // frame.
    this.app.timeMoved();
    this.app.shown.show();
  }

  listen() {
    const {canvas} = this;
    const repaint = () => this.requestPaint();
    canvas.addEventListener('pointerdown', (event) => this.pressed(event));
    canvas.addEventListener('pointermove', (event) => this.moved(event));
    canvas.addEventListener('pointerup', (event) => this.released(event));
    canvas.addEventListener('pointercancel', (event) => this.released(event));
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
    canvas.addEventListener('keydown', (event) => this.keyDown(event));
    // Drawn again at its new size when the window or the zoom changes it.
    new ResizeObserver(repaint).observe(canvas);
    canvas.addEventListener('focus', repaint);
    canvas.addEventListener('blur', repaint);
  }
}
