// What the browser tests share: the site served on a free port, headless
// Chromium as a phone (360 x 800 CSS px at pixel ratio 3, touch), the game's
// console through window.chainhold.command, and touches at the rectangles the
// console's tree gives.
import {execFileSync} from 'node:child_process';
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

// The folders made here go when the test passes; a failing test keeps them,
// as its message may name the pictures in them.
const made = [];
export function fresh_profile(tag) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), `chainhold-web-${tag}-`));
    made.push(dir);
    return dir;
}
function remove_made() {
    for (const dir of made.splice(0)) {
        try {
            fs.rmSync(dir, {recursive: true, force: true, maxRetries: 3});
        } catch (e) {
            console.warn(`left ${dir}: ${e.message}`);
        }
    }
}

// A browser on `profile` (a folder: what it stores survives a restart);
// `extra` arguments for Chromium.
export async function launch(profile, extra = []) {
    return puppeteer.launch({
        executablePath: chromium_path(),
        headless: true,
        userDataDir: profile,
        args: [...chromium_args(), ...extra],
        protocolTimeout: 120000,
    });
}

export function firefox_path() {
    for (const p of [process.env.CHAINHOLD_FIREFOX, '/usr/bin/firefox-esr', '/usr/bin/firefox'])
        if (p && fs.existsSync(p)) return p;
    cannot_run('no firefox: tools/web_test_deps.sh installs it');
}

// Headless Firefox on `profile`, driven over WebDriver BiDi; `prefs` are
// Firefox preferences. Its touch APIs are on, as on a phone. A test machine
// may have no sound device, where Web Audio never runs: Firefox's stand-in
// output lets it (its rule that sound waits for a tap still holds).
export async function launch_firefox(profile, prefs = {}) {
    return puppeteer.launch({
        browser: 'firefox',
        executablePath: firefox_path(),
        headless: true,
        userDataDir: profile,
        extraPrefsFirefox: {'dom.w3c_touch_events.enabled': 1, 'dom.w3c_touch_events.legacy_apis.enabled': true,
                            'media.cubeb.force_mock_context': true, ...prefs},
        protocolTimeout: 120000,
    });
}
const is_firefox = page => page.browser().protocol === 'webDriverBiDi';

// The phone's screen: Chromium takes all of `viewport`; over BiDi Firefox
// takes its size and pixel ratio, not a mobile device (no mobile user agent,
// no touch points counted, though touch events come).
export async function screen(page, viewport = phone) {
    if (is_firefox(page)) await page.setViewport(viewport);
    else await page.emulate({viewport, userAgent: await page.browser().userAgent()});
}

// A finger down and up at (x, y) CSS pixels. Over BiDi the touch goes as a
// bare pointer action: Firefox refuses the altitude puppeteer's own tap adds.
export async function tap(page, x, y) {
    if (!is_firefox(page)) return page.touchscreen.tap(x, y);
    await page.mainFrame().browsingContext.performActions([{
        type: 'pointer', id: 'chainhold-finger', parameters: {pointerType: 'touch'},
        actions: [{type: 'pointerMove', x: Math.round(x), y: Math.round(y)}, {type: 'pointerDown', button: 0},
                  {type: 'pointerUp', button: 0}],
    }]);
}

// What the browser downloads lands in `dir`, under the name the page gives.
export async function downloads_to(browser, dir) {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: dir});
}

