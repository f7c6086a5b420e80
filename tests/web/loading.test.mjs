// loading.test.mjs - the page's start: its loading bar, what it says of a
// browser that lacks something, and the screen's shape.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { open, firstFrame, until, pass, state, englishOptions, phone, plainPhone } from './browser.mjs';
import { env, kTestMs, shots } from './common.mjs';

test('the page loads, paints its art behind a loading bar and reaches its first frame', { timeout: kTestMs }, async () => {
  // Every figure the bar shows, as it shows it.
  const watchBar = (ctx) => ctx.addInitScript(() => {
    window.trylineBarShown = [];
    document.addEventListener('DOMContentLoaded', () => {
      const el = document.getElementById('percent');
      new MutationObserver(() => window.trylineBarShown.push(parseInt(el.textContent, 10)))
        .observe(el, { childList: true, characterData: true, subtree: true });
    });
  });
  // On real time: the art is painted a slice a frame, at most a quarter of
  // it each, so the bar is seen part way.
  const page = await open(env, '?scene=rm_Match&seed=1', phone, { setup: watchBar });
  await page.waitForFunction(() => {
    const p = parseInt(document.getElementById('percent').textContent, 10);
    return (p >= 50 && p < 100) || window.trylineFirstFrameAt > 0;
  }, null, { timeout: 240000, polling: 'raf' });
  await page.screenshot({ path: path.join(shots, 'loading.png') });
  await firstFrame(page);
  const shown = await page.evaluate(() => window.trylineBarShown);
  assert.ok(shown.filter((p) => p >= 50 && p < 100).length >= 3, `the bar showed ${JSON.stringify(shown)}`);
  assert.equal(await page.isVisible('#loading'), false);
  const s = await until(page, (x) => x.frame > 30, 'thirty frames');
  assert.equal(s.scene, 'rm_Match');
  assert.equal(s.MatchState, 'KickOff');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the first frame waits only for the art it draws; the menus\' art is painted behind the opening splash', { timeout: kTestMs }, async () => {
  const cases = [
    // As a player opens the page: the splash draws a ball and words; the
    // menus' art comes after it, done before the splash gives way.
    { query: '', scene: 'rm_Logo', after: true },
    // Straight into a match: no menus' art at all in the match's frames (the
    // match lets its textures go at its end; the menu after it paints them).
    { query: '?scene=rm_Match&seed=1', scene: 'rm_Match', after: false },
  ];
  for (const c of cases) {
    const page = await open(env, c.query, plainPhone, { driven: true });
    await firstFrame(page);
    const left = await page.evaluate(() => window.trylineFirstFrameArtLeft);
    if (c.after) assert.ok(left > 0, `${c.scene}: the first frame waited for all the art`);
    else assert.equal(left, 0, `${c.scene}: art left for the frames after the first`);
    const waiting = () => page.evaluate(() => Module.ccall('tryline_art_waiting', 'number', [], []));
    for (let frames = 0; frames < 60 && (await waiting()) > 0; ++frames) await pass(page, 1000 / 60);
    assert.equal(await waiting(), 0, `${c.scene}: art still to paint after a second`);
    assert.equal((await state(page)).scene, c.scene);
    assert.deepEqual(page.errors, []);
    await page.context().close();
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
  const credits = (page) =>
    page.evaluate(() => JSON.parse(Module.ccall('tryline_tap_point', 'string', ['string'], ['Credits'])));
  const near = (a, b) => a && b && Math.abs(a.x - b.x) < 3 && Math.abs(a.y - b.y) < 3;
  const driven = { driven: true };
  const sideways = await open(env, '?scene=rm_Options', plainPhone, driven);
  await englishOptions(sideways);
  const expected = await credits(sideways);
  await sideways.context().close();

  const upright = await open(env, '?scene=rm_Options', { ...plainPhone, viewport: { width: 390, height: 844 } }, driven);
  await englishOptions(upright);
  await upright.setViewportSize(plainPhone.viewport);
  // The resize reaches the game through the browser's events and its next frames.
  let got;
  for (let i = 0; i < 100 && !near(got, expected); ++i) {
    await pass(upright, 50);
    await upright.waitForTimeout(5);
    got = await credits(upright);
  }
  // A view sized for the upright screen would sit letterboxed, far off.
  assert.ok(near(got, expected),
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
    const page = await open(env, '', phone, { setup: (ctx) => ctx.addInitScript(c.hide) });
    await page.waitForSelector('#problem', { state: 'visible', timeout: 240000 });
    assert.match(await page.textContent('#problem-text'), new RegExp(c.lacks));
    assert.equal(await page.isVisible('#loading'), false, c.lacks);
    await page.context().close();
  }
});
