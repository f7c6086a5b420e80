// page.test.mjs - the page played in a real headless Chromium.
//
// Tests read the game's state (window.trylineState(), a line of the
// headless tool's trace), not pixels. Seed 1 is a quick match in which
// team 2 kicks off and team 1 gathers the ball about five seconds in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { start, open, firstFrame, state, until, touch, phone, webDir } from './browser.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// A page that stops answering fails its test instead of holding up the run.
const kTestMs = 120000;

const shots = path.join(webDir, 'screenshots');
fs.mkdirSync(shots, { recursive: true });

const team1Carries = (s) => s.carrier && s.carrier.team === 1 && (s.MatchState === 'PlayOn' || s.MatchState === 'TackleReset');

test('the page loads, paints its art behind a loading bar and reaches its first frame', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_Match&seed=1');
  // The bar, caught while the art is being painted.
  await page.waitForFunction(() => {
    const p = parseInt(document.getElementById('percent').textContent, 10);
    return (p >= 50 && p < 100) || window.trylineFirstFrameAt > 0;
  }, null, { timeout: 30000, polling: 'raf' });
  await page.screenshot({ path: path.join(shots, 'loading.png') });
  await firstFrame(page);
  assert.equal(await page.isVisible('#loading'), false);
  const s = await until(page, (x) => x.frame > 30, 'thirty frames');
  assert.equal(s.scene, 'rm_Match');
  assert.equal(s.MatchState, 'KickOff');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// Input opens a little after a catch or a tackle, and a tackle may land while
// a finger is down: a gesture is tried again until the game answers it.
async function gesture(page, ready, what, perform, answered, tries = 20) {
  for (let i = 0; i < tries; ++i) {
    await until(page, ready, what);
    await perform();
    try {
      return await until(page, answered, 'an answer', 800);
    } catch { /* not taken this time */ }
  }
  throw new Error(`${what}: the gesture was never taken`);
}

// After a tackle the carrier waits for a pass; a kick needs open play.
async function passIfTackled(page) {
  const s = await state(page);
  if (s.MatchState !== 'TackleReset') return false;
  await touch(page, 30, phone.viewport.height / 2, 60);
  return true;
}

// Team 1 carrying the ball in open play, passing on after a tackle.
async function openPlay(page) {
  for (let i = 0; i < 40; ++i) {
    const s = await until(page, team1Carries, 'team 1 in possession');
    if (s.MatchState === 'PlayOn') return s;
    await passIfTackled(page);
    await page.waitForTimeout(150);
  }
  throw new Error('team 1 never carried the ball in open play');
}

// How the ball left team 1's carrier after frame f0: the state of that
// moment, or null when a tackle or a knock-on came first (the gesture is then
// tried again).
async function ballLeaves(page, f0) {
  try {
    const s = await until(page, (x) => x.frame > f0 && x.InPossession === 0, 'the ball to leave the carrier', 800);
    return /^(Kick|Pass)/.test(s.P1Action) ? s : null;
  } catch {
    return null;
  }
}

test('a tap behind the ball passes it and a touch held ahead of the ball kicks it', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_Match&seed=1');
  await firstFrame(page);
  const { width, height } = phone.viewport;

  const passed = await gesture(page, team1Carries, 'team 1 in possession',
    () => touch(page, 30, height / 2, 60), (s) => /Pass/.test(s.P1Action));
  assert.match(passed.P1Action, /^(PassUp|PassDown)$/);
  await page.screenshot({ path: path.join(shots, 'match.png') });

  let kicked;
  for (let i = 0; i < 20 && !kicked; ++i) {
    const f0 = (await openPlay(page)).frame;
    await touch(page, width - 30, height / 2, 150);
    kicked = await ballLeaves(page, f0);
  }
  assert.ok(kicked, 'the kick was never taken');
  assert.equal(kicked.P1Action, 'Kick');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a second finger on the glass is ignored while the first is down', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_Match&seed=1');
  await firstFrame(page);
  const { width, height } = phone.viewport;
  const ahead = { x: width - 30, y: height / 2, id: 1 };
  const behind = { x: 30, y: height / 2, id: 2 };
  const cdp = await page.context().newCDPSession(page);
  const send = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  // The first finger rests ahead of the ball (a kick's wind-up); a second
  // taps behind it. Only the first finger may act: the ball is kicked, never passed.
  let s;
  for (let i = 0; i < 20 && !s; ++i) {
    const f0 = (await openPlay(page)).frame;
    await send('touchStart', [ahead]);
    await send('touchStart', [ahead, behind]);
    await page.waitForTimeout(40);
    await send('touchMove', [ahead]);   // the second finger lifts
    await page.waitForTimeout(60);
    await send('touchEnd', []);
    s = await ballLeaves(page, f0);
  }
  assert.ok(s, 'the gesture was never taken');
  assert.equal(s.P1Action, 'Kick');
  await cdp.detach();
  await page.context().close();
});

