// How long the page takes to make the CSV download of a 50,000-tick replay
// (about 13 minutes of play): from the click to the file. A measurement for
// docs/performance.md, not a test.
// Usage: node bench/web_csv_measure.mjs PAGE_DIR
import {cpSync, existsSync, mkdtempSync, mkdirSync, statSync, writeFileSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import {servePage} from '../tools/serve_page.mjs';
import {launchBrowser} from '../tests/web/browser.mjs';

const work = mkdtempSync(path.join(os.tmpdir(), 'elastica-csv-'));
const site = path.join(work, 'site');
cpSync(process.argv[2], site, {recursive: true});
mkdirSync(path.join(site, 'recordings'));
writeFileSync(path.join(site, 'recordings', 'long.txt'), 'tick 50000\n');
const downloads = path.join(work, 'downloads');
const server = await servePage(site, 0);
const browser = await launchBrowser(path.join(work, 'profile'));
const session = await browser.target().createCDPSession();
await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
const page = await browser.newPage();
await page.goto(`http://127.0.0.1:${server.address().port}/?replay=recordings/long.txt&at=50000`);
await page.waitForFunction(() => document.getElementById('time').textContent.includes('tick 50,000 of'),
                           {timeout: 120000});
await page.click('#energy-button');
await new Promise((r) => setTimeout(r, 500));
await page.select('#csv-columns', 'all');
const file = path.join(downloads, 'wobble-timeline-ticks-0-to-50000.csv');
const start = Date.now();
await page.click('#energy-csv');
while (!(existsSync(file) && statSync(file).size > 0)) await new Promise((r) => setTimeout(r, 20));
console.log(`50,000 ticks: ${((Date.now() - start) / 1000).toFixed(2)} s, ${statSync(file).size} bytes`);
await browser.close();
server.close();
