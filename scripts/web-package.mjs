// Makes the browser build an installable, offline app (run by scripts/web.sh
// after the build):
//   node scripts/web-package.mjs BUILD_DIR ICON_DIR
// - copies index.js, index.wasm and index.data to names that carry the
//   build's content hash (index-HASH.js, ...), which can be cached for good,
//   and points index.html at them;
// - writes manifest.webmanifest (name, icons, colours, standalone, either
//   orientation) and sw.js, the service worker that keeps these files under
//   a cache named after the same hash, so a new build replaces the old cache;
// - copies the icons (192, 512, the Apple touch icon, the favicon) from
//   ICON_DIR;
// - writes a gzip (.gz) and a Brotli (.br) copy beside every file worth
//   compressing, so any static host can send them.
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [buildDir, iconDir] = process.argv.slice(2);
if (!buildDir || !iconDir) {
  console.error('usage: node scripts/web-package.mjs BUILD_DIR ICON_DIR');
  process.exit(2);
}

const built = ['index.js', 'index.wasm', 'index.data'];
const hash = createHash('sha256');
for (const name of built) hash.update(readFileSync(join(buildDir, name)));
const version = hash.digest('hex').slice(0, 12);

// Copies of an earlier build's hashed files go.
for (const name of readdirSync(buildDir)) {
  if (/^index-[0-9a-f]{12}\./.test(name)) rmSync(join(buildDir, name));
}
const hashed = {};
for (const name of built) {
  const [stem, extension] = name.split('.');
  hashed[name] = `${stem}-${version}.${extension}`;
  copyFileSync(join(buildDir, name), join(buildDir, hashed[name]));
}

const icons = { 'icon-192.png': 192, 'icon-512.png': 512, 'apple-touch-icon.png': 180, 'favicon.png': 32 };
for (const name of Object.keys(icons)) copyFileSync(join(iconDir, name), join(buildDir, name));

// index.html loads the hashed script, which finds its hashed files; the
// page written by the build is kept as the template for the next run.
const template = join(buildDir, 'index.template.html');
const builtPage = readFileSync(join(buildDir, 'index.html'), 'utf8');
const page = builtPage.includes('velmora-build') ? readFileSync(template, 'utf8') : builtPage;
writeFileSync(template, page);
const locate = `<script>/* velmora-build ${version} */ Module.buildVersion = '${version}';` +
  ` Module.locateFile = function (path) { return ${JSON.stringify({ 'index.wasm': hashed['index.wasm'], 'index.data': hashed['index.data'] })}[path] || path; };</script>\n`;
const scriptTag = /<script[^>]*src="index\.js"[^>]*><\/script>/;
if (!scriptTag.test(page)) throw new Error('index.html does not load index.js');
writeFileSync(join(buildDir, 'index.html'),
  page.replace(scriptTag, (tag) => locate + tag.replace('index.js', hashed['index.js'])));

writeFileSync(join(buildDir, 'manifest.webmanifest'), JSON.stringify({
  name: 'Velmora',
  short_name: 'Velmora',
  description: 'Colour pictures by number, also offline.',
  start_url: './',
  scope: './',
  display: 'standalone',
  orientation: 'any',
  background_color: '#f6f4f0',
  theme_color: '#f6f4f0',
  icons: [
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
  ],
}, null, 2) + '\n');

// The service worker: the game's files from its cache first (they never
// change under their names), the page from the network first so a new build
// is found at once, from the cache when offline. Installing fills the cache
// named after this build; activating drops every other one.
const cached = ['./', 'index.html', 'manifest.webmanifest', ...Object.values(hashed), ...Object.keys(icons)];
writeFileSync(join(buildDir, 'sw.js'), `// Velmora's service worker, build ${version} (written by scripts/web-package.mjs).
const CACHE = 'velmora-${version}';
const FILES = ${JSON.stringify(cached)};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('velmora-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const page = request.mode === 'navigate';
  event.respondWith(page
    ? fetch(request).then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put('index.html', copy));
        }
        return response;
      }).catch(() => caches.match('index.html', { cacheName: CACHE }))
    : caches.match(request, { cacheName: CACHE }).then((hit) => hit || fetch(request)));
});
`);

const compressible = /\.(html|js|wasm|data|webmanifest|json)$/;
let sent = 0;
for (const name of readdirSync(buildDir)) {
  if (!compressible.test(name) || name.startsWith('index.template') || (/^index\.(js|wasm|data)$/.test(name))) continue;
  const path = join(buildDir, name);
  const bytes = readFileSync(path);
  const br = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  writeFileSync(path + '.gz', gzipSync(bytes, { level: 9 }));
  writeFileSync(path + '.br', br);
  if (/^index-/.test(name) || name === 'index.html') sent += br.length;
}
if (!existsSync(join(buildDir, 'sw.js.br'))) throw new Error('the compressed copies were not written');
console.log(`build-web: build ${version}; the page and the game's files are ${sent} bytes as Brotli`);
