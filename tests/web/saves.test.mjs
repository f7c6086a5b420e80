// saves.test.mjs - what the page keeps in the browser's storage, and the
// entries that leave the game, on the test's clock.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, firstFrame, state, until, pass, passUntil, tapItem, englishOptions, plainPhone } from './browser.mjs';
import { env, kTestMs } from './common.mjs';

const driven = { driven: true };

test('a language chosen by touch outlives a reload, and a fresh browser starts without it', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_LanguageSelect', plainPhone, driven);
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

  const fresh = await open(env, '?scene=rm_LanguageSelect', plainPhone, driven);
  await firstFrame(fresh);
  assert.equal(await fresh.evaluate(() => Module._tryline_language()), 9);
  await fresh.context().close();
});

test('the quit entry starts the game again from its opening, with what was saved', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_Options&seed=1', plainPhone, driven);
  await englishOptions(page);
  // A language changed in the options is saved only by the back button.
  await tapItem(page, 'English');
  assert.equal(await page.evaluate(() => Module._tryline_language()), 1);
  await tapItem(page, 'Quitter');
  const again = await until(page, (s) => s.scene === 'rm_Logo' || s.scene === 'rm_StartScreen', 'the opening scene', 10000);
  assert.ok(again.frame < 60, `a new game, not the old one carrying on (frame ${again.frame})`);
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
    const page = await open(env, '?scene=' + c.scene, plainPhone, driven);
    // Nothing leaves this machine: the pages opened are answered here.
    await page.context().route(/^https:\/\//, (r) => r.fulfill({ body: 'ok', contentType: 'text/plain' }));
    await firstFrame(page);
    await page.evaluate(() => Module._tryline_save_language(0));
    await until(page, (s) => s.scene === c.scene && s.frame > 90, c.scene);
    for (const t of c.taps.slice(0, -1)) {
      await tapItem(page, t);
      await pass(page, 300);
    }
    const popup = page.waitForEvent('popup', { timeout: 240000 });
    await tapItem(page, c.taps.at(-1));
    const tab = await passUntil(page, popup, 'the new tab');
    await tab.waitForLoadState();
    assert.equal(tab.url(), c.url, c.scene);
    await tab.close();
    assert.deepEqual(page.errors, [], c.scene);
    await page.context().close();
  }
});

test('a save the browser storage refuses keeps the game going, tells the player once, and logs each refusal', { timeout: kTestMs }, async () => {
  const page = await open(env, '?scene=rm_Match&seed=1', plainPhone, driven);
  await firstFrame(page);
  const result = await page.evaluate(() => new Promise((resolve) => {
    // Storage full, or a private window that keeps nothing.
    Module.IDBFS.syncfs = (mount, populate, done) => done(new Error('QuotaExceededError'));
    const r = {};
    Module.trylineSynced = (ok) => { r.ok = ok; setTimeout(() => resolve(r)); };
    r.wrote = Module._tryline_save_language(3);
  }));
  assert.deepEqual(result, { ok: false, wrote: 1 });
  // The player is told, in the language just chosen, and play goes on under it.
  const told = await until(page, (s) => s.notice !== undefined, 'the notice');
  assert.equal(told.notice, 'No se pudo guardar');
  assert.equal(told.scene, 'rm_Match');
  assert.equal(told.Paused, 0);
  const f0 = (await state(page)).frame;
  await until(page, (s) => s.frame > f0 + 30, 'the game running on');
  await until(page, (s) => s.notice === undefined, 'the notice gone after its time');
  // A second refusal of the run is logged, not told again.
  const second = await page.evaluate(() => new Promise((resolve) => {
    Module.trylineSynced = resolve;
    Module._tryline_save_language(3);
  }));
  assert.equal(second, false);
  const f1 = (await state(page)).frame;
  const after = await until(page, (s) => s.frame > f1 + 30 || s.notice !== undefined, 'frames after the second refusal');
  assert.equal(after.notice, undefined);
  const log = await page.evaluate(() => FS.readFile('/tmp/debug.log', { encoding: 'utf8' }));
  assert.equal(log.split('\n').filter((l) => /saving to the browser storage failed/.test(l)).length, 2, log);
  assert.equal(await page.evaluate(() => Module._tryline_language()), 3, 'the game goes on with what it chose');
  await page.reload();
  await firstFrame(page);
  assert.equal(await page.evaluate(() => Module._tryline_language()), 9, 'the storage kept the old state');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
