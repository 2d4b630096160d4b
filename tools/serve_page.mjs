// Serves a folder of static files on 127.0.0.1 only, for the web page: GET
// and HEAD of files inside the folder, nothing else.
// Usage: node tools/serve_page.mjs FOLDER [PORT]
//   PORT 0 (the default) takes a free one; the address goes to stdout.
import {createReadStream} from 'node:fs';
import {stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import path from 'node:path';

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

export function servePage(folder, port = 0) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    const fail = (status, text) => {
      response.writeHead(status, {'Content-Type': 'text/plain; charset=utf-8'});
      response.end(`${text}\n`);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') return fail(405, 'Method not allowed');
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      return fail(400, 'Bad request');
    }
    if (name.endsWith('/')) name += 'index.html';
    // Nothing outside the folder, whatever the dots and slashes say.
    const file = path.resolve(root, `.${path.posix.normalize(name)}`);
    if (file !== root && !file.startsWith(root + path.sep)) return fail(404, 'Not found');
    try {
      const info = await stat(file);
      if (!info.isFile()) return fail(404, 'Not found');
      response.writeHead(200, {
        'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream',
        'Content-Length': info.size,
        'Cache-Control': 'no-cache',
        'X-Content-Type-Options': 'nosniff',
      });
      if (request.method === 'HEAD') return response.end();
      createReadStream(file).pipe(response);
    } catch {
      fail(404, 'Not found');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port = '0'] = process.argv.slice(2);
  if (!folder || !/^\d+$/.test(port)) {
    console.error('usage: node tools/serve_page.mjs FOLDER [PORT]');
    process.exit(2);
  }
  servePage(folder, Number(port)).then(
      (server) => console.log(`http://127.0.0.1:${server.address().port}/`),
      (error) => {
        console.error(`serve_page: ${error.message}`);
        process.exit(1);
      });
}
