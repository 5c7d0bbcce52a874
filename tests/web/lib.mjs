// What the browser tests share: the site served on a free port, headless
// Chromium as a phone (360 x 800 CSS px at pixel ratio 3, touch), the game's
// console through window.chainhold.command, and touches at the rectangles the
// console's tree gives.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

// Without the site, the driver or the browser the tests cannot run: they skip,
// unless CHAINHOLD_WEB_TESTS=1 says they must run (tools/test.sh built what
// they need), when a missing piece is a failure.
function cannot_run(why) {
    console.error(why);
    process.exit(process.env.CHAINHOLD_WEB_TESTS === '1' ? 1 : 77);   // 77: skipped
}

// puppeteer-core lives where tools/web_test_deps.sh put it, keyed by the lock file.
function Puppeteer() {
    const lock = path.join(path.dirname(fileURLToPath(import.meta.url)), 'package-lock.json');
    const key = crypto.createHash('sha256').update(fs.readFileSync(lock)).digest('hex').slice(0, 12);
    const cache = process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache');
    const dir = path.join(cache, 'chainhold-web', `node-${key}`);
    if (!fs.existsSync(path.join(dir, '.done'))) {
        cannot_run(`no puppeteer-core in ${dir}: tools/web_test_deps.sh installs it`);
    }
    return createRequire(path.join(dir, 'package.json'))('puppeteer-core');
}
const puppeteer = Puppeteer();

export const phone = {width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true};

export function site_dir() {
    const dir = process.env.CHAINHOLD_WEB_SITE;
    if (!dir || !fs.existsSync(path.join(dir, 'index.html'))) {
        cannot_run(`no site at "${dir}": build it with tools/web.sh`);
    }
    return dir;
}

const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
    '.css': 'text/css', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
    '.png': 'image/png', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
    '.ttf': 'font/ttf', '.svg': 'image/svg+xml', '.txt': 'text/plain',
};

// A static server on 127.0.0.1 and a free port. Every answer says "ask me
// again" (unless `max_age` seconds are given), so a page started offline can
// only have come from the service worker's cache. `requests` lists what was asked.
export async function serve(dir, max_age = 0) {
    dir = path.resolve(dir);   // a relative folder would fail the check below
    const requests = [];
    const sockets = new Set();
    const server = http.createServer((req, res) => {
        const url = new URL(req.url, 'http://localhost');
        requests.push(url.pathname);
        let file = path.normalize(path.join(dir, decodeURIComponent(url.pathname)));
        if (!file.startsWith(path.resolve(dir))) {
            res.writeHead(403).end();
            return;
        }
        if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
        fs.readFile(file, (err, body) => {
            if (err) {
                res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
                return;
            }
            res.writeHead(200, {
                'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                'Cache-Control': max_age ? `max-age=${max_age}` : 'no-cache',
            });
            res.end(body);
        });
    });
    server.on('connection', s => {
        sockets.add(s);
        s.on('close', () => sockets.delete(s));
    });
    await new Promise(ok => server.listen(0, '127.0.0.1', ok));
    const port = server.address().port;
    return {
        // "localhost" is a secure context, as a phone reached through adb reverse sees it.
        url: `http://localhost:${port}/`,
        requests,
        async close() {
            for (const s of sockets) s.destroy();
            await new Promise(ok => server.close(ok));
        },
    };
}

export function chromium_path() {
    for (const p of [process.env.CHAINHOLD_CHROMIUM, '/usr/lib/chromium/chromium', '/usr/bin/chromium'])
        if (p && fs.existsSync(p)) return p;
    cannot_run('no chromium: tools/install-deps.sh --web installs it');
}

export function chromium_args() {
    const args = ['--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
                  '--disable-sync', '--disable-quic'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');   // root has no sandbox
    return args;
}

export function fresh_profile(tag) {
    return fs.mkdtempSync(path.join(os.tmpdir(), `chainhold-web-${tag}-`));
}

// A browser on `profile` (a folder: what it stores survives a restart).
export async function launch(profile) {
    return puppeteer.launch({
        executablePath: chromium_path(),
        headless: true,
        userDataDir: profile,
        args: chromium_args(),
        protocolTimeout: 120000,
    });
}

// The page's own faults: uncaught exceptions and errors it logs.
function watch(page, errors) {
    page.on('pageerror', e => errors.push(`page error: ${e.message || e}`));
    page.on('console', m => {
        if (m.type() === 'error') errors.push(`console error: ${m.text()}`);
    });
}

// Opens `url` on a phone's screen and waits for the first complete frame;
// `setup(page)` runs before the page loads.
export async function open_phone(browser, url, errors = [], setup = null) {
    const page = await browser.newPage();
    watch(page, errors);
    await page.emulate({viewport: phone, userAgent: await browser.userAgent()});
    if (setup) await setup(page);
    // A slow machine (two cores, other tests beside) can take long to start a browser.
    await page.goto(url, {waitUntil: 'load', timeout: 120000});
    await page.waitForFunction(() => window.chainhold && (window.chainhold.ready || window.chainhold.refused),
                               {timeout: 120000, polling: 50});
    return page;
}

export async function command(page, line) {
    return page.evaluate(l => window.chainhold.command(l), line);
}

export async function tree(page, at = '') {
    const a = await command(page, at ? `tree ${at}` : 'tree');
    return a.tree || [];
}

// Polls `probe` (an async function) until it gives a true value.
export async function until(what, probe, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const v = await probe();
        if (v) return v;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await new Promise(ok => setTimeout(ok, 100));
    }
}

// A finger on the middle of the object at `path`, at the rectangle the tree
// gives (device pixels) in CSS pixels.
export async function touch(page, path) {
    const entry = (await tree(page, path))[0];
    if (!entry || !entry.rect) throw new Error(`nothing to touch at ${path}: ${JSON.stringify(entry)}`);
    const [x, y, w, h] = entry.rect;
    if (w <= 0 || h <= 0) throw new Error(`${path} is not on the screen: ${entry.rect}`);
    const ratio = await page.evaluate(() => window.devicePixelRatio);
    await page.touchscreen.tap((x + w / 2) / ratio, (y + h / 2) / ratio);
}

export function check(cond, message) {
    if (!cond) throw new Error(message);
}

// Runs `body`, reports a failure with its stack, exits 0 or 1.
export async function main(body) {
    try {
        await body();
        console.log('passed');
        process.exit(0);
    } catch (e) {
        console.error(e && e.stack ? e.stack : e);
        process.exit(1);
    }
}
