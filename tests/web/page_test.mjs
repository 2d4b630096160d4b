// The web page in a real browser, Debian's chromium driven through the
// DevTools protocol: real pointer input drags and flings a mass, and the
// recording the page downloads replays to the bit in the native trace tool;
// desktop recordings replay on the page and are checked; bad files are
// refused with a message; the picture shows the walls and the square; the
// page server keeps to its folder.
// Usage: node page_test.mjs --page DIR --trace ELASTICA_TRACE --out DIR
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {cpSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync}
  from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';

import {servePage} from '../../tools/serve_page.mjs';

import {launchBrowser, pageTestOptions} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const options = pageTestOptions('page_test.mjs');
const out = path.resolve(options.out);
const site = path.join(out, 'site');
const downloads = path.join(out, 'downloads');

let server;
let browser;
let base;

before(async () => {
  rmSync(out, {recursive: true, force: true});
  mkdirSync(downloads, {recursive: true});
  // The page as built, with recordings beside it for ?replay=.
  cpSync(options.page, site, {recursive: true});
  mkdirSync(path.join(site, 'recordings'));
  for (const name of ['wobble-fling.txt', 'chain-swing.txt']) {
    cpSync(path.join(root, 'examples', name), path.join(site, 'recordings', name));
  }
  writeFileSync(path.join(site, 'recordings', 'wobble-fling-changed.txt'),
                changedExpectDigit(readFileSync(path.join(root, 'examples', 'wobble-fling.txt'), 'utf8')));
  // The project's examples beside the page, as scripts/run-web.sh serves them.
  server = await servePage(site, 0, {examples: path.join(root, 'examples')});
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launchBrowser(path.join(out, 'profile'), ['--window-size=900,900']);
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The recording with one digit of its first expect line's first pattern changed.
function changedExpectDigit(text) {
  const lines = text.split('\n');
  const i = lines.findIndex((line) => line.startsWith('expect '));
  const words = lines[i].split(' ');
  const pattern = words[2];
  words[2] = pattern.slice(0, 7) + (pattern[7] === '0' ? '1' : '0');
  lines[i] = words.join(' ');
  return lines.join('\n');
}

// A new tab at the page; prepare, if given, runs in it before the page's own script.
async function openPage(query = '', prepare = null) {
  const page = await browser.newPage();
  // Each test from a page that has kept no choice of the user's.
  await page.evaluateOnNewDocument(() => localStorage.clear());
  if (prepare) await page.evaluateOnNewDocument(prepare);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.problems = problems;
  await page.goto(base + query);
  await page.waitForSelector('html[data-ready=true]');
  return page;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Waits until the page's timer has called its tick `calls` times more: the
// page's own time between two inputs, or before a look, however slow the
// machine is, where a wait of milliseconds may pass with no tick at all.
async function ticksPass(page, calls) {
  const from = await page.evaluate(() => window.elastica.calls());
  await page.waitForFunction((since, more) => window.elastica.calls() >= since + more,
                             {timeout: 60000}, from, calls);
}
const shapes = (page) => page.evaluate(() => window.elastica.shapes());

// Waits until no shape moves by half a pixel in 0.3 s: the square all but
// at rest in its corner, the chain hanging still.
async function waitForStill(page, timeout = 60000) {
  const end = Date.now() + timeout;
  let last = await shapes(page);
  while (Date.now() < end) {
    await sleep(300);
    const now = await shapes(page);
    const moved = now.length !== last.length || now.some((s, i) =>
      ['a', 'b', 'c', 'd'].some((k) => Math.abs(s[k] - last[i][k]) > 0.5));
    if (!moved) return now;
    last = now;
  }
  throw new Error('the picture never came to rest');
}

// Where a point of the picture is on the page: in the canvas's content,
// inside its border.
async function onPage(page, x, y) {
  const r = await page.$eval('#picture', (canvas) => {
    const b = canvas.getBoundingClientRect();
    return {left: b.left + canvas.clientLeft, top: b.top + canvas.clientTop,
            width: canvas.clientWidth, height: canvas.clientHeight};
  });
  return [r.left + x * r.width / 708, r.top + y * r.height / 516];
}

async function replayStatus(page, begins, timeout = 30000) {
  await page.waitForFunction(
      (b) => document.getElementById('replay-status').textContent.startsWith(b), {timeout}, begins);
  return page.$eval('#replay-status', (e) => e.textContent);
}

// Stops the page's recording and waits for its download. The browser writes
// a download under another name and renames it at the end.
async function stopRecording(page, name) {
  const file = path.join(downloads, name);
  rmSync(file, {force: true});
  await page.click('#record');
  for (let i = 0; i < 100 && !(existsSync(file) && statSync(file).size > 0); ++i) await sleep(100);
  assert.ok(existsSync(file), `no download ${name}: ${readdirSync(downloads)}`);
  return readFileSync(file, 'utf8');
}

const run = promisify(execFile);
async function trace(scene, file) {
  try {
    const {stdout} = await run(options.trace, ['--hex', scene, file], {maxBuffer: 1 << 28});
    return {status: 0, stdout};
  } catch (error) {
    return {status: error.code, stdout: error.stdout, stderr: error.stderr};
  }
}

// Stops the page's recording, keeps it as out/NAME, and requires that the
// native trace tool replays it with every expect line holding; returns it.
async function recordingReplays(page, scene, name) {
  const recording = await stopRecording(page, `${scene}-recording.txt`);
  const file = path.join(out, name);
  writeFileSync(file, recording);
  const replayed = await trace(scene, file);
  assert.equal(replayed.status, 0, replayed.stderr);
  return recording;
}


test('the picture shows the walls and the square, at the device pixel ratio', async () => {
  const page = await openPage();
  await page.setViewport({width: 900, height: 900, deviceScaleFactor: 2});
  await page.reload();
  await page.waitForSelector('html[data-ready=true]');
  const frame = await waitForStill(page);
  const circles = frame.filter((s) => s.circle);
  const lines = frame.filter((s) => !s.circle);
  assert.ok(circles.length >= 4, 'the four masses, at least');
  assert.ok(lines.length >= 6 + 4, 'the six springs and the walls');
  // A point on every shape is drawn in the picture's ink, in device pixels.
  const missing = await page.evaluate((list) => {
    const canvas = document.getElementById('picture');
    const scale = canvas.width / 708;
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    const inked = (x, y) => {
      for (let dy = -2; dy <= 2; ++dy) {
        for (let dx = -2; dx <= 2; ++dx) {
          const px = Math.round(x * scale) + dx;
          const py = Math.round(y * scale) + dy;
          if (px < 0 || py < 0 || px >= canvas.width || py >= canvas.height) continue;
          if (image.data[(py * canvas.width + px) * 4] < 128) return true;
        }
      }
      return false;
    };
    return list.filter((s) => (s.circle ? !inked(s.a + s.c, s.b) : !inked((s.a + s.c) / 2, (s.b + s.d) / 2)));
  }, frame);
  assert.deepEqual(missing, []);
  assert.equal(await page.$eval('#picture', (c) => c.width), 708 * 2);
  await (await page.$('#stage')).screenshot({path: path.join(out, 'wobble.png')});
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a drag, a fling and the options, recorded on the page, replay to the bit', async () => {
  const page = await openPage();
  await page.click('#record');
  const frame = await waitForStill(page);
  const mass = frame.find((s) => s.circle);
  const [x, y] = await onPage(page, mass.a, mass.b);
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 10; ++i) {
    await page.mouse.move(x - 12 * i, y - 15 * i);
    await ticksPass(page, 1);
  }
  await page.mouse.up();
  await ticksPass(page, 19);
  const flung = await shapes(page);
  assert.notDeepEqual(flung, frame, 'the fling moved the square');
  await page.click('#options-button');
  await page.click('#text6', {clickCount: 3});
  await page.keyboard.type('0.2');
  await page.keyboard.press('Enter');  // Return in a box presses Set
  await ticksPass(page, 32);
  const recording = await stopRecording(page, 'wobble-recording.txt');
  const file = path.join(out, 'wobble-recording.txt');
  writeFileSync(file, recording);

  assert.match(recording, /^# wobble \(Elastica\) \d+\.\d+\.\d+ recording/);
  for (const line of [/^type 6 0\.2$/m, /^set$/m, /^press /m, /^move /m, /^release$/m, /^expect /m]) {
    assert.match(recording, line);
  }
  // The native tool meets every expect line, the last ones the page's state
  // as it stopped recording.
  const replayed = await trace('wobble', file);
  assert.equal(replayed.status, 0, replayed.stderr);
  // And the drag counted: without it the same ticks end elsewhere.
  const still = path.join(out, 'wobble-without-drag.txt');
  writeFileSync(still, recording.split('\n').filter((l) => !/^(press|move|release)/.test(l)).join('\n'));
  assert.notEqual((await trace('wobble', still)).status, 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Chromium restores a form's state on a return to a page that it did not
// keep whole (here it keeps none): the box must show the session's rules,
// and what a click on it then changes is in the recording.
test('a return to the page shows the session\'s drag rules, and its recording replays', async () => {
  const uncached = await launchBrowser(path.join(out, 'profile-uncached'),
                                       ['--window-size=900,900', '--disable-back-forward-cache']);
  try {
    const page = await uncached.newPage();
    const session = await uncached.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
    await page.goto(base);
    await page.waitForSelector('html[data-ready=true]');
    await page.click('#natural-drag');
    assert.equal(await page.$eval('#natural-drag', (box) => box.checked), true);
    await page.goto(`${base}recordings/wobble-fling.txt`);
    await page.goBack();
    await page.waitForSelector('html[data-ready=true]');
    assert.deepEqual(await page.evaluate(() => ({box: document.getElementById('natural-drag').checked,
                                                 rules: window.elastica.drag()})),
                     {box: true, rules: 'natural'}, 'the box says what the session holds: the choice kept');
    await page.click('#record');
    const frame = await waitForStill(page);
    const mass = frame.find((s) => s.circle);
    const [x, y] = await onPage(page, mass.a, mass.b);
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.mouse.move(x - 30, y - 30);
    await ticksPass(page, 6);
    // The keyboard, while the mouse holds the mass: natural lets go of it.
    await page.focus('#natural-drag');
    await page.keyboard.press('Space');
    await ticksPass(page, 6);
    await page.keyboard.press('Space');
    await page.mouse.up();
    await ticksPass(page, 19);
    const recording = await recordingReplays(page, 'wobble', 'wobble-returned.txt');
    assert.match(recording, /^drag natural$/m);
    assert.match(recording, /^drag classic$/m);
  } finally {
    await uncached.close();
  }
});

test('the chain swings as the browser window moves, and its recording replays', async () => {
  // The window's place as the browser reports it, moved by hand.
  const page = await openPage('?program=chain', () => {
    let left = 100;
    Object.defineProperty(window, 'screenX', {get: () => left, configurable: true});
    window.moveBy = (dx) => { left += dx; };
  });
  await page.click('#record');
  const before = JSON.stringify(await waitForStill(page));
  for (let i = 0; i < 10; ++i) {
    await page.evaluate(() => window.moveBy(40));
    await ticksPass(page, 1);
  }
  await ticksPass(page, 19);
  assert.notEqual(JSON.stringify(await shapes(page)), before, 'the chain swung');
  const recording = await stopRecording(page, 'chain-recording.txt');
  const file = path.join(out, 'chain-recording.txt');
  writeFileSync(file, recording);
  assert.match(recording, /^start 1500 -?\d+$/m);
  assert.match(recording, /^window \d+ /m);
  const replayed = await trace('chain', file);
  assert.equal(replayed.status, 0, replayed.stderr);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a finger drags and flings as the mouse does', async () => {
  const page = await openPage('?program=chain');
  await page.setViewport({width: 900, height: 900, hasTouch: true});
  await page.click('#record');
  const frame = await waitForStill(page);
  // The lowest mass of the chain.
  const mass = frame.filter((s) => s.circle).reduce((low, s) => (s.b > low.b ? s : low));
  const [x, y] = await onPage(page, mass.a, mass.b);
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 8; ++i) {
    await page.touchscreen.touchMove(x + 15 * i, y - 5 * i);
    await ticksPass(page, 1);
  }
  await page.touchscreen.touchEnd();
  await ticksPass(page, 13);
  const recording = await stopRecording(page, 'chain-recording.txt');
  const file = path.join(out, 'chain-touch.txt');
  writeFileSync(file, recording);
  assert.match(recording, /^press /m);
  assert.match(recording, /^release$/m);
  const replayed = await trace('chain', file);
  assert.equal(replayed.status, 0, replayed.stderr);
  // The fling moved the chain: without the touch the same ticks end elsewhere.
  const still = path.join(out, 'chain-without-touch.txt');
  writeFileSync(still, recording.split('\n').filter((l) => !/^(press|move|release)/.test(l)).join('\n'));
  assert.notEqual((await trace('chain', still)).status, 0);
  await page.close();
});

test('desktop recordings replay on the page: held, and parted at a changed digit', async () => {
  const page = await openPage();
  const input = await page.$('#open');
  await input.uploadFile(path.join(root, 'examples', 'wobble-fling.txt'));
  assert.match(await replayStatus(page, 'held'), /it matched the recording at all 4 of its checks/);

  await page.goto(`${base}?replay=recordings/wobble-fling-changed.txt`);
  assert.match(await replayStatus(page, 'parted'), /at line \d+: mass [1-4] was not where the recording has it/);
  assert.match(await page.$eval('#notice', (e) => e.textContent), /parted from the recording/);

  // A chain recording plays in the chain, whichever program was shown.
  await page.goto(`${base}?program=wobble&replay=recordings/chain-swing.txt`);
  await replayStatus(page, 'held');
  assert.equal(await page.evaluate(() => window.elastica.program()), 'chain');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a bad or foreign file gets a message, and the program goes on', async () => {
  const page = await openPage();
  const bad = path.join(out, 'noise.bin');
  writeFileSync(bad, Buffer.from(Array.from({length: 4096}, (_, i) => (i * 7919 + 13) % 256)));
  await (await page.$('#open')).uploadFile(bad);
  assert.match(await replayStatus(page, 'not played'), /^not played: noise\.bin:1: /);
  const a = JSON.stringify(await shapes(page));
  await ticksPass(page, 13);
  assert.notEqual(JSON.stringify(await shapes(page)), a, 'still ticking');

  const chainRecording = path.join(out, 'a-chain.txt');
  writeFileSync(chainRecording, readFileSync(path.join(root, 'examples', 'chain-swing.txt')));
  // A recording of the other program is not refused: it switches programs.
  await (await page.$('#open')).uploadFile(chainRecording);
  await replayStatus(page, 'playing');
  assert.equal(await page.evaluate(() => window.elastica.program()), 'chain');

  for (const address of ['http://example.invalid/x.txt', '//example.invalid/x.txt', 'javascript:alert(1)']) {
    await page.goto(`${base}?replay=${encodeURIComponent(address)}`);
    assert.match(await replayStatus(page, 'not played'), /only a recording from this site/);
  }
  await page.goto(`${base}?replay=recordings/none.txt`);
  assert.match(await replayStatus(page, 'not played'), /none\.txt: 404/);
  // A stray percent sign is a name like any other, not the page's end.
  await page.goto(`${base}?replay=%25`);
  assert.match(await replayStatus(page, 'not played'), /^not played: %: 400/);
  assert.ok(!page.problems.some((p) => /URI/.test(p)), page.problems.join('; '));
  await page.close();
});

// What may happen when is the session's: a recording is never thrown away,
// a file that cannot be played changes nothing, and a replay ended by a
// change of program says so.
test('a replay fetched while recording is refused, and the recording goes on', async () => {
  const page = await browser.newPage();
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().includes('/recordings/')) {
      setTimeout(() => request.continue(), 1500);
    } else {
      request.continue();
    }
  });
  await page.goto(`${base}?replay=recordings/chain-swing.txt`);
  await page.waitForSelector('html[data-ready=true]');
  await page.click('#record');
  assert.match(await replayStatus(page, 'not played'), /chain-swing\.txt: a recording is being made/);
  assert.equal(await page.evaluate(() => window.elastica.program()), 'wobble');
  assert.equal(await page.$eval('#record', (e) => e.getAttribute('aria-pressed')), 'true');
  await ticksPass(page, 19);
  const recording = await stopRecording(page, 'wobble-recording.txt');
  assert.match(recording, /^# wobble \(Elastica\)/);
  assert.match(recording, /^expect /m);
  await page.close();
});

test('a broken recording of the other program changes nothing', async () => {
  const page = await openPage();
  const broken = path.join(out, 'broken-chain.txt');
  writeFileSync(broken, '# chain (Elastica) 1.0.0 recording\ntick 1\nbogus\n');
  await (await page.$('#open')).uploadFile(broken);
  assert.match(await replayStatus(page, 'not played'), /^not played: broken-chain\.txt:3: /);
  assert.equal(await page.evaluate(() => window.elastica.program()), 'wobble');
  assert.equal(await page.$eval('input[value=wobble]', (e) => e.checked), true);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('choosing the other program during a replay ends it, saying so', async () => {
  const page = await openPage();
  await (await page.$('#open')).uploadFile(path.join(root, 'examples', 'wobble-fling.txt'));
  await replayStatus(page, 'playing');
  await page.click('input[value=chain]');
  assert.equal(await replayStatus(page, 'stopped'),
               'stopped before its end: another program was chosen');
  assert.equal(await page.evaluate(() => window.elastica.program()), 'chain');
  await page.keyboard.press('Escape');  // nothing left to end
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a replay busy before its first tick leaves the page answering', async () => {
  const page = await openPage();
  const busy = path.join(out, 'busy.txt');
  writeFileSync(busy, `type 1 ${'1'.repeat(1000000)}\n${'set\n'.repeat(100000)}tick 5000\n`);
  await (await page.$('#open')).uploadFile(busy);
  await replayStatus(page, 'playing');
  await ticksPass(page, 19);
  const started = Date.now();
  await page.keyboard.press('Escape');
  await replayStatus(page, 'stopped', 2000);
  assert.ok(Date.now() - started < 1000, `Esc took ${Date.now() - started} ms`);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a text pasted into a box, whatever it holds, records as one line', async () => {
  const page = await openPage();
  await page.click('#record');
  await page.click('#options-button');
  for (const [box, pasted] of [['text1', '0.5\u0001restart\u001b[1m\u007f2'], ['text2', '1\u0000tick 9'],
                                ['text3', '\ud800 0.3 \uffff']]) {
    await page.$eval(`#${box}`, (e, text) => {
      e.value = text;
      e.dispatchEvent(new Event('input', {bubbles: true}));
    }, pasted);
  }
  await page.click('#set');
  await ticksPass(page, 19);
  const recording = await stopRecording(page, 'wobble-recording.txt');
  const file = path.join(out, 'wobble-pasted.txt');
  writeFileSync(file, recording);
  assert.doesNotMatch(recording, /^(restart|tick 9)$/m);
  assert.match(recording, /^type 1 0\.5 restart \[1m 2$/m);
  const replayed = await trace('wobble', file);
  assert.equal(replayed.status, 0, replayed.stderr);
  await page.close();
});

test('the examples play in the page as they come, each in its own program', async () => {
  const page = await openPage();
  await page.goto(`${base}?replay=examples/wobble-fling.txt`);
  assert.match(await replayStatus(page, 'held'), /it matched the recording at all 4 of its checks/);
  // A script whose first line names no program, opened in the other one.
  await page.goto(`${base}?program=wobble&replay=examples/chain-pull.txt`);
  assert.match(await replayStatus(page, 'playing'), /^playing in chain: it is a script of that program's/);
  assert.equal(await page.evaluate(() => window.elastica.program()), 'chain');
  await replayStatus(page, 'held');
  await page.close();
});

test('a query the page cannot follow says what is wrong', async () => {
  const page = await openPage('?program=Chain');
  assert.equal(await page.evaluate(() => window.elastica.program()), 'chain');
  assert.equal(await page.$eval('#message', (e) => e.textContent), '');
  await page.goto(`${base}?program=bogus`);
  await page.waitForSelector('html[data-ready=true]');
  assert.equal(await page.evaluate(() => window.elastica.program()), 'wobble');
  assert.match(await page.$eval('#message', (e) => e.textContent),
               /There is no program "bogus" here: \?program= takes wobble or chain/);
  await page.goto(`${base}?replay=`);
  assert.match(await replayStatus(page, 'not played'), /^not played: \?replay= names no recording/);
  await page.close();
});

test('the picture\'s pixel N is N at every device pixel ratio', async () => {
  for (const ratio of [1, 1.5, 2]) {
    const page = await openPage();
    await page.setViewport({width: 900, height: 900, deviceScaleFactor: ratio});
    await page.reload();
    await page.waitForSelector('html[data-ready=true]');
    await page.click('#record');
    await page.mouse.move(...await onPage(page, 310, 200));
    await page.mouse.down();
    await page.mouse.move(...await onPage(page, 612, 37));
    await page.mouse.up();
    await ticksPass(page, 6);
    const recording = await stopRecording(page, 'wobble-recording.txt');
    assert.match(recording, /^press 310 200$/m, `at ratio ${ratio}`);
    assert.match(recording, /^move 612 37$/m, `at ratio ${ratio}`);
    await page.close();
  }
});

test('the picture and its controls fit the window, from a phone to a desktop', async () => {
  const page = await openPage();
  for (const [width, height] of [[360, 640], [640, 360], [768, 1024], [1366, 650], [1280, 720],
                                 [1920, 1080]]) {
    await page.setViewport({width, height});
    const out = await page.evaluate(() => {
      const outside = [];
      for (const id of ['picture', 'options-button', 'restart', 'record', 'open-label', 'replay-status',
                        'pause', 'step-back', 'step-on', 'speed', 'timeline', 'time']) {
        const b = document.getElementById(id).getBoundingClientRect();
        if (b.left < 0 || b.top < 0 || b.right > innerWidth || b.bottom > innerHeight) outside.push(id);
      }
      const canvas = document.getElementById('picture');
      return {outside, scrolls: document.documentElement.scrollHeight > innerHeight,
              shape: canvas.clientWidth / canvas.clientHeight};
    });
    assert.deepEqual(out.outside, [], `${width} x ${height}`);
    assert.equal(out.scrolls, false, `${width} x ${height}`);
    assert.ok(Math.abs(out.shape - 708 / 516) < 0.01, `${width} x ${height}: ${out.shape}`);
  }
  // The Options panel reaches the picture's corner: nothing of the lines
  // beneath it shows past its edges.
  await page.setViewport({width: 900, height: 900});
  await page.click('#options-button');
  const edges = await page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const c = canvas.getBoundingClientRect();
    const o = document.getElementById('options').getBoundingClientRect();
    return [c.right - canvas.clientLeft - o.right, c.bottom - canvas.clientTop - o.bottom];
  });
  assert.deepEqual(edges, [0, 0]);
  await page.close();
});

test('natural drag rules from ?drag=natural: a fling forwards, recorded and replayed', async () => {
  const page = await openPage('?drag=natural');
  assert.equal(await page.$eval('#natural-drag', (e) => e.checked), true);
  await page.click('#record');
  await ticksPass(page, 13);
  const [mass] = (await shapes(page)).filter((s) => s.circle);
  await page.mouse.move(...await onPage(page, mass.a, mass.b));
  await page.mouse.down();
  for (let i = 1; i <= 5; ++i) {
    await page.mouse.move(...await onPage(page, mass.a + 20 * i, mass.b));
    await ticksPass(page, 1);
  }
  await page.mouse.up();
  await ticksPass(page, 19);
  // Off with the control: classic again, recorded.
  await page.click('#natural-drag');
  await ticksPass(page, 6);
  const recording = await stopRecording(page, 'wobble-recording.txt');
  const file = path.join(out, 'wobble-natural.txt');
  writeFileSync(file, recording);
  assert.ok(recording.indexOf('\ndrag natural\n') < recording.indexOf('\ntick'), recording);
  assert.match(recording, /^drag classic$/m);
  const replayed = await trace('wobble', file);
  assert.equal(replayed.status, 0, replayed.stderr);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the keyboard alone holds a mass: Tab, 3, Space, the arrows, Space, recorded to the bit', async () => {
  for (const query of ['', '?drag=natural']) {
    const page = await openPage(query);
    await page.click('#record');
    await ticksPass(page, 32);
    for (let i = 0; i < 12; ++i) {
      if (await page.evaluate(() => document.activeElement?.id === 'picture')) break;
      await page.keyboard.press('Tab');
    }
    assert.ok(await page.evaluate(() => document.getElementById('picture').matches(':focus-visible')),
              'the picture has the keyboard, and shows it');
    await page.keyboard.press('3');
    await page.keyboard.press('Space');
    await page.keyboard.press('ArrowRight');
    await ticksPass(page, 3);
    await page.keyboard.down('Shift');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.up('Shift');
    await ticksPass(page, 3);
    await page.keyboard.press('ArrowUp');
    await ticksPass(page, 3);
    await page.keyboard.press('Space');
    await ticksPass(page, 13);
    const recording = await stopRecording(page, 'wobble-recording.txt');
    const file = path.join(out, `wobble-keys${query ? '-natural' : ''}.txt`);
    writeFileSync(file, recording);
    assert.match(recording, /^press \S+ \S+$/m);
    assert.match(recording, /^release$/m);
    assert.equal((recording.match(/^move /gm) ?? []).length, 4, recording);
    const replayed = await trace('wobble', file);
    assert.equal(replayed.status, 0, replayed.stderr);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

// The keyboard's hold is the program's: after R lets go of a mass, the
// next Space takes hold again; a Space held down is one press.
test('Space takes hold after a restart, and held down takes hold once', async () => {
  const page = await openPage();
  await page.click('#record');
  await ticksPass(page, 19);
  await page.focus('#picture');
  await page.keyboard.press('2');
  await page.keyboard.press('Space');
  await ticksPass(page, 6);
  await page.keyboard.press('r');
  await ticksPass(page, 6);
  await page.keyboard.press('2');
  await page.keyboard.down('Space');
  for (let i = 0; i < 8; ++i) {
    await page.keyboard.down('Space');  // the key's repeats
    await ticksPass(page, 1);
  }
  await page.keyboard.up('Space');
  await ticksPass(page, 6);
  await page.keyboard.press('Space');
  await ticksPass(page, 13);
  const recording = await recordingReplays(page, 'wobble', 'wobble-held-space.txt');
  const pointerLines = recording.split('\n').filter((l) => /^(press|release|restart)/.test(l))
    .map((l) => l.split(' ')[0]);
  assert.deepEqual(pointerLines, ['press', 'restart', 'press', 'release'], recording);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a screen reader hears what moves: #scene-description', async () => {
  const page = await openPage();
  const hears = (pattern, timeout = 30000) => page.waitForFunction(
      (p) => new RegExp(p).test(document.getElementById('scene-description').textContent), {timeout},
      pattern);
  assert.equal(await page.$eval('#scene-description', (e) => e.getAttribute('aria-live')), 'polite');
  await hears('^The square is falling\\.');
  await hears('^The square is at rest in its corner\\.', 60000);
  await page.focus('#picture');
  await page.keyboard.press('3');
  await page.keyboard.press('Space');
  await hears('Mass 3 is held at \\d+, \\d+\\.');
  await page.keyboard.press('Space');
  await page.click('#options-button');
  await page.click('#text1', {clickCount: 3});
  await page.keyboard.type('0');
  await page.keyboard.press('Enter');
  await hears('The motion ran out of range\\.');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('R starts the scene again, but not while a box has the keyboard', async () => {
  const page = await openPage();
  await page.click('#options-button');
  await page.click('#text1', {clickCount: 3});
  await page.keyboard.type('2r');
  assert.equal(await page.$eval('#text1', (e) => e.value), '2r');
  await page.focus('#picture');
  await page.keyboard.press('r');
  assert.equal(await page.$eval('#text1', (e) => e.value), '1', 'the panel\'s first texts again');
  await page.close();
});

// The chain has no options: its page shows no button for them, whatever
// display the buttons' style gives.
// The mass held is ringed wherever the pointer is: under the classic rules
// a press away from every mass holds the first one, far from the pointer.
test('the mass held is ringed', async () => {
  const page = await openPage();
  await waitForStill(page);
  const [x, y] = await onPage(page, 650, 100);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await ticksPass(page, 13);
  const held = await page.evaluate(() => window.elastica.held());
  assert.ok(held, 'a mass is held');
  const ring = await page.evaluate(([hx, hy]) => {
    const canvas = document.getElementById('picture');
    const scale = canvas.width / 708;
    // The most saturated pixel about where the ring crosses the mass's
    // right, whatever the picture's size rounds it to.
    const x = Math.round((hx + 14) * scale);
    const y = Math.round(hy * scale);
    const {data} = canvas.getContext('2d').getImageData(x - 2, y - 2, 5, 5);
    let most = 0;
    for (let i = 0; i < data.length; i += 4) {
      most = Math.max(most, Math.max(data[i], data[i + 1], data[i + 2]) -
                            Math.min(data[i], data[i + 1], data[i + 2]));
    }
    return most;
  }, held);
  assert.ok(ring > 60, `the ring is in the highlight's colour (saturation ${ring})`);
  await page.mouse.up();
  await ticksPass(page, 6);
  assert.equal(await page.evaluate(() => window.elastica.held()), null);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The box's choice is kept for the next visit; until the user has chosen,
// the first classic fling of a visit is followed by a notice naming the box.
test('the drag choice is kept, and the classic fling named until one is made', async () => {
  const fresh = await openPage();
  await waitForStill(fresh);
  const [x, y] = await onPage(fresh, 650, 100);
  await fresh.mouse.move(x, y);
  await fresh.mouse.down();
  await ticksPass(fresh, 6);
  await fresh.mouse.move(x - 40, y);
  await fresh.mouse.up();
  await fresh.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Classic drag'),
                              {timeout: 5000});
  assert.equal(await fresh.$eval('#notice', (n) => n.textContent),
               'Classic drag: a fling leaves against its throw. The Natural drag box switches to natural drag.');
  await fresh.click('#natural-drag');
  // A new visit, in the same browser: its storage kept.
  const next = await browser.newPage();
  await next.goto(base);
  await next.waitForSelector('html[data-ready=true]');
  assert.deepEqual(await next.evaluate(() => ({box: document.getElementById('natural-drag').checked,
                                               rules: window.elastica.drag()})),
                   {box: true, rules: 'natural'});
  await next.click('#natural-drag');
  const classic = await browser.newPage();
  await classic.goto(base);
  await classic.waitForSelector('html[data-ready=true]');
  assert.equal(await classic.evaluate(() => window.elastica.drag()), 'classic');
  await waitForStill(classic);
  await classic.mouse.move(x, y);
  await classic.mouse.down();
  await ticksPass(classic, 6);
  await classic.mouse.move(x - 40, y);
  await classic.mouse.up();
  await ticksPass(classic, 32);
  assert.ok(!(await classic.$eval('#notice', (n) => n.textContent)).startsWith('Classic drag'),
            'a choice made: no word of the fling');
  await classic.evaluate(() => localStorage.clear());
  for (const page of [fresh, next, classic]) await page.close();
});

// After Set, a box whose text is not all a number says what it was read
// as, and a weight of 0 is named as the reason the square cannot move.
test('a box says what it was read as, and a weight of 0 why nothing moves', async () => {
  const page = await openPage();
  await page.click('#options-button');
  await page.click('#text2', {clickCount: 3});
  await page.keyboard.type('0,5');
  await page.click('#text1', {clickCount: 3});
  await page.keyboard.type('abc');
  await page.keyboard.press('Enter');
  const hints = await page.evaluate(() => [1, 2, 3].map((i) => document.getElementById(`read-as${i}`).textContent));
  assert.deepEqual(hints, ['read as 0', 'read as 0', '']);
  const described = await page.$eval('#text2', (box) =>
    document.getElementById(box.getAttribute('aria-describedby')).textContent);
  assert.equal(described, 'read as 0');
  await page.waitForFunction(() => document.getElementById('notice').textContent ===
                             'The motion ran out of range. Weight 0 cannot move: change it and click Set.',
                             {timeout: 5000});
  await page.click('#text2');
  await page.keyboard.type('1');
  assert.equal(await page.$eval('#read-as2', (hint) => hint.textContent), '');
  await (await page.$('#stage')).screenshot({path: path.join(out, 'read-as.png')});
  // Each box's title gives its default and where the square holds together;
  // past it, the notice names the value.
  assert.equal(await page.$eval('#text4', (box) => box.title),
               'Default 0.2; the square holds together from 0 to 0.35 at the other defaults.');
  await page.click('#text1', {clickCount: 3});
  await page.keyboard.type('1');
  await page.click('#text2', {clickCount: 3});
  await page.keyboard.type('0.7');
  await page.click('#text4', {clickCount: 3});
  await page.keyboard.type('1');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('notice').textContent ===
                             'The motion ran out of range: Damping 1 is over 0.35. Change the options and click Set.',
                             {timeout: 30000});
  assert.deepEqual(page.problems, []);
  await page.close();
});

// ?damping= and the rest type their texts into the boxes and Set before
// the first tick; a recording started then has them before its first tick.
test('presets from the address are typed and set, and recorded', async () => {
  const page = await openPage('?damping=0.05&gravity=0.2');
  assert.deepEqual(await page.evaluate(() => [4, 6].map((i) => document.getElementById(`text${i}`).value)),
                   ['0.05', '0.2']);
  await page.click('#record');
  await ticksPass(page, 32);
  const recording = await recordingReplays(page, 'wobble', 'wobble-presets.txt');
  assert.ok(recording.indexOf('\ntype 4 0.05\ntype 6 0.2\nset\n') >= 0 &&
            recording.indexOf('\ntype 4 0.05\n') < recording.indexOf('\ntick'), recording);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// On a phone a mass is a few CSS pixels across: a finger 15 of them off
// its centre takes hold of it, pressing at its centre, and the recording
// replays. The panel keeps clear of the picture there, and a replay has a
// button that stops it.
test('on a phone: a finger finds a mass, the panel leaves the picture, a replay stops', async () => {
  const page = await openPage('?program=chain');
  await page.setViewport({width: 390, height: 844, hasTouch: true, isMobile: true});
  await page.click('#record');
  const frame = await waitForStill(page);
  const mass = frame.filter((s) => s.circle).reduce((low, s) => (s.b > low.b ? s : low));
  const [x, y] = await onPage(page, mass.a, mass.b);
  await page.touchscreen.touchStart(x + 15, y);
  await ticksPass(page, 6);
  const held = await page.evaluate(() => window.elastica.held());
  await page.touchscreen.touchEnd();
  assert.ok(held, 'the finger took hold');
  await ticksPass(page, 13);
  const recording = await recordingReplays(page, 'chain', 'chain-finger.txt');
  const press = recording.match(/^press (\S+) (\S+)$/m);
  assert.ok(press, recording);
  // At the mass's centre as it was at the touch, 15 pixels from the finger
  // (a still chain trembles by a fraction of a pixel).
  assert.ok(Math.hypot(Number(press[1]) - mass.a, Number(press[2]) - mass.b) < 1,
            `pressed at ${press[1]} ${press[2]}, not at the centre ${mass.a} ${mass.b}`);
  await page.close();

  const wobble = await openPage('?replay=examples/wobble-fling.txt');
  await wobble.setViewport({width: 390, height: 844, hasTouch: true, isMobile: true});
  await wobble.click('#options-button');
  const covered = await wobble.evaluate(() => {
    const p = document.getElementById('picture').getBoundingClientRect();
    const o = document.getElementById('options').getBoundingClientRect();
    const w = Math.max(0, Math.min(p.right, o.right) - Math.max(p.left, o.left));
    const h = Math.max(0, Math.min(p.bottom, o.bottom) - Math.max(p.top, o.top));
    return (w * h) / (p.width * p.height);
  });
  assert.ok(covered < 0.1, `the panel covers ${Math.round(covered * 100)} % of the picture`);
  await replayStatus(wobble, 'playing');
  await wobble.tap('#stop-replay');
  assert.equal(await replayStatus(wobble, 'stopped'), 'stopped before its end');
  assert.equal(await wobble.$eval('#stop-replay', (button) => button.hidden), true);
  assert.deepEqual(wobble.problems, []);
  await wobble.close();
});

// &paused: no tick until P on the picture or Play; the button says what
// it does next.
test('&paused starts paused, and Play or P plays', async () => {
  const page = await openPage('?paused');
  const first = JSON.stringify(await shapes(page));
  await ticksPass(page, 26);
  assert.equal(JSON.stringify(await shapes(page)), first, 'no tick while paused');
  assert.equal(await page.$eval('#pause', (b) => b.textContent), 'Play');
  assert.match(await page.$eval('#notice', (n) => n.textContent), /^Paused at 0\.00 s \(tick 0\)\. P plays\.$/);
  await page.click('#pause');
  await ticksPass(page, 19);
  assert.notEqual(JSON.stringify(await shapes(page)), first, 'the square falls');
  assert.equal(await page.$eval('#pause', (b) => b.textContent), 'Pause');
  await page.focus('#picture');
  await page.keyboard.press('p');
  const paused = JSON.stringify(await shapes(page));
  await ticksPass(page, 19);
  assert.equal(JSON.stringify(await shapes(page)), paused, 'P paused it');
  assert.equal(await page.$eval('#pause', (b) => b.textContent), 'Play');
  // The time keys from the time bar's controls too, as on the picture (the
  // slider keeps Home and End); a text box keeps them as text.
  for (const control of ['#pause', '#step-on', '#timeline']) {
    await page.focus(control);
    const before = await page.$eval('#pause', (b) => b.textContent);
    await page.keyboard.press('p');
    assert.notEqual(await page.$eval('#pause', (b) => b.textContent), before, `P on ${control}`);
  }
  await page.focus('#step-on');
  const at = await page.$eval('#time', (e) => e.textContent);
  await page.keyboard.press(',');
  assert.notEqual(await page.$eval('#time', (e) => e.textContent), at, ', on Step on');
  await page.click('#options-button');
  await page.focus('#text1');
  const state = await page.$eval('#pause', (b) => b.textContent);
  await page.keyboard.press('p');
  assert.equal(await page.$eval('#pause', (b) => b.textContent), state, 'P in a box is a letter');
  assert.match(await page.$eval('#text1', (e) => e.value), /p/);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Time in the user's hand, on the page: a recording made with pauses,
// steps both ways, the slider, and take-overs by the mouse and by the
// keyboard holds what stands, and replays to the bit; a link with &at=
// opens its replay paused at that tick.
test('back and forth in time, taken over by mouse and keys, replays to the bit; &at= names a tick', async () => {
  const page = await openPage();
  const time = () => page.$eval('#time', (e) => e.textContent);
  const ticks = async () => Number((await time()).match(/, tick ([0-9,]+) of/)[1].replace(/,/g, ''));
  await page.click('#record');
  await ticksPass(page, 51);
  const [x, y] = await onPage(page, 330, 380);
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 5; ++i) {
    await page.mouse.move(x - 8 * i, y - 10 * i);
    await ticksPass(page, 2);
  }
  await page.mouse.up();
  await ticksPass(page, 32);
  await page.focus('#picture');
  await page.keyboard.press('p');
  const last = await ticks();
  const grouped = String(last).replace(/\B(?=(\d{3})+(?!\d))/g, ',');
  assert.ok((await time()).endsWith(`, tick ${grouped} of ${grouped}`), await time());
  for (let i = 0; i < 5; ++i) await page.keyboard.press(',');
  await page.keyboard.press('.');
  assert.equal(await ticks(), last - 4);
  await page.keyboard.press('Home');
  assert.equal(await ticks(), 0);
  await page.keyboard.press('End');
  assert.equal(await ticks(), last);
  // The slider: where it is moved to, the program stands, and says so.
  const middle = Math.floor(last / 2);
  await page.$eval('#timeline', (slider, at) => {
    slider.value = String(at);
    slider.dispatchEvent(new Event('input'));
  }, middle);
  assert.equal(await ticks(), middle);
  assert.equal(await page.$eval('#timeline', (e) => e.getAttribute('aria-valuetext')), await time());
  await page.waitForFunction(() => /^Paused at [0-9.,]+ s \(tick [0-9,]+\)\. P plays\.$/.test(
      document.getElementById('notice').textContent));
  // A press takes over there: the ticks after it are gone, and the notice
  // says so. Ctrl+Z brings them back, paused there; a press again takes over.
  const aside = await onPage(page, 100, 100);
  await page.mouse.click(...aside);
  assert.match(await time(), new RegExp(`, tick ${middle} of ${middle}$`));
  await page.waitForFunction(() => /^Took over at [0-9.,]+ s \(tick [0-9,]+\): [0-9,]+ later ticks dropped\. Ctrl\+Z brings them back\.$/.test(
      document.getElementById('notice').textContent));
  assert.match(await page.$eval('#bring-back', (b) => b.hidden ? '' : b.title), /^Bring back the [0-9,]+ later ticks \(Ctrl\+Z\)$/);
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  assert.match(await time(), new RegExp(`, tick ${middle} of ${grouped}$`));
  assert.equal(await page.$eval('#bring-back', (b) => b.hidden), true);
  await page.mouse.click(...aside);
  assert.match(await time(), new RegExp(`, tick ${middle} of ${middle}$`));
  await page.focus('#picture');
  await page.keyboard.press('p');
  await ticksPass(page, 26);
  await page.keyboard.press('p');
  for (let i = 0; i < 3; ++i) await page.keyboard.press(',');
  const taken = await ticks();
  // The keyboard's pointer onto mass 1 takes over too; its hold and fling.
  await page.keyboard.press('1');
  assert.ok((await time()).endsWith(`, tick ${taken} of ${taken}`), await time());
  await page.keyboard.press('Space');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('.');
  await page.keyboard.press('Space');
  await page.click('#speed');
  await page.select('#speed', '4');
  await page.click('#pause');
  await ticksPass(page, 19);
  await page.click('#pause');
  const end = await ticks();
  await page.click('#step-back');
  assert.equal(await ticks(), end - 1);
  await page.click('#step-on');
  assert.equal(await ticks(), end);
  const recording = await recordingReplays(page, 'wobble', 'wobble-timeline.txt');
  const recorded = (recording.match(/^tick (\d+)$/gm) ?? []).reduce((n, l) => n + Number(l.slice(5)), 0);
  assert.equal(recorded, end, 'the recording holds the timeline that stands');
  assert.equal((recording.match(/^press /gm) ?? []).length, 2, recording);
  assert.deepEqual(page.problems, []);
  await page.close();

  writeFileSync(path.join(site, 'recordings', 'wobble-timeline.txt'), recording);
  const at = Math.floor(end / 3);
  const replay = await openPage(`?replay=recordings/wobble-timeline.txt&at=${at}`);
  await replay.waitForFunction((t) => document.getElementById('time').textContent.includes(`, tick ${t} of`),
                               {}, at);
  assert.equal(await replay.$eval('#pause', (b) => b.textContent), 'Play');
  await ticksPass(replay, 19);
  assert.match(await replay.$eval('#time', (e) => e.textContent), new RegExp(`, tick ${at} of`));
  await replay.click('#pause');
  assert.match(await replayStatus(replay, 'held', 60000), /^held: it matched the recording at all/);
  assert.deepEqual(replay.problems, []);
  await replay.close();

  // A tick past the counter's range, or past the recording's end, is
  // refused, as the windows refuse --at; so is &at= with no replay.
  const refusals = [
    ['?replay=recordings/wobble-timeline.txt&at=18446744073709551616',
     '&at=18446744073709551616 is too large: a tick is at most 18446744073709551615.'],
    [`?replay=recordings/wobble-timeline.txt&at=${end + 1}`,
     `&at=${end + 1}: the recording ends at tick ${end}.`],
    ['?at=50', '&at= goes with ?replay=: it names a tick of the replay.'],
  ];
  for (const [address, message] of refusals) {
    const refused = await openPage(address);
    await refused.waitForFunction(() => document.getElementById('message').textContent !== '');
    assert.equal(await refused.$eval('#message', (e) => e.textContent), message, address);
    assert.deepEqual(refused.problems, []);
    await refused.close();
  }
});

// Where the energy goes: E shows the bars and the graph, whose figures a
// screen reader reads; a click on the graph goes to its tick; the CSV
// download holds every tick of the timeline, masses and energies.
test('E shows the energy view: bars read aloud, the graph goes to a tick, the CSV holds every tick', async () => {
  const page = await openPage();
  await ticksPass(page, 96);
  await page.focus('#picture');
  await page.keyboard.press('e');
  assert.equal(await page.$eval('#energy', (e) => e.hidden), false);
  assert.equal(await page.$eval('#energy-button', (e) => e.getAttribute('aria-expanded')), 'true');
  await page.keyboard.press('p');
  // The view follows a pause at the tick that says so.
  await page.waitForFunction(() => document.getElementById('notice').textContent.startsWith('Paused'));
  const meters = [];
  const walk = (node) => {
    if (node.role === 'meter' || node.role === 'progressbar') meters.push(node);
    if (node.name === 'Graph') meters.push(node);
    for (const child of node.children ?? []) walk(child);
  };
  walk(await page.accessibility.snapshot({interestingOnly: false}));
  const names = meters.map((m) => m.name);
  for (const name of ['Kinetic', 'Gravity', 'Springs', 'Total', 'Graph']) {
    assert.ok(names.includes(name), `${name} among ${names}`);
  }
  // Each bar's value is its energy, as the figure beside it says.
  for (const name of ['kinetic', 'gravity', 'springs', 'total']) {
    const meter = meters.find((m) => m.name.toLowerCase() === name);
    const figure = Number(await page.$eval(`#${name}-value`, (e) => e.textContent));
    assert.ok(Math.abs(meter.value - Math.max(0, figure)) <= 0.005, `${name}: ${meter.value} ${figure}`);
  }
  assert.match(await page.$eval('#energy-words', (e) => e.textContent),
               /^kinetic, gravity, springs and total against t over the last 10 s; now at [0-9.]+ s: kinetic -?[0-9.]+, /);
  // The gravity bar in the colour of gravity's line on the graph (and the
  // windows'), not the browser's green: its filled left end, read back.
  assert.ok(Number(await page.$eval('#gravity-value', (e) => e.textContent)) > 0);
  const shot = await (await page.$('#gravity')).screenshot({encoding: 'base64'});
  const filled = await page.evaluate(async (png) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return Array.from(context.getImageData(3, bitmap.height >> 1, 1, 1).data.slice(0, 3));
  }, shot);
  assert.ok([0x28, 0x5a, 0xc8].every((c, i) => Math.abs(filled[i] - c) <= 24), `the gravity bar is ${filled}`);
  // Half way through its ticks, paused there.
  const [first, last] = await page.$eval('#energy-graph', (g) =>
    [Number(g.getAttribute('aria-valuemin')), Number(g.getAttribute('aria-valuemax'))]);
  const box = await page.$eval('#energy-graph', (g) => {
    g.scrollIntoView();
    const r = g.getBoundingClientRect();
    return {x: r.left + g.clientLeft, y: r.top, width: g.clientWidth, height: r.height,
            pixels: g.width};
  });
  // The axis spans ten seconds, 640 ticks, from the first, between 60 of
  // the canvas's pixels for the numbers up and 14 to the right, as in the
  // windows.
  const middle = Math.round((first + last) / 2);
  const column = 60 + (middle - first) / 639 * (box.pixels - 74);
  await page.mouse.click(box.x + column * box.width / box.pixels, box.y + box.height / 2);
  const at = Number((await page.$eval('#time', (e) => e.textContent)).match(/, tick ([0-9,]+)/)[1].replace(/,/g, ''));
  assert.ok(Math.abs(at - middle) <= 2, `${at} for ${middle}`);
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.$eval('#energy-graph', (g) => Number(g.getAttribute('aria-valuenow'))), at + 1);
  // The bars of each mass and spring, each named, then the totals again.
  await page.select('#graph-bars', '1');
  assert.deepEqual(await page.$$eval('#energy-bars label', (all) => all.map((e) => e.textContent)),
                   ['m1.kinetic', 'm2.kinetic', 'm3.kinetic', 'm4.kinetic', 'm1.gravity', 'm2.gravity',
                    'm3.gravity', 'm4.gravity', 's1.energy', 's2.energy', 's3.energy', 's4.energy',
                    's5.energy', 's6.energy']);
  await page.select('#graph-bars', '0');
  assert.equal(await page.$$eval('#energy-bars meter', (all) => all.length), 4);
  await page.focus('#energy-graph');
  // X twice on the graph: m1.y across, in its menu and its words.
  await page.keyboard.press('x');
  await page.keyboard.press('x');
  assert.equal(await page.$eval('#graph-across', (e) => e.value), 'm1.y');
  assert.match(await page.$eval('#energy-words', (e) => e.textContent), / against m1\.y over /);
  // Marks A and B by keys, a tick apart: their readings, heard as they change.
  await page.keyboard.press('a');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('b');
  assert.match(await page.$eval('#graph-marks', (e) => e.textContent),
               /^A at [0-9.]+ s \(tick [0-9,]+\), B at [0-9.]+ s \(tick [0-9,]+\): 0\.02 s, 1 tick apart:\nkinetic [0-9.-]+ at A, [0-9.-]+ at B, by /);
  assert.equal(await page.$eval('#graph-marks', (e) => e.getAttribute('aria-live')), 'polite');
  await page.keyboard.press('Delete');
  assert.equal(await page.$eval('#graph-marks', (e) => e.textContent), '');
  // Zoom in by a key and out by the wheel, the span's menu following.
  await page.keyboard.press('-');
  assert.equal(await page.$eval('#graph-span', (e) => e.value), '4');
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.wheel({deltaY: -100});
  await page.mouse.wheel({deltaY: -100});
  assert.equal(await page.$eval('#graph-span', (e) => e.value), '2');
  assert.match(await page.$eval('#energy-words', (e) => e.textContent), / over the last 5 s; /);
  // The download: every tick so far, with tick, t and what is graphed,
  // named for the program and its ticks.
  const graphed = path.join(downloads, `wobble-graph-ticks-0-to-${last}.csv`);
  rmSync(graphed, {force: true});
  await page.click('#energy-csv');
  for (let i = 0; i < 100 && !(existsSync(graphed) && statSync(graphed).size > 0); ++i) await sleep(100);
  const columns = readFileSync(graphed, 'utf8').trim().split('\n');
  assert.equal(columns[0], 'tick,t,m1.y,kinetic,gravity,springs,total');
  assert.equal(columns.length - 1, last + 1, 'a row a tick, from tick 0');
  // Then every column.
  await page.select('#csv-columns', 'all');
  const file = path.join(downloads, `wobble-timeline-ticks-0-to-${last}.csv`);
  rmSync(file, {force: true});
  await page.click('#energy-csv');
  for (let i = 0; i < 100 && !(existsSync(file) && statSync(file).size > 0); ++i) await sleep(100);
  const rows = readFileSync(file, 'utf8').trim().split('\n');
  // Every quantity, as the trace tool's --columns all names them.
  assert.match(rows[0], /^tick,t,m1\.x,m1\.y,m1\.vx,m1\.vy,m1\.speed,.*,s6\.energy,kinetic,gravity,springs,total$/);
  assert.equal(rows.length - 1, last + 1, 'a row a tick, from tick 0');
  assert.equal(rows[1].split(',').length, 52);
  await page.focus('#picture');
  await page.keyboard.press('e');
  assert.equal(await page.$eval('#energy', (e) => e.hidden), true);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// &graph= opens the graph it names, its menus and legend saying so, with
// &at= in a replay; a graph of what the program lacks is said, and the
// view stays hidden.
test('&graph= opens the graph it names; one of unknown quantities is said', async () => {
  const page = await openPage('?replay=recordings/chain-swing.txt&at=150&graph=m4.x:m4.vx,s4.length');
  await page.waitForFunction(() => document.getElementById('time').textContent.includes(', tick 150 of'));
  await page.waitForFunction(() => !document.getElementById('energy').hidden);
  assert.equal(await page.$eval('#graph-across', (e) => e.value), 'm4.x');
  // Each quantity's help, from the table of quantities, in its option's title.
  assert.equal(await page.$eval('#graph-across option[value="m4.x"]', (e) => e.title),
               'mass 4\'s position across, from the picture\'s left (px)');
  assert.deepEqual(await page.$$eval('#graph-choice select[id^=graph-up]', (all) => all.map((e) => e.value)),
                   ['m4.vx', 's4.length', 'none', 'none']);
  assert.match(await page.$eval('#graph-legend', (e) => e.textContent), /^■ m4\.vx -?[0-9.]+■ s4\.length [0-9.]+$/);
  assert.match(await page.$eval('#energy-words', (e) => e.textContent),
               /^m4\.vx and s4\.length against m4\.x over the whole recording; now at 2\.34 s: /);
  assert.deepEqual(page.problems, []);
  await page.close();

  const refused = await openPage('?program=chain&graph=t:s6.length');
  await refused.waitForFunction(() => document.getElementById('message').textContent !== '');
  assert.match(await refused.$eval('#message', (e) => e.textContent), /^&graph=: "s6\.length" is no quantity here; the quantities are: tick t m1\.x /);
  assert.equal(await refused.$eval('#energy', (e) => e.hidden), true);
  assert.deepEqual(refused.problems, []);
  await refused.close();
});

// A replay's download holds the ticks it has played, as they were, not the
// rest of its recording reckoned without its input; and a weight past the
// range says so in the figures, with no error.
test('the download of a replay holds what it played; figures past the range say so', async () => {
  const page = await openPage('?replay=recordings/chain-swing.txt&at=150');
  await page.waitForFunction(() => document.getElementById('time').textContent.includes(', tick 150 of'));
  await page.focus('#picture');
  await page.keyboard.press('e');
  const file = path.join(downloads, 'chain-graph-ticks-0-to-150.csv');
  rmSync(file, {force: true});
  await page.click('#energy-csv');
  for (let i = 0; i < 100 && !(existsSync(file) && statSync(file).size > 0); ++i) await sleep(100);
  const rows = readFileSync(file, 'utf8').trim().split('\n');
  assert.equal(rows.length - 1, 151, 'ticks 0 to 150');
  // Read back with the trace tool's columns: the same text, tick for tick.
  const {stdout} = await run(options.trace, ['--columns', 'tick,t,kinetic,gravity,springs,total', '--csv',
                                             'chain', path.join(root, 'examples', 'chain-swing.txt')],
                             {maxBuffer: 1 << 28});
  assert.deepEqual(rows, stdout.trim().split('\n').slice(0, 152));
  assert.equal(await page.$eval('#energy-csv-progress', (e) => e.hidden), true);
  assert.deepEqual(page.problems, []);
  await page.close();

  const heavy = await openPage('?weight=1e39');
  await heavy.focus('#picture');
  await heavy.keyboard.press('e');
  await ticksPass(heavy, 64);
  assert.equal(await heavy.$eval('#total-value', (e) => e.textContent), 'too large to show');
  assert.deepEqual(heavy.problems, []);
  await heavy.close();

  // A value for a box that is not all a number is said, and none is used.
  const slip = await openPage('?damping=o.05&gravity=0.2');
  assert.equal(await slip.$eval('#message', (e) => e.textContent),
               '?damping= takes a number, not "o.05"; the options are as they start.');
  await slip.click('#options-button');
  assert.equal(await slip.$eval('#text6', (e) => e.value), '0.1');
  assert.deepEqual(slip.problems, []);
  await slip.close();
});

// A replay's moments, found as it opens: ] goes to the first contact the
// trace tool lists, paused on its tick as a seek there leaves it, and the
// notice names it; the list seeks. Live, a pause at a contact stops on its
// tick at speed 4, and the stopwatch reads 90 ticks after 90 steps on.
test('] goes to a replay\'s first contact; the list, a pause at a contact, the stopwatch', async () => {
  const example = path.join(root, 'examples', 'wobble-fling.txt');
  const {stdout} = await run(options.trace, ['--events', '--csv', 'wobble', example]);
  const contacts = stdout.split('\n').slice(1).filter((line) => line.split(',')[2] === 'contact');
  const tick = Number(contacts[0].split(',')[0]);
  const time = (page) => page.$eval('#time', (e) => e.textContent);
  const page = await openPage('?replay=examples/wobble-fling.txt&at=0');
  await page.waitForFunction(() => document.getElementById('time').textContent.startsWith('0.00 s, tick 0 of'));
  await page.waitForFunction(() => document.getElementById('moment-title').textContent.match(/^Moments \([0-9]+\)$/));
  await page.focus('#picture');
  await page.keyboard.press(']');
  await page.waitForFunction((t) => document.getElementById('time').textContent.includes(`, tick ${t} of`), {}, tick);
  assert.equal(await page.$eval('#pause', (b) => b.textContent), 'Play');
  assert.match(await page.$eval('#notice', (e) => e.textContent), new RegExp(`^Mass [1-4] meets the [a-z ]+ at tick ${tick}, `));
  await page.waitForFunction(() => document.getElementById('scene-description').textContent.includes(' meets the '));
  const sought = await openPage(`?replay=examples/wobble-fling.txt&at=${tick}`);
  await sought.waitForFunction((t) => document.getElementById('time').textContent.includes(`, tick ${t} of`), {}, tick);
  assert.deepEqual(await shapes(page), await shapes(sought), 'the picture of a seek to the tick');
  await sought.close();
  // The list, opened: each entry a seek.
  await page.click('#moments > summary');
  await page.waitForSelector('#moment-entries button');
  assert.match(await page.$eval('#moment-title', (e) => e.textContent), /^Moments \([0-9]+\)$/);
  const entries = await page.$$eval('#moment-entries button', (all) => all.map((b) => [b.textContent, b.dataset.tick]));
  assert.ok(entries.length >= 2, JSON.stringify(entries));
  assert.match(await page.$eval('#moment-entries [aria-current]', (b) => b.textContent), / meets the /);
  const [, later] = entries.find(([, t]) => Number(t) > tick);
  await page.click(`#moment-entries button[data-tick="${later}"]`);
  assert.match(await time(page), new RegExp(`, tick ${later} of`));
  assert.ok(await page.$eval('#moment-marks', (c) => c.width > 1));
  assert.deepEqual(page.problems, []);
  await page.close();

  const live = await openPage();
  await live.click('#moments > summary');
  await live.select('#pause-at', '1');
  await live.select('#speed', '5');
  await live.waitForFunction(() => document.getElementById('pause').textContent === 'Play', {timeout: 30000});
  assert.match(await time(live), /^1\.39 s, tick 89 of 89$/);
  assert.match(await live.$eval('#notice', (e) => e.textContent), /^Mass 2 meets the floor at tick 89, 1\.39 s\./);
  await live.focus('#picture');
  await live.keyboard.press('s');
  for (let i = 0; i < 90; ++i) await live.keyboard.press('.');
  await live.waitForFunction(() => document.getElementById('notice').textContent.endsWith('Stopwatch: 1.406 s, 90 ticks.'));
  assert.equal(await live.$eval('#stopwatch', (b) => b.textContent), 'Stop the stopwatch');
  assert.deepEqual(live.problems, []);
  await live.close();
});

test('&show= draws names, trails and arrows; after steps back, the pixels of playing there', async () => {
  const at = 200;
  const atTick = (page, t) => page.waitForFunction((n) => document.getElementById('time').textContent.includes(`, tick ${n} of`), {}, t);
  // The canvas's pixels once the frame shown is painted, as one string: in
  // the tab in front, the only one whose frames are painted.
  const pixels = async (page) => (await page.bringToFront(), page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => {
    const canvas = document.getElementById('picture');
    const {data} = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let hash = 0;
    for (let i = 0; i < data.length; ++i) hash = (hash * 31 + data[i]) >>> 0;
    resolve(`${canvas.width}x${canvas.height}:${hash}`);
  })))));
  const replay = '?replay=examples/wobble-fling.txt&show=labels,trails,arrows';
  const played = await openPage(`${replay}&at=${at}`);
  await atTick(played, at);
  const stepped = await openPage(`${replay}&at=${at + 40}`);
  await atTick(stepped, at + 40);
  await stepped.focus('#picture');
  for (let i = 0; i < 40; ++i) await stepped.keyboard.press(',');
  await atTick(stepped, at);
  const frame = await shapes(stepped);
  assert.deepEqual(frame, await shapes(played));
  assert.equal(await pixels(stepped), await pixels(played));
  await stepped.bringToFront();
  // Every ink: the trail's shades, the scene, velocity, pull, the names.
  assert.deepEqual([...new Set(frame.map((s) => s.ink))].sort(), [0, 1, 2, 3, 4, 5, 6, 7]);
  await stepped.click('#moments > summary');
  assert.deepEqual(await stepped.$$eval('#show input', (all) => all.map((b) => b.checked)), [true, true, true]);
  // L, T and A hide each, the boxes follow, and the picture is the scene's own.
  for (const key of ['l', 't', 'a']) await stepped.keyboard.press(key);
  assert.deepEqual(await stepped.$$eval('#show input', (all) => all.map((b) => b.checked)), [false, false, false]);
  const plain = await openPage(`?replay=examples/wobble-fling.txt&at=${at}`);
  await atTick(plain, at);
  assert.deepEqual(await shapes(stepped), await shapes(plain));
  await stepped.bringToFront();
  // The box shows them again, and the strobe draws circles in a trail's shades.
  await stepped.click('#show-trails');
  await stepped.select('#trail-form', '8');
  await stepped.waitForFunction(() => window.elastica.shapes().some((s) => s.circle && s.ink < 4));
  for (const page of [played, stepped, plain]) {
    assert.deepEqual(page.problems, []);
    await page.close();
  }
  const bad = await openPage('?show=labels,sparks');
  assert.match(await bad.$eval('#message', (e) => e.textContent), /^&show= takes names, trails and arrows/);
  await bad.close();
});

test('the chain\'s page has no Options', async () => {
  for (const [query, shown] of [['', true], ['?program=chain', false]]) {
    const page = await openPage(query);
    const visible = await page.$eval('#options-button', (button) => button.getClientRects().length > 0);
    assert.equal(visible, shown, query);
    await page.close();
  }
});

test('every control has the name a screen reader says', async () => {
  const page = await openPage();
  await page.click('#options-button');
  await page.click('#moments > summary');
  const names = [];
  const walk = (node) => {
    if (node.role !== 'none' && node.role !== 'generic') names.push(`${node.role}:${node.name ?? ''}`);
    for (const child of node.children ?? []) walk(child);
  };
  walk(await page.accessibility.snapshot());
  for (const expected of ['application:Picture', 'button:Options', 'button:Restart', 'button:Record',
                          'checkbox:Natural drag',
                          'button:Set', 'textbox:Weight', 'textbox:Friction', 'textbox:Bounce',
                          'textbox:Damping', 'textbox:Spring K', 'textbox:Gravity',
                          'radio:wobble', 'radio:chain', 'button:Step back', 'button:Pause',
                          'button:Step on', 'combobox:Speed:', 'slider:Timeline', 'button:Energy',
                          'DisclosureTriangle:Moments', 'button:Previous moment',
                          'button:Next moment', 'combobox:Pause at:', 'button:Start the stopwatch',
                          'checkbox:Names', 'checkbox:Trails', 'checkbox:Arrows',
                          'combobox:Trail length:', 'combobox:Trail drawn as']) {
    assert.ok(names.includes(expected), `${expected} among ${names.join(', ')}`);
  }
  assert.ok(names.some((n) => n.startsWith('button:Open recording')), names.join(', '));
  assert.ok(names.includes('status:Replay:'), names.join(', '));
  // Opened from the keyboard, the panel has the keyboard, and Esc gives it back.
  await page.click('#options-button');  // closed again
  await page.focus('#options-button');
  await page.keyboard.press('Enter');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'text1');
  await page.keyboard.press('Escape');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'options-button');
  assert.equal(await page.$eval('#options-button', (e) => e.getAttribute('aria-expanded')), 'false');
  await page.close();
});

test('the page server serves the folder and nothing outside it', async () => {
  const get = (requestPath, method = 'GET') => new Promise((resolve, reject) => {
    const request = http.request({host: '127.0.0.1', port: server.address().port, path: requestPath, method},
                                 (response) => {
                                   response.resume();
                                   resolve([response.statusCode, response.headers['content-type']]);
                                 });
    request.on('error', reject);
    request.end();
  });
  assert.deepEqual(await get('/'), [200, 'text/html; charset=utf-8']);
  assert.deepEqual(await get('/elastica.wasm'), [200, 'application/wasm']);
  for (const outside of ['/../page_test.log', '/%2e%2e/%2e%2e/etc/passwd', '/..%2f..%2fetc%2fpasswd',
                         '/recordings/..%2f..%2fprofile', '/%ZZ']) {
    assert.ok([400, 404].includes((await get(outside))[0]), outside);
  }
  assert.equal((await get('/', 'POST'))[0], 405);
});