test('a language chosen by touch outlives a reload, and a fresh browser starts without it', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_LanguageSelect');
  await firstFrame(page);
  await until(page, (s) => s.scene === 'rm_LanguageSelect' && s.frame > 90, 'the language choice');
  assert.equal(await page.evaluate(() => Module._tryline_language()), 9);
  // The choice is saved on the press; the page says when the storage has it.
  await page.evaluate(() => { window.synced = new Promise((resolve) => { Module.trylineSynced = resolve; }); });
  await tapItem(page, 'Italiano');
  assert.equal(await page.evaluate(() => window.synced), true);
  await page.reload();
  await firstFrame(page);
  assert.equal(await page.evaluate(() => Module._tryline_language()), 2);
  await page.context().close();

  const fresh = await open(env, '?scene=rm_LanguageSelect');
  await firstFrame(fresh);
  assert.equal(await fresh.evaluate(() => Module._tryline_language()), 9);
  await fresh.context().close();
});

// What the page sends to the speakers: the loudest sample of each block
// SDL's audio callback fills, in window.peaks.
function listenToSound() {
  window.peaks = [];
  const make = AudioContext.prototype.createScriptProcessor;
  AudioContext.prototype.createScriptProcessor = function (...args) {
    const node = make.apply(this, args);
    let handler = null;
    Object.defineProperty(node, 'onaudioprocess', {
      get: () => handler,
      set: (h) => {
        handler = h;
        node.addEventListener('audioprocess', (e) => {
          h.call(node, e);
          const d = e.outputBuffer.getChannelData(0);
          let p = 0;
          for (let i = 0; i < d.length; ++i) p = Math.max(p, Math.abs(d[i]));
          window.peaks.push(p);
        });
      },
    });
    return node;
  };
}

test('the page hidden opens the pause screen of a running match and silences it; coming back keeps the pause', { timeout: kTestMs }, async () => {
  const ctx = await env.browser.newContext(phone);
  await ctx.addInitScript(listenToSound);
  const page = await ctx.newPage();
  await page.goto(env.base + '?scene=rm_Match&p1ai=1&seed=1');
  await firstFrame(page);
  await until(page, (s) => s.MatchState === 'PlayOn' && s.Paused === 0, 'open play');
  // Blocks filled from here on: the last `n` of them, once there are that many more.
  const blocks = async (n) => {
    const from = await page.evaluate(() => window.peaks.length);
    await page.waitForFunction((k) => window.peaks.length >= k, from + n, { timeout: 10000 });
    return page.evaluate((k) => window.peaks.slice(-k), n);
  };
  assert.ok(Math.max(...await blocks(4)) > 0.01, 'the match is heard');
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  assert.equal((await state(page)).Paused, 1);
  await blocks(2);   // what was on its way out already
  assert.deepEqual(await blocks(4), [0, 0, 0, 0], 'nothing is heard while hidden');
  await setHidden(false);
  const frame = (await state(page)).frame;
  await page.waitForTimeout(300);
  const s = await state(page);
  assert.equal(s.Paused, 1);
  assert.equal(s.frame > frame, true, 'the game runs on, on its pause screen');
  await ctx.close();
});

