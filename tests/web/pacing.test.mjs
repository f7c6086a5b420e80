// pacing.test.mjs - the game's pace and its pixels against the display's
// refreshes, on the test's clock: every count here is of page time, so it is
// the same on a quick machine and a slow, busy one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, firstFrame, state, until, pass, tapItem, englishOptions, phone } from './browser.mjs';
import { env, kTestMs } from './common.mjs';

const driven = { driven: true };
// A small phone at two pixels a point: the pace does not depend on the canvas.
const smallPhone = { ...phone, viewport: { width: 422, height: 195 }, deviceScaleFactor: 2 };

test('the game runs 60 logic frames a second whatever the display\'s rate', { timeout: kTestMs }, async () => {
  for (const hz of [30, 60, 120, 144]) {
    const page = await open(env, '?scene=rm_Match&p1ai=1&seed=1', smallPhone, driven);
    await page.evaluate((rate) => { window.trylineClock.hz = rate; }, hz);
    await firstFrame(page);
    await until(page, (s) => s.frame > 60, 'a second of play');
    const a = await state(page);
    const t0 = await page.evaluate(() => window.trylineClock.now);
    await pass(page, 5000);
    const b = await state(page);
    const ms = (await page.evaluate(() => window.trylineClock.now)) - t0;
    const expected = ms * 60 / 1000;
    assert.ok(Math.abs(b.frame - a.frame - expected) <= 2,
      `${hz} Hz: ${b.frame - a.frame} logic frames in ${Math.round(ms)} ms of page time, not ${Math.round(expected)}`);
    // Every frame on time for the display: the screen's own pixel ratio
    // (at 30 Hz a step down is tried, found no quicker and taken back).
    assert.equal(await page.evaluate(() => trylinePixelRatio()), 2, `${hz} Hz`);
    assert.deepEqual(page.errors, [], `${hz} Hz`);
    await page.context().close();
  }
});

test('a browser too slow for the screen\'s pixels draws fewer of them, and a touch still lands', { timeout: kTestMs }, async () => {
  // Refreshes 60 a second, but a canvas of over 1.5 million pixels takes two
  // of them to show, as the CPU's WebGL here takes at a phone's ratio of 3.
  const slowBrowser = () => {
    window.trylineClock.missed = (tick) => {
      const c = document.getElementById('canvas');
      return Boolean(c) && c.width * c.height > 1.5e6 && tick % 2 === 1;
    };
  };
  const canvas = (page) => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, ratio: trylinePixelRatio() };
  });
  for (const c of [{ query: '', ratio: 2, w: 1688, h: 780 }, { query: '&ratio=full', ratio: 3, w: 2532, h: 1170 }]) {
    const page = await open(env, '?scene=rm_Options&seed=1' + c.query, phone, driven);
    await page.evaluate(slowBrowser);
    await englishOptions(page);
    await until(page, (s) => s.frame > 360, 'six seconds of frames');
    assert.deepEqual(await canvas(page), { w: c.w, h: c.h, cssW: 844, cssH: 390, ratio: c.ratio }, c.query);
    await tapItem(page, 'English');
    await pass(page, 100);
    assert.equal(await page.evaluate(() => Module._tryline_language()), 1, `a touch lands ${c.query}`);
    assert.deepEqual(page.errors, []);
    await page.context().close();
  }
});
