// browser.mjs - the built page in the system's headless Chromium.
//
// playwright-core drives Debian's Chromium (no browser of its own is
// downloaded); WebGL runs on Chromium's software rasteriser. The page is
// served from TRYLINE_WEB_DIR (default build-web/) on 127.0.0.1, the only
// address the browser talks to.
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const webDir = process.env.TRYLINE_WEB_DIR || path.join(here, '..', '..', 'build-web');

function findChromium() {
  if (process.env.TRYLINE_CHROMIUM) return process.env.TRYLINE_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* try the next */ }
  }
  throw new Error('no Chromium on PATH (set TRYLINE_CHROMIUM to its path)');
}

// A browser (with any extra switches) and a server; close() ends both.
export async function start(extraArgs = []) {
  if (!fs.existsSync(path.join(webDir, 'index.html')))
    throw new Error(`no page in ${webDir}: run scripts/setup.sh web --no-serve first`);
  const server = await serve(webDir);
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           // WebGL on the CPU: without a GPU, Chromium only offers it when asked.
           '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraArgs],
  });
  const base = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser, base,
    async close() { await browser.close(); await new Promise((r) => server.close(r)); },
  };
}

// A phone held sideways: 844 x 390 points at three pixels a point, touch only.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

export async function open(env, query = '', context = phone) {
  const ctx = await env.browser.newContext(context);
  const page = await ctx.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(env.base + query);
  return page;
}

export async function firstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => window.trylineFirstFrameAt > 0, null, { timeout });
}

export async function state(page) {
  return JSON.parse(await page.evaluate(() => window.trylineState()));
}

// Polls the game's state until pred holds; fails with the last state seen.
export async function until(page, pred, what, timeout = 30000) {
  const end = Date.now() + timeout;
  let s;
  while (Date.now() < end) {
    s = await state(page);
    if (pred(s)) return s;
    await page.waitForTimeout(30);
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(s)}`);
}

// A real finger on the glass: touchstart, held for ms, touchend, through
// the browser's input pipeline (the page sees ordinary touch events).
export async function touch(page, x, y, ms) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await page.waitForTimeout(ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
