// The page's server under hostile requests and faults: a file it cannot
// read, downloads abandoned by the hundred, a link out of its folder, a
// Host that is not its own, a pipe among its files, names that cannot be,
// and more half-sent requests than it may have files open. It answers each
// and keeps serving.
// Usage: node --test serve_page_test.mjs
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {chmodSync, copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, symlinkSync,
        writeFileSync} from 'node:fs';
import net from 'node:net';
import http from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import {kMaxWaiting, servePage} from '../../tools/serve_page.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const serveScript = path.resolve(here, '../../tools/serve_page.mjs');
const kBigBytes = 27 * 1024 * 1024;

let folder;
let server;
let port;

before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'serve-page-'));
  chmodSync(folder, 0o755);
  writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>page</title>\n');
  writeFileSync(path.join(folder, 'big.bin'), Buffer.alloc(kBigBytes, 7));
  mkdirSync(path.join(folder, 'inner'));
  writeFileSync(path.join(folder, 'inner', 'a.txt'), 'inside\n');
  symlinkSync('/etc', path.join(folder, 'recordings'));
  symlinkSync('inner', path.join(folder, 'also-inner'));
  server = await servePage(folder);
  port = server.address().port;
});

after(() => {
  server?.close();
  rmSync(folder, {recursive: true, force: true});
});

// One request; resolves with the status and the body's length.
function get(requestPath, {host = `127.0.0.1:${port}`, to = port} = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request({host: '127.0.0.1', port: to, path: requestPath, headers: {host}},
                                 (response) => {
                                   let length = 0;
                                   response.on('data', (chunk) => { length += chunk.length; });
                                   response.on('end', () => resolve({status: response.statusCode, length}));
                                 });
    request.on('error', reject);
    request.end();
  });
}

const openDescriptors = () => readdirSync('/proc/self/fd').length;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('only its own address is answered', async () => {
  assert.equal((await get('/')).status, 200);
  assert.equal((await get('/', {host: `localhost:${port}`})).status, 200);
  for (const host of [`evil.example:${port}`, 'localhost', `127.0.0.1:${port + 1}`,
                      `127.0.0.1.evil.example:${port}`]) {
    assert.equal((await get('/', {host})).status, 421, host);
  }
});

test('a link inside the folder is followed only within it', async () => {
  assert.equal((await get('/recordings/passwd')).status, 404);
  assert.equal((await get('/recordings/')).status, 404);
  assert.deepEqual(await get('/also-inner/a.txt'), {status: 200, length: 7});
});

test('a hundred abandoned downloads leave no file open', async () => {
  await get('/big.bin');  // whatever the first request opens for good
  await sleep(100);
  const before = openDescriptors();
  for (let i = 0; i < 100; ++i) {
    await new Promise((resolve, reject) => {
      const request = http.get({host: '127.0.0.1', port, path: '/big.bin'}, (response) => {
        response.once('data', () => {
          request.destroy();
          resolve();
        });
      });
      request.on('error', (error) => (error.code === 'ECONNRESET' ? resolve() : reject(error)));
    });
  }
  for (let i = 0; i < 50 && openDescriptors() > before + 2; ++i) await sleep(100);
  assert.ok(openDescriptors() <= before + 2, `${openDescriptors()} open, ${before} before`);
  assert.deepEqual(await get('/big.bin'), {status: 200, length: kBigBytes});
});

// Root reads every file whatever its mode: the server runs as nobody here.
test('a file it cannot read is refused, and the server goes on', async () => {
  const locked = path.join(folder, 'locked.txt');
  writeFileSync(locked, 'secret\n');
  chmodSync(locked, 0o000);
  const asNobody = process.getuid?.() === 0 ? ['setpriv', '--reuid=nobody', '--regid=nogroup',
                                               '--clear-groups', '--'] : [];
  // A copy nobody can read: the checkout may be in root's own home.
  const script = path.join(folder, 'serve_page.mjs');
  copyFileSync(serveScript, script);
  chmodSync(script, 0o644);
  const [command, ...args] = [...asNobody, process.execPath, script, folder, '0'];
  const child = spawn(command, args, {stdio: ['ignore', 'pipe', 'inherit']});
  try {
    const address = await new Promise((resolve, reject) => {
      child.stdout.once('data', (data) => resolve(String(data).trim()));
      child.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
    });
    const own = Number(new URL(address).port);
    assert.equal((await get('/locked.txt', {host: `127.0.0.1:${own}`, to: own})).status, 403);
    assert.deepEqual(await get('/inner/a.txt', {host: `127.0.0.1:${own}`, to: own}),
                     {status: 200, length: 7});
    assert.equal(child.exitCode, null, 'still serving');
  } finally {
    child.kill();
  }
});

