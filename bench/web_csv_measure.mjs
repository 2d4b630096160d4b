// How long the page takes to make the CSV download of a 50,000-tick replay
// (about 13 minutes of play), or of TICKS: from the click to the file, and
// the longest the tab went without a frame meanwhile. A measurement for
// docs/performance.md, not a test.
// Usage: node bench/web_csv_measure.mjs PAGE_DIR [TICKS]
import {cpSync, existsSync, mkdtempSync, mkdirSync, statSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {servePage} from '../tools/serve_page.mjs';
import {launchBrowser} from '../tests/web/browser.mjs';

const work = mkdtempSync(path.join(os.tmpdir(), 'elastica-csv-'));
const site = path.join(work, 'site');
cpSync(process.argv[2], site, {recursive: true});
mkdirSync(path.join(site, 'recordings'));
const ticks = Number(process.argv[3] ?? 50000);
writeFileSync(path.join(site, 'recordings', 'long.txt'), `tick ${ticks}\n`);
const downloads = path.join(work, 'downloads');
const server = await servePage(site, 0);
const browser = await launchBrowser(path.join(work, 'profile'));
const session = await browser.target().createCDPSession();
await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/?replay=recordings/long.txt&at=${ticks}`);
await page.waitForFunction((shown) => document.getElementById('time').textContent.includes(`tick ${shown} of`),
                           {timeout: 600000}, ticks.toLocaleString('en'));
await page.click('#energy-button');
await new Promise((r) => setTimeout(r, 500));
await page.select('#csv-columns', 'all');
const file = path.join(downloads, `wobble-timeline-ticks-0-to-${ticks}.csv`);
// The longest the tab went without a frame while it made the file: what a
// user feels as the page not answering.
await page.evaluate(() => {
  window.longestGap = 0;
  let last = performance.now();
  const frame = (now) => {
    window.longestGap = Math.max(window.longestGap, now - last);
    last = now;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
});
const start = Date.now();
await page.click('#energy-csv');
while (!(existsSync(file) && statSync(file).size > 0)) await new Promise((r) => setTimeout(r, 20));
const gap = await page.evaluate(() => window.longestGap);
console.log(`${ticks.toLocaleString('en')} ticks: ${((Date.now() - start) / 1000).toFixed(2)} s, ` +
            `${statSync(file).size} bytes; the longest time without a frame ${gap.toFixed(0)} ms`);
await browser.close();
server.close();
