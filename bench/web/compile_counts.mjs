// What V8 does with the game's program before its first frame, from a
// Chromium trace: the program's arrival and instantiation, and the functions
// it compiles lazily on their first call (on the page's main thread), as
// counts, body bytes and time, per start step. Counts and bytes do not depend
// on the machine's load; times do.
//   node bench/web/compile_counts.mjs SITE [VISITS] [SYMBOLS [GROUPS]]
// VISITS cold visits (fresh profiles) and as many warm ones (the second visit
// after a restart, from the service worker's cache); 3 unless given. SYMBOLS
// is the link's --emit-symbol-map file (index:name), GROUPS a file of
// "group name" lines (e.g. from llvm-nm -C of each library): with them the
// functions compiled are told by group and the largest are named.
import fs from 'node:fs';
import os from 'node:os';
import {fresh_profile, launch, phone, serve} from '../../tests/web/lib.mjs';

const [site_dir, visits_text, symbols_file, groups_file] = process.argv.slice(2);
if (!site_dir) {
    console.error('usage: node bench/web/compile_counts.mjs SITE [VISITS] [SYMBOLS [GROUPS]]');
    process.exit(2);
}
const visits = Number(visits_text || 3);
const sleep = ms => new Promise(ok => setTimeout(ok, ms));
const categories = ['v8.wasm', 'disabled-by-default-v8.wasm.detailed', 'blink.user_timing'];

const names = new Map();
if (symbols_file) {
    for (const line of fs.readFileSync(symbols_file, 'utf8').split('\n')) {
        const at = line.indexOf(':');
        // The map escapes some characters as \XX (hex): "f\28int\29".
        if (at > 0) names.set(Number(line.slice(0, at)),
                              line.slice(at + 1).replace(/\\([0-9a-f]{2})/g, (_, h) => String.fromCharCode(parseInt(h, 16))));
    }
}
const groups = new Map();
if (groups_file) {
    for (const line of fs.readFileSync(groups_file, 'utf8').split('\n')) {
        const at = line.indexOf(' ');
        if (at > 0) groups.set(line.slice(at + 1), line.slice(0, at));
    }
}
const group_of = index => groups.get(names.get(index)) || (groups.size ? 'other' : 'all');

async function first_frame(browser, url, trace) {
    const page = await browser.newPage();
    await page.emulate({viewport: phone, userAgent: await browser.userAgent()});
    if (trace) await page.tracing.start({path: trace, categories});
    await page.goto(url, {waitUntil: 'load'});
    await page.waitForFunction(() => window.chainhold && window.chainhold.firstFrameMs > 0,
                               {timeout: 120000, polling: 10});
    const steps = await page.evaluate(() => window.chainhold.steps || {});
    if (trace) await page.tracing.stop();
    return {page, steps};
}

async function visit(url, warm) {
    const profile = fresh_profile('counts');
    const trace = `${profile}.trace.json`;
    if (warm) {
        const browser = await launch(profile);
        const {page} = await first_frame(browser, url, null);
        await page.evaluate(async () => !!(await navigator.serviceWorker.ready).active);
        await browser.close();
        await sleep(1000);
    }
    const browser = await launch(profile);
    const {steps} = await first_frame(browser, url, trace);
    await browser.close();
    const events = JSON.parse(fs.readFileSync(trace, 'utf8'));
    fs.rmSync(profile, {recursive: true, force: true});
    fs.rmSync(trace, {force: true});
    await sleep(1000);
    return read(events.traceEvents || events, steps);
}

