// Plays the browser build in headless Chromium as a player would, on a phone
// (390 x 844 points at 3 device pixels per point, touch) and on a desktop
// (1280 x 800, mouse):
// - the menu; the search field typed into with the phone's keyboard (the
//   page's hidden input); a picture opened and painted with taps and a held drag,
//   reloaded in the middle of painting (nothing saved by hand) and found
//   painted; a refused IndexedDB copy told and nothing lost; a pinch and
//   the wheel; the canvas following a resized window and keeping inside the
//   safe area (notch, home bar) in both orientations;
// - a phone photo carrying EXIF orientation 6 imported through the file
//   chooser and found upright in the game scene (screenshot pixels);
// - a forced WebGL context loss, after which the picture is drawn again;
// - Share's files and types through a stubbed Web Share API, and the names
//   of what Save, Save replay and Share download without it;
// - the manifest and the service worker installed; an offline reload that
//   shows the menu with the saved works; Escape in the menu changing nothing;
// - the first and second visit timed with Chromium's network and CPU
//   throttling (9 Mbit/s, 60 ms, CPU x 4); the figures are printed.
// Any page error, console error, or error or exception line of the game
// (whatever console level it arrives at) fails the test.
//   node tests/web/browser_test.mjs BUILD_DIR [SHOT_DIR]
// Needs puppeteer-core (scripts/web.sh test installs it; VELMORA_NODE_MODULES
// names its node_modules folder) and chromium on PATH. Loopback only.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { deflateSync } from 'node:zlib';
import { serve } from './serve.mjs';

const require = createRequire(join(resolve(process.env.VELMORA_NODE_MODULES || 'node_modules'), '/'));
const puppeteer = require('puppeteer-core');

const buildDir = resolve(process.argv[2] || 'build-web');
const shotDir = process.argv[3] ? resolve(process.argv[3]) : null;
const step = (text) => console.log(`browser test: ${text}`);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const desktop = { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false };
// 9 Mbit/s down, 60 ms round trip, a CPU four times slower.
const throttled = { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };

