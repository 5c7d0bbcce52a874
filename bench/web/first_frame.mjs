// The game page's first complete frame against a bare SDL2 page's, in
// headless Chromium as a phone (1080 x 2400 canvas), in pairs taking turns,
// each launch on a fresh profile, with pauses between launches:
//   cold  the first visit (nothing cached);
//   warm  the second visit on the same profile, after a browser restart (the
//         game from its service worker's cache, the bare page from the
//         browser's HTTP cache).
// Prints each pair, the medians and ranges of both pages and of the per-pair
// ratios, the median moment of each of the game's start steps, and the load
// average.
//   node bench/web/first_frame.mjs SITE BARE [PAIRS]
//
// The warming visit closes as soon as the service worker is active: V8's
// compiled-code cache would not help the second visit however long the first
// one stayed. The first visit compiles the program from the network's
// answer, so whatever V8 keeps of it belongs to that answer, not to the copy
// in the service worker's cache that later visits compile from; and V8 writes
// its cache only once optimised code has stopped growing for a while, which
// an idle game does not reach (checked in Chromium: nothing kept beside the
// cached program after 12 s idle, on the first visit or the second).
//
// Puppeteer turns DevTools' Network domain on for every page it opens, and
// that keeps a copy of each answer's body, made on the page's own thread as
// the answer ends: in traces 9-12 ms for each of the game's 3 MB files (its
// program and its data) before its start, ~1 ms for the bare page's program.
// No player's browser does that: CHAINHOLD_BENCH_NETWORK=0 measures both
// pages with it off (on by default, as the figures before it were taken).
import fs from 'node:fs';
import os from 'node:os';
import {fresh_profile, launch, phone, serve} from '../../tests/web/lib.mjs';

const [site_dir, bare_dir, pairs_text] = process.argv.slice(2);
const pairs = Number(pairs_text || 10);
const pause_ms = 1000;
const devtools_network = process.env.CHAINHOLD_BENCH_NETWORK !== '0';
const sleep = ms => new Promise(ok => setTimeout(ok, ms));

async function first_frame(browser, url) {
    const page = await browser.newPage();
    await page.emulate({viewport: phone, userAgent: await browser.userAgent()});
    if (!devtools_network) await page._client().send('Network.disable');
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => window.chainhold && window.chainhold.firstFrameMs > 0,
                               {timeout: 120000, polling: 10});
    const ms = await page.evaluate(() => window.chainhold.firstFrameMs);
    // The game's start in steps (platform/sdl/start_trace.cpp, page.js, pre.js).
    const steps = await page.evaluate(() => window.chainhold.steps || {});
    return {page, ms, steps};
}

// One visit on a fresh profile, or a second one after a first and a restart.
async function visit(url, warm, game) {
    const profile = fresh_profile('bench');
    if (warm) {
        const browser = await launch(profile);
        const {page} = await first_frame(browser, url);
        // The service worker has cached the whole site once it is active.
        if (game) await page.evaluate(async () => !!(await navigator.serviceWorker.ready).active);
        await browser.close();
        await sleep(pause_ms);
    }
    const browser = await launch(profile);
    const {ms, steps} = await first_frame(browser, url);
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
    await sleep(pause_ms);
    if (game) for (const [step, at] of Object.entries(steps)) (step_times[warm ? 'warm' : 'cold'][step] ||= []).push(at);
    return ms;
}
const step_times = {cold: {}, warm: {}};

function median(xs) {
    const s = [...xs].sort((a, b) => a - b);
    const m = s.length >> 1;
    return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
}
const summary = xs => `median ${median(xs).toFixed(1)}, range ${Math.min(...xs).toFixed(1)} to ${Math.max(...xs).toFixed(1)}`;

const game_site = await serve(site_dir);
const bare_site = await serve(bare_dir, 3600);
const load_before = os.loadavg();
const results = {cold: {game: [], bare: [], ratio: []}, warm: {game: [], bare: [], ratio: []}};
for (let i = 0; i < pairs; ++i) {
    for (const kind of ['cold', 'warm']) {
        const warm = kind === 'warm';
        // Taking turns: which page goes first alternates.
        let game, bare;
        if (i % 2 === 0) {
            game = await visit(game_site.url, warm, true);
            bare = await visit(bare_site.url, warm, false);
        } else {
            bare = await visit(bare_site.url, warm, false);
            game = await visit(game_site.url, warm, true);
        }
        const r = results[kind];
        r.game.push(game);
        r.bare.push(bare);
        r.ratio.push(game / bare);
        console.log(`pair ${i + 1} ${kind}: game ${game.toFixed(1)} ms, bare ${bare.toFixed(1)} ms, ratio ${(game / bare).toFixed(2)}`);
    }
}
const load_after = os.loadavg();
for (const kind of ['cold', 'warm']) {
    const r = results[kind];
    console.log(`${kind}: game ${summary(r.game)} ms; bare ${summary(r.bare)} ms; ratio ${summary(r.ratio)}`);
}
// Where the game's time goes: the median moment each step was reached.
for (const kind of ['cold', 'warm']) {
    const steps = Object.entries(step_times[kind]).map(([step, at]) => [step, median(at)]).sort((a, b) => a[1] - b[1]);
    console.log(`${kind} game steps (median ms): ${steps.map(([s, t]) => `${s} ${t.toFixed(0)}`).join(', ')}`);
}
console.log(`${pairs} pairs on ${os.cpus().length} cores, DevTools' Network domain ${devtools_network ? 'on' : 'off'}; load average before ${load_before.map(x => x.toFixed(2)).join(' ')}, ` +
            `after ${load_after.map(x => x.toFixed(2)).join(' ')}`);
await game_site.close();
await bare_site.close();
