// screen.test.mjs - the page and the phone's screen: put away behind the
// turn-your-device hint, full screen on the first touch, kept awake in play.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, firstFrame, state, until, touch, plainPhone } from './browser.mjs';
import { env, kTestMs } from './common.mjs';

const kHangMs = 240000;  // only a hang reaches it

test('behind the turn-your-device hint a running match pauses and stays paused when turned back', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_Match&p1ai=1&seed=1', plainPhone, { driven: true });
  await firstFrame(page);
  await until(page, (s) => s.MatchState === 'PlayOn' && s.Paused === 0, 'open play');
  await page.setViewportSize({ width: 390, height: 844 });
  assert.ok(await page.isVisible('#turn'), 'the hint is up');
  const held = await until(page, (s) => s.Paused === 1, 'the pause behind the hint', 1000);
  const clock = held.clock, score = [held.P1TeamScore, held.P2TeamScore];
  await until(page, (s) => s.frame > held.frame + 120, 'two seconds behind the hint');
  let s = await state(page);
  assert.equal(s.clock, clock, 'the match clock stands still');
  assert.deepEqual([s.P1TeamScore, s.P2TeamScore], score);
  assert.deepEqual(s.ball, held.ball, 'the ball stands still');
  await page.setViewportSize(plainPhone.viewport);
  await until(page, (t) => t.frame > s.frame + 60, 'a second turned back');
  s = await state(page);
  assert.equal(s.Paused, 1, 'still on the pause screen');
  assert.equal(s.clock, clock);
  assert.deepEqual(s.ball, held.ball);
  await page.context().close();

  // Opened upright: the match waits behind the hint from its start.
  const upright = await open(env, '?scene=rm_Match&p1ai=1&seed=1', { ...plainPhone, viewport: { width: 390, height: 844 } },
    { driven: true });
  await firstFrame(upright);
  const u = await until(upright, (t) => t.scene === 'rm_Match' && t.Paused === 1, 'the match paused behind the hint', 1000);
  await until(upright, (t) => t.frame > u.frame + 120, 'two seconds behind the hint');
  const later = await state(upright);
  assert.equal(later.clock, u.clock, 'no play behind the hint');
  assert.deepEqual(later.ball, u.ball, 'the ball stands still');
  await upright.context().close();
});

test('the first touch takes the whole screen, and a match keeps the screen awake', { timeout: kTestMs }, async () => {
  // The browser's wake lock is granted here; the page asks for it only in play.
  const fakeLock = (ctx) => ctx.addInitScript(() => {
    window.wakeLocksTaken = 0;
    Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: {
      request: async () => {
        ++window.wakeLocksTaken;
        const lock = new EventTarget();
        lock.released = false;
        lock.release = async () => { lock.released = true; lock.dispatchEvent(new Event('release')); };
        return lock;
      },
    } });
  });
  const page = await open(env, '?scene=rm_Modes', plainPhone, { driven: true, setup: fakeLock });
  await firstFrame(page);
  assert.equal(await page.evaluate(() => !!document.fullscreenElement), false);
  assert.equal(await page.evaluate(() => window.trylineWakeLock()), false, 'no lock in the menus');
  await touch(page, 5, 5, 60);
  await page.waitForFunction(() => !!document.fullscreenElement, null, { timeout: kHangMs, polling: 50 });
  await page.context().close();

  const off = await open(env, '?scene=rm_Modes&fullscreen=0', plainPhone, { driven: true });
  await firstFrame(off);
  await touch(off, 5, 5, 60);
  await until(off, (s) => s.frame > 30, 'half a second after the touch');
  assert.equal(await off.evaluate(() => !!document.fullscreenElement), false, '?fullscreen=0 keeps the page as it is');
  await off.context().close();

  const match = await open(env, '?scene=rm_Match&p1ai=1&seed=1', plainPhone, { driven: true, setup: fakeLock });
  await firstFrame(match);
  await match.waitForFunction(() => window.trylineWakeLock(), null, { timeout: kHangMs, polling: 50 });
  await until(match, (s) => s.MatchState === 'PlayOn', 'open play');
  assert.equal(await match.evaluate(() => window.wakeLocksTaken), 1, 'one lock for the match');
  await match.context().close();
});
