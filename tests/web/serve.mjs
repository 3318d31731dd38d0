// Serves a folder on the loopback address: the browser build for
// `scripts/web.sh serve` and for the browser test.
//   node tests/web/serve.mjs FOLDER [PORT]
// A file with a Brotli (.br) or gzip (.gz) copy beside it is sent as that
// copy when the browser accepts it. Every answer carries an ETag (a request
// that names it gets 304); files whose names carry the build's content hash
// (index-0123456789ab.wasm) may be kept for good, everything else is asked
// about again on each visit.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};
const hashedName = /-[0-9a-f]{12}\.[a-z]+$/;

// The encodings the request accepts, best first.
function accepted(request) {
  const header = String(request.headers['accept-encoding'] || '');
  const names = header.split(',').map((part) => part.trim().split(';')[0]);
  return [['br', '.br'], ['gzip', '.gz']].filter(([name]) => names.includes(name));
}

// Starts the server and resolves with it once it listens. `sent` counts the
// bytes of every answer's body, for the tests.
export function serve(folder, port = 8080, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      let body = null;
      let encoding = null;
      let info = null;
      for (const [name, suffix] of accepted(request)) {
        try {
          info = await stat(file + suffix);
          body = await readFile(file + suffix);
          encoding = name;
          break;
        } catch {
          // no copy in this encoding
        }
      }
      if (!body) {
        info = await stat(file);
        body = await readFile(file);
      }
      const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        'Cache-Control': hashedName.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        ETag: etag,
        Vary: 'Accept-Encoding',
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      if (request.headers['if-none-match'] === etag) {
        response.writeHead(304, headers).end();
        return;
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      server.sent = (server.sent || 0) + body.length;
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => done(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build-web';
  const port = Number(process.argv[3] || 8080);
  await serve(folder, port);
  console.log(`Velmora: serving ${folder} on http://127.0.0.1:${port}/ (Ctrl+C stops)`);
}
