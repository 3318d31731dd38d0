// Plays the browser build in headless Chromium, as a player on a phone would:
// waits for the menu, opens the cottage picture with a tap, paints cells of
// colour 1 with taps and a held drag, goes back (which saves), reloads the
// page, continues the picture and checks that the painted cells are still
// painted, then imports a
// small photo through the file chooser. Also measures the time from page
// load to the menu's first frame and the game scene's frame times.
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

// Screen positions in CSS pixels of a 540 x 960 portrait page.
const houseTile = [115, 383];  // below the "Today" section
const continueButton = [365, 580];
const backButton = [54, 50];
const importButton = [487, 50];
const galleryButton = [173, 557];
// The cottage, the game's own first picture, has colour 1 (selected at
// start) in the grass along its bottom edge.
const colourOneTaps = [[30, 690], [120, 690]];
const colourOneDrag = { from: [20, 681], to: [135, 681] };
const oneMoreCell = [60, 692];
const infoBoxOk = [270, 595];
const finishNowButton = [413, 50];
const finishConfirmButton = [366, 580];  // "Finish" in the finish-now question
const saveButton = [172, 636];
const shareButton = [172, 712];
// The picture's area, where unpainted cells are grey and painted ones coloured.
const pictureArea = { x: 10, y: 180, width: 520, height: 520 };