// A 16 x 16 PNG of four coloured squares, made here so the test needs no file.
function png(size, colourAt) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const out = Buffer.alloc(body.length + 8);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), body.length + 4);
    return out;
  };
  const rows = [];
  for (let y = 0; y < size; y++) {
    const row = [0];
    for (let x = 0; x < size; x++) row.push(...colourAt(x, y));
    rows.push(Buffer.from(row));
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
const squaresPhoto = () => {
  const colours = [[220, 40, 40], [40, 160, 60], [40, 80, 220], [240, 200, 30]];
  return png(16, (x, y) => colours[(y < 8 ? 0 : 2) + (x < 8 ? 0 : 1)]);
};

// An APP1 segment holding only the EXIF orientation tag.
function exifOrientation(value) {
  const tiff = Buffer.alloc(26);
  tiff.write('II', 0, 'latin1');
  tiff.writeUInt16LE(42, 2);
  tiff.writeUInt32LE(8, 4);        // IFD0 right after the header
  tiff.writeUInt16LE(1, 8);        // one entry
  tiff.writeUInt16LE(0x0112, 10);  // Orientation
  tiff.writeUInt16LE(3, 12);       // SHORT
  tiff.writeUInt32LE(1, 14);       // one value
  tiff.writeUInt16LE(value, 18);
  tiff.writeUInt32LE(0, 22);       // no next IFD
  const body = Buffer.concat([Buffer.from('Exif\0\0', 'latin1'), tiff]);
  const head = Buffer.from([0xff, 0xe1, 0, 0]);
  head.writeUInt16BE(body.length + 2, 2);
  return Buffer.concat([head, body]);
}

async function main() {
  const workDir = mkdtempSync(join(tmpdir(), 'velmora-browser-test-'));
  const server = await serve(buildDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    headless: true,
    args,
    userDataDir: join(workDir, 'profile'),
  });
  const problems = [];
  // Error lines the test provokes on purpose, while it does.
  let expectedErrors = null;
  const watch = (page, profile) => {
    page.on('pageerror', (error) => problems.push(`${profile}: page error: ${error.message}`));
    page.on('console', (message) => {
      const text = message.text();
      const gameError = /^\[(error|exception|assert)\]/.test(text);
      if (!gameError && message.type() !== 'error') return;
      if (expectedErrors && expectedErrors.test(text)) return;
      problems.push(`${profile}: console (${message.type()}): ${text}`);
    });
  };
  if (shotDir) mkdirSync(shotDir, { recursive: true });
  try {
    const page = await browser.newPage();
    watch(page, 'phone');
    await page.setViewport(phone);
    const game = driver(page, 'phone');

    step('phone: load the page');
    await page.goto(url, { waitUntil: 'load' });
    await game.waitForScene('MenuScene', 30000);
    const loaded = await game.state();
    step(`phone: menu's first frame ${loaded.sceneFirstFrameAt.MenuScene.toFixed(0)} ms after navigation` +
      ` (splash ${loaded.sceneFirstFrameAt.SplashScene.toFixed(0)} ms)`);
    await sleep(800);
    await game.shot('web-menu.png');
    const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (canvasSize[0] !== 1170 || canvasSize[1] !== 2532) throw new Error(`the canvas is ${canvasSize}, not 1170 x 2532`);

    step('phone: the menu has no close button, and Escape there changes nothing');
    if (await game.locate('ExitButton')) throw new Error('the menu shows a close button in the browser');
    if (!(await game.locate('FullscreenButton'))) throw new Error('the menu offers no full screen');
    const framesBefore = (await game.state()).frames;
    await page.keyboard.press('Escape');
    await sleep(500);
    await game.tap('ImportButton');
    await sleep(400);
    const after = await game.state();
    if (after.scene !== 'MenuScene' || !(after.frames > framesBefore)) throw new Error('Escape in the menu stopped the page');
    await page.keyboard.press('Escape');  // closes the import popup
    await sleep(400);

    step('phone: the manifest and the service worker');
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const response = await fetch(link.href);
      return response.json();
    });
    for (const [key, value] of [['display', 'standalone'], ['orientation', 'any'], ['short_name', 'Velmora']])
      if (manifest[key] !== value) throw new Error(`the manifest's ${key} is ${manifest[key]}`);
    const iconSizes = manifest.icons.map((icon) => icon.sizes).sort();
    if (iconSizes.join() !== '192x192,512x512') throw new Error(`the manifest's icons are ${iconSizes}`);
    for (const icon of [...manifest.icons.map((i) => i.src), 'apple-touch-icon.png', 'favicon.png']) {
      const size = await page.evaluate(async (src) => {
        const bitmap = await createImageBitmap(await (await fetch(src)).blob());
        return [bitmap.width, bitmap.height];
      }, icon);
      step(`phone: ${icon} ${size[0]} x ${size[1]}`);
    }
    const worker = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return registration.active && registration.active.scriptURL;
    });
    if (!/sw\.js$/.test(worker || '')) throw new Error(`no service worker is active (${worker})`);

    step("phone: a tap on the search field opens the phone's keyboard, which types into it");
    const keyboardOpen = () => page.evaluate(() => document.activeElement !== null &&
      document.activeElement.id === 'velmora-keyboard');
    await game.tap('SearchField');
    if (!(await keyboardOpen())) throw new Error("a tap on the search field left the phone's keyboard closed");
    await page.keyboard.type('fox', { delay: 50 });
    await sleep(500);
    if (!(await game.locate('Tile:emoji-1f98a'))) throw new Error('typing "fox" on the keyboard did not find the fox');
    await game.shot('web-search-keyboard.png');
    for (let i = 0; i < 3; i++) await page.keyboard.press('Backspace', { delay: 50 });
    await page.keyboard.type('zqzq', { delay: 50 });
    await sleep(500);
    if (await game.locate('Tile:emoji-1f98a')) throw new Error('Backspace and new letters did not reach the search');
    await page.keyboard.press('Enter');
    await sleep(500);
    if (await keyboardOpen()) throw new Error("Enter left the phone's keyboard open");
    await game.tap('SearchField');
    if (!(await keyboardOpen())) throw new Error("a second tap on the search field did not open the keyboard");
    for (let i = 0; i < 4; i++) await page.keyboard.press('Backspace', { delay: 50 });
    await game.tap('PopularTab');
    if (await keyboardOpen()) throw new Error("a tap beside the search field left the phone's keyboard open");
    if (!(await game.locate('Tile:sample-cottage'))) throw new Error('the emptied search did not bring the library back');

    step('phone: open the cottage and paint with taps and a held drag');
    await game.open('Tile:sample-cottage', { continuing: false });
    const picture = await game.pictureArea();
    const unpainted = await game.colouredPixels(await game.shot('web-game-before.png'), picture);
    for (const cell of ['cell:0,0', 'cell:1,0', 'cell:2,0']) await game.tap(cell);
    // Held still past the hold time, then dragged along the bottom row: a
    // drag that paints, at 3 device pixels per point.
    await game.hold('cell:4,0', 'cell:10,0');
    await sleep(300);
    const painted = await game.colouredPixels(await game.shot('web-game.png'), picture);
    step(`phone: coloured pixels in the picture: ${unpainted} before painting, ${painted} after`);
    if (!(painted > unpainted + 500)) throw new Error('the taps and the drag painted nothing');
    // Painting vibrates (short pulses, at most one per 50 ms) and the first
    // touch has started the page's audio.
    const feel = await page.evaluate(() => ({
      pulses: Module.velmoraWeb.vibrations.filter((p) => p.length === 1).length,
      audio: Module.velmoraWeb.audioState(),
    }));
    step(`phone: vibration pulses while painting: ${feel.pulses}; audio: ${feel.audio}`);
    if (!(feel.pulses > 0)) throw new Error('painting did not vibrate');
    if (feel.audio === 'suspended') throw new Error('the audio did not start on the first touch');
    const frames = (await game.state()).frameMs.slice(-100);
    step(`phone: frame work at rest ${spread(frames)}`);

    step('phone: reload in the middle of painting, without going back');
    const suspendsBefore = (await game.state()).suspends;
    await page.reload({ waitUntil: 'load' });
    await game.waitForScene('MenuScene', 30000);
    await sleep(600);
    await game.open('Tile:sample-cottage', { continuing: true });
    const kept = await game.colouredPixels(await game.shot('web-game-reloaded.png'), picture);
    step(`phone: coloured pixels after the reload: ${kept} (the page was told it was left ${suspendsBefore} -> reload)`);
    if (Math.abs(kept - painted) > painted * 0.02) throw new Error('the strokes painted before the reload are gone');
    if ((await game.state()).storageLoadError) throw new Error('storage could not be read');

    step('phone: a lost WebGL context is restored and the picture drawn again');
    const beforeLoss = await game.shot('web-game-before-loss.png');
    await page.evaluate(() => {
      window.loseContext = Module.ctx.getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    });
    await sleep(500);
    await page.evaluate(() => window.loseContext.restoreContext());
    await page.waitForFunction(() => Module.velmoraGl && Module.velmoraGl.rebuilt > 0, { timeout: 10000, polling: 50 });
    await sleep(800);
    const afterLoss = await game.shot('web-game-after-loss.png');
    const lossChange = await game.changedShare(beforeLoss, afterLoss, picture);
    const redrawn = await game.colouredPixels(afterLoss, picture);
    step(`phone: after the context came back ${(lossChange * 100).toFixed(1)} % of the picture differs; ${redrawn} coloured pixels`);
    if (lossChange > 0.02 || Math.abs(redrawn - kept) > kept * 0.02) throw new Error('the picture was not drawn again after the context loss');
    await game.tap('cell:3,0');  // input still reaches the game
    await sleep(300);
    if (!((await game.colouredPixels(await game.shot('web-game-after-loss-tap.png'), picture)) > redrawn))
      throw new Error('a tap after the context loss painted nothing');

    step('phone: a copy to IndexedDB that fails is told and loses nothing');
    expectedErrors = /could not be copied to the browser's storage/;
    await page.evaluate(() => {
      window.keptTransaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = () => { throw new DOMException('storage refused by the test', 'QuotaExceededError'); };
    });
    await game.tap('cell:1,1');
    const oneMore = await game.colouredPixels(await game.shot('web-game-one-more.png'), picture);
    const failuresBefore = (await game.state()).syncFailures;
    await game.tap('BackButton');
    await game.waitForScene('MenuScene');
    await page.waitForFunction((n) => Module.velmoraWeb.syncFailures > n, { timeout: 10000, polling: 50 }, failuresBefore);
    await sleep(600);
    const told = await game.shot('web-storage-failed.png');
    if (!(await game.locate('OkButton'))) throw new Error('the failed copy was not told to the player');
    await game.tap('OkButton');
    await sleep(600);
    const menuLight = await game.brightness(await game.shot('web-menu-after-message.png'));
    const menuTold = await game.brightness(told);
    step(`phone: page brightness with the message ${menuTold.toFixed(0)}, without ${menuLight.toFixed(0)}`);
    if (!(menuTold < menuLight - 20)) throw new Error('the failed copy was not told to the player');
    await page.evaluate(() => { IDBDatabase.prototype.transaction = window.keptTransaction; });
    expectedErrors = null;
    const failuresWhileRefused = (await game.state()).syncFailures;
    await game.open('Tile:sample-cottage', { continuing: true });
    const inMemory = await game.colouredPixels(await game.shot('web-game-in-memory.png'), picture);
    step(`phone: coloured pixels after the failed copy: ${inMemory}`);
    if (!(inMemory >= oneMore - 50)) throw new Error('the cell painted before the failed copy is gone');

    step('phone: two fingers pinch the picture; the wheel zooms too');
    const unzoomed = await game.shot('web-game-unzoomed.png');
    const [cx, cy] = [picture.x + picture.width / 2, picture.y + picture.height / 2];
    await game.fingers('touchStart', [[cx, cy - 25], [cx, cy + 25]]);
    for (let i = 1; i <= 10; i++) {
      await game.fingers('touchMove', [[cx, cy - 25 - 10 * i], [cx, cy + 25 + 10 * i]]);
      await sleep(40);
    }
    await game.fingers('touchEnd', []);
    await sleep(600);
    const pinched = await game.shot('web-game-pinched.png');
    const pinchChange = await game.changedShare(unzoomed, pinched, picture);
    step(`phone: the pinch changed ${(pinchChange * 100).toFixed(0)} % of the picture area`);
    if (!(pinchChange > 0.2)) throw new Error('the pinch did not zoom the picture');
    await page.mouse.move(cx, cy);
    for (let i = 0; i < 5; i++) {
      await page.mouse.wheel({ deltaY: 120 });
      await sleep(60);
    }
    await sleep(600);
    const wheelChange = await game.changedShare(pinched, await game.shot('web-game-wheeled.png'), picture);
    step(`phone: the wheel changed ${(wheelChange * 100).toFixed(0)} % of the picture area`);
    if (!(wheelChange > 0.2)) throw new Error('the wheel did not zoom the picture');

    step('phone: finish now; Share offers the PNG and the GIF to the Web Share API');
    await page.evaluate(() => {
      window.sharedFiles = [];
      navigator.canShare = (data) => Array.isArray(data.files) && data.files.length > 0;
      navigator.share = (data) => {
        window.sharedFiles.push(...data.files.map((f) => ({ name: f.name, type: f.type, size: f.size, title: data.title })));
        return Promise.resolve();
      };
    });
    await game.tap('FinishNowButton');
    await sleep(600);
    await game.tap('FinishButton');
    await sleep(1500);
    await game.shot('web-finish.png');
    await game.tap('ShareButton');
    await sleep(500);
    const shared = await page.evaluate(() => window.sharedFiles);
    step(`phone: shared ${JSON.stringify(shared)}`);
    const sharedKinds = shared.map((f) => `${f.name} ${f.type}`).join(', ');
    if (sharedKinds !== 'velmora-sample-cottage.png image/png, velmora-sample-cottage-replay.gif image/gif' ||
        shared.some((f) => !(f.size > 100) || f.title !== 'Velmora'))
      throw new Error(`Share offered ${sharedKinds}`);

    step('phone: without the Web Share API, Save, Save replay and Share download named files');
    const downloads = join(workDir, 'downloads');
    mkdirSync(downloads);
    const browserClient = await browser.target().createCDPSession();
    await browserClient.send('Browser.setDownloadBehavior',
      { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
    const named = new Map();
    const finished = [];
    browserClient.on('Browser.downloadWillBegin', (e) => named.set(e.guid, e.suggestedFilename));
    browserClient.on('Browser.downloadProgress', (e) => { if (e.state === 'completed') finished.push(e.guid); });
    await page.evaluate(() => { delete navigator.canShare; delete navigator.share; navigator.canShare = undefined; });
    const downloaded = async (count, what) => {
      const until = Date.now() + 10000;
      while (finished.length < count && Date.now() < until) await sleep(100);
      if (finished.length < count) throw new Error(`${what} downloaded nothing`);
      return finished.slice(0, count).map((guid) => ({ name: named.get(guid), bytes: readFileSync(join(downloads, guid)) }));
    };
    await game.tap('SaveButton');
    await downloaded(1, 'Save');
    await sleep(300);  // "Downloaded" is told in a notice that fades by itself
    await game.tap('SaveReplayButton');
    await downloaded(2, 'Save replay');
    await sleep(300);
    await game.tap('ShareButton');
    const files = await downloaded(4, 'Share without the Web Share API');
    const names = files.map((f) => f.name);
    step(`phone: downloaded ${names.join(', ')}`);
    const expected = ['velmora-sample-cottage.png', 'velmora-sample-cottage-replay.gif'];
    if (names.join() !== [...expected, ...expected].join()) throw new Error(`the downloads are named ${names}`);
    for (const f of files) {
      const magic = f.name.endsWith('.png') ? 'PNG' : 'GIF';
      if (f.bytes.subarray(f.name.endsWith('.png') ? 1 : 0, magic === 'PNG' ? 4 : 3).toString('latin1') !== magic)
        throw new Error(`${f.name} is not a ${magic}`);
    }
    await sleep(300);
    if (await game.locate('OkButton')) await game.tap('OkButton');
    await sleep(300);
    await game.tap('ConfirmButton');
    await game.waitForScene('MenuScene');

    step('phone: import a photo carrying EXIF orientation 6; the puzzle is upright');
    // Stored on its side as phones store portrait photos: its left half is
    // dark, its right half light, so upright its top is dark, its bottom light.
    const stored = await page.evaluate(async () => {
      const canvas = new OffscreenCanvas(96, 96);
      const context = canvas.getContext('2d');
      context.fillStyle = '#6a0a0a';
      context.fillRect(0, 0, 48, 96);
      context.fillStyle = '#f8f0a0';
      context.fillRect(48, 0, 48, 96);
      const blob = await canvas.convertToBlob({ type: 'image/jpeg', quality: 0.95 });
      return Array.from(new Uint8Array(await blob.arrayBuffer()));
    });
    const jpeg = Buffer.from(stored);
    const photo = join(workDir, 'portrait.jpg');
    writeFileSync(photo, Buffer.concat([jpeg.subarray(0, 2), exifOrientation(6), jpeg.subarray(2)]));
    await game.tap('ImportButton');
    await sleep(400);
    const gallery = await game.locate('GalleryButton');
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), game.tap('GalleryButton')]);
    if (!gallery || chooser.isMultiple()) throw new Error('the file chooser is not one for a single photo');
    const accept = await page.evaluate(() => document.querySelector('input[type=file]')?.accept);
    if (accept !== 'image/*') throw new Error(`the file chooser accepts ${accept}`);
    await chooser.accept([photo]);
    await game.waitForScene('CreateImportScene');
    await sleep(800);
    await game.shot('web-import.png');
    await game.tap('ConfirmButton');
    await game.waitForScene('SampleScene');
    await sleep(800);
    const imported = await game.pictureArea();
    // Colour 1 is the first met from the picture's bottom-left corner: the
    // light half when the photo stands upright, and the game tints its cells
    // blue. Upright, the tint fills the bottom half and no side more than
    // the other; ignoring the orientation would tint the left half.
    const halves = await game.halves(await game.shot('web-import-puzzle.png'), imported);
    step(`phone: imported puzzle, blue over red: top ${halves.top.toFixed(0)}, bottom ${halves.bottom.toFixed(0)},` +
      ` left ${halves.left.toFixed(0)}, right ${halves.right.toFixed(0)}`);
    if (!(halves.bottom > 30 && Math.abs(halves.top) < 15 && Math.abs(halves.left - halves.right) < 10))
      throw new Error('the imported photo is not upright in the game scene');
    await game.tap('BackButton');
    await game.waitForScene('MenuScene');
    await page.waitForFunction(() => !Module.velmoraWeb.syncing, { timeout: 10000, polling: 50 });

    if ((await game.state()).syncFailures !== failuresWhileRefused)
      throw new Error('a copy to IndexedDB failed after the test let them through');

    step('phone: offline, a reload shows the menu with the saved works');
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await game.waitForScene('MenuScene', 30000);
    await sleep(600);
    await game.tap('MyWorksButton');
    await sleep(800);
    await game.shot('web-offline-works.png');
    const inProgress = await game.count('Work');
    await game.tap('ImportedTab');
    await sleep(600);
    const importedWorks = await game.count('Work');
    step(`phone: offline, the menu shows ${inProgress} work in progress and ${importedWorks} imported`);
    if (inProgress < 1 || importedWorks < 1) throw new Error('the offline menu does not show the saved works');
    await page.setOfflineMode(false);

    step('phone: About says whether the browser keeps the works');
    const persisted = await page.evaluate(() => Module.velmoraWeb.persisted);
    step(`phone: navigator.storage.persist() answered ${persisted}`);
    if (persisted === null) throw new Error('the browser was never asked to keep the works');

    step('phone: the canvas follows a resized window (landscape)');
    await page.setViewport({ ...phone, width: 844, height: 390 });
    await page.waitForFunction(() => Module.canvas.width === 2532 && Module.canvas.height === 1170,
      { timeout: 5000, polling: 50 });
    await sleep(600);
    await game.shot('web-menu-landscape.png');

    step('phone: the canvas keeps inside the safe area in both orientations');
    const safeArea = await game.cdp();
    for (const [size, insets] of [[[390, 844], { top: 47, bottom: 34, left: 0, right: 0 }],
      [[844, 390], { top: 0, bottom: 21, left: 47, right: 47 }]]) {
      await safeArea.send('Emulation.setSafeAreaInsetsOverride', { insets });
      await page.setViewport({ ...phone, width: size[0], height: size[1] });
      const wanted = [insets.left, insets.top, size[0] - insets.left - insets.right, size[1] - insets.top - insets.bottom];
      await page.waitForFunction((w) => {
        const r = Module.canvas.getBoundingClientRect();
        return r.left === w[0] && r.top === w[1] && r.width === w[2] && r.height === w[3] &&
          Module.canvas.width === w[2] * 3 && Module.canvas.height === w[3] * 3;
      }, { timeout: 5000, polling: 50 }, wanted);
      await sleep(600);
      await game.shot(`web-safe-area-${size[0] > size[1] ? 'landscape' : 'portrait'}.png`);
      step(`phone: ${size.join(' x ')} with insets ${JSON.stringify(insets)}: the canvas is ${wanted.join(', ')}`);
    }
    await safeArea.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 0, left: 0, right: 0 } });
    const final = await game.state();
    if (final.syncFailures !== 0) throw new Error('a copy to IndexedDB failed after the offline reload');
    await page.close();

    step('desktop: a mouse paints and the progress is kept');
    const context = await browser.createBrowserContext();
    const desk = await context.newPage();
    watch(desk, 'desktop');
    await desk.setViewport(desktop);
    const pc = driver(desk, 'desktop');
    await desk.goto(url, { waitUntil: 'load' });
    await pc.waitForScene('MenuScene', 30000);
    await sleep(600);
    await pc.shot('web-desktop-menu.png');
    await pc.click('Tile:sample-cottage');
    await pc.waitForScene('SampleScene');
    await sleep(600);
    const deskPicture = await pc.pictureArea();
    const deskBefore = await pc.colouredPixels(await pc.shot('web-desktop-game-before.png'), deskPicture);
    for (const cell of ['cell:0,0', 'cell:1,0', 'cell:2,0', 'cell:3,0']) await pc.click(cell);
    const deskAfter = await pc.colouredPixels(await pc.shot('web-desktop-game.png'), deskPicture);
    step(`desktop: coloured pixels ${deskBefore} before the clicks, ${deskAfter} after`);
    if (!(deskAfter > deskBefore)) throw new Error('clicks painted nothing on the desktop');
    await desk.reload({ waitUntil: 'load' });
    await pc.waitForScene('MenuScene', 30000);
    await sleep(600);
    await pc.click('Tile:sample-cottage');
    await sleep(500);
    await pc.click('ContinueButton');
    await pc.waitForScene('SampleScene');
    await sleep(600);
    const deskKept = await pc.colouredPixels(await pc.shot('web-desktop-reloaded.png'), deskPicture);
    if (Math.abs(deskKept - deskAfter) > deskAfter * 0.02) throw new Error('the desktop lost the clicks on reload');
    await context.close();

    step('throttled visits (9 Mbit/s, 60 ms, CPU x 4)');
    const timed = await browser.createBrowserContext();
    const visit = await timed.newPage();
    watch(visit, 'throttled');
    await visit.setViewport(phone);
    const network = await visit.createCDPSession();
    await network.send('Network.enable');
    await network.send('Network.emulateNetworkConditions', throttled);
    await network.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const timing = driver(visit, 'throttled');
    const sentBefore = server.sent;
    await visit.goto(url, { waitUntil: 'load' });
    await timing.waitForScene('MenuScene', 60000);
    const firstAt = (await timing.state()).sceneFirstFrameAt;
    const first = firstAt.MenuScene;
    const firstBytes = server.sent - sentBefore;
    await visit.evaluate(async () => { await navigator.serviceWorker.ready; });
    await sleep(1500);  // the worker fills its cache
    const secondSent = server.sent;
    await visit.reload({ waitUntil: 'load' });
    await timing.waitForScene('MenuScene', 60000);
    const secondAt = (await timing.state()).sceneFirstFrameAt;
    const second = secondAt.MenuScene;
    step(`throttled: first visit ${first.toFixed(0)} ms to the menu's first frame, the game's start-up scene` +
      ` from ${firstAt.SplashScene.toFixed(0)} ms (${firstBytes} bytes sent); second visit ${second.toFixed(0)} ms,` +
      ` start-up scene from ${secondAt.SplashScene.toFixed(0)} ms (${server.sent - secondSent} bytes sent)`);
    await timed.close();

    if (problems.length) throw new Error(problems.join('\n'));
    step('passed');
  } finally {
    await browser.close();
    server.close();
    rmSync(workDir, { recursive: true, force: true });
  }
}

