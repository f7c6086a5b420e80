// sound.test.mjs - what the page sends to the speakers, on real time: the
// browser's audio runs on its own clock, not on the page's frames.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, firstFrame, state, until, touch, phone } from './browser.mjs';
import { env, kTestMs } from './common.mjs';

// The loudest sample of each block SDL's audio callback fills, in window.peaks.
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
  const page = await open(env, '?scene=rm_Match&p1ai=1&seed=1', phone,
    { setup: (ctx) => ctx.addInitScript(listenToSound) });
  await firstFrame(page);
  await until(page, (s) => s.MatchState === 'PlayOn' && s.Paused === 0, 'open play');
  // A key the game does not use: the first gesture a phone asks before it
  // lets a page sound, which this browser may ask too when it is busy.
  await page.keyboard.press('Shift');
  // Blocks filled from here on: the last `n` of them, once there are that many more.
  const blocks = async (n) => {
    const from = await page.evaluate(() => window.peaks.length);
    try {
      await page.waitForFunction((k) => window.peaks.length >= k, from + n, { timeout: 240000 });
    } catch (e) {
      const audio = await page.evaluate(() => {
        const ctx = Module.SDL2 && Module.SDL2.audioContext;
        return { context: ctx ? ctx.state : 'none', blocks: window.peaks.length };
      });
      throw new Error(`${n} more sound blocks after ${from} never came: audio ${JSON.stringify(audio)}, ` +
                      `game ${JSON.stringify(await state(page))}`);
    }
    return page.evaluate((k) => window.peaks.slice(-k), n);
  };
  const heard = await blocks(4);
  assert.ok(Math.max(...heard) > 0.01, `the match is heard: peaks ${heard}`);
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
  const s = await until(page, (x) => x.frame > frame + 10, 'the game running on, on its pause screen');
  assert.equal(s.Paused, 1);
  await page.context().close();
});

test('sound waits for the first touch and starts with it', { timeout: kTestMs }, async () => {
  // Headless Chromium lets any page play sound; a phone does not. The page
  // gets a phone's rule: audio starts suspended and resumes only after a gesture.
  const phoneAudio = () => {
    const Real = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...args) { super(...args); super.suspend(); }
      resume() { return navigator.userActivation.hasBeenActive ? super.resume() : Promise.resolve(); }
    };
  };
  const page = await open(env, '?scene=rm_Match&seed=1', phone, { setup: (ctx) => ctx.addInitScript(phoneAudio) });
  // Playwright's own evaluate counts as a gesture: until the touch the page
  // is read through the protocol, which does not.
  const cdp = await page.context().newCDPSession(page);
  const read = async (expression) =>
    (await cdp.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
  const audio = 'Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state';
  const waitFor = async (expression, what) => {
    const t0 = Date.now();
    while (!(await read(expression))) {
      if (Date.now() - t0 > 240000) throw new Error(`${what}: not after ${Date.now() - t0} ms`);
      await page.waitForTimeout(50);
    }
  };
  await waitFor('window.trylineFirstFrameAt > 0 && JSON.parse(trylineState()).frame > 60', 'sixty frames');
  assert.equal(await read('navigator.userActivation.hasBeenActive'), false);
  assert.equal(await read(audio), 'suspended', 'no sound before a gesture');
  await touch(page, 30, phone.viewport.height / 2, 60);
  await waitFor(`(${audio}) === 'running'`, 'the first touch starts the sound');
  await cdp.detach();
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
