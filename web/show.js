// What the picture shows over the scene: the names, the trails and the
// arrows, checked while shown, and how long and in what form the trails
// are drawn. The module keeps the choice; the boxes only show it and ask.
import {PagePart, byId} from './page_dom.js';

// The choice's bits, as the module counts them: names, trails, arrows.
const kShowBits = {names: 1, trails: 2, arrows: 4};
const kSecondsLeast = 1;
const kSecondsMost = 10;

export class Show extends PagePart {
  constructor(app) {
    super(app);
    this.boxes = Object.fromEntries(Object.keys(kShowBits).map((name) => [name, byId(`show-${name}`)]));
    this.seconds = byId('trail-seconds');
    this.form = byId('trail-form');
    const {module, memory} = this;
    for (let s = kSecondsLeast; s <= kSecondsMost; ++s) this.seconds.add(new Option(`${s} s`, String(s)));
    for (let i = 0; i < module._elastica_strobe_choices(); ++i) {
      const every = module._elastica_strobe_choice(i);
      this.form.add(new Option(memory.text(module._elastica_strobe_words(app.page, every)), String(every)));
    }
    this.listen();
    this.show();
  }

  // After a key or a choice: the boxes as the module has it.
  show() {
    const {module, app} = this;
    const bits = module._elastica_shown(app.page);
    for (const [name, box] of Object.entries(this.boxes)) {
      const on = (bits & kShowBits[name]) !== 0;
      if (box.checked !== on) box.checked = on;
    }
    const seconds = String(module._elastica_trail_seconds(app.page));
    if (this.seconds.value !== seconds) this.seconds.value = seconds;
    const form = String(module._elastica_trail_strobe(app.page));
    if (this.form.value !== form) this.form.value = form;
  }

  // An address's &show=names,trails,arrows, said nothing of on the
  // picture; a list not understood is said, and nothing shown.
  useAddress(list, sayMessage) {
    const bits = this.memory.withText(list, (text) => this.module._elastica_read_show(text));
    if (bits < 0) {
      sayMessage(`&show= takes names, trails and arrows, joined by commas, not "${list}".`);
      return;
    }
    this.module._elastica_show(this.app.page, bits, 0);
    this.show();
  }

  listen() {
    const {module, app} = this;
    const chosen = () => {
      let bits = 0;
      for (const [name, box] of Object.entries(this.boxes)) if (box.checked) bits |= kShowBits[name];
      module._elastica_show(app.page, bits, 1);
      app.picture.requestPaint();
    };
    for (const box of Object.values(this.boxes)) box.addEventListener('change', chosen);
    const trail = () => {
      module._elastica_trail(app.page, Number(this.seconds.value), Number(this.form.value));
      app.picture.requestPaint();
    };
    this.seconds.addEventListener('change', trail);
    this.form.addEventListener('change', trail);
  }
}