function spread(list) {
  if (!list.length) return 'no frames';
  const sorted = list.slice().sort((a, b) => a - b);
  return `median ${sorted[sorted.length >> 1].toFixed(2)} ms, 95th percentile ` +
    `${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms over ${sorted.length} frames`;
}

// What the test does to one page: find the game's objects, touch or click
// them, read screenshots.
function driver(page, profile) {
  const session = page.createCDPSession();
  const cdp = () => session;
  const api = {
    cdp,
    state: () => page.evaluate(() => ({ ...Module.velmoraWeb, frames: Module.velmoraWeb.frameCount,
      frameMs: Module.velmoraWeb.frameMs.slice() })),
    waitForScene: async (scene, timeout = 20000) => {
      await page.waitForFunction((s) => window.Module && Module.velmoraWeb && Module.velmoraWeb.scene === s,
        { timeout, polling: 50 }, scene);
      await sleep(600);  // the scene's opening frames
    },
    // Where the game shows something, in CSS pixels: {x, y, width, height}
    // of an object, or the centre of a picture cell; null when not shown.
    locate: async (what) => page.evaluate((name) => {
      const answer = Module.ccall('velmora_web_locate', 'string', ['string'], [name]);
      if (!answer) return null;
      const [x, y, width, height] = answer.split(' ').map(Number);
      const rect = Module.canvas.getBoundingClientRect();
      const scale = Module.canvas.width / rect.width;
      return { x: rect.left + x / scale, y: rect.top + y / scale, width: width / scale, height: height / scale };
    }, what),
    centre: async (what) => {
      const r = await api.locate(what);
      if (!r) throw new Error(`${profile}: ${what} is not on screen`);
      return [r.x + r.width / 2, r.y + r.height / 2];
    },
    count: async (name) => {
      let n = 0;
      while (await api.locate(`${name}#${n}`)) n++;
      return n;
    },
    // Touches go straight through the DevTools protocol: each event lists
    // the fingers on the screen, numbered from 0.
    fingers: async (type, points) => (await cdp()).send('Input.dispatchTouchEvent',
      { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) }),
    // A finger down and up at once: the game sees the press in one frame and
    // the release in the next, well inside the tap window.
    tap: async (what) => {
      const at = await api.centre(what);
      await Promise.all([api.fingers('touchStart', [at]), api.fingers('touchEnd', [])]);
      await sleep(250);
    },
    click: async (what) => {
      const [x, y] = await api.centre(what);
      await page.mouse.click(x, y);
      await sleep(250);
    },
    // A finger held still past the hold time, then moved to `to`.
    hold: async (from, to) => {
      const [x0, y0] = await api.centre(from);
      const [x1, y1] = await api.centre(to);
      await api.fingers('touchStart', [[x0, y0]]);
      // A finger never holds perfectly still: it wanders by a point or two
      // (several device pixels at 3 per point) while it holds.
      for (const [dx, dy] of [[1.5, 0.5], [-1, 1.5], [2, -1], [0.5, 0]]) {
        await sleep(220);
        await api.fingers('touchMove', [[x0 + dx, y0 + dy]]);
      }
      await sleep(220);
      const moves = 12;
      for (let i = 1; i <= moves; i++) {
        await api.fingers('touchMove', [[x0 + ((x1 - x0) * i) / moves, y0 + ((y1 - y0) * i) / moves]]);
        await sleep(40);
      }
      await api.fingers('touchEnd', []);
    },
    open: async (tile, { continuing }) => {
      await api.tap(tile);
      if (continuing) {
        await sleep(500);
        await api.tap('ContinueButton');
      }
      await api.waitForScene('SampleScene');
      await sleep(400);
    },
    // The picture's area on screen, from the centres of its corner cells.
    pictureArea: async () => {
      const size = await page.evaluate(() => {
        let w = 0;
        while (Module.ccall('velmora_web_locate', 'string', ['string'], [`cell:${w},0`])) w++;
        let h = 0;
        while (Module.ccall('velmora_web_locate', 'string', ['string'], [`cell:0,${h}`])) h++;
        return [w, h];
      });
      const [ax, ay] = await api.centre('cell:0,0');
      const [bx, by] = await api.centre(`cell:${size[0] - 1},${size[1] - 1}`);
      const cell = (bx - ax) / Math.max(1, size[0] - 1);
      const left = Math.min(ax, bx) - cell / 2, top = Math.min(ay, by) - cell / 2;
      const viewport = page.viewport();
      const x = Math.max(0, left), y = Math.max(0, top);
      return { x, y, width: Math.min(viewport.width, left + Math.abs(bx - ax) + cell) - x,
        height: Math.min(viewport.height, top + Math.abs(by - ay) + cell) - y };
    },
    shot: async (name) => {
      const image = await page.screenshot({ type: 'png' });
      if (shotDir) writeFileSync(join(shotDir, `${profile === 'phone' ? '' : profile + '-'}${name}`), image);
      return image;
    },
    // The area's pixels, read back from a screenshot.
    pixels: (png, area, body) => page.evaluate(async (data, area, body) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(data)], { type: 'image/png' }));
      const scale = bitmap.width / window.innerWidth;
      const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const w = Math.floor(area.width * scale), h = Math.floor(area.height * scale);
      const pixels = context.getImageData(Math.floor(area.x * scale), Math.floor(area.y * scale), w, h).data;
      return new Function('pixels', 'w', 'h', body)(pixels, w, h);
    }, Array.from(png), area, body),
    // Pixels of the area that carry a colour rather than a grey.
    colouredPixels: (png, area) => api.pixels(png, area, `
      let count = 0;
      for (let i = 0; i < pixels.length; i += 4)
        if (Math.max(pixels[i], pixels[i + 1], pixels[i + 2]) - Math.min(pixels[i], pixels[i + 1], pixels[i + 2]) > 40) count++;
      return count;`),
    // How blue the area's four halves are: the mean of blue minus red. The
    // game tints the cells of the selected colour blue and shows the rest grey.
    halves: (png, area) => api.pixels(png, area, `
      const sum = { top: 0, bottom: 0, left: 0, right: 0 }, n = { top: 0, bottom: 0, left: 0, right: 0 };
      for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
        const i = (y * w + x) * 4, v = pixels[i + 2] - pixels[i];
        const a = y < h / 2 ? 'top' : 'bottom', b = x < w / 2 ? 'left' : 'right';
        sum[a] += v; n[a]++; sum[b] += v; n[b]++;
      }
      return { top: sum.top / n.top, bottom: sum.bottom / n.bottom, left: sum.left / n.left, right: sum.right / n.right };`),
    brightness: (png) => api.pixels(png, { x: 0, y: 0, width: page.viewport().width, height: page.viewport().height }, `
      let sum = 0;
      for (let i = 0; i < pixels.length; i += 4) sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
      return sum / (pixels.length / 4) / 3;`),
    // The share of the area's pixels that differ between two screenshots.
    changedShare: (pngA, pngB, area) => page.evaluate(async (a, b, area) => {
      const read = async (data) => {
        const bitmap = await createImageBitmap(new Blob([new Uint8Array(data)], { type: 'image/png' }));
        const scale = bitmap.width / window.innerWidth;
        const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(Math.floor(area.x * scale), Math.floor(area.y * scale),
          Math.floor(area.width * scale), Math.floor(area.height * scale)).data;
      };
      const [x, y] = [await read(a), await read(b)];
      let changed = 0;
      for (let i = 0; i < x.length; i += 4)
        if (Math.abs(x[i] - y[i]) + Math.abs(x[i + 1] - y[i + 1]) + Math.abs(x[i + 2] - y[i + 2]) > 30) changed++;
      return changed / (x.length / 4);
    }, Array.from(pngA), Array.from(pngB), area),
  };
  return api;
}

const limit = setTimeout(() => {
  console.error('browser test: timed out after 420 s');
  process.exit(1);
}, 420000);
main().then(() => {
  clearTimeout(limit);
}, (error) => {
  console.error(`browser test: FAILED: ${error.message}`);
  process.exit(1);
});
