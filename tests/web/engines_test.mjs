// The web page in the other engines a user has: Debian's Firefox ESR,
// through puppeteer-core over WebDriver BiDi, and WebKitGTK's MiniBrowser,
// through WebKitWebDriver over WebDriver (plain HTTP from here). In each, the
// page's main paths: it draws, a drag it records replays to the bit with the
// pointer read in the picture's own pixels, a desktop recording replays and
// holds, the picture and its controls fit the window and look alike, and R
// restarts.
// Usage: node engines_test.mjs --page DIR --trace ELASTICA_TRACE --out DIR
//        (WebKit needs a display: run it under tests/e2e/with_xvfb.sh)
import assert from 'node:assert/strict';
import {execFile, spawn} from 'node:child_process';
import {existsSync, mkdirSync, rmSync, writeFileSync} from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import {fileURLToPath} from 'node:url';
import {promisify} from 'node:util';

import puppeteer from 'puppeteer-core';

import {servePage} from '../../tools/serve_page.mjs';

import {pageTestOptions} from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const options = pageTestOptions('engines_test.mjs');
const out = path.resolve(options.out);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The first of the names found, on PATH or as a path.
function find(...names) {
  for (const name of names) {
    if (name.includes('/')) {
      if (existsSync(name)) return name;
      continue;
    }
    for (const dir of (process.env.PATH ?? '').split(':')) {
      if (existsSync(path.join(dir, name))) return path.join(dir, name);
    }
  }
  return null;
}

// Firefox through puppeteer-core: the page in one tab.
class Firefox {
  async start(profile) {
    const executablePath = process.env.FIREFOX ?? find('firefox-esr', 'firefox');
    if (!executablePath) throw new Error('firefox-esr not found (Debian: apt-get install firefox-esr)');
    this.browser = await puppeteer.launch({browser: 'firefox', executablePath, headless: true,
                                           userDataDir: profile});
    this.page = await this.browser.newPage();
  }
  async open(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  run(fn, ...args) { return this.page.evaluate(fn, ...args); }
  async click(selector) { await this.page.click(selector); }
  async key(key) { await this.page.keyboard.press(key); }
  async size(width, height) { await this.page.setViewport({width, height}); }
  // steps: [x, y] moves the pointer there (viewport pixels), 'down', 'up'.
  async pointer(steps) {
    for (const step of steps) {
      if (step === 'down') await this.page.mouse.down();
      else if (step === 'up') await this.page.mouse.up();
      else await this.page.mouse.move(...step);
      await sleep(20);
    }
  }
  async stop() { await this.browser?.close(); }
}

// A free port on this machine, for the driver.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// WebKitGTK's MiniBrowser through WebKitWebDriver, spoken to in WebDriver's
// own JSON over HTTP.
class WebKit {
  async start() {
    const driver = process.env.WEBKIT_WEBDRIVER ?? find('WebKitWebDriver');
    const binary = process.env.WEBKIT_MINIBROWSER ??
        find('/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
             '/usr/lib/aarch64-linux-gnu/webkit2gtk-4.1/MiniBrowser', '/usr/libexec/webkit2gtk-4.1/MiniBrowser');
    if (!driver || !binary) throw new Error('WebKitWebDriver or MiniBrowser not found (Debian: webkit2gtk-driver)');
    const port = await freePort();
    this.driver = spawn(driver, [`--port=${port}`, '--host=127.0.0.1'], {stdio: 'ignore'});
    this.base = `http://127.0.0.1:${port}`;
    for (let i = 0; i < 100; ++i) {
      try {
        if ((await fetch(`${this.base}/status`)).ok) break;
      } catch {
        await sleep(100);
      }
    }
    const session = await this.call('POST', '/session', {capabilities: {alwaysMatch: {
      'webkitgtk:browserOptions': {binary, args: ['--automation']}}}});
    this.session = `/session/${session.sessionId}`;
  }
  async call(method, where, body) {
    const response = await fetch(`${this.base}${where}`, {
      method, headers: {'Content-Type': 'application/json'},
      body: body === undefined ? undefined : JSON.stringify(body)});
    const {value} = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${where}: ${value?.error}: ${value?.message}`);
    return value;
  }
  async open(url) { await this.call('POST', `${this.session}/url`, {url}); }
  async reload() { await this.call('POST', `${this.session}/refresh`, {}); }
  run(fn, ...args) {
    return this.call('POST', `${this.session}/execute/sync`,
                     {script: `return (${fn}).apply(null, arguments);`, args});
  }
  async click(selector) {
    const element = await this.call('POST', `${this.session}/element`, {using: 'css selector', value: selector});
    await this.call('POST', `${this.session}/element/${Object.values(element)[0]}/click`, {});
  }
  async key(key) {
    const value = key === 'Escape' ? '\uE00C' : key;
    await this.call('POST', `${this.session}/actions`, {actions: [{type: 'key', id: 'keyboard', actions: [
      {type: 'keyDown', value}, {type: 'keyUp', value}]}]});
  }
  // The window's outer size; the checks read the viewport that results.
  async size(width, height) { await this.call('POST', `${this.session}/window/rect`, {width, height}); }
  async pointer(steps) {
    const actions = [];
    for (const step of steps) {
      if (step === 'down') actions.push({type: 'pointerDown', button: 0});
      else if (step === 'up') actions.push({type: 'pointerUp', button: 0});
      else actions.push({type: 'pointerMove', x: step[0], y: step[1], origin: 'viewport', duration: 20});
    }
    await this.call('POST', `${this.session}/actions`, {actions: [
      {type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions}]});
    await this.call('DELETE', `${this.session}/actions`);
  }
  async stop() {
    if (this.session) await this.call('DELETE', this.session).catch(() => {});
    this.driver?.kill();
  }
}

let server;
let base;
before(async () => {
  rmSync(out, {recursive: true, force: true});
  mkdirSync(out, {recursive: true});
  server = await servePage(options.page, 0, {examples: path.join(root, 'examples')});
  base = `http://127.0.0.1:${server.address().port}/`;
});
after(() => server?.close());

// Polls the page until fn(...args) is true, or fails after timeout ms.
async function until(browser, what, fn, timeout = 20000, ...args) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (await browser.run(fn, ...args)) return;
    await sleep(100);
  }
  throw new Error(`never: ${what}`);
}

