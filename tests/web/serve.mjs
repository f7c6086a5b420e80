// serve.mjs - serves the built page on 127.0.0.1, for a person or the tests.
//
//   node tests/web/serve.mjs DIR [PORT]    (PORT 0 or none: any free port)
//
// Only files inside DIR are served. The page needs no cross-origin isolation
// (it runs without threads); .wasm goes out as application/wasm so that the
// browser may compile it while it arrives, and text and the program are
// compressed when the browser asks: once a file's version, as a host that
// keeps compressed copies would, so no visit waits on the compressing.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import crypto from 'node:crypto';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The gzip of a file's body, kept while the file's bytes stay the same (a
// test may write another build over the folder).
const gzipped = new Map();
function gzipOf(file, body) {
  const key = crypto.createHash('sha1').update(body).digest('hex');
  const kept = gzipped.get(file);
  if (kept && kept.key === key) return kept.body;
  const z = zlib.gzipSync(body, { level: 9 });
  gzipped.set(file, { key, body: z });
  return z;
}

export function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found'); return; }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = gzipOf(file, body);
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers).end(req.method === 'HEAD' ? undefined : body);
    });
  });
  // A port already taken (another server left running) gives way to any free one.
  return new Promise((resolve, reject) => {
    server.once('error', (e) => {
      if (e.code !== 'EADDRINUSE' || port === 0) { reject(e); return; }
      server.listen(0, '127.0.0.1', () => resolve(server));
    });
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2];
  if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
    console.error('usage: node serve.mjs DIR [PORT]   (DIR holds the built index.html)');
    process.exit(2);
  }
  const server = await serve(dir, Number(process.argv[3] || 0));
  console.log(`Tryline Sevens is served at http://127.0.0.1:${server.address().port}/  (Ctrl+C stops)`);
}
