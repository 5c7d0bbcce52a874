// What a phone's screen and launcher make of the page:
// - the manifest installs a game (the browser itself says the page installs):
//   full screen or standalone, portrait, the page's own colours, icons of the
//   sizes they say, and maskable icons that keep the emblem whole inside the
//   circle a launcher's mask leaves; an opaque icon for iOS's home screen;
// - a screen with a cut-out and system bars over the page (their safe-area
//   insets): the game lays itself out in the safe area, draws nothing under
//   the cut-out, and touches land where the tree says, also turned to
//   landscape with the cut-out at the side;
// - a canvas box of a fraction of a CSS pixel is as many canvas pixels as
//   device pixels (not resampled);
// - the back gesture closes the topmost window, and with none open leaves
//   the page; in a tab of the game alone (an installed game) a window opened
//   after such a back still closes with back;
// - a long press opens no menu; a page that cannot start says so without a
//   loading bar still moving.
import {check, command, fresh_profile, launch, main, phone, serve, site_dir, touch, until} from './lib.mjs';

// The pixels of the PNG at `url`, read in `page` (which may fetch it): {w, h, data}.
async function pixels(page, url) {
    return page.evaluate(async u => {
        const bitmap = await createImageBitmap(await (await fetch(u)).blob());
        const c = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = c.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return {w: bitmap.width, h: bitmap.height, data: Array.from(g.getImageData(0, 0, bitmap.width, bitmap.height).data)};
    }, url);
}

const rgb = hex => [1, 3, 5].map(i => parseInt(hex.slice(i, i + 2), 16));
const near = (data, i, [r, g, b], tolerance) =>
    Math.abs(data[i] - r) <= tolerance && Math.abs(data[i + 1] - g) <= tolerance && Math.abs(data[i + 2] - b) <= tolerance;

async function check_manifest(page, site) {
    // The browser's own verdict first: the manifest parses and the page installs.
    const session = await page.createCDPSession();
    const parsed = await session.send('Page.getAppManifest');
    check(parsed.errors.length === 0, `the manifest's errors: ${JSON.stringify(parsed.errors)}`);
    const installable = await session.send('Page.getInstallabilityErrors');
    check(installable.installabilityErrors.length === 0,
          `the page cannot be installed: ${JSON.stringify(installable.installabilityErrors)}`);
    await session.detach();

    const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=manifest]');
        return {url: link.href, body: await (await fetch(link.href)).json()};
    });
    const m = manifest.body;
    const page_colours = await page.evaluate(() => ({
        background: getComputedStyle(document.body).backgroundColor,
        theme: document.querySelector('meta[name=theme-color]').content,
    }));
    const as_css = hex => `rgb(${rgb(hex).join(', ')})`;
    check(m.name && m.short_name && m.short_name.length <= 12, `names: ${m.name} / ${m.short_name}`);
    check(['fullscreen', 'standalone'].includes(m.display), `display ${m.display}`);
    check(m.orientation === 'portrait', `orientation ${m.orientation}`);
    check(as_css(m.background_color) === page_colours.background && m.theme_color === page_colours.theme,
          `the manifest's colours ${m.background_color} / ${m.theme_color} are not the page's ${JSON.stringify(page_colours)}`);
    for (const key of ['start_url', 'scope', 'id'])
        check(new URL(m[key], manifest.url).href === site.url, `${key} ${m[key]} is not the site's ${site.url}`);

    const purposes = new Set();
    for (const icon of m.icons) {
        const url = new URL(icon.src, manifest.url).href;
        const {w, h, data} = await pixels(page, url);
        check(icon.sizes === `${w}x${h}` && w === h, `${icon.src} says ${icon.sizes} and is ${w} x ${h}`);
        purposes.add(icon.purpose);
        if (icon.purpose !== 'maskable') continue;
        // Outside the circle of 80 % of the side only the background shows
        // (a launcher's mask may cut all of it away).
        const bg = rgb(m.background_color);
        let cut = 0;
        for (let y = 0; y < h; ++y) {
            for (let x = 0; x < w; ++x) {
                const dx = x + 0.5 - w / 2, dy = y + 0.5 - h / 2;
                if (Math.hypot(dx, dy) > 0.4 * w && !near(data, (y * w + x) * 4, bg, 24)) ++cut;
            }
        }
        check(cut === 0, `${icon.src}: ${cut} pixels of the emblem lie where a mask may cut them`);
    }
    check(purposes.has('any') && purposes.has('maskable'), `icon purposes: ${[...purposes]}`);

    // iOS's home screen takes the page's apple-touch-icon and fills what is
    // transparent in it with black.
    const apple = await page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]')?.href);
    check(apple, 'no apple-touch-icon');
    const {data: apple_data} = await pixels(page, apple);
    let clear = 0;
    for (let i = 3; i < apple_data.length; i += 4) if (apple_data[i] < 255) ++clear;
    check(clear === 0, `${apple}: ${clear} pixels not opaque`);
}