// The trace's clock against the page's: the script step is both a mark and a
// performance.now() in window.chainhold.steps.
function read(events, steps) {
    const mark = name => events.find(e => e.cat === 'blink.user_timing' && e.name === `chainhold:${name}`);
    const script = mark('script');
    const origin = script.ts / 1000 - steps.script;
    const ms = ts => ts / 1000 - origin;
    const last = name => events.filter(e => e.name === name).reduce((a, e) => Math.max(a, ms(e.ts + (e.dur || 0))), -Infinity);
    const inst = events.find(e => e.name === 'wasm.AsyncInstantiate' || e.name === 'wasm.SyncInstantiate');
    const end = mark('presented').ts;
    const base = new Map();
    for (const e of events) if (e.name === 'wasm.CompileBaseline') base.set(e.args.funcIndex, e.args.bodySize);
    // A step's mark is set when it is done: its compiles are those after the
    // mark before it.
    const order = Object.entries(steps).sort((a, b) => a[1] - b[1]).map(([s]) => s);
    const bounds = order.map(s => [s, mark(s) ? mark(s).ts : NaN]).filter(([, ts]) => ts <= end);
    const lazy = events.filter(e => e.name === 'wasm.CompileLazy' && e.ts < end).map(e => {
        const step = bounds.find(([, ts]) => e.ts < ts)[0];
        const index = e.args.func_index;
        return {index, step, bytes: base.get(index) || 0, ms: e.dur / 1000, group: group_of(index)};
    });
    return {
        wasm_in: last('wasm.OnBytesReceived'), compiled: last('wasm.FinishStreaming'),
        inst_at: inst ? ms(inst.ts) : NaN, inst_ms: inst ? inst.dur / 1000 : NaN,
        prerun: steps.preRun, main: steps.main, presented: steps.presented, lazy,
    };
}

const median = xs => {
    const s = xs.filter(x => !Number.isNaN(x)).sort((a, b) => a - b);
    return s.length ? (s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2) : NaN;
};
const f = x => Number.isNaN(x) ? '-' : x.toFixed(1);
const kb = x => (x / 1024).toFixed(1);

function report(kind, runs) {
    const sum = (xs, k) => xs.reduce((a, x) => a + x[k], 0);
    console.log(`${kind}: ${runs.length} visits (medians)`);
    console.log(`  program in ${f(median(runs.map(r => r.wasm_in)))} ms, compiled ${f(median(runs.map(r => r.compiled)))},` +
                ` instantiate at ${f(median(runs.map(r => r.inst_at)))} for ${f(median(runs.map(r => r.inst_ms)))} ms,` +
                ` preRun ${f(median(runs.map(r => r.prerun)))}, main ${f(median(runs.map(r => r.main)))},` +
                ` presented ${f(median(runs.map(r => r.presented)))}`);
    console.log(`  lazily compiled before the first frame: ${median(runs.map(r => r.lazy.length))} functions,` +
                ` ${kb(median(runs.map(r => sum(r.lazy, 'bytes'))))} KiB, ${f(median(runs.map(r => sum(r.lazy, 'ms'))))} ms`);
    const by = (key) => {
        const keys = [...new Set(runs.flatMap(r => r.lazy.map(x => x[key])))];
        for (const k of keys) {
            const of = runs.map(r => r.lazy.filter(x => x[key] === k));
            console.log(`    ${String(k).padEnd(16)} ${String(median(of.map(x => x.length))).padStart(5)} functions` +
                        ` ${kb(median(of.map(x => sum(x, 'bytes')))).padStart(7)} KiB ${f(median(of.map(x => sum(x, 'ms')))).padStart(6)} ms`);
        }
    };
    console.log('  by step:');
    by('step');
    if (groups.size) {
        console.log('  by group:');
        by('group');
    }
    if (names.size) {
        const biggest = [...new Map(runs[0].lazy.map(x => [x.index, x])).values()].sort((a, b) => b.bytes - a.bytes).slice(0, 15);
        console.log('  largest: ' + biggest.map(x => `${names.get(x.index)} ${x.bytes}`).join(', '));
    }
}

const site = await serve(site_dir);
const cold = [], warm = [];
for (let i = 0; i < visits; ++i) {
    cold.push(await visit(site.url, false));
    warm.push(await visit(site.url, true));
}
await site.close();
report('cold', cold);
report('warm', warm);
console.log(`load average ${os.loadavg().map(x => x.toFixed(2)).join(' ')}`);