// A 16 x 16 PNG of four coloured squares, made here so the test needs no file.
function smallPhoto() {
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
  const size = 16;
  const colours = [[220, 40, 40], [40, 160, 60], [40, 80, 220], [240, 200, 30]];
  const rows = [];
  for (let y = 0; y < size; y++) {
    const row = [0];
    for (let x = 0; x < size; x++) row.push(...colours[(y < 8 ? 0 : 2) + (x < 8 ? 0 : 1)]);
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
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error' && !/favicon|404/.test(message.text())) problems.push(`console: ${message.text()}`);
    });
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

    const state = () => page.evaluate(() => ({ ...Module.velmoraWeb, frameMs: Module.velmoraWeb.frameMs.slice() }));
    const waitForScene = async (scene, timeout = 20000) => {
      await page.waitForFunction((s) => window.Module && Module.velmoraWeb && Module.velmoraWeb.scene === s,
        { timeout, polling: 50 }, scene);
      await sleep(600);  // the scene's opening frames
    };
    // Touches go straight through the DevTools protocol: each event lists the
    // fingers on the screen, numbered from 0.
    const client = await page.createCDPSession();
    const fingers = (type, points) => client.send('Input.dispatchTouchEvent',
      { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
    // A finger down and up at once: the game sees the press in one frame and
    // the release in the next, well inside the tap window however slowly the
    // software-rendered page draws.
    const tap = async ([x, y]) => {
      await Promise.all([fingers('touchStart', [[x, y]]), fingers('touchEnd', [])]);
      await sleep(250);
    };
    const shot = async (name) => {
      const image = await page.screenshot({ type: 'png' });
      if (shotDir) writeFileSync(join(shotDir, name), image);
      return image;
    };
    // Pixels of the picture area that carry a colour rather than a grey.
    const colouredPixels = (png) => page.evaluate(async (data, area) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(data)], { type: 'image/png' }));
      const scale = bitmap.width / 540;
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const pixels = context.getImageData(area.x * scale, area.y * scale, area.width * scale, area.height * scale).data;
      let count = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        const r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        if (Math.max(r, g, b) - Math.min(r, g, b) > 40) count++;
      }
      return count;
    }, Array.from(png), pictureArea);
    // The share of the picture area's pixels that differ between two screenshots.
    const changedShare = (pngA, pngB) => page.evaluate(async (a, b, area) => {
      const read = async (data) => {
        const bitmap = await createImageBitmap(new Blob([new Uint8Array(data)], { type: 'image/png' }));
        const scale = bitmap.width / 540;
        const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(area.x * scale, area.y * scale, area.width * scale, area.height * scale).data;
      };
      const [x, y] = [await read(a), await read(b)];
      let changed = 0;
      for (let i = 0; i < x.length; i += 4) if (Math.abs(x[i] - y[i]) + Math.abs(x[i + 1] - y[i + 1]) + Math.abs(x[i + 2] - y[i + 2]) > 30) changed++;
      return changed / (x.length / 4);
    }, Array.from(pngA), Array.from(pngB), pictureArea);
    const openCottage = async ({ continuing }) => {
      await tap(houseTile);
      if (continuing) {
        await sleep(500);
        await shot('web-continue.png');
        await tap(continueButton);
      }
      await waitForScene('SampleScene');
      await sleep(400);
    };

    step('load the page');
    if (shotDir) mkdirSync(shotDir, { recursive: true });
    await page.goto(url, { waitUntil: 'load' });
    await waitForScene('MenuScene', 30000);
    const loaded = await state();
    step(`menu's first frame ${loaded.sceneFirstFrameAt.MenuScene.toFixed(0)} ms after navigation` +
      ` (splash ${loaded.sceneFirstFrameAt.SplashScene.toFixed(0)} ms)`);
    await sleep(1000);
    await shot('web-menu.png');

    step('open the cottage picture with a tap');
    await openCottage({ continuing: false });
    const unpainted = await colouredPixels(await shot('web-game-before.png'));

    step('paint cells of colour 1 with taps and a held drag');
    for (const at of colourOneTaps) await tap(at);
    const framesBeforeDrag = (await state()).frameMs.length;
    await fingers('touchStart', [colourOneDrag.from]);
    await sleep(1000);  // held still past the hold time: a drag paints
    const moves = 12;
    for (let i = 1; i <= moves; i++) {
      const x = colourOneDrag.from[0] + ((colourOneDrag.to[0] - colourOneDrag.from[0]) * i) / moves;
      await fingers('touchMove', [[x, colourOneDrag.from[1]]]);
      await sleep(40);
    }
    await fingers('touchEnd', []);
    const dragFrames = (await state()).frameMs.slice(framesBeforeDrag);
    await sleep(500);
    const painted = await colouredPixels(await shot('web-game.png'));
    step(`coloured pixels in the picture: ${unpainted} before painting, ${painted} after`);
    if (!(painted > unpainted + 400)) throw new Error('the taps and the drag painted nothing');
    // Painting vibrates (short pulses, at most one per 50 ms) and the first
    // touch has started the page's audio.
    const feel = await page.evaluate(() => ({
      pulses: Module.velmoraWeb.vibrations.filter((p) => p.length === 1).length,
      audio: Module.velmoraWeb.audioState(),
    }));
    step(`vibration pulses while painting: ${feel.pulses}; audio: ${feel.audio}`);
    if (!(feel.pulses > 0)) throw new Error('painting did not vibrate');
    if (feel.audio === 'suspended') throw new Error('the audio did not start on the first touch');

    step('frame time of the game scene at 1080 x 1920');
    const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    await sleep(2000);
    const frames = (await state()).frameMs.slice(-100);
    const rafMs = await page.evaluate(() => new Promise((done) => {
      const times = [];
      const tick = (t) => {
        times.push(t);
        if (times.length < 61) requestAnimationFrame(tick);
        else done((times[60] - times[0]) / 60);
      };
      requestAnimationFrame(tick);
    }));
    const spread = (list) => {
      const sorted = list.slice().sort((a, b) => a - b);
      return `median ${sorted[sorted.length >> 1].toFixed(2)} ms, 95th percentile ` +
        `${sorted[Math.floor(sorted.length * 0.95)].toFixed(2)} ms over ${sorted.length} frames`;
    };
    step(`canvas ${canvasSize[0]} x ${canvasSize[1]}; frame work (performance.now around each frame) at rest ` +
      `${spread(frames)}; while dragging ${spread(dragFrames)}; animation frame interval ${rafMs.toFixed(2)} ms`);
    if (canvasSize[0] !== 1080 || canvasSize[1] !== 1920) throw new Error('the canvas does not follow the device pixel ratio');

    step('go back (saves), reload, continue the picture');
    const syncsBefore = (await state()).syncsDone;
    await tap(backButton);
    await waitForScene('MenuScene');
    await page.waitForFunction((n) => Module.velmoraWeb.syncsDone > n && !Module.velmoraWeb.syncing,
      { timeout: 10000, polling: 50 }, syncsBefore);
    await page.reload({ waitUntil: 'load' });
    await waitForScene('MenuScene', 30000);
    await sleep(1000);
    await openCottage({ continuing: true });
    const kept = await colouredPixels(await shot('web-game-reloaded.png'));
    step(`coloured pixels after the reload: ${kept}`);
    if (Math.abs(kept - painted) > painted * 0.05) throw new Error('the painted cells did not survive the reload');
    const afterReload = await state();
    if (afterReload.storageLoadError) throw new Error(`storage could not be read: ${afterReload.storageLoadError}`);

    step('a copy to IndexedDB that fails is told and loses nothing');
    const brightness = (png) => page.evaluate(async (data) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(data)], { type: 'image/png' }));
      const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      let sum = 0;
      for (let i = 0; i < pixels.length; i += 4) sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
      return sum / (pixels.length / 4) / 3;
    }, Array.from(png));
    await page.evaluate(() => {
      window.keptTransaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = () => { throw new DOMException('storage refused by the test', 'QuotaExceededError'); };
    });
    await tap(oneMoreCell);
    await shot('web-game-one-more.png');
    const failuresBefore = (await state()).syncFailures;
    await tap(backButton);
    await waitForScene('MenuScene');
    await page.waitForFunction((n) => Module.velmoraWeb.syncFailures > n, { timeout: 10000, polling: 50 }, failuresBefore);
    await sleep(600);
    const told = await shot('web-storage-failed.png');
    await tap(infoBoxOk);
    await sleep(600);
    const menuLight = await brightness(await shot('web-menu-after-message.png'));
    const menuTold = await brightness(told);
    step(`page brightness with the message ${menuTold.toFixed(0)}, without ${menuLight.toFixed(0)}`);
    if (!(menuTold < menuLight - 20)) throw new Error('the failed copy was not told to the player');
    await page.evaluate(() => { IDBDatabase.prototype.transaction = window.keptTransaction; });
    const failuresWhileRefused = (await state()).syncFailures;
    await openCottage({ continuing: true });
    const inMemory = await colouredPixels(await shot('web-game-in-memory.png'));
    step(`coloured pixels after the failed copy: ${inMemory}`);
    // At the fitted zoom one cell covers only a few of the counted pixels: any gain is the cell.
    if (!(inMemory > kept)) throw new Error('the cell painted before the failed copy is gone');
    step('two fingers pinch the picture; the wheel zooms too');
    const unzoomed = await shot('web-game-unzoomed.png');
    await fingers('touchStart', [[270, 420], [270, 470]]);
    for (let i = 1; i <= 10; i++) {
      await fingers('touchMove', [[270, 420 - 10 * i], [270, 470 + 10 * i]]);
      await sleep(40);
    }
    await fingers('touchEnd', []);
    await sleep(600);
    const pinched = await shot('web-game-pinched.png');
    const pinchChange = await changedShare(unzoomed, pinched);
    step(`the pinch changed ${(pinchChange * 100).toFixed(0)} % of the picture area`);
    if (!(pinchChange > 0.2)) throw new Error('the pinch did not zoom the picture');
    await page.mouse.move(270, 440);
    for (let i = 0; i < 5; i++) {
      await page.mouse.wheel({ deltaY: 120 });
      await sleep(60);
    }
    await sleep(600);
    const wheelChange = await changedShare(pinched, await shot('web-game-wheeled.png'));
    step(`the wheel changed ${(wheelChange * 100).toFixed(0)} % of the picture area`);
    if (!(wheelChange > 0.2)) throw new Error('the wheel did not zoom the picture');

    const syncsNow = (await state()).syncsDone;
    await tap(backButton);
    await waitForScene('MenuScene');
    await page.waitForFunction((n) => Module.velmoraWeb.syncsDone > n && !Module.velmoraWeb.syncing,
      { timeout: 10000, polling: 50 }, syncsNow);

    step('import a small photo through the file chooser');
    await tap(importButton);
    await sleep(400);
    const photo = join(workDir, 'squares.png');
    writeFileSync(photo, smallPhoto());
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tap(galleryButton)]);
    if (chooser.isMultiple()) throw new Error('the file chooser asks for several files');
    const accept = await page.evaluate(() => document.querySelector('input[type=file]')?.accept);
    if (accept !== 'image/*') throw new Error(`the file chooser accepts ${accept}`);
    await chooser.accept([photo]);
    await waitForScene('CreateImportScene');
    await shot('web-import.png');
    step('finish a picture now: Save downloads its PNG, Share shares or downloads it');
    const downloads = join(workDir, 'downloads');
    mkdirSync(downloads);
    const browserClient = await browser.target().createCDPSession();
    await browserClient.send('Browser.setDownloadBehavior',
      { behavior: 'allowAndName', downloadPath: downloads, eventsEnabled: true });
    const finished = [];
    browserClient.on('Browser.downloadProgress', (e) => { if (e.state === 'completed') finished.push(e.guid); });
    await tap(backButton);
    await waitForScene('MenuScene');
    await openCottage({ continuing: true });
    await tap(finishNowButton);
    await sleep(600);
    await tap(finishConfirmButton);
    await sleep(1500);
    await shot('web-finish.png');
    const downloaded = async (count, what) => {
      const until = Date.now() + 10000;
      while (finished.length < count && Date.now() < until) await sleep(100);
      if (finished.length < count) throw new Error(`${what} downloaded nothing`);
      const bytes = readFileSync(join(downloads, finished[count - 1]));
      if (bytes.subarray(1, 4).toString('latin1') !== 'PNG') throw new Error(`${what} downloaded something else than a PNG`);
    };
    await tap(saveButton);
    await downloaded(1, 'Save');
    await sleep(300);  // "saved" is told in a notice that fades by itself
    const webShare = await page.evaluate(() => typeof navigator.canShare === 'function');
    await tap(shareButton);
    if (!webShare) await downloaded(2, 'Share without the Web Share API');
    step(`downloads: ${readdirSync(downloads).length}; the Web Share API is ${webShare ? '' : 'not '}offered here`);

    step('the canvas follows a resized window');
    await page.setViewport({ width: 480, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.waitForFunction(() => Module.canvas.width === 960 && Module.canvas.height === 1600,
      { timeout: 5000, polling: 50 });

    const final = await state();
    if (final.syncFailures !== failuresWhileRefused) throw new Error('a copy to IndexedDB failed after the test let them through');
    if (problems.length) throw new Error(problems.join('\n'));
    step('passed');
  } finally {
    await browser.close();
    server.close();
    rmSync(workDir, { recursive: true, force: true });
  }
}

const limit = setTimeout(() => {
  console.error('browser test: timed out after 300 s');
  process.exit(1);
}, 300000);
main().then(() => {
  clearTimeout(limit);
}, (error) => {
  console.error(`browser test: FAILED: ${error.message}`);
  process.exit(1);
});
