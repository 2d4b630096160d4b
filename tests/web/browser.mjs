// Debian's headless chromium (or the one CHROMIUM names), started through
// puppeteer-core, which downloads no browser of its own.
import {existsSync} from 'node:fs';
import path from 'node:path';
import {parseArgs} from 'node:util';

import puppeteer from 'puppeteer-core';

// The page tests' command line: --page DIR --trace ELASTICA_TRACE --out DIR,
// each required; a usage line and status 2 otherwise.
export function pageTestOptions(script) {
  const {values} = parseArgs({
    options: {page: {type: 'string'}, trace: {type: 'string'}, out: {type: 'string'}},
  });
  for (const name of ['page', 'trace', 'out']) {
    if (!values[name]) {
      console.error(`usage: node ${script} --page DIR --trace ELASTICA_TRACE --out DIR`);
      process.exit(2);
    }
  }
  return values;
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium not found on PATH (Debian: apt-get install chromium); or set CHROMIUM');
}

// A browser with a profile of its own in profileDir, and none of the
// background traffic that a closed network would refuse.
export function launchBrowser(profileDir, extraArgs = []) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', ...extraArgs];
  // Chromium will not start as root without this, which turns its sandbox off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromiumPath(), headless: true, args, userDataDir: profileDir});
}
