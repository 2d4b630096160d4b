// The time bar: Pause and Play (the button says what it does next), a tick
// back and on, the speed, and the slider with where the program stands in
// its timeline, as the module lays them out; painted here only. After a
// take-over, while it can be, a button undoes it.
import {PagePart, byId} from './page_dom.js';

export class TimeBar extends PagePart {
  constructor(app) {
    super(app);
    this.pauseButton = byId('pause');
    this.speed = byId('speed');
    this.timeline = byId('timeline');
    this.time = byId('time');
    this.bringBack = byId('bring-back');
    this.listen();
  }

  show() {
    const {module, memory, app, timeline, speed} = this;
    const {length, at: where, speed: speedIndex, handleStill: still, dropped} =
        memory.doubleRecord(app.seam.timeBar, module._elastica_time_bar(app.page));
    const label = memory.text(module._elastica_time_button(app.page));
    if (this.pauseButton.textContent !== label) this.pauseButton.textContent = label;
    app.controls.showWritable();
    // The handle is left alone at the end of a playing timeline, so that a
    // program at rest repaints almost nothing.
    const handleAtEnd = Number(timeline.max) > 0 && timeline.value === timeline.max;
    if (!(still !== 0 && handleAtEnd)) {
      if (timeline.max !== String(length)) timeline.max = String(length);
      if (timeline.value !== String(where)) timeline.value = String(where);
    }
    const words = memory.text(module._elastica_time_bar_text(app.page));
    if (this.time.textContent !== words) {
      this.time.textContent = words;
      timeline.setAttribute('aria-valuetext', words);
    }
    if (speed.value !== String(speedIndex)) speed.value = String(speedIndex);
    const help = dropped > 0 ? memory.text(module._elastica_bring_back_help(app.page)) : '';
    if (this.bringBack.title !== help) this.bringBack.title = help;
    if (this.bringBack.hidden !== (dropped === 0)) this.bringBack.hidden = dropped === 0;
  }

  // Ctrl+Z or the button: what the last take-over dropped, back.
  takeBack() {
    this.module._elastica_bring_back(this.app.page);
    this.app.timeMoved();
  }

  listen() {
    const {module, app} = this;
    this.pauseButton.addEventListener('click', () => {
      module._elastica_pause(app.page, module._elastica_paused(app.page) !== 0 ? 0 : 1);
      this.show();
    });
    byId('step-back').addEventListener('click', () => {
      module._elastica_step(app.page, -1);
      app.timeMoved();
    });
    byId('step-on').addEventListener('click', () => {
      module._elastica_step(app.page, 1);
      app.timeMoved();
    });
    this.bringBack.addEventListener('click', () => this.takeBack());
    this.speed.addEventListener('change', () => {
      module._elastica_set_speed(app.page, Number(this.speed.value));
      this.show();
    });
    this.timeline.addEventListener('input', () => {
      module._elastica_seek(app.page, Number(this.timeline.value));
      app.timeMoved();
    });
  }
}
