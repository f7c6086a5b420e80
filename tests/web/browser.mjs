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
// The same phone drawn at one pixel a point: a ninth of the drawing, for the
// tests that are not about pixels.
export const plainPhone = { ...phone, deviceScaleFactor: 1 };

// The page's clock and animation frames in the test's hands. performance.now
// stands still until the test advances it; each refresh it lets through calls
// the animation frames that are waiting, exactly 1/hz s after the last. A
// page on this clock does the same work for the same test on any machine,
// however slow or busy: only the real time it takes changes.
//   trylineClock.hz          refreshes a second
//   trylineClock.missed(t)   true for a refresh t the browser misses (none)
//   trylineClock.advance(ms) the refreshes of the next ms; their count
//   trylineClock.now         the page's time, in ms
// No frame runs before the test's first advance, so hz and missed may be set
// once the page has opened.
function drivenClock() {
  let tick = 0, waiting = [];
  const clock = window.trylineClock = {
    hz: 60,
    now: 0,
    missed: () => false,
    advance(ms) {
      const ticks = Math.round(ms * clock.hz / 1000);
      let shown = 0;
      for (let k = 0; k < ticks; ++k) {
        ++tick;
        clock.now += 1000 / clock.hz;
        if (clock.missed(tick)) continue;
        const due = waiting;
        waiting = [];
        for (const cb of due) cb(clock.now);
        ++shown;
      }
      return shown;
    },
  };
  performance.now = () => clock.now;
  window.requestAnimationFrame = (cb) => { waiting.push(cb); return waiting.length; };
}

// Limits on real time only catch a page that hangs: they are generous, and
// the work each wait stands for is bounded in page time instead.
const kHangMs = 240000;

// A page in a new context. With { driven: true } the page runs on the
// test's clock (drivenClock above); setup(ctx) may add scripts of its own.
export async function open(env, query = '', context = phone, { driven = false, setup } = {}) {
  const ctx = await env.browser.newContext(context);
  if (driven) await ctx.addInitScript(drivenClock);
  if (setup) await setup(ctx);
  const page = await ctx.newPage();
  page.driven = driven;
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(env.base + query);
  return page;
}

// Page time passes: on the test's clock, ms of it; otherwise ms of real time.
export async function pass(page, ms) {
  if (page.driven) await page.evaluate((t) => window.trylineClock.advance(t), ms);
  else await page.waitForTimeout(ms);
}

const ready = (page) => page.evaluate(() => window.trylineFirstFrameAt > 0);

export async function firstFrame(page) {
  const t0 = Date.now();
  // Loading (the download, the compile, the saves) runs on real time; the
  // page's frames run on its clock, advanced a little at a time meanwhile.
  while (!(await ready(page))) {
    if (Date.now() - t0 > kHangMs) throw new Error(`no first frame after ${Date.now() - t0} ms of real time`);
    if (page.driven) await pass(page, 50);
    await page.waitForTimeout(page.driven ? 5 : 30);
  }
}

export async function state(page) {
  return JSON.parse(await page.evaluate(() => window.trylineState()));
}

// Steps page time until pred holds, at most pageMs of it (on the test's
// clock) before failing with the last state seen and the time it took.
export async function until(page, pred, what, pageMs = 60000) {
  const t0 = Date.now();
  const step = page.driven ? 1000 / 60 : 30;
  let s, waited = 0;
  for (;;) {
    s = await state(page);
    if (pred(s)) return s;
    if (waited >= pageMs || Date.now() - t0 > kHangMs)
      throw new Error(`waited ${Math.round(waited)} ms of page time (${Date.now() - t0} ms real) for ${what}; ` +
                      `last state ${JSON.stringify(s)}`);
    await pass(page, step);
    waited += step;
  }
}

// What promise gives, with page time passing while it is awaited (at most
// pageMs of it): an answer the game makes in one of its frames needs them.
export async function passUntil(page, promise, what, pageMs = 10000) {
  let settled = false;
  promise.then(() => { settled = true; }, () => { settled = true; });
  for (let t = 0; !settled; t += 50) {
    if (t > pageMs) throw new Error(`waited ${t} ms of page time for ${what}`);
    await pass(page, 50);
    await page.waitForTimeout(1);
  }
  return promise;
}

// The state once pred holds within the next ms of page time, else null.
export async function within(page, pred, ms) {
  try {
    return await until(page, pred, 'an answer', ms);
  } catch (e) {
    if (/^waited /.test(e.message)) return null;
    throw e;
  }
}

// A real finger on the glass: touchstart, held for ms of page time, touchend,
// through the browser's input pipeline (the page sees ordinary touch events).
export async function touch(page, x, y, ms) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
  await pass(page, ms);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// A real touch on the menu item showing `text`, where a player would put a finger.
export async function tapItem(page, text) {
  const at = await page.evaluate((t) => JSON.parse(Module.ccall('tryline_tap_point', 'string', ['string'], [t])), text);
  if (!at) throw new Error(`no item shows "${text}"; the page is at ${JSON.stringify(await state(page))}`);
  await touch(page, at.x, at.y, 60);
}

// The options in English, whatever the saves hold.
export async function englishOptions(page) {
  await firstFrame(page);
  await page.evaluate(() => Module._tryline_save_language(0));
  return until(page, (s) => s.scene === 'rm_Options' && s.frame > 90, 'the options in place');
}