// A real touch on the menu item showing `text`, where a player would put a finger.
async function tapItem(page, text) {
  const at = await page.evaluate((t) => JSON.parse(Module.ccall('tryline_tap_point', 'string', ['string'], [t])), text);
  assert.ok(at, `no item shows "${text}"`);
  await touch(page, at.x, at.y, 60);
}

// The options in English, whatever the saves hold.
async function englishOptions(page) {
  await firstFrame(page);
  await page.evaluate(() => Module._tryline_save_language(0));
  return until(page, (s) => s.scene === 'rm_Options' && s.frame > 90, 'the options in place');
}

test('the quit entry starts the game again from its opening, with what was saved', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_Options&seed=1');
  await englishOptions(page);
  // A language changed in the options is saved only by the back button.
  await tapItem(page, 'English');
  assert.equal(await page.evaluate(() => Module._tryline_language()), 1);
  await tapItem(page, 'Quitter');
  const again = await until(page, (s) => s.scene === 'rm_Logo' || s.scene === 'rm_StartScreen', 'the opening scene', 10000);
  assert.ok(again.frame < 60, 'a new game, not the old one carrying on');
  assert.equal(await page.evaluate(() => Module._tryline_language()), 0);
  await until(page, (s) => s.scene === 'rm_StartScreen', 'the title');
  assert.equal(await page.isVisible('#loading'), false, 'the loading bar stays away');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the social entries and the rating request open their pages in a new tab', { timeout: kTestMs }, async () => {
  const cases = [
    { scene: 'rm_Options', taps: ['Facebook'], url: 'https://www.facebook.com/trylinesevens' },
    { scene: 'rm_RequestRating', taps: ['Rate the game', 'Yes'],
      url: 'https://play.google.com/store/apps/details?id=org.tryline.sevens' },
  ];
  for (const c of cases) {
    const page = await open(env, '?scene=' + c.scene);
    // Nothing leaves this machine: the pages opened are answered here.
    await page.context().route(/^https:\/\//, (r) => r.fulfill({ body: 'ok', contentType: 'text/plain' }));
    await firstFrame(page);
    await page.evaluate(() => Module._tryline_save_language(0));
    await until(page, (s) => s.scene === c.scene && s.frame > 90, c.scene);
    for (const t of c.taps.slice(0, -1)) {
      await tapItem(page, t);
      await page.waitForTimeout(300);
    }
    const [tab] = await Promise.all([page.waitForEvent('popup', { timeout: 10000 }), tapItem(page, c.taps.at(-1))]);
    await tab.waitForLoadState();
    assert.equal(tab.url(), c.url, c.scene);
    await tab.close();
    assert.deepEqual(page.errors, [], c.scene);
    await page.context().close();
  }
});

test('sound waits for the first touch and starts with it', { timeout: kTestMs }, async () => {
  // Headless Chromium lets any page play sound; a phone does not. The page
  // gets a phone's rule: audio starts suspended and resumes only after a gesture.
  const ctx = await env.browser.newContext(phone);
  await ctx.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...args) { super(...args); super.suspend(); }
      resume() { return navigator.userActivation.hasBeenActive ? super.resume() : Promise.resolve(); }
    };
  });
  const page = await ctx.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(env.base + '?scene=rm_Match&seed=1');
  // Playwright's own evaluate counts as a gesture: until the touch the page
  // is read through the protocol, which does not.
  const cdp = await ctx.newCDPSession(page);
  const read = async (expression) =>
    (await cdp.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
  const audio = 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state';
  const end = Date.now() + 30000;
  while (!(await read('window.trylineFirstFrameAt > 0 && JSON.parse(trylineState()).frame > 60')) && Date.now() < end)
    await page.waitForTimeout(50);
  assert.equal(await read('navigator.userActivation.hasBeenActive'), false);
  assert.equal(await read(audio), 'suspended', 'no sound before a gesture');
  await touch(page, 30, phone.viewport.height / 2, 60);
  for (let i = 0; i < 100 && (await read(audio)) !== 'running'; ++i) await page.waitForTimeout(50);
  assert.equal(await read(audio), 'running', 'the first touch starts the sound');
  await cdp.detach();
  assert.deepEqual(page.errors, []);
  await ctx.close();
});

