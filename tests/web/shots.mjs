// Screenshots of the page on a phone (1080 x 2400 device pixels), to look at:
//   node tests/web/shots.mjs OUT_DIR      (CHAINHOLD_WEB_SITE: the site, e.g. build-web/site)
// menu.png (the first start's menu), game.png (the game screen after the
// first-run guidance and a purchase), panel.png (the market), welcome.png
// (the welcome-back window: the browser started again five hours later).
import fs from 'node:fs';
import path from 'node:path';
import {command, fresh_profile, launch, open_closers, open_phone, phone, serve, site_dir,
        through_guidance, touch, until} from './lib.mjs';

const out = process.argv[2];
if (!out) {
    console.error('usage: node tests/web/shots.mjs OUT_DIR');
    process.exit(2);
}
fs.mkdirSync(out, {recursive: true});
const settle = ms => new Promise(ok => setTimeout(ok, ms));

async function shot(page, name) {
    await settle(600);
    const file = path.join(out, `${name}.png`);
    await page.screenshot({path: file, type: 'png', clip: {x: 0, y: 0, width: phone.width, height: phone.height}});
    console.log(file);
}

// The page's clock `hours` ahead of the machine's, from before the page loads.
function later(hours) {
    return page => page.evaluateOnNewDocument(ms => {
        const Real = Date;
        class Later extends Real {
            constructor(...a) {
                if (a.length) super(...a);
                else super(Real.now() + ms);
            }
            static now() { return Real.now() + ms; }
        }
        window.Date = Later;
    }, hours * 3600 * 1000);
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
const before = new Set(await open_closers(page));
await touch(page, 'Canvas/Body/Market');
const closer = await until('the market', async () => (await open_closers(page)).find(p => !before.has(p)));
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
await browser.close();
await site.close();
