// app.test.mjs - the page as a phone app: installable, offline and in its own
// fonts (the screen's part is in screen.test.mjs).
//
// Game time runs on the test's clock where a test waits on play; the
// worker's and the browser's own work (install, activation) is waited for as
// a state, with a limit that only catches a hang. Each failure says what it saw.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { open, firstFrame, until, phone, plainPhone, webDir } from './browser.mjs';
import { env, kTestMs } from './common.mjs';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.join(here, '..', '..');
const kHangMs = 240000;  // only a hang reaches it

// The size a PNG says it has (its IHDR), or null for anything else.
function pngSize(bytes) {
  const sig = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (bytes.length < 24 || sig.some((b, i) => bytes[i] !== b)) return null;
  const v = new DataView(bytes.buffer, bytes.byteOffset);
  return `${v.getUint32(16)}x${v.getUint32(20)}`;
}

test('the manifest is valid and names icons that exist at their sizes', { timeout: kTestMs }, async () => {
  const page = await open(env);
  const href = await page.getAttribute('link[rel=manifest]', 'href');
  assert.ok(href, 'the page links a manifest');
  const res = await page.request.get(env.base + href);
  assert.equal(res.status(), 200, `${href}: ${res.status()}`);
  assert.match(res.headers()['content-type'] || '', /manifest\+json|json/);
  const m = JSON.parse(await res.text());
  for (const key of ['name', 'short_name', 'start_url', 'icons', 'theme_color', 'background_color'])
    assert.ok(m[key], `the manifest has ${key}: ${JSON.stringify(m)}`);
  assert.equal(m.display, 'fullscreen');
  assert.equal(m.orientation, 'landscape');
  assert.ok(m.short_name.length <= 12, `a short name a home screen shows whole: "${m.short_name}"`);
  const sizes = new Set();
  for (const icon of m.icons) {
    const got = await page.request.get(new URL(icon.src, env.base + href).href);
    assert.equal(got.status(), 200, `${icon.src}: ${got.status()}`);
    assert.equal(pngSize(await got.body()), icon.sizes, `${icon.src} is a PNG of ${icon.sizes}`);
    if ((icon.purpose || 'any').includes('any')) sizes.add(icon.sizes);
  }
  for (const need of ['192x192', '512x512']) assert.ok(sizes.has(need), `an icon of ${need} for any purpose`);
  assert.ok(m.icons.some((i) => (i.purpose || '').includes('maskable')), 'a maskable icon');
  await page.context().close();
});

// What the worker keeps: the cache names, and the files in each.
const kept = (page) => page.evaluate(async () => {
  const out = {};
  for (const k of await caches.keys())
    out[k] = (await (await caches.open(k)).keys()).map((r) => new URL(r.url).pathname);
  return out;
});

const build = (page) => page.getAttribute('meta[name=tryline-build]', 'content');

async function workerActive(page) {
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active && r.active.state === 'activated');
  }, null, { timeout: kHangMs, polling: 100 });
}