test('a save the browser storage refuses keeps the game going, with one line in the log', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_Match&seed=1');
  await firstFrame(page);
  const result = await page.evaluate(() => new Promise((resolve) => {
    // Storage full, or a private window that keeps nothing.
    Module.IDBFS.syncfs = (mount, populate, done) => done(new Error('QuotaExceededError'));
    const r = {};
    Module.trylineSynced = (ok) => { r.ok = ok; setTimeout(() => resolve(r)); };
    r.wrote = Module._tryline_save_language(3);
  }));
  assert.deepEqual(result, { ok: false, wrote: 1 });
  const f0 = (await state(page)).frame;
  await until(page, (s) => s.frame > f0 + 30, 'the game running on');
  const log = await page.evaluate(() => FS.readFile('/tmp/debug.log', { encoding: 'utf8' }));
  assert.equal(log.split('\n').filter((l) => /saving to the browser storage failed/.test(l)).length, 1);
  assert.equal(await page.evaluate(() => Module._tryline_language()), 3, 'the game goes on with what it chose');
  await page.reload();
  await firstFrame(page);
  assert.equal(await page.evaluate(() => Module._tryline_language()), 9, 'the storage kept the old state');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the game runs 60 logic frames a second whatever the display\'s rate', { timeout: kTestMs }, async () => {
  // The page's clock and its animation frames are the test's: each frame the
  // display shows is exactly 1/hz s after the last, so the count of logic
  // frames depends on the pacing alone, not on this machine's speed.
  for (const hz of [30, 60, 120, 144]) {
    const ctx = await env.browser.newContext(phone);
    await ctx.addInitScript((rate) => {
      let now = 0;
      let waiting = [];
      performance.now = () => now;
      window.requestAnimationFrame = (cb) => { waiting.push(cb); return waiting.length; };
      setInterval(() => {
        now += 1000 / rate;
        const due = waiting;
        waiting = [];
        for (const cb of due) cb(now);
      }, 4);
    }, hz);
    const page = await ctx.newPage();
    await page.goto(env.base + '?scene=rm_Match&p1ai=1&seed=1');
    await firstFrame(page);
    const read = () => page.evaluate(() => ({ frame: JSON.parse(trylineState()).frame, ms: performance.now() }));
    await until(page, (s) => s.frame > 60, 'a second of play');
    const a = await read();
    let b = a;
    while (b.ms - a.ms < 5000) { await page.waitForTimeout(100); b = await read(); }
    const expected = (b.ms - a.ms) * 60 / 1000;
    assert.ok(Math.abs(b.frame - a.frame - expected) <= 2,
      `${hz} Hz: ${b.frame - a.frame} logic frames in ${Math.round(b.ms - a.ms)} ms, not ${Math.round(expected)}`);
    // Every frame on time for the display: the screen's own pixel ratio
    // (at 30 Hz a step down is tried, found no quicker and taken back).
    assert.equal(await page.evaluate(() => trylinePixelRatio()), 3, `${hz} Hz`);
    await ctx.close();
  }
});

