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

const shots = path.join(webDir, 'screenshots');
fs.mkdirSync(shots, { recursive: true });

const team1Carries = (s) => s.carrier && s.carrier.team === 1 && (s.MatchState === 'PlayOn' || s.MatchState === 'TackleReset');

test('the page loads, paints its art behind a loading bar and reaches its first frame', async () => {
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

test('a tap behind the ball passes it and a touch held ahead of the ball kicks it', async () => {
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
    try {
      kicked = await until(page, (x) => x.frame > f0 && x.InPossession === 0, 'the ball to leave the carrier', 800);
    } catch { /* tackled first: again */ }
  }
  assert.ok(kicked, 'the kick was never taken');
  assert.equal(kicked.P1Action, 'Kick');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a second finger on the glass is ignored while the first is down', async () => {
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
    try {
      s = await until(page, (x) => x.frame > f0 && x.InPossession === 0, 'the ball to leave the carrier', 800);
    } catch { /* tackled first: again */ }
  }
  assert.ok(s, 'the gesture was never taken');
  assert.equal(s.P1Action, 'Kick');
  await cdp.detach();
  await page.context().close();
});

test('a saved option outlives a reload, and a fresh browser starts without it', async () => {
  const page = await open(env, '?scene=rm_Match');
  await firstFrame(page);
  assert.equal(await page.evaluate(() => Module._tryline_language()), 9);
  const saved = await page.evaluate(() => new Promise((resolve) => {
    Module.trylineSynced = (ok) => resolve({ wrote: wrote, ok });
    const wrote = Module._tryline_save_language(2);
  }));
  assert.deepEqual(saved, { wrote: 1, ok: true });
  await page.reload();
  await firstFrame(page);
  assert.equal(await page.evaluate(() => Module._tryline_language()), 2);
  await page.context().close();

  const fresh = await open(env, '?scene=rm_Match');
  await firstFrame(fresh);
  assert.equal(await fresh.evaluate(() => Module._tryline_language()), 9);
  await fresh.context().close();
});

test('the page hidden opens the pause screen of a running match, and coming back keeps it', async () => {
  const page = await open(env, '?scene=rm_Match&p1ai=1&seed=1');
  await firstFrame(page);
  await until(page, (s) => s.MatchState === 'PlayOn' && s.Paused === 0, 'open play');
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  assert.equal((await state(page)).Paused, 1);
  await setHidden(false);
  const frame = (await state(page)).frame;
  await page.waitForTimeout(300);
  const s = await state(page);
  assert.equal(s.Paused, 1);
  assert.equal(s.frame > frame, true, 'the game runs on, on its pause screen');
  await page.context().close();
});

test('leaving the game starts it again from its first scene', async () => {
  const page = await open(env, '?scene=rm_Match&p1ai=1&seed=1');
  await firstFrame(page);
  const running = await until(page, (s) => s.frame > 200, 'two hundred frames');
  await page.evaluate(() => Module._tryline_request_quit());
  const again = await until(page, (s) => s.frame < running.frame, 'the restart', 10000);
  assert.equal(again.scene, 'rm_Match');
  assert.equal(again.P1TeamScore + again.P2TeamScore, 0);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the turn-your-device hint shows only in portrait', async () => {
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

test('the page says plainly when the browser has no WebGL', async () => {
  const ctx = await env.browser.newContext(phone);
  await ctx.addInitScript(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
      return /webgl/.test(type) ? null : get.call(this, type, ...rest);
    };
  });
  const page = await ctx.newPage();
  await page.goto(env.base);
  assert.equal(await page.isVisible('#problem'), true);
  assert.match(await page.textContent('#problem-text'), /WebGL/);
  await ctx.close();
});