// The page's own faults: uncaught exceptions and errors it logs.
export function watch(page, errors) {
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
    await screen(page);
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
// gives (the canvas's device pixels) in the page's CSS pixels (the canvas
// stands inside the screen's safe area).
export async function touch(page, path) {
    const entry = (await tree(page, path))[0];
    if (!entry || !entry.rect) throw new Error(`nothing to touch at ${path}: ${JSON.stringify(entry)}`);
    const [x, y, w, h] = entry.rect;
    if (w <= 0 || h <= 0) throw new Error(`${path} is not on the screen: ${entry.rect}`);
    const [ratio, left, top] = await page.evaluate(() => {
        const box = document.getElementById('canvas').getBoundingClientRect();
        return [window.devicePixelRatio, box.left, box.top];
    });
    await tap(page, left + (x + w / 2) / ratio, top + (y + h / 2) / ratio);
}

// The text of the window the game shows on top ("Windows/Info_win" ...),
// once it shows.
export async function window_text(page, name = 'Info_win') {
    return until(`the ${name} window`, async () => {
        const info = (await tree(page, `Windows/${name}/panel/info`))[0];
        return info && info.rect && info.rect[3] > 0 ? info.text : null;
    });
}

// The close buttons a player sees on windows and panels, in the tree's order.
export async function open_closers(page) {
    return (await tree(page)).filter(e => /^(Windows|Panels)\//.test(e.path) && e.path.endsWith('/close') &&
                                          e.interactable && e.rect && e.rect[2] > 0 && e.rect[3] > 0)
                             .map(e => e.path);
}

// The first-run guidance opens its windows one after the other: each is
// closed by its own close button until the player has seen them all.
export async function through_guidance(page) {
    const end = Date.now() + 90000;
    let quiet_since = Date.now();
    while (Date.now() < end) {
        // A window stands over the panels.
        const closers = await open_closers(page);
        const windows = closers.filter(p => p.startsWith('Windows/'));
        if (closers.length) {
            await touch(page, (windows.length ? windows : closers).at(-1));
            quiet_since = Date.now();
        } else if ((await command(page, 'state')).Save_main.learn_done && Date.now() - quiet_since > 2500) {
            return;
        }
        await new Promise(ok => setTimeout(ok, 300));
    }
    throw new Error('the first-run guidance did not finish');
}

// A panel opened from its tile on the game screen: its close button.
export async function open_panel(page, tile) {
    const before = new Set(await open_closers(page));
    await touch(page, `Canvas/Body/${tile}`);
    return until(`the ${tile} panel`, async () => (await open_closers(page)).find(p => !before.has(p)));
}

// Each of the six panels opened and closed by touch, and a lot bought on the
// market (`on_market(page)` runs with the market open after it): the state
// after the purchase.
export async function through_panels(page, on_market = async () => {}) {
    let bought = null;
    for (const tile of ['Slaves', 'Market', 'Summary', 'Business', 'Enterprises', 'Research']) {
        const closer = await open_panel(page, tile);
        if (tile === 'Market') {
            const was = await command(page, 'state');
            await touch(page, 'Panels/Trade_pan/panel/body/type_0/offer_0');
            bought = await until('the purchase', async () => {
                const s = await command(page, 'state');
                return s.slave_quan[0][0] > was.slave_quan[0][0] ? s : null;
            });
            check(bought.Save.money < was.Save.money, `the lot cost nothing: ${was.Save.money} -> ${bought.Save.money}`);
            await on_market(page);
        }
        await touch(page, closer);
        await until(`the ${tile} panel to close`, async () => !(await open_closers(page)).includes(closer));
    }
    check(bought, 'nothing was bought');
    return bought;
}

// After a restart: the run continued from the menu is the one `bought` was
// taken on, with its purchase and money.
export async function continue_kept(page, bought) {
    const menu = await command(page, 'tree Canvas/Menu/Continue');
    check(menu.tree && menu.tree[0].interactable, `no run to continue after the restart: ${JSON.stringify(menu)}`);
    await touch(page, 'Canvas/Menu/Continue');
    await until('the game screen again', async () => (await command(page, 'scene')).scene === 'Game');
    const again = await command(page, 'state');
    check(JSON.stringify(again.slave_quan) === JSON.stringify(bought.slave_quan),
          `the purchase is lost: ${JSON.stringify(again.slave_quan)} after ${JSON.stringify(bought.slave_quan)}`);
    check(again.Save.money === bought.Save.money, `money ${again.Save.money}, was ${bought.Save.money}`);
    check(again.Save.diff_num === bought.Save.diff_num && again.Save.target === bought.Save.target, 'another run');
}

// The page's clock `hours` ahead of the machine's, from before the page loads.
export function clock_ahead(page, hours) {
    return page.evaluateOnNewDocument(ms => {
        const Real = Date;
        window.Date = class extends Real {
            constructor(...a) {
                if (a.length) super(...a);
                else super(Real.now() + ms);
            }
            static now() { return Real.now() + ms; }
        };
    }, hours * 3600 * 1000);
}

// The notice (when it shows), the setup and a run started, by touch; on the game screen after.
export async function start_run(page) {
    if (!(await command(page, 'tree Windows/Info_win')).error) await close_notice(page);
    await touch(page, 'Canvas/Menu/New_game');
    await until('the setup', async () => !(await command(page, 'tree Panels/Start_pan/panel/body/Start')).error);
    await touch(page, 'Panels/Start_pan/panel/body/Start');
    await until('the game screen', async () => (await command(page, 'scene')).scene === 'Game');
}

export async function close_notice(page) {
    await touch(page, 'Windows/Info_win/panel/close');
    await until('the notice to close', async () => (await command(page, 'tree Windows/Info_win')).error);
}

// The desktop program's capture of `scene` at `width` x `height` with `seed`,
// on a fresh data folder under `work`: the PNG's path. `language`: the
// system's (ISO 639) on that first start; unset: the environment's.
export function desktop_capture(work, scene, width, height, seed, language = '') {
    const desktop = process.env.CHAINHOLD_DESKTOP;
    check(desktop && fs.existsSync(desktop), `no desktop program at "${desktop}"`);
    const tag = `${width}x${height}${language ? '-' + language : ''}`;
    const png = path.join(work, `desktop-${scene}-${tag}.png`);
    const env = {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'};
    if (language) env.LANGUAGE = language;
    execFileSync(desktop, ['--data-dir', path.join(work, `data-${tag}`), '--capture', png, '--scene', scene,
                           '--size', `${width}x${height}`, '--seed', String(seed)],
                 {env, stdio: 'inherit'});
    return png;
}

// Two PNGs compared in a blank page of `browser`: {size: [w, h]} and the
// share of pixels differing by more than 8/255 in a channel, or {size: [the
// four sides]} when the sizes differ.
export async function compare_pictures(browser, a_png, b_png) {
    const blank = await browser.newPage();
    const result = await blank.evaluate(async (a, b) => {
        async function pixels(b64) {
            const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
            const c = new OffscreenCanvas(bitmap.width, bitmap.height);
            const g = c.getContext('2d');
            g.drawImage(bitmap, 0, 0);
            return {w: bitmap.width, h: bitmap.height, data: g.getImageData(0, 0, bitmap.width, bitmap.height).data};
        }
        const x = await pixels(a), y = await pixels(b);
        if (x.w !== y.w || x.h !== y.h) return {size: [x.w, x.h, y.w, y.h]};
        let differ = 0;
        for (let i = 0; i < x.data.length; i += 4) {
            for (let k = 0; k < 3; ++k) {
                if (Math.abs(x.data[i + k] - y.data[i + k]) > 8) {
                    ++differ;
                    break;
                }
            }
        }
        return {size: [x.w, x.h], share: differ / (x.w * x.h)};
    }, fs.readFileSync(a_png).toString('base64'), fs.readFileSync(b_png).toString('base64'));
    await blank.close();
    return result;
}

export function check(cond, message) {
    if (!cond) throw new Error(message);
}

// Runs `body`, reports a failure with its stack, exits 0 or 1.
export async function main(body) {
    try {
        await body();
        console.log('passed');
        remove_made();
        process.exit(0);
    } catch (e) {
        console.error(e && e.stack ? e.stack : e);
        process.exit(1);
    }
}
