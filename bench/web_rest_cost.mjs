// What the page at rest costs, side by side in headless chromium: the CPU
// of each browser (all of its processes, the compositor's among them) over
// the same 30 s, after 20 s of settling, for
//   wobble at rest      (the page, its square trembling in its corner),
//   chain at rest       (?program=chain, hanging still),
//   a plain canvas      (bench/web/plain_canvas.html: twenty shapes drawn
//                        whole a tick on an unstyled canvas), and
//   a timer-only page   (bench/web/timer_only.html: the 64 Hz timer alone),
// all four at once, each in a browser of its own with a 1280 x 720 window,
// in three rounds; then the medians and the ratios that matter: wobble to
// the plain canvas, chain to the timer-only page.
// Usage: node bench/web_rest_cost.mjs PAGE_DIR   (about 2.5 minutes)
import {mkdtempSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {launchBrowser} from '../tests/web/browser.mjs';
import {servePage} from '../tools/serve_page.mjs';

const kSettle = 20e3, kMeasured = 30e3, kRounds = 3;
const here = path.dirname(new URL(import.meta.url).pathname);
const server = await servePage(process.argv[2], 0, {bench: path.join(here, 'web')});
const address = `http://127.0.0.1:${server.address().port}/`;
const pages = {
  'wobble-rest': address,
  'chain-rest': `${address}?program=chain`,
  'plain-canvas': `${address}bench/plain_canvas.html`,
  'timer-only': `${address}bench/timer_only.html`,
};

// Nanoseconds on a CPU of a process and all it started: the scheduler's
// own account, finer than the ticks of /proc/PID/stat.
function treeCpuNs(root) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  for (const stack = [root]; stack.length > 0;) {
    const pid = stack.pop();
    try {
      for (const task of readdirSync(`/proc/${pid}/task`)) {
        total += Number(readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
      }
    } catch { /* gone meanwhile */ }
    stack.push(...(children.get(pid) ?? []));
  }
  return total;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const results = Object.fromEntries(Object.keys(pages).map((name) => [name, []]));
for (let round = 1; round <= kRounds; ++round) {
  const runs = await Promise.all(Object.entries(pages).map(async ([name, url]) => {
    const profile = mkdtempSync(path.join(os.tmpdir(), 'elastica-bench-'));
    const browser = await launchBrowser(profile);
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720});
    await page.goto(url);
    return {name, profile, browser, pid: browser.process().pid};
  }));
  await sleep(kSettle);
  const start = runs.map((run) => treeCpuNs(run.pid));
  await sleep(kMeasured);
  runs.forEach((run, i) => results[run.name].push(100 * (treeCpuNs(run.pid) - start[i]) / 1e6 / kMeasured));
  for (const run of runs) {
    await run.browser.close();
    rmSync(run.profile, {recursive: true, force: true});
  }
  console.error(`web-rest-cost: round ${round} of ${kRounds} done`);
}
server.close();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const cpu = Object.fromEntries(Object.entries(results).map(([name, runs]) => [name, median(runs)]));
for (const [name, runs] of Object.entries(results)) {
  console.log(`${name.padEnd(14)} ${runs.map((r) => `${r.toFixed(2)}%`).join(', ').padEnd(26)} ` +
              `median ${cpu[name].toFixed(2)}%`);
}
console.log(`wobble at rest against the plain canvas: ${(cpu['wobble-rest'] / cpu['plain-canvas']).toFixed(2)}`);
console.log(`chain at rest against the timer-only page: ${(cpu['chain-rest'] / cpu['timer-only']).toFixed(2)}`);
