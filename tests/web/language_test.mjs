// The browser build speaks the browser's language: the page opened with
// navigator.languages set to Russian, then Polish, then English, reaches
// the menu with every letter drawn by the packed fonts (the game logs a
// character its font lacks) and a menu that differs from the English one.
//   node tests/web/language_test.mjs BUILD_DIR [SHOT_DIR]
// Needs puppeteer-core (VELMORA_NODE_MODULES) and chromium on PATH. Loopback only.
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { serve } from './serve.mjs';

const require = createRequire(join(resolve(process.env.VELMORA_NODE_MODULES || 'node_modules'), '/'));
const puppeteer = require('puppeteer-core');

const buildDir = resolve(process.argv[2] || 'build-web');
const shotDir = process.argv[3] ? resolve(process.argv[3]) : null;
const step = (text) => console.log(`language test: ${text}`);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// The bottom bar of a 540 x 960 page, where "Library" and "My works" stand.
const bottomBar = { x: 0, y: 880, width: 540, height: 80 };

async function main() {
  const workDir = mkdtempSync(join(tmpdir(), 'velmora-language-test-'));
  const server = await serve(buildDir, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    headless: true,
    args,
    userDataDir: join(workDir, 'profile'),
  });
  try {
    if (shotDir) mkdirSync(shotDir, { recursive: true });
    const menus = {};
    for (const languages of [['ru-RU', 'ru'], ['pl-PL'], ['en-US', 'en']]) {
      // A fresh browser context: storage (and so a stored choice) of its own.
      const context = await (browser.createBrowserContext ? browser.createBrowserContext() : browser.createIncognitoBrowserContext());
      const page = await context.newPage();
      const lines = [];
      page.on('console', (message) => lines.push(message.text()));
      page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
      await page.evaluateOnNewDocument((list) => {
        Object.defineProperty(navigator, 'languages', { get: () => list });
        Object.defineProperty(navigator, 'language', { get: () => list[0] });
      }, languages);
      await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 1 });
      await page.goto(url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.Module && Module.velmoraWeb && Module.velmoraWeb.scene === 'MenuScene',
        { timeout: 30000, polling: 50 });
      await sleep(1500);
      const image = await page.screenshot({ type: 'png', clip: bottomBar });
      if (shotDir) writeFileSync(join(shotDir, `web-menu-${languages[0]}.png`), await page.screenshot({ type: 'png' }));
      const missing = lines.filter((line) => /no glyph|page error/.test(line));
      if (missing.length) throw new Error(`${languages[0]}: ${missing.join('; ')}`);
      menus[languages[0]] = image.toString('base64');
      step(`${languages[0]}: the menu is up and every character has its glyph`);
      await context.close();
    }
    for (const language of ['ru-RU', 'pl-PL'])
      if (menus[language] === menus['en-US']) throw new Error(`the ${language} menu looks like the English one`);
    step('passed');
  } finally {
    await browser.close();
    server.close();
    rmSync(workDir, { recursive: true, force: true });
  }
}

const limit = setTimeout(() => {
  console.error('language test: timed out after 180 s');
  process.exit(1);
}, 180000);
main().then(() => clearTimeout(limit), (error) => {
  console.error(`language test: FAILED: ${error.message}`);
  process.exit(1);
});
