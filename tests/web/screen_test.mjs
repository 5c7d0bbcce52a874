// The phone turned after the start: the canvas follows the viewport at the
// device's pixel ratio, the game lays itself out as the desktop program does
// at that size, and touches still land where the tree's rectangles say. The
// sound starts with the first tap and not before (the browser's autoplay
// rule as on a phone), and a link opens in a new tab, the game's tab staying.
import path from 'node:path';
import {check, command, compare_pictures, desktop_capture, fresh_profile, launch, main, open_phone, phone, serve,
        site_dir, touch, until} from './lib.mjs';

const seed = 7;
const landscape = {...phone, width: phone.height, height: phone.width, isLandscape: true};

async function turn(page, browser, viewport) {
    await page.emulate({viewport, userAgent: await browser.userAgent()});
    const want = [viewport.width * viewport.deviceScaleFactor, viewport.height * viewport.deviceScaleFactor];
    // The canvas's pixels and the window the game lays out in.
    await until(`the canvas at ${want}`, async () => {
        const c = await page.evaluate(() => [canvas.width, canvas.height]);
        const root = (await command(page, 'tree Canvas'))?.tree?.[0]?.rect;
        return c[0] === want[0] && c[1] === want[1] && root && root[2] === want[0] && root[3] === want[1];
    });
    return want;
}

const sound = page => page.evaluate(() => window.Module.SDL2?.audioContext?.state || 'none');

main(async () => {
    const site = await serve(site_dir());
    const work = fresh_profile('screen');
    const errors = [];
    const browser = await launch(path.join(work, 'profile'), ['--autoplay-policy=user-gesture-required']);
    const page = await open_phone(browser, `${site.url}?seed=${seed}`, errors);
    await new Promise(ok => setTimeout(ok, 500));
    check(await sound(page) !== 'running', 'the sound runs before any tap');

    // Turned before any touch: the first start's menu with its notice, as the
    // desktop draws it at the landscape size.
    const [w, h] = await turn(page, browser, landscape);
    await new Promise(ok => setTimeout(ok, 300));
    const web_png = path.join(work, 'web-landscape.png');
    await page.screenshot({path: web_png, type: 'png', clip: {x: 0, y: 0, width: landscape.width, height: landscape.height}});
    const result = await compare_pictures(browser, web_png, desktop_capture(work, 'Main', w, h, seed));
    check(result.size.length === 2 && result.share <= 0.01,
          `turned, the page is not the desktop's picture at ${w} x ${h}: ${JSON.stringify(result)} (${work})`);
    check(await sound(page) !== 'running', 'the sound runs before any tap');

    // A touch where the landscape tree puts the notice's close button closes it,
    // and that first tap starts the sound.
    await touch(page, 'Windows/Info_win/panel/close');
    await until('the notice to close', async () => (await command(page, 'tree Windows/Info_win')).error);
    await until('the sound to start', async () => (await sound(page)) === 'running');

    // Back to portrait: the menu's buttons answer where the portrait tree puts them.
    await turn(page, browser, phone);
    const menu = (await command(page, 'tree Canvas/Menu')).tree[0].rect;
    check(menu[0] + menu[2] <= 1080 && menu[1] + menu[3] <= 2400 && menu[2] > 1080 / 2, `the menu is at ${menu}`);

    // A link: a new tab opens on it, the game's own tab stays on the game and
    // says nothing failed.
    const tabs = (await browser.pages()).length;
    const opened = browser.waitForTarget(t => t.type() === 'page' && t.url().startsWith('https://'), {timeout: 20000});
    await touch(page, 'Canvas/Menu/Other_games');
    const link = await opened;
    check((await browser.pages()).length === tabs + 1, 'no new tab');
    check(page.url().startsWith(site.url), `the game's tab went to ${page.url()}`);
    await page.bringToFront();
    await new Promise(ok => setTimeout(ok, 500));
    check((await command(page, 'tree Windows/Info_win')).error,
          `the game shows a notice after the link: ${JSON.stringify(await command(page, 'tree Windows/Info_win/panel/info'))}`);
    console.log(`the link opened ${link.url()}`);

    await touch(page, 'Canvas/Menu/New_game');
    await until('the setup', async () => !(await command(page, 'tree Panels/Start_pan/panel/body/Start')).error);
    await browser.close();
    await site.close();
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
