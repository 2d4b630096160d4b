// The controls beside the picture: the choice of program, the drag's rules,
// Restart, and wobble's Options panel with its six boxes and Set.
import {PagePart, byId} from './page_dom.js';

const kOptionBoxes = 6;
// Where the drag's rules chosen with the box are kept for the next visit.
export const kDragKey = 'elastica-drag';

export class Controls extends PagePart {
  constructor(app) {
    super(app);
    this.options = byId('options');
    this.optionsButton = byId('options-button');
    this.naturalDrag = byId('natural-drag');
    this.boxes = Array.from({length: kOptionBoxes}, (_, i) => byId(`text${i + 1}`));
    // Each box's default and where the square holds together, as its title.
    this.boxes.forEach((box, i) => {
      box.title = this.memory.text(this.module._elastica_option_help(app.page, i));
    });
    this.listen();
  }

  programChoices() {
    return document.querySelectorAll('input[name=program]');
  }

  // The panel shows the texts the program holds: at the start, after a
  // restart or a recording's start, and as a replay types them.
  showTexts() {
    const {module, memory, app} = this;
    if (app.chain) return;
    this.boxes.forEach((box, i) => {
      const now = memory.text(module._elastica_option_text(app.page, i));
      if (box.value !== now) box.value = now;
      // What the last Set read it as, where the text is not all a number.
      const readAs = memory.text(module._elastica_read_as(app.page, i));
      const hint = byId(`read-as${i + 1}`);
      if (hint.textContent !== readAs) hint.textContent = readAs;
      box.parentElement.classList.toggle('read', readAs !== '');
    });
  }

  // Every control shows what the session holds, never what the browser
  // kept of the form from before a reload or a return to the page: a box
  // that said natural over the classic rules would let go of a held mass
  // when unticked, and change nothing else.
  showAll() {
    this.naturalDrag.checked = this.module._elastica_natural_drag(this.app.page) !== 0;
    for (const input of this.programChoices()) {
      input.checked = input.value === (this.app.chain ? 'chain' : 'wobble');
    }
    this.showTexts();
  }

  showOptions(shown) {
    this.options.hidden = !shown;
    this.optionsButton.setAttribute('aria-expanded', String(shown));
  }

  // A replay's texts are the only ones typed while it plays; paused, a text
  // typed takes it over.
  showWritable() {
    const {module, app} = this;
    const plays = module._elastica_replaying(app.page) !== 0 && module._elastica_paused(app.page) === 0;
    for (const box of this.boxes) box.readOnly = plays;
  }

  // The program's own controls, after a change of program or a replay of
  // the other one.
  showProgram() {
    const {chain} = this.app;
    byId('about-wobble').hidden = chain;
    byId('about-chain').hidden = !chain;
    this.optionsButton.hidden = chain;
    if (chain) this.showOptions(false);
    this.showAll();
  }

  restart() {
    this.module._elastica_restart(this.app.page);
    this.showTexts();
  }

  // While a recording is made, no other program may be chosen.
  allowProgramChoice(allowed) {
    for (const input of this.programChoices()) input.disabled = !allowed;
  }

  // The box's choice is kept for the next visit, in this browser's storage
  // for the page (none where the browser keeps none).
  dragChanged() {
    const natural = this.naturalDrag.checked;
    this.module._elastica_drag(this.app.page, natural ? 1 : 0);
    this.showAll();
    try {
      localStorage.setItem(kDragKey, natural ? 'natural' : 'classic');
    } catch {
      // storage refused: the choice holds for this visit
    }
  }

  listen() {
    const {module, memory, app, options, optionsButton} = this;
    byId('restart').addEventListener('click', () => this.restart());
    // Opening the panel takes the keyboard into it, since it stands before
    // its button in the page; Esc in it closes it and goes back.
    optionsButton.addEventListener('click', () => {
      const opening = options.hidden;
      this.showOptions(opening);
      if (opening) this.boxes[0].focus();
    });
    options.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape') return;
      this.showOptions(false);
      optionsButton.focus();
      event.stopPropagation();
    });
    this.boxes.forEach((box, i) => {
      box.addEventListener('input', () => {
        memory.withText(box.value, (t) => module._elastica_type(app.page, i, t));
        this.showTexts();
      });
    });
    // Set, or Return in a box.
    options.addEventListener('submit', (event) => {
      event.preventDefault();
      module._elastica_set(app.page);
      this.showTexts();
    });
    for (const input of this.programChoices()) {
      input.addEventListener('change', () => app.changeProgram(input.value));
    }
    this.naturalDrag.addEventListener('change', () => this.dragChanged());
    // A page the browser kept whole as it was left is shown again as it is.
    window.addEventListener('pageshow', () => this.showAll());
  }
}
