// web_bench.mjs - the web page's size, start-up time and frame times.
//
//   node bench/web_bench.mjs [--seconds N] [--start-only]
//                          (after scripts/setup.sh web --no-serve and a desktop
//                          build in build/; --start-only: the first frames alone)
//
// Prints, as JSON and in words:
//   - the bytes the page transfers with gzip (every file it fetches);
//   - the time from navigation to the first drawn frame in headless Chromium,
//     the median of three loads, on a first visit and on a second visit
//     served from the service worker's cache, for the page as a player opens
//     it (the opening splash) and for one opened straight into a match
//     (?scene=rm_Match), beside the desktop's times for the same two in the
//     same run (build/tryline from its start to its first frame saved, dummy
//     video driver, software renderer); and when each step of the page's
//     start ended (index.html's marks: the program downloaded, the script
//     run, the program compiled, the data unpacked, the runtime up, the
//     window made, the game set up, the art painted), medians of the first
//     visits;
//   - the time between animation frames and the time the game spent in each,
//     over N seconds (default 60) of a computer-against-computer match on a
//     phone-sized page, median and worst after the first 5 s: at ratio 3 as
//     the page plays it (its drawing ratio lowered if the browser is late),
//     at ratio 3 kept whatever the cost (?ratio=full), and at ratio 1;
//   - what a browser that keeps up (a phone's GPU) gets: the page's clock
//     and animation frames the bench's own, 60 a second and every one on
//     time, for N seconds of play at ratio 3: the drawing ratio it keeps.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { start, open, firstFrame, phone, webDir } from '../tests/web/browser.mjs';

const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');
const seconds = Number(process.argv[process.argv.indexOf('--seconds') + 1]) || 60;
const startOnly = process.argv.includes('--start-only');
const openings = [
  { name: 'title', query: '', args: [] },
  { name: 'match', query: '?scene=rm_Match&seed=1', args: ['--scene', 'rm_Match', '--seed', '1'] },
];
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s.length ? s[s.length >> 1] : NaN; };
const round = (x) => Math.round(x * 10) / 10;

function gzipSizes() {
  const files = ['index.html', 'tryline.js', 'tryline.wasm', 'tryline.data', 'sw.js', 'manifest.webmanifest'];
  const out = {};
  let total = 0;
  for (const f of files) {
    const body = fs.readFileSync(path.join(webDir, f));
    const z = zlib.gzipSync(body, { level: 9 }).length;
    out[f] = { bytes: body.length, gzip: z };
    total += z;
  }
  return { files: out, total_gzip: total };
}

function desktopFirstFrame(args) {
  const exe = path.join(root, 'build', 'tryline');
  if (!fs.existsSync(exe)) return null;
  const png = path.join(os.tmpdir(), 'tryline-bench-first-frame.png');
  const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy', SDL_RENDER_DRIVER: 'software' };
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const t0 = performance.now();
    const r = spawnSync(exe, [...args, '--screenshot-after', '0', png], { env });
    if (r.status !== 0) return null;
    times.push(performance.now() - t0);
  }
  return median(times);
}

// A first visit in a fresh browser profile, then a second one served by the
// worker the first installed.
async function pageFirstFrame(env, query) {
  const first = [], second = [], marks = {};
  for (let i = 0; i < 3; ++i) {
    const page = await open(env, query);
    await firstFrame(page);
    first.push(await page.evaluate(() => window.trylineFirstFrameAt));
    for (const [k, v] of Object.entries(await page.evaluate(() => window.trylineStartMarks || {})))
      (marks[k] = marks[k] || []).push(v);
    await page.waitForFunction(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !!(r && r.active && r.active.state === 'activated');
    }, null, { timeout: 60000, polling: 100 });
    await page.goto(env.base + query);
    await firstFrame(page);
    second.push(await page.evaluate(() => window.trylineFirstFrameAt));
    await page.context().close();
  }
  const steps = Object.entries(marks).map(([k, v]) => [k, round(median(v))]).sort((a, b) => a[1] - b[1]);
  return { first: median(first), second: median(second), steps: Object.fromEntries(steps) };
}

