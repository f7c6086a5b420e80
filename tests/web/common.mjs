// common.mjs - what the browser test files share: one browser a file, its
// screenshots folder, and the limit after which a test is taken as hung.
import { before, after } from 'node:test';
import fs from 'node:fs';
import path from 'node:path';
import { start, webDir } from './browser.mjs';

export const env = {};
before(async () => { Object.assign(env, await start()); });
after(async () => { await env.close(); });

// Only a page that stops answering reaches it; no test is sized to it.
export const kTestMs = 600000;

export const shots = path.join(webDir, 'screenshots');
fs.mkdirSync(shots, { recursive: true });

export const team1Carries = (s) => s.carrier && s.carrier.team === 1 &&
  (s.MatchState === 'PlayOn' || s.MatchState === 'TackleReset');
