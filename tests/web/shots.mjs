// Screenshots of the page, to look at:
//   node tests/web/shots.mjs OUT_DIR [--shapes]   (CHAINHOLD_WEB_SITE: the site, e.g. build-web/site)
// On a phone (1080 x 2400 device pixels): menu.png (the first start's menu),
// game.png (the game screen after the first-run guidance and a purchase),
// panel.png (the market), welcome.png (the welcome-back window: the browser
// started again five hours later), loading.png (a slow start: the program
// held back 4 s), cutout.png (the game screen under a camera's cut-out and a
// gesture bar: the safe area's insets).
// --shapes adds, for each of other phones, a tablet and landscape phones,
// SHAPE-notice, -menu, -setup, -game and -panel-TILE for each of the six panels.
import fs from 'node:fs';
import path from 'node:path';
import {clock_ahead, command, fresh_profile, launch, open_closers, open_phone, phone, serve, site_dir,
        through_guidance, start_run, touch, until} from './lib.mjs';

const out = process.argv[2];
if (!out) {
    console.error('usage: node tests/web/shots.mjs OUT_DIR [--shapes]');
    process.exit(2);
}
const shapes_too = process.argv.includes('--shapes');
fs.mkdirSync(out, {recursive: true});
const settle = ms => new Promise(ok => setTimeout(ok, ms));
const TILES = ['Slaves', 'Market', 'Summary', 'Business', 'Enterprises', 'Research'];

// The whole viewport, in device pixels.
async function shot(page, name) {
    await settle(600);
    const file = path.join(out, `${name}.png`);
    await page.screenshot({path: file, type: 'png'});
    console.log(file);
}

// The page's clock `hours` ahead of the machine's, from before the page loads.
const later = hours => page => clock_ahead(page, hours);

// A page of its own profile (a context) at `viewport`, `setup(page)` before it loads.
async function fresh_page(browser, viewport, setup = null) {
    const page = await (await browser.createBrowserContext()).newPage();
    page.on('pageerror', e => console.log(`page error: ${e.message || e}`));
    await page.emulate({viewport, userAgent: await browser.userAgent()});
    if (setup) await setup(page);
    return page;
}
const ready = page => page.waitForFunction(() => window.chainhold && window.chainhold.ready, {timeout: 120000, polling: 50});

async function open_panel(page, tile) {
    const before = new Set(await open_closers(page));
    await touch(page, `Canvas/Body/${tile}`);
    return until(`the ${tile} panel`, async () => (await open_closers(page)).find(p => !before.has(p)));
}

const site = await serve(site_dir());
const profile = fresh_profile('shots');
const url = `${site.url}?seed=7`;
let browser = await launch(profile);
let page = await open_phone(browser, url);
await touch(page, 'Windows/Info_win/panel/close');
await until('the notice to close', async () => (await command(page, 'tree Windows/Info_win')).error);
await shot(page, 'menu');
await touch(page, 'Canvas/Menu/New_game');
await until('the setup', async () => !(await command(page, 'tree Panels/Start_pan/panel/body/Start')).error);
await touch(page, 'Panels/Start_pan/panel/body/Start');
await until('the game screen', async () => (await command(page, 'scene')).scene === 'Game');
await through_guidance(page);
const closer = await open_panel(page, 'Market');
await touch(page, 'Panels/Trade_pan/panel/body/type_0/offer_0');
await shot(page, 'panel');
await touch(page, closer);
await until('the market to close', async () => !(await open_closers(page)).includes(closer));
await shot(page, 'game');
await page.close({runBeforeUnload: true});
await settle(1500);
await browser.close();

browser = await launch(profile);
page = await open_phone(browser, url, [], later(5));
await touch(page, 'Canvas/Menu/Continue');
await until('the welcome-back window', async () => !(await command(page, 'tree Windows/Start_win')).error);
// What the absence brought (a rebellion, say) opens over it: read and closed first.
await settle(500);
for (let left; (left = (await open_closers(page)).filter(p => p.startsWith('Windows/') && !p.startsWith('Windows/Start_win/'))).length;) {
    console.log(`closing ${left.at(-1)}`);
    await touch(page, left.at(-1));
    await settle(400);
}
await settle(2000);   // the stand-in advert behind the bonus button loads
await shot(page, 'welcome');

// A slow start, as a phone on a slow network shows it.
page = await fresh_page(browser, phone, async p => {
    await p.setRequestInterception(true);
    p.on('request', r => r.url().endsWith('.wasm') ? setTimeout(() => r.continue(), 4000) : r.continue());
});
page.goto(url).catch(() => {});
await settle(1500);
await shot(page, 'loading');
await ready(page);

// A camera's cut-out at the top and a gesture bar at the bottom.
page = await fresh_page(browser, phone, async p => {
    const session = await p.createCDPSession();
    await session.send('Emulation.setSafeAreaInsetsOverride',
                       {insets: {top: 40, topMax: 40, left: 0, leftMax: 0, bottom: 24, bottomMax: 24, right: 0, rightMax: 0}});
});
await page.goto(url);
await ready(page);
await start_run(page);
await through_guidance(page);
await shot(page, 'cutout');

if (shapes_too) {
    const shapes = {
        'phone-360x640': {width: 360, height: 640, deviceScaleFactor: 2},
        'phone-393x873': {width: 393, height: 873, deviceScaleFactor: 2.75},
        'phone-412x915': {width: 412, height: 915, deviceScaleFactor: 2.625},
        'tablet-800x1280': {width: 800, height: 1280, deviceScaleFactor: 2},
        'landscape-800x360': {width: 800, height: 360, deviceScaleFactor: 3, isLandscape: true},
        'landscape-640x360': {width: 640, height: 360, deviceScaleFactor: 2, isLandscape: true},
    };
    for (const [name, shape] of Object.entries(shapes)) {
        page = await fresh_page(browser, {...shape, isMobile: true, hasTouch: true});
        await page.goto(url);
        await ready(page);
        await shot(page, `${name}-notice`);
        await touch(page, 'Windows/Info_win/panel/close');
        await until('the notice to close', async () => (await command(page, 'tree Windows/Info_win')).error);
        await shot(page, `${name}-menu`);
        await touch(page, 'Canvas/Menu/New_game');
        await until('the setup', async () => !(await command(page, 'tree Panels/Start_pan/panel/body/Start')).error);
        await shot(page, `${name}-setup`);
        await touch(page, 'Panels/Start_pan/panel/body/Start');
        await until('the game screen', async () => (await command(page, 'scene')).scene === 'Game');
        await through_guidance(page);
        await shot(page, `${name}-game`);
        for (const tile of TILES) {
            const close = await open_panel(page, tile);
            await shot(page, `${name}-panel-${tile}`);
            await touch(page, close);
            await until(`the ${tile} panel to close`, async () => !(await open_closers(page)).includes(close));
        }
    }
}
await browser.close();
await site.close();
