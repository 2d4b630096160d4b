// From opening the page to its first frame on the canvas, in headless
// chromium: the time of the page's own 'elastica-first-frame' mark, counted
// from the navigation's start, for ten loads, each in a new browser profile
// so that nothing is cached.
// Usage: node bench/web_first_frame.mjs PAGE_DIR
import {mkdtempSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// The page tests' browser, with the driver their lock file pins.
import {launchBrowser} from '../tests/web/browser.mjs';
import {servePage} from '../tools/serve_page.mjs';

const server = await servePage(process.argv[2]);
const address = `http://127.0.0.1:${server.address().port}/`;
const times = [];
for (let i = 0; i < 10; ++i) {
  const profile = mkdtempSync(path.join(os.tmpdir(), 'elastica-bench-'));
  const browser = await launchBrowser(profile);
  const page = await browser.newPage();
  await page.goto(address);
  times.push(await page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      const mark = performance.getEntriesByName('elastica-first-frame')[0];
      if (mark) resolve(mark.startTime); else setTimeout(look, 10);
    };
    look();
  })));
  await browser.close();
  rmSync(profile, {recursive: true, force: true});
}
server.close();
times.sort((a, b) => a - b);
console.log(`first frame: median ${times[5].toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, ` +
            `slowest ${times[9].toFixed(0)} ms over 10 loads`);
