// The page in headless Firefox, driven over WebDriver BiDi, at a phone's size
// (360 x 800 CSS px at pixel ratio 3; Firefox is no mobile device there, but
// its touch APIs are on and the touches come to the page as touch events):
// the path the Chromium tests play, by touch at the tree's rectangles.
// - the first start on the menu with the notice, the canvas at the device's
//   pixels, its first frame the desktop program's capture of the same scene
//   (as web.first_frame checks in Chromium), no sound before the first tap
//   and sound after it;
// - the setup opened, closed by the back gesture, opened again and a run
//   started; the first-run guidance, each of the six panels, a purchase;
// - a second tab refused and told why (the store's lock); the phone turned
//   and back;
// - the browser started again on the same profile: the run and the purchase
//   are there; started once more with the server gone and the clock five
//   hours on: the page starts from the service worker's cache (Firefox has
//   no static routes: its fetch handler answers) and welcomes the player back;
//   back closes that window, back again leaves the game for the page before
//   it, and forward starts the game again;
// - no page error and no violation of the page's Content-Security-Policy.
// With CHAINHOLD_SHOTS=DIR it also leaves menu.png, panel.png, game.png,
// welcome.png and landscape.png (the viewport in device pixels) in DIR.
import fs from 'node:fs';
import path from 'node:path';
import {check, clock_ahead, command, compare_pictures, continue_kept, desktop_capture, fresh_profile, launch_firefox, main,
        open_closers, open_panel, open_phone, phone, screen, serve, site_dir, through_guidance, through_panels, touch,
        until, watch} from './lib.mjs';

const landscape = {...phone, width: phone.height, height: phone.width};

const settle = ms => new Promise(ok => setTimeout(ok, ms));
const hidden = async (page, at) => (await command(page, `tree ${at}`)).error !== undefined;
const sound = page => page.evaluate(() => window.Module.SDL2?.audioContext?.state || 'none');

const shots = process.env.CHAINHOLD_SHOTS;
if (shots) fs.mkdirSync(shots, {recursive: true});
async function shot(page, name) {
    if (!shots) return;
    await settle(600);
    await page.screenshot({path: path.join(shots, `${name}.png`), type: 'png'});
}