test('the worker installs with every file, and offline a reload starts the game and a quick match plays', { timeout: kTestMs }, async () => {
  const page = await open(env, '', plainPhone, { driven: true });
  await firstFrame(page);
  await workerActive(page);
  const version = await build(page);
  assert.match(version, /^[0-9a-f]{16}$/, 'the page carries its build');
  const cache = (await kept(page))[`tryline-${version}`];
  assert.ok(cache, `a cache for this build: ${JSON.stringify(await kept(page))}`);
  for (const f of ['/', '/index.html', '/tryline.js', '/tryline.wasm', '/tryline.data', '/manifest.webmanifest'])
    assert.ok(cache.includes(f), `${f} is kept: ${JSON.stringify(cache)}`);

  await page.context().setOffline(true);
  await page.goto(env.base + '?scene=rm_Match&p1ai=1&seed=1');
  await firstFrame(page);
  const s = await until(page, (t) => t.scene === 'rm_Match' && t.MatchState === 'PlayOn',
    'the match under way with no network');
  // Play goes on: the ball travels and the match clock runs.
  await until(page, (t) => t.frame > s.frame + 300 && t.ball && Math.abs(t.ball.x - s.ball.x) > 50 && t.clock > s.clock,
    'the ball moving with no network');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// A second build of the page in `dir`: the program changed, then stamped
// again as the build stamps it.
function secondBuild(dir) {
  fs.appendFileSync(path.join(dir, 'tryline.js'), '\n// the second build\n');
  execFileSync('cmake', [`-DDIR=${dir}`, `-DPAGE=${path.join(root, 'src/platform/web/page')}`,
    '-DFILES=' + ['tryline.js', 'tryline.wasm', 'tryline.data', 'manifest.webmanifest',
      ...fs.readdirSync(dir).filter((f) => /^icon-.*\.png$/.test(f)).sort()].join(';'),
    '-P', path.join(root, 'cmake/web_stamp.cmake')]);
}

test('a second build replaces the first one\'s files whole, on the next visit', { timeout: kTestMs }, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tryline-build-'));
  for (const f of fs.readdirSync(webDir))
    if (/^(index\.html|sw\.js|tryline\.(js|wasm|data)|manifest\.webmanifest|icon-.*\.png)$/.test(f))
      fs.copyFileSync(path.join(webDir, f), path.join(dir, f));
  const server = await serve(dir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const ctx = await env.browser.newContext(phone);
  try {
    const visit = async () => {
      const page = await ctx.newPage();
      page.errors = [];
      page.on('pageerror', (e) => page.errors.push(e.message));
      await page.goto(base);
      await firstFrame(page);
      return page;
    };
    const first = await visit();
    await workerActive(first);
    const one = await build(first);
    await first.close();

    secondBuild(dir);
    const two = fs.readFileSync(path.join(dir, 'index.html'), 'utf8').match(/tryline-build" content="([0-9a-f]+)"/)[1];
    assert.notEqual(two, one, 'the second build has its own version');

    // Still the first build while its worker holds the page, program and all.
    const during = await visit();
    assert.equal(await build(during), one);
    assert.doesNotMatch(await during.evaluate(() => fetch('tryline.js').then((r) => r.text())), /the second build/);
    // The new worker fetches the whole second set beside it.
    await during.waitForFunction(async (v) => (await caches.keys()).includes('tryline-' + v), two,
      { timeout: kHangMs, polling: 100 });
    await during.close();
    // With no page of the first build open, the second build's worker takes
    // over: the browser reports it activated (seen from a page outside the game).
    const blank = await ctx.newPage();
    const cdp = await ctx.newCDPSession(blank);
    const versions = new Map();
    cdp.on('ServiceWorker.workerVersionUpdated', (e) => {
      for (const v of e.versions) if (v.scriptURL.startsWith(base)) versions.set(v.versionId, v.status);
    });
    await cdp.send('ServiceWorker.enable');
    const end = Date.now() + kHangMs;
    const newest = () => [...versions.keys()].sort((a, b) => Number(b) - Number(a))[0];
    while (!(versions.size >= 2 && versions.get(newest()) === 'activated') && Date.now() < end)
      await blank.waitForTimeout(50);
    assert.equal(versions.get(newest()), 'activated', `the second worker: ${JSON.stringify([...versions])}`);
    await cdp.detach();
    await blank.close();

    const after = await visit();
    assert.equal(await build(after), two, 'the next visit is the second build');
    assert.match(await after.evaluate(() => fetch('tryline.js').then((r) => r.text())), /the second build/);
    await after.waitForFunction(async () => (await caches.keys()).length === 1, null, { timeout: kHangMs, polling: 100 })
      .catch(() => {});
    assert.deepEqual(Object.keys(await kept(after)), ['tryline-' + two], 'only the second build is kept');
    assert.deepEqual(after.errors, []);
  } finally {
    await ctx.close();
    await new Promise((r) => server.close(r));
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// The art the page paints, summed up as the desktop sums up the same art: a
// face missing on the page falls back to a blocky built-in one, nothing like it.
test('the title\'s logo and a hoarding are painted in the game\'s fonts, as on the desktop', { timeout: kTestMs }, async () => {
  const gallery = path.resolve(root, process.env.TRYLINE_BUILD_DIR || 'build', 'tryline-gallery');
  assert.ok(fs.existsSync(gallery), `the desktop's ${gallery} is built`);
  const page = await open(env);
  await firstFrame(page);
  const regions = [
    { what: 'the logo', name: 'spr_Logo', at: [0, 0, 760, 300, 76, 30] },
    // The boards along the far side of a field, where the advertising words stand.
    { what: 'a hoarding', name: 'bg_4', at: [0, 76, 1200, 21, 240, 3] },
  ];
  for (const r of regions) {
    const desktop = JSON.parse(execFileSync(gallery, ['--fingerprint', r.name, ...r.at.map(String)], { encoding: 'utf8' }));
    const web = JSON.parse(await page.evaluate(([n, a]) =>
      Module.ccall('tryline_art_fingerprint', 'string', ['string', 'number', 'number', 'number', 'number', 'number', 'number'],
        [n, ...a]), [r.name, r.at]));
    assert.ok(Array.isArray(web) && web.length === desktop.length, `${r.what}: the page paints ${r.name}`);
    const diff = web.reduce((sum, v, i) => sum + Math.abs(v - desktop[i]), 0) / web.length;
    const worst = Math.max(...web.map((v, i) => Math.abs(v - desktop[i])));
    assert.ok(diff < 2 && worst < 40, `${r.what}: mean difference ${diff.toFixed(2)}, worst cell ${worst} of 255`);
  }
  await page.context().close();
});
