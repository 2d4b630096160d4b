// Recordings: one made of what the user does and downloaded, and one
// played from a file or from the page's own site, with its status.
import {PagePart, byId, download, sayMessage} from './page_dom.js';

// The largest file a replay takes, as the desktop programs.
const kMaxRecordingBytes = 64 * 1024 * 1024;
// The last tick the session's counter holds: &at= past it is refused.
const kLastCountableTick = 2n ** 64n - 1n;

export class Recordings extends PagePart {
  constructor(app) {
    super(app);
    this.status = byId('replay-status');
    this.recordButton = byId('record');
    this.openInput = byId('open');
    this.listen();
  }

  recording() {
    return this.recordButton.getAttribute('aria-pressed') === 'true';
  }

  // The replay's status (a live region, so changed only when it changes),
  // and the boxes, which take no typing while a replay types in them.
  showStatus() {
    const {module, memory, app} = this;
    const replaying = module._elastica_replaying(app.page) !== 0;
    const status = memory.text(module._elastica_replay_status(app.page));
    if (this.status.textContent !== status) this.status.textContent = status;
    app.controls.showWritable();
    byId('stop-replay').hidden = !replaying;
  }

  notPlayed(why) {
    this.status.textContent = `not played: ${why}`;
  }

  // While a recording is made, nothing may end it unsaved: no other
  // program, no other file, and leaving the page asks first.
  setRecording(recording) {
    this.recordButton.textContent = recording ? 'Stop recording and download' : 'Record';
    this.recordButton.setAttribute('aria-pressed', String(recording));
    this.openInput.disabled = recording;
    this.app.controls.allowProgramChoice(!recording);
  }

  record() {
    const {module, memory, app} = this;
    if (!this.recording()) {
      const problem = memory.text(module._elastica_start_recording(app.page));
      if (problem !== '') {
        app.sayNotice(problem);
        return;
      }
      this.setRecording(true);
      return;
    }
    const recording = memory.text(module._elastica_stop_recording(app.page));
    this.setRecording(false);
    download([recording], `${app.chain ? 'chain' : 'wobble'}-recording.txt`, 'text/plain');
  }

  // A recording plays in the program its first line names, any other
  // script in the one shown; the session checks it all first, and says in
  // the status what is wrong with it, when something is.
  play(bytes, name) {
    const {module, memory, app} = this;
    if (bytes.length > kMaxRecordingBytes) {
      this.notPlayed(`${name}: larger than 64 MiB`);
      return;
    }
    memory.withBytes(bytes, (pointer, size) =>
      memory.withText(name, (n) => module._elastica_replay(app.page, pointer, size, n)));
    app.showProgram();
    this.showStatus();
  }

  async open() {
    const file = this.openInput.files[0];
    this.openInput.value = '';
    if (!file) return;
    if (file.size > kMaxRecordingBytes) {
      this.notPlayed(`${file.name}: larger than 64 MiB`);
      return;
    }
    this.play(new Uint8Array(await file.arrayBuffer()), file.name);
  }

  // ?replay=URL plays a recording from this same site, and from nowhere
  // else; &at=TICK then pauses it at that tick.
  async replayFromAddress(address, at) {
    const url = this.sameSite(address);
    if (url === null) return;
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
      this.play(new Uint8Array(await response.arrayBuffer()), name);
      if (at !== null && this.module._elastica_replaying(this.app.page) !== 0) this.seekTo(at);
    } catch (error) {
      this.notPlayed(`${name}: ${error.message}`);
    }
  }

  // The address's recording, or null with the status saying why not.
  sameSite(address) {
    if (address.trim() === '') {
      this.notPlayed('?replay= names no recording (?replay=examples/wobble-fling.txt, say)');
      return null;
    }
    let url;
    try {
      url = new URL(address, location.href);
    } catch {
      url = null;
    }
    if (url === null || url.origin !== location.origin) {
      this.notPlayed('only a recording from this site can be played');
      return null;
    }
    return url;
  }

  // &at=TICK: the replay paused at that tick, so that a link names one
  // exact moment; one past its end, or not a tick, is refused, saying why.
  seekTo(at) {
    const {module, app} = this;
    const tick = at.trim();
    if (!/^[0-9]+$/.test(tick)) {
      sayMessage(`&at= takes a tick, a whole number from 0, not "${at}".`);
    } else if (BigInt(tick) > kLastCountableTick) {
      sayMessage(`&at=${tick} is too large: a tick is at most ${kLastCountableTick}.`);
    } else if (Number(tick) > module._elastica_time_length(app.page)) {
      // As the windows refuse --at past the end: the replay plays from its start.
      sayMessage(`&at=${tick}: the recording ends at tick ${module._elastica_time_length(app.page)}.`);
    } else {
      module._elastica_seek(app.page, Number(tick));
      app.timeMoved();
    }
  }

  listen() {
    window.addEventListener('beforeunload', (event) => {
      if (this.recording()) event.preventDefault();
    });
    this.recordButton.addEventListener('click', () => this.record());
    this.openInput.addEventListener('change', () => this.open());
    // Esc's work, for a finger that has no Esc.
    byId('stop-replay').addEventListener('click', () => {
      this.module._elastica_end_replay(this.app.page);
      this.showStatus();
    });
  }
}