test('a browser too slow for the screen\'s pixels draws fewer of them, and a touch still lands', { timeout: kTestMs }, async () => {
  // The test's own clock and animation frames, 60 a second, but a canvas of
  // over 1.5 million pixels takes two refreshes to show, as the CPU's WebGL
  // here takes at a phone's ratio of 3.
  const slowBrowser = () => {
    let now = 0, tick = 0, waiting = [];
    performance.now = () => now;
    window.requestAnimationFrame = (cb) => { waiting.push(cb); return waiting.length; };
    setInterval(() => {
      now += 1000 / 60;
      const c = document.getElementById('canvas');
      if (c && c.width * c.height > 1.5e6 && ++tick % 2) return;
      const due = waiting;
      waiting = [];
      for (const cb of due) cb(now);
    }, 4);
  };
  const canvas = (page) => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, ratio: trylinePixelRatio() };
  });
  for (const c of [{ query: '', ratio: 2, w: 1688, h: 780 }, { query: '&ratio=full', ratio: 3, w: 2532, h: 1170 }]) {
    const ctx = await env.browser.newContext(phone);
    await ctx.addInitScript(slowBrowser);
    const page = await ctx.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    await page.goto(env.base + '?scene=rm_Options&seed=1' + c.query);
    await englishOptions(page);
    await until(page, (s) => s.frame > 360, 'six seconds of frames');
    assert.deepEqual(await canvas(page), { w: c.w, h: c.h, cssW: 844, cssH: 390, ratio: c.ratio }, c.query);
    await tapItem(page, 'English');
    await until(page, () => true, 'a frame');
    assert.equal(await page.evaluate(() => Module._tryline_language()), 1, `a touch lands ${c.query}`);
    assert.deepEqual(errors, []);
    await ctx.close();
  }
});

test('the turn-your-device hint shows only in portrait', { timeout: kTestMs }, async () => {
  const cases = [
    { name: 'portrait', viewport: { width: 390, height: 844 }, shown: true },
    { name: 'landscape', viewport: { width: 844, height: 390 }, shown: false },
  ];
  for (const c of cases) {
    const page = await open(env, '?scene=rm_Match', { ...phone, viewport: c.viewport });
    assert.equal(await page.isVisible('#turn'), c.shown, c.name);
    if (c.shown) await page.screenshot({ path: path.join(shots, 'portrait.png') });
    await page.context().close();
  }
});

test('a page opened upright fills the screen once the phone is turned', { timeout: kTestMs }, async () => {
  const where = async (page) => {
    await englishOptions(page);
    return page.evaluate(() => JSON.parse(Module.ccall('tryline_tap_point', 'string', ['string'], ['Credits'])));
  };
  const sideways = await open(env, '?scene=rm_Options');
  const expected = await where(sideways);
  await sideways.context().close();

  const upright = await open(env, '?scene=rm_Options', { ...phone, viewport: { width: 390, height: 844 } });
  await firstFrame(upright);
  await upright.setViewportSize(phone.viewport);
  await upright.waitForTimeout(300);
  const got = await where(upright);
  // A view sized for the upright screen would sit letterboxed, far off.
  assert.ok(Math.abs(got.x - expected.x) < 3 && Math.abs(got.y - expected.y) < 3,
    `the same picture, not a letterboxed upright one: ${JSON.stringify(got)} against ${JSON.stringify(expected)}`);
  await upright.context().close();
});

test('the page says plainly what the browser lacks', { timeout: kTestMs }, async () => {
  const cases = [
    { lacks: 'WebGL', hide: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return /webgl/.test(type) ? null : get.call(this, type, ...rest);
      };
    } },
    { lacks: 'WebAssembly', hide: () => { delete window.WebAssembly; } },
  ];
  for (const c of cases) {
    const ctx = await env.browser.newContext(phone);
    await ctx.addInitScript(c.hide);
    const page = await ctx.newPage();
    await page.goto(env.base);
    assert.equal(await page.isVisible('#problem'), true, c.lacks);
    assert.match(await page.textContent('#problem-text'), new RegExp(c.lacks));
    assert.equal(await page.isVisible('#loading'), false, c.lacks);
    await ctx.close();
  }
});