// The canvas's box (CSS pixels), its pixels and the window the game lays out in.
async function canvas_state(page) {
    const [box, px, ratio] = await page.evaluate(() => {
        const r = canvas.getBoundingClientRect();
        return [[r.left, r.top, r.width, r.height], [canvas.width, canvas.height], devicePixelRatio];
    });
    const root = (await command(page, 'tree Canvas'))?.tree?.[0]?.rect;
    return {box, px, ratio, root};
}

// Waits until the canvas stands at `box` (CSS pixels, as near as layout
// rounds them) with as many pixels as
// device pixels, and the game's window is that size.
async function canvas_at(page, box) {
    let last;
    await until(`the canvas at ${box}`, async () => {
        last = await canvas_state(page);
        const want = [Math.round(box[2] * last.ratio), Math.round(box[3] * last.ratio)];
        return last.box.every((v, i) => Math.abs(v - box[i]) < 0.05) && last.px[0] === want[0] && last.px[1] === want[1] &&
               last.root && last.root[2] === want[0] && last.root[3] === want[1];
    }).catch(e => {
        throw new Error(`${e.message}: ${JSON.stringify(last)}`);
    });
    return last;
}

async function insets(page, i) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setSafeAreaInsetsOverride', {
        insets: {top: i.top, topMax: i.top, left: i.left, leftMax: i.left, bottom: i.bottom, bottomMax: i.bottom,
                 right: i.right, rightMax: i.right},
    });
}

// A tab whose whole history is the game at `url`, as an installed game opens.
async function only_the_game(browser, context, url) {
    const session = await browser.target().createCDPSession();
    const {targetId} = await session.send('Target.createTarget', {url, browserContextId: context.id});
    await session.detach();
    return (await browser.waitForTarget(t => t._targetId === targetId)).page();
}