// A browser that shows every frame on time, whatever it draws: the clock
// and the animation frames are the bench's, 60 a second.
async function quickBrowser(env) {
  const ctx = await env.browser.newContext(phone);
  await ctx.addInitScript(() => {
    let now = 0, waiting = [];
    performance.now = () => now;
    window.requestAnimationFrame = (cb) => { waiting.push(cb); return waiting.length; };
    setInterval(() => {
      now += 1000 / 60;
      const due = waiting;
      waiting = [];
      for (const cb of due) cb(now);
    }, 4);
  });
  const page = await ctx.newPage();
  await page.goto(env.base + '?scene=rm_Match&p1ai=1&seed=1');
  await firstFrame(page);
  await page.waitForFunction((n) => JSON.parse(trylineState()).frame >= n, seconds * 60,
    { timeout: seconds * 60000, polling: 200 });
  const drawn = await page.evaluate(() => ({ ratio: trylinePixelRatio(), w: Module.canvas.width, h: Module.canvas.height,
                                             frame: JSON.parse(trylineState()).frame }));
  await ctx.close();
  return { label: 'a browser that keeps up, ratio 3', drawing_ratio: drawn.ratio, canvas: `${drawn.w}x${drawn.h}`,
           logic_frames: drawn.frame };
}

async function frameTimes(env, context, label, query = '') {
  const page = await open(env, '?scene=rm_Match&p1ai=1&seed=1' + query, context);
  await firstFrame(page);
  await page.waitForTimeout(seconds * 1000);
  const ft = await page.evaluate(() => window.trylineFrameTimes());
  const state = JSON.parse(await page.evaluate(() => window.trylineState()));
  const drawn = await page.evaluate(() => ({ ratio: trylinePixelRatio(), w: Module.canvas.width, h: Module.canvas.height }));
  await page.context().close();
  // Skip the first 5 s, as the aim does.
  let t = 0, from = 0;
  while (from < ft.interval.length && t < 5000) t += ft.interval[from++];
  const interval = ft.interval.slice(from), work = ft.work.slice(from);
  return {
    label, frames: interval.length, logic_frames: state.frame,
    drawing_ratio: drawn.ratio, canvas: `${drawn.w}x${drawn.h}`,
    interval_median_ms: round(median(interval)), interval_worst_ms: round(Math.max(...interval)),
    over_33ms: interval.filter((x) => x > 33).length,
    work_median_ms: round(median(work)), work_worst_ms: round(Math.max(...work)),
  };
}

const env = await start();
try {
  const size = gzipSizes();
  const starts = {};
  for (const o of openings) {
    const desktop = desktopFirstFrame(o.args);
    const web = await pageFirstFrame(env, o.query);
    starts[o.name] = { web: round(web.first), web_from_cache: round(web.second),
                       desktop: desktop === null ? null : round(desktop),
                       ratio: desktop ? round(web.first / desktop) : null, page_steps_ms: web.steps };
  }
  const load = os.loadavg().map((x) => Math.round(x * 10) / 10);
  const words = (name) => {
    const f = starts[name];
    return `${name}: page ${f.web} ms, from the worker's cache ${f.web_from_cache} ms, ` +
           `desktop ${f.desktop === null ? 'not built' : f.desktop + ' ms'}; the page's steps ` +
           Object.entries(f.page_steps_ms).map(([k, v]) => `${k} ${v}`).join(', ');
  };
  const result = { gzip_bytes: size.total_gzip, files: size.files, first_frame_ms: starts, load };
  if (!startOnly) {
    result.frames = [
      await frameTimes(env, phone, 'phone 844x390 at ratio 3'),
      await frameTimes(env, phone, 'phone 844x390 at ratio 3, kept', '&ratio=full'),
      await frameTimes(env, { ...phone, deviceScaleFactor: 1 }, 'phone 844x390 at ratio 1'),
    ];
    result.quick_browser = await quickBrowser(env);
  }
  console.log(JSON.stringify(result, null, 2));
  console.log(`transferred with gzip: ${(size.total_gzip / 1e6).toFixed(2)} MB`);
  for (const o of openings) console.log(`first frame, ${words(o.name)}`);
  console.log(`load average ${load.join(' ')}`);
  for (const r of result.frames || [])
    console.log(`${r.label} (drawn at ${r.drawing_ratio}, ${r.canvas}): ${r.frames} frames after 5 s; between frames median ${r.interval_median_ms} ms, ` +
                `worst ${r.interval_worst_ms} ms, ${r.over_33ms} over 33 ms; game work median ${r.work_median_ms} ms, ` +
                `worst ${r.work_worst_ms} ms; ${r.logic_frames} logic frames in all`);
  const quick = result.quick_browser;
  if (quick) console.log(`${quick.label}: drawn at ${quick.drawing_ratio} (${quick.canvas}) after ${quick.logic_frames} logic frames`);
} finally {
  await env.close();
}