// Waits until the page's timer has called its tick `calls` times more: the
// page's own time, however slow the machine.
async function ticksPass(browser, calls) {
  const from = await browser.run(() => window.elastica.calls());
  await until(browser, `${calls} more ticks`, (since, more) => window.elastica.calls() >= since + more,
              60000, from, calls);
}

const run = promisify(execFile);

for (const [name, Engine] of [['Firefox ESR', Firefox], ['WebKitGTK', WebKit]]) {
  describe(name, () => {
    const browser = new Engine();
    before(async () => {
      await browser.start(path.join(out, `${name.replace(/\W/g, '')}-profile`));
      await browser.size(1100, 1000);
    });
    after(() => browser.stop());

    const load = async (query = '') => {
      await browser.open(base + query);
      await until(browser, 'the page is ready', () => document.documentElement.dataset.ready === 'true');
      // A download is a blob the page makes: kept here to be read back.
      await browser.run(() => {
        const make = URL.createObjectURL;
        URL.createObjectURL = (blob) => {
          window.lastDownload = blob;
          return make(blob);
        };
      });
    };

    test('it draws the walls and the square', async () => {
      await load();
      await until(browser, 'shapes drawn', () => window.elastica.shapes().length >= 10);
    });

    test('a drag it records replays to the bit, in the picture\'s own pixels', async () => {
      await load();
      await browser.click('#record');
      await ticksPass(browser, 19);
      // The viewport point of the picture's pixel (310, 200), and of (250, 150).
      const at = await browser.run((points) => {
        const canvas = document.getElementById('picture');
        const r = canvas.getBoundingClientRect();
        const left = r.left + canvas.clientLeft;
        const top = r.top + canvas.clientTop;
        const scale = 708 / canvas.clientWidth;
        return points.map(([x, y]) => {
          const vx = Math.round(left + x / scale);
          const vy = Math.round(top + y / scale);
          return {vx, vy, x: Math.fround((vx - left) * scale), y: Math.fround((vy - top) * scale)};
        });
      }, [[310, 200], [250, 150]]);
      await browser.pointer([[at[0].vx, at[0].vy], 'down', [at[1].vx, at[1].vy], 'up']);
      await ticksPass(browser, 19);
      await browser.click('#record');
      await until(browser, 'the recording downloaded', () => window.lastDownload !== undefined);
      const text = await browser.run(() => window.lastDownload.text());
      const file = path.join(out, `${name.replace(/\W/g, '')}-recording.txt`);
      writeFileSync(file, text);
      const press = text.match(/^press (\S+) (\S+)$/m);
      assert.ok(press, text);
      assert.deepEqual([Math.fround(Number(press[1])), Math.fround(Number(press[2]))],
                       [at[0].x, at[0].y]);
      assert.match(text, /^release$/m);
      await run(options.trace, ['wobble', file]);  // throws unless every expect line holds
    });

    test('a desktop recording replays and holds', async () => {
      await load('?replay=examples/wobble-fling.txt');
      await until(browser, 'the replay held', () =>
        document.getElementById('replay-status').textContent.startsWith('held'), 30000);
    });

    test('the picture and its controls fit the window', async () => {
      await load();
      for (const [width, height] of [[1366, 700], [700, 900]]) {
        await browser.size(width, height);
        await ticksPass(browser, 19);
        const outside = await browser.run(() => {
          const names = [];
          for (const id of ['picture', 'options-button', 'restart', 'record', 'open-label', 'replay-status']) {
            const b = document.getElementById(id).getBoundingClientRect();
            if (b.left < 0 || b.top < 0 || b.right > innerWidth + 0.5 || b.bottom > innerHeight + 0.5) names.push(id);
          }
          return names;
        });
        assert.deepEqual(outside, [], `${width} x ${height}`);
      }
      await browser.size(1100, 1000);
    });

    // Each engine draws its own controls: here they are to look alike, the
    // program choice on one line and the file box's label as tall as the
    // buttons beside it.
    test('the controls look alike in every engine', async () => {
      await load();
      const look = await browser.run(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        const label = box('programs-label');
        const wobble = document.querySelector('input[value=wobble]').getBoundingClientRect();
        return {rowGap: Math.abs((label.top + label.bottom) / 2 - (wobble.top + wobble.bottom) / 2),
                open: box('open-label').height, restart: box('restart').height};
      });
      assert.ok(look.rowGap < 6, `the program choice is not on one line: ${JSON.stringify(look)}`);
      assert.ok(Math.abs(look.open - look.restart) < 1.5, `Open is not a button's size: ${JSON.stringify(look)}`);
    });

    // Firefox keeps a ticked box across a plain reload: the page shows the
    // session's rules instead.
    test('a reload shows the session\'s drag rules, not the form the browser kept', async () => {
      await load();
      // Clicked from the page itself: a driver's click lands on the label in
      // one engine and a key on the page's focus in another.
      await browser.run(() => document.getElementById('natural-drag').click());
      await until(browser, 'the box ticked', () => document.getElementById('natural-drag').checked, 5000);
      await browser.reload();
      await until(browser, 'the page is ready again', () => document.documentElement.dataset.ready === 'true');
      const shown = await browser.run(() => ({box: document.getElementById('natural-drag').checked,
                                              rules: window.elastica.drag()}));
      assert.deepEqual(shown, {box: true, rules: 'natural'}, 'the choice kept, and shown as the session has it');
      await browser.run(() => document.getElementById('natural-drag').click());  // classic again
      await until(browser, 'the box unticked', () => !document.getElementById('natural-drag').checked, 5000);
    });

    test('R starts the scene again', async () => {
      await load();
      // The square falls from the top left towards its corner at the right.
      await until(browser, 'the square fell', () => (window.elastica.shapes()[0]?.b ?? 0) > 400, 20000);
      await browser.run(() => document.getElementById('picture').focus());
      await browser.key('r');
      await until(browser, 'the square at the top again', () => (window.elastica.shapes()[0]?.b ?? 999) < 300, 5000);
    });
  });
}