main(async () => {
    const site = await serve(site_dir());
    const browser = await launch(fresh_profile('device'));
    const errors = [];

    // A phone with a cut-out at the top and a gesture bar at the bottom.
    const page = await browser.newPage();
    page.on('pageerror', e => errors.push(`page error: ${e.message || e}`));
    await page.emulate({viewport: phone, userAgent: await browser.userAgent()});
    await insets(page, {top: 40, left: 0, bottom: 24, right: 0});
    await page.goto(`${site.url}?seed=7`, {waitUntil: 'load', timeout: 120000});
    await page.waitForFunction(() => window.chainhold && window.chainhold.ready, {timeout: 120000, polling: 50});
    await check_manifest(page, site);

    await canvas_at(page, [0, 40, phone.width, phone.height - 64]);
    const band = await page.screenshot({encoding: 'base64', clip: {x: 0, y: 0, width: phone.width, height: 40}});
    const blank = await browser.newPage();   // the game's page fetches nothing but its own
    const {data: under} = await pixels(blank, `data:image/png;base64,${band}`);
    await blank.close();
    const page_bg = rgb('#160f0a');
    const drawn = under.filter((_, i) => i % 4 === 0 && !near(under, i, page_bg, 2)).length;
    check(drawn === 0, `${drawn} pixels drawn under the cut-out`);
    const menu = await page.evaluate(() => {
        const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});
        canvas.dispatchEvent(e);
        return e.defaultPrevented;
    });
    check(menu, 'a long press on the game opens the browser\'s menu');

    // Turned with the notice open: the cut-out at the side, the notice's
    // close button where the landscape tree puts it.
    await page.emulate({viewport: {...phone, width: phone.height, height: phone.width, isLandscape: true},
                        userAgent: await browser.userAgent()});
    await insets(page, {top: 0, left: 40, bottom: 20, right: 0});
    await canvas_at(page, [40, 0, phone.height - 40, phone.width - 20]);
    await touch(page, 'Windows/Info_win/panel/close');
    await until('the notice to close', async () => (await command(page, 'tree Windows/Info_win')).error);

    // A box a third of a CSS pixel short of the screen at a ratio of 3.
    await page.emulate({viewport: phone, userAgent: await browser.userAgent()});
    await insets(page, {top: 0, left: 0, bottom: 0, right: 0});
    await page.evaluate(() => canvas.style.setProperty('height', 'calc(100vh - 0.3333px)', 'important'));
    const short = await canvas_at(page, [0, 0, phone.width, phone.height - 0.3333]);
    check(short.px[1] === phone.height * 3 - 1, `the canvas is ${short.px} for a box of ${short.box}`);
    await page.close();

    // The back gesture, in a tab with a page before the game and in one that
    // holds only the game (as an installed game opens); a first start each
    // (a profile of its own), so the notice is open.
    for (const whole of [false, true]) {
        const context = await browser.createBrowserContext();
        const game = whole ? await only_the_game(browser, context, `${site.url}?seed=7`) : await context.newPage();
        game.on('pageerror', e => errors.push(`page error: ${e.message || e}`));
        await game.emulate({viewport: phone, userAgent: await browser.userAgent()});
        if (!whole) await game.goto(`${site.url}?seed=7`, {waitUntil: 'load', timeout: 120000});
        await game.waitForFunction(() => window.chainhold && window.chainhold.ready, {timeout: 120000, polling: 50});
        await game.evaluate(() => { window.kept = true; });
        const where = whole ? 'a tab of the game alone' : 'a tab with a page before';
        const back = async (what, gone) => {
            await game.goBack({timeout: 5000}).catch(() => {});
            await until(`${what} to close with back in ${where}`, async () =>
                game.url().startsWith(site.url) && await game.evaluate(() => window.kept) &&
                (await command(game, `tree ${gone}`)).error);
        };
        await back('the notice', 'Windows/Info_win');
        if (whole) {
            // Nothing to close and nothing to leave to: the game stays, and
            // a window the next tap opens still closes with back.
            await game.goBack({timeout: 5000}).catch(() => {});
            await new Promise(ok => setTimeout(ok, 500));
            check(game.url().startsWith(site.url) && await game.evaluate(() => window.kept), `${where}: back left the game`);
        }
        await touch(game, 'Canvas/Menu/New_game');
        await until('the setup', async () => !(await command(game, 'tree Panels/Start_pan/panel/body/Start')).error);
        await back('the setup', 'Panels/Start_pan/panel/body/Start');
        if (!whole) {
            await game.goBack({timeout: 5000}).catch(() => {});
            await until('back with nothing open to leave the page', async () => !game.url().startsWith(site.url));
        }
        await context.close();
    }

    // A page whose program cannot be fetched: the message, and no bar moving
    // (a profile of its own: the first page's service worker would answer).
    const broken = await (await browser.createBrowserContext()).newPage();
    await broken.emulate({viewport: phone, userAgent: await browser.userAgent()});
    await broken.setRequestInterception(true);
    broken.on('request', r => r.url().endsWith('.wasm') ? r.respond({status: 404, body: 'gone'}) : r.continue());
    await broken.goto(site.url, {waitUntil: 'load', timeout: 120000});
    const told = await until('the page to say it cannot start', () => broken.evaluate(() => {
        const status = document.getElementById('status');
        return /could not be loaded/.test(status.textContent) &&
               {shown: getComputedStyle(status).display !== 'none', bar: getComputedStyle(status, '::after').content};
    }));
    check(told.shown && told.bar === 'none', `the failed start shows ${JSON.stringify(told)}`);

    await browser.close();
    await site.close();
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
