import { start, open, firstFrame, until } from './browser.mjs';
const env = await start();
for (const q of ['?scene=rm_Options', '?scene=rm_Match&p1ai=1&seed=1']) {
  const page = await open(env, q);
  await firstFrame(page);
  await until(page, (s) => s.frame > 300, 'x');
  console.log(q, await page.evaluate(() => ({ heapMB: Module.HEAP8.length / 1048576, jsMB: performance.memory && performance.memory.usedJSHeapSize / 1048576 })));
  await page.context().close();
}
await env.close();
