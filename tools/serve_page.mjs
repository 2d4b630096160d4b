#!/usr/bin/env node
// Serves a folder of static files on 127.0.0.1 only, for the web page: GET
// and HEAD of files inside the folder, nothing else. Only requests that name
// this server as the browser reached it (127.0.0.1 or localhost and its
// port) are answered, so that a page of another site cannot reach it under
// a name of its own (DNS rebinding). A file that cannot be read is an
// answer (403, 404, 500), never the end of the server, and a download that
// the client abandons closes its file. Only regular files are served, and
// nothing waits on one that is not (a pipe). A request must arrive within
// seconds, and so many connections may wait for theirs that the oldest
// waiting gives way to a new one: clients that send half a request cannot
// keep others out.
// Other folders may be served beside it, read-only and kept to in the
// same way: NAME=DIR serves DIR's files under /NAME/.
// Usage: node tools/serve_page.mjs FOLDER [PORT [NAME=DIR...]]
//   PORT 0 (the default) takes a free one; the address goes to stdout.
import {constants, readFileSync} from 'node:fs';
import {open, realpath} from 'node:fs/promises';
import {createServer} from 'node:http';
import path from 'node:path';
import {pipeline} from 'node:stream';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// What a failed open means to the client: a name too long for the file
// system names nothing there.
const kStatusOfError = {ENOENT: 404, ENOTDIR: 404, EISDIR: 404, ELOOP: 404, ENAMETOOLONG: 404,
                        EACCES: 403, EPERM: 403};

// How long a request's head and the whole request may take to arrive, and
// how often that is looked at, milliseconds.
const kHeadersTimeout = 5000;
const kRequestTimeout = 10000;
const kTimeoutCheck = 1000;
// Connections waiting for a request at most, well under the usual 1,024
// open files.
export const kMaxWaiting = 256;

// beside: {NAME: DIR}, folders served under /NAME/.
export async function servePage(folder, port = 0, beside = {}) {
  // Each folder's own real path: a link inside it that leads out is outside.
  const page = await realpath(path.resolve(folder));
  const mounts = new Map();
  for (const [name, dir] of Object.entries(beside)) {
    if (!/^[\w.-]+$/.test(name) || name.startsWith('.')) throw new Error(`not a folder name: ${name}`);
    mounts.set(name, await realpath(path.resolve(dir)));
  }
  let hosts = new Set();
  // The connections with no request in progress, oldest first.
  const waiting = new Set();

  const server = createServer({
    headersTimeout: kHeadersTimeout,
    requestTimeout: kRequestTimeout,
    connectionsCheckingInterval: kTimeoutCheck,
  }, async (request, response) => {
    waiting.delete(request.socket);
    response.on('finish', () => {
      if (!request.socket.destroyed) waiting.add(request.socket);
    });
    const fail = (status, text) => {
      response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(`${text}\n`);
    };
    if (!hosts.has(String(request.headers.host).toLowerCase())) {
      return fail(421, 'Misdirected request: this server answers only to its own address');
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') return fail(405, 'Method not allowed');
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      return fail(400, 'Bad request');
    }
    if (name.includes('\0')) return fail(400, 'Bad request');
    if (name.endsWith('/')) name += 'index.html';
    // /NAME/... is in the folder served beside the page under that name.
    let root = page;
    name = path.posix.normalize(name);
    const first = name.split('/')[1];
    if (mounts.has(first)) {
      root = mounts.get(first);
      name = name.slice(first.length + 1);
    }
    const inside = (file) => file === root || file.startsWith(root + path.sep);
    // Nothing outside the folder, whatever the dots, slashes and links say.
    const asked = path.resolve(root, `.${name}`);
    if (!inside(asked)) return fail(404, 'Not found');
    let handle;
    try {
      const file = await realpath(asked);
      if (!inside(file)) return fail(404, 'Not found');
      // Opened first, then looked at: what is sent is what was looked at.
      // Without waiting: a pipe's open would wait for a writer, holding one
      // of the few threads that every file's open needs.
      handle = await open(file, constants.O_RDONLY | constants.O_NONBLOCK);
      const info = await handle.stat();
      if (!info.isFile()) {
        await handle.close();
        return fail(404, 'Not found');
      }
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
        'Content-Length': info.size,
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      });
      if (request.method === 'HEAD') {
        await handle.close();
        return response.end();
      }
      // The stream closes the file at its end, on a read error, and when
      // the client goes away before the end.
      pipeline(handle.createReadStream(), response, () => {});
    } catch (error) {
      await handle?.close().catch(() => {});
      if (response.headersSent) return response.destroy();
      const status = kStatusOfError[error.code] ?? 500;
      fail(status, status === 404 ? 'Not found' : status === 403 ? 'Forbidden' : 'Cannot read the file');
    }
  });
  server.on('connection', (socket) => {
    waiting.add(socket);
    socket.on('close', () => waiting.delete(socket));
    if (waiting.size > kMaxWaiting) {
      const oldest = waiting.values().next().value;
      waiting.delete(oldest);
      oldest.destroy();
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const {port: bound} = server.address();
  hosts = new Set([`127.0.0.1:${bound}`, `localhost:${bound}`]);
  return server;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  if (['--help', '-h'].includes(process.argv[2])) {
    // The opening comment says what it does and takes.
    const opening = readFileSync(new URL(import.meta.url), 'utf8').split('\n').slice(1);
    const end = opening.findIndex((line) => !line.startsWith('//'));
    console.log(opening.slice(0, end).map((line) => line.replace(/^\/\/ ?/, '')).join('\n'));
    process.exit(0);
  }
  const [folder, port = '0', ...others] = process.argv.slice(2);
  const beside = Object.fromEntries(others.map((o) => o.split(/=(.*)/s).slice(0, 2)));
  if (!folder || !/^\d+$/.test(port) || others.some((o) => !/^[^=]+=./.test(o))) {
    console.error('usage: node tools/serve_page.mjs FOLDER [PORT [NAME=DIR...]]');
    process.exit(2);
  }
  servePage(folder, Number(port), beside).then(
      (server) => console.log(`http://127.0.0.1:${server.address().port}/`),
      (error) => {
        console.error(`serve_page: ${error.message}`);
        process.exit(1);
      });
}