// Resolves within ms with what the promise gives, or rejects.
function within(ms, promise, what) {
  return Promise.race([promise, sleep(ms).then(() => { throw new Error(`${what}: no answer in ${ms} ms`); })]);
}

test('a pipe among the files is not served, and holds nothing up', async () => {
  execFileSync('mkfifo', [path.join(folder, 'pipe.txt')]);
  const asked = [];
  for (let i = 0; i < 6; ++i) asked.push(within(2000, get('/pipe.txt'), 'the pipe'));
  for (const answer of await Promise.all(asked)) assert.equal(answer.status, 404);
  assert.equal((await within(2000, get('/'), 'the page')).status, 200);
  assert.equal((await within(2000, get('/nothing.txt'), 'a 404')).status, 404);
});

test('a name that cannot be is a bad request or not found', async () => {
  assert.equal((await get('/%00')).status, 400);
  assert.equal((await get('/a%00b.txt')).status, 400);
  assert.equal((await get(`/${'n'.repeat(300)}.txt`)).status, 404);
  assert.equal((await get(`/${'d/'.repeat(3000)}x.txt`)).status, 404);
});

// A server with the usual 1,024 open files, in a process of its own.
async function serverWithFewFiles() {
  const child = spawn('prlimit', ['--nofile=1024:1024', '--', process.execPath, serveScript, folder, '0'],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  const address = await new Promise((resolve, reject) => {
    child.stdout.once('data', (data) => resolve(String(data).trim()));
    child.once('exit', (code) => reject(new Error(`the server ended with ${code}`)));
  });
  return {child, port: Number(new URL(address).port)};
}

const openFilesAllowed = () =>
  Number(/^Max open files\s+(\d+)/m.exec(readFileSync('/proc/self/limits', 'utf8'))?.[1] ?? 0);

test('half-sent requests beyond its open files keep no client out', async (t) => {
  const kHalfSent = 1100;
  if (openFilesAllowed() < kHalfSent + 200) return t.skip('this test needs more open files than it may have');
  const {child, port: own} = await serverWithFewFiles();
  const sockets = [];
  try {
    for (let i = 0; i < kHalfSent; ++i) {
      const socket = net.connect(own, '127.0.0.1');
      socket.on('error', () => {});
      socket.write(`GET / HTTP/1.1\r\nHost: 127.0.0.1:${own}\r\n`);
      sockets.push(socket);
      if (i % 100 === 99) await sleep(20);
    }
    await sleep(300);
    for (let i = 0; i < 3; ++i) {
      const answer = await within(2000, get('/inner/a.txt', {host: `127.0.0.1:${own}`, to: own}),
                                  'a new client');
      assert.deepEqual(answer, {status: 200, length: 7});
    }
    const open = sockets.filter((socket) => !socket.destroyed && socket.readyState === 'open').length;
    assert.ok(open <= kMaxWaiting, `${open} half-sent requests still wait`);
  } finally {
    for (const socket of sockets) socket.destroy();
    child.kill();
  }
});

test('a request that never arrives whole is let go within seconds', async () => {
  const socket = net.connect(port, '127.0.0.1');
  socket.on('error', () => {});
  socket.write(`GET / HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n`);
  socket.resume();  // the server's answer read, so that its close is seen
  const started = Date.now();
  await within(10000, new Promise((resolve) => socket.on('close', resolve)), 'the half-sent request');
  assert.ok(Date.now() - started < 9000);
});