// Before the page loads: violations of its policy are kept in
// window.violations; with `hours`, the page's clock runs that far ahead.
function before_load(hours = 0) {
    return async page => {
        await page.evaluateOnNewDocument(() => {
            window.violations = [];
            document.addEventListener('securitypolicyviolation',
                                      e => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
        });
        if (hours) await clock_ahead(page, hours);
    };
}

// The canvas's pixels, the game's window and the ratio, once they are `px`.
async function canvas_is(page, px) {
    let last;
    await until(`the canvas at ${px}`, async () => {
        last = await page.evaluate(() => [canvas.width, canvas.height, devicePixelRatio]);
        const root = (await command(page, 'tree Canvas'))?.tree?.[0]?.rect;
        last.push(root);
        return last[0] === px[0] && last[1] === px[1] && root && root[2] === px[0] && root[3] === px[1];
    }).catch(e => {
        throw new Error(`${e.message}: ${JSON.stringify(last)}`);
    });
}

async function back(page, what, gone) {
    await page.goBack({timeout: 5000}).catch(() => {});
    await until(`${what} to close with back`, async () =>
        await page.evaluate(() => window.kept) && hidden(page, gone));
}

async function check_policy(page) {
    const v = await page.evaluate(() => window.violations);
    check(Array.isArray(v) && v.length === 0, `violations of the page's policy: ${JSON.stringify(v)}`);
}

main(async () => {
    const site = await serve(site_dir());
    const work = fresh_profile('firefox');
    const profile = path.join(work, 'profile');
    const errors = [];
    const seed = 7;
    const url = `${site.url}?seed=${seed}`;

    let browser = await launch_firefox(profile);
    let page = await open_phone(browser, url, errors, before_load());
    await canvas_is(page, [1080, 2400]);
    const web_png = path.join(work, 'web.png');
    await page.screenshot({path: web_png, type: 'png', clip: {x: 0, y: 0, width: phone.width, height: phone.height}});
    const same = await compare_pictures(browser, web_png, desktop_capture(work, 'Main', 1080, 2400, seed));
    console.log(`the first frame against the desktop's: ${JSON.stringify(same)}`);
    check(same.size.length === 2 && same.share <= 0.01,
          `the first frame is not the desktop's capture: ${JSON.stringify(same)} (${work})`);
    check((await command(page, 'scene')).scene === 'Main', 'the first start is not on the menu');
    check(!(await hidden(page, 'Windows/Info_win/panel/close')), 'the first start shows no notice');
    await settle(300);
    check(await sound(page) !== 'running', 'the sound runs before any tap');
    await page.evaluate(() => { window.kept = true; });   // the same page, not one loaded again

    await touch(page, 'Windows/Info_win/panel/close');
    await until('the notice to close', () => hidden(page, 'Windows/Info_win'));
    await until('the sound to start with the first tap', async () => (await sound(page)) === 'running');
    await shot(page, 'menu');
    await touch(page, 'Canvas/Menu/New_game');
    await until('the setup', async () => !(await hidden(page, 'Panels/Start_pan/panel/body/Start')));
    await back(page, 'the setup', 'Panels/Start_pan/panel/body/Start');
    check(page.url().startsWith(site.url), `back left the game for ${page.url()}`);
    await touch(page, 'Canvas/Menu/New_game');
    await until('the setup again', async () => !(await hidden(page, 'Panels/Start_pan/panel/body/Start')));
    await touch(page, 'Panels/Start_pan/panel/body/Start');
    await until('the game screen', async () => (await command(page, 'scene')).scene === 'Game');
    await through_guidance(page);

    const bought = await through_panels(page, market => shot(market, 'panel'));
    await shot(page, 'game');

    // A second tab of the game is refused while this one holds the store.
    const second = await open_phone(browser, url, errors);
    check(await second.evaluate(() => window.chainhold.refused && !window.chainhold.ready),
          'a second tab was not refused');
    await until('the second tab to say why', () => second.evaluate(() => {
        const s = document.getElementById('status');
        return !s.classList.contains('gone') && /already open in another tab/.test(s.textContent);
    }));
    await second.close();

    // Turned and back: the canvas follows at the pixel ratio, and a touch
    // lands where the landscape tree says.
    await page.bringToFront();
    await screen(page, landscape);
    await canvas_is(page, [2400, 1080]);
    const closer = await open_panel(page, 'Summary');
    await shot(page, 'landscape');
    await touch(page, closer);
    await until('the summary to close', async () => !(await open_closers(page)).includes(closer));
    await screen(page, phone);
    await canvas_is(page, [1080, 2400]);
    await check_policy(page);

    // The site's files cached by the worker before the server goes.
    check(await page.evaluate(async () => !!(await navigator.serviceWorker.ready).active), 'no service worker');
    await page.close({runBeforeUnload: true});
    await settle(1500);
    await browser.close();

    browser = await launch_firefox(profile);
    page = await open_phone(browser, url, errors, before_load());
    await continue_kept(page, bought);
    check(await page.evaluate(() => !!navigator.serviceWorker.controller), 'the restarted page has no worker');
    await page.close({runBeforeUnload: true});
    await settle(1500);
    await browser.close();

    const asked = site.requests.length;
    await site.close();
    // This tab has a page before the game, so back with nothing open leaves.
    browser = await launch_firefox(profile);
    page = await browser.newPage();
    watch(page, errors);
    await screen(page);
    await before_load(5)(page);
    await page.goto('data:text/html,<p>before</p>');
    await page.goto(url, {waitUntil: 'load', timeout: 120000});
    await page.waitForFunction(() => window.chainhold.ready, {timeout: 120000, polling: 50});
    await touch(page, 'Canvas/Menu/Continue');
    await until('the welcome-back window', async () => !(await hidden(page, 'Windows/Start_win')));
    // What the absence brought (a rebellion, say) opens over it: closed first.
    await settle(500);
    for (let left; (left = (await open_closers(page)).filter(p => p.startsWith('Windows/') &&
                                                                  !p.startsWith('Windows/Start_win/'))).length;) {
        await touch(page, left.at(-1));
        await settle(400);
    }
    if (shots) await settle(2000);   // the stand-in advert behind the bonus button loads
    await shot(page, 'welcome');
    await page.evaluate(() => { window.kept = true; });
    await back(page, 'the welcome-back window', 'Windows/Start_win');
    await check_policy(page);
    await page.goBack({timeout: 5000}).catch(() => {});
    await until('back with nothing open to leave the game', () => page.evaluate(() => location.protocol === 'data:'));
    // Forward again: the game starts anew (the page that left let go of the
    // store's lock), still offline, on its run.
    await page.goForward({timeout: 20000}).catch(() => {});
    await until('the game again',
                () => page.evaluate(() => location.protocol === 'http:' && window.chainhold?.ready), 60);
    check(!(await page.evaluate(() => window.chainhold.refused)), 'the game came back refused');
    check((await command(page, 'tree Canvas/Menu/Continue')).tree?.[0]?.interactable,
          'the run is gone after back and forward');
    await browser.close();
    check(site.requests.length === asked, 'the server was asked after it closed');
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
