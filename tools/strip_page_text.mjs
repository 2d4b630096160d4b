#!/usr/bin/env node
// Copies the page's HTML or CSS without what only its readers need: the
// comments, and each line's indentation. Neither changes what the browser
// shows (the page has no preformatted text, and a line's break stays a
// space between words), and together they are a third of those files'
// bytes gzipped.
// Usage: node tools/strip_page_text.mjs IN OUT
import {readFileSync, writeFileSync} from 'node:fs';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  process.stderr.write('usage: node tools/strip_page_text.mjs IN OUT\n');
  process.exit(2);
}
const comment = input.endsWith('.css') ? /\/\*[\s\S]*?\*\//g : /<!--[\s\S]*?-->/g;
const text = readFileSync(input, 'utf8').replace(comment, '').replace(/\n[ \t]+/g, '\n')
  .replace(/\n{2,}/g, '\n');
writeFileSync(output, text);
