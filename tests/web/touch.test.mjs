// touch.test.mjs - a match played by touch, on the test's clock.
//
// Tests read the game's state (window.trylineState(), a line of the
// headless tool's trace), not pixels. Seed 1 is a quick match in which
// team 2 kicks off and team 1 gathers the ball about five seconds in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { open, firstFrame, state, until, within, pass, touch, phone, plainPhone } from './browser.mjs';
import { env, kTestMs, shots, team1Carries } from './common.mjs';

// Input opens a little after a catch or a tackle, and a tackle may land while
// a finger is down: a gesture is tried again until the game answers it
// within 0.8 s of page time.
async function gesture(page, ready, what, perform, answered, tries = 20) {
  for (let i = 0; i < tries; ++i) {
    await until(page, ready, what);
    await perform();
    const s = await within(page, answered, 800);
    if (s) return s;
  }
  throw new Error(`${what}: the gesture was never taken in ${tries} tries; last state ${JSON.stringify(await state(page))}`);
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
    await pass(page, 150);
  }
  throw new Error(`team 1 never carried the ball in open play; last state ${JSON.stringify(await state(page))}`);
}

// How the ball left team 1's carrier after frame f0: the state of that
// moment, or null when a tackle or a knock-on came first or nothing happened
// within 0.8 s (the gesture is then tried again).
async function ballLeaves(page, f0) {
  const s = await within(page, (x) => x.frame > f0 && x.InPossession === 0, 800);
  return s && /^(Kick|Pass)/.test(s.P1Action) ? s : null;
}

test('a tap behind the ball passes it and a touch held ahead of the ball kicks it', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_Match&seed=1', plainPhone, { driven: true });
  await firstFrame(page);
  const { width, height } = phone.viewport;

  const passed = await gesture(page, team1Carries, 'team 1 in possession',
    () => touch(page, 30, height / 2, 60), (s) => /Pass/.test(s.P1Action));
  assert.match(passed.P1Action, /^(PassUp|PassDown)$/);
  await page.screenshot({ path: path.join(shots, 'match.png') });
  // The pass is thrown a few frames after the tap; the kick waits for it.
  await until(page, (s) => s.InPossession === 0 || s.MatchState !== 'PlayOn', 'the pass to leave the hand');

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
  const page = await open(env, '?scene=rm_Match&seed=1', plainPhone, { driven: true });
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
    await pass(page, 40);
    await send('touchMove', [ahead]);   // the second finger lifts
    await pass(page, 60);
    await send('touchEnd', []);
    s = await ballLeaves(page, f0);
  }
  assert.ok(s, 'the gesture was never taken');
  assert.equal(s.P1Action, 'Kick');
  await cdp.detach();
  await page.context().close();
});
