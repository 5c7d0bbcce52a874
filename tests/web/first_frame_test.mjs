// The page's first frame on a phone (1080 x 2400 device pixels) is the
// desktop program's capture of the same scene, size and seed: at most 1 % of
// the pixels differ by more than 8/255 in a channel. Its texts, shipped with
// the page, draw what texts measured anew draw.
import path from 'node:path';
import {check, compare_pictures, desktop_capture, fresh_profile, launch, main, open_phone, phone, serve, site_dir,
        until} from './lib.mjs';

const seed = 7;
const width = phone.width * phone.deviceScaleFactor, height = phone.height * phone.deviceScaleFactor;

main(async () => {
    const site = await serve(site_dir());
    const work = fresh_profile('frame');
    const desk_png = desktop_capture(work, 'Main', width, height, seed);

    const errors = [];
    const browser = await launch(path.join(work, 'profile'));
    const page = await open_phone(browser, `${site.url}?seed=${seed}`, errors);
    const web_png = path.join(work, 'web.png');
    await page.screenshot({path: web_png, type: 'png', clip: {x: 0, y: 0, width: phone.width, height: phone.height}});

    const result = await compare_pictures(browser, web_png, desk_png);
    // The page ships its first screen's texts (tools/web_texts.mjs); drawn
    // from there the frame is the one whose texts are measured anew.
    const ships_texts = await page.evaluate(() => Module.FS.readdir('/prerendered').includes('.texts'));
    await browser.close();
    const anew_browser = await launch(path.join(work, 'profile-anew'));
    const anew_page = await open_phone(anew_browser, `${site.url}?seed=${seed}&keep-texts`, errors);
    const anew_png = path.join(work, 'web-anew.png');
    await anew_page.screenshot({path: anew_png, type: 'png', clip: {x: 0, y: 0, width: phone.width, height: phone.height}});
    const anew = await compare_pictures(anew_browser, web_png, anew_png);
    await anew_browser.close();

    // Until a slow start's first frame, the page shows the game's name as
    // its loading screen (none at first: see index.html), and no longer once
    // the frame is on screen.
    const slow_browser = await launch(path.join(work, 'profile-slow'));
    const slow = await slow_browser.newPage();
    await slow.setRequestInterception(true);
    slow.on('request', r => (r.url().endsWith('chainhold.wasm') ? setTimeout(() => r.continue(), 2500) : r.continue()));
    await slow.emulate({viewport: phone, userAgent: await slow_browser.userAgent()});
    await slow.goto(`${site.url}?seed=${seed}`, {waitUntil: 'domcontentloaded'});
    const shown = await until('the name on a slow start', () => slow.evaluate(() => {
        const s = document.getElementById('status');
        return window.chainhold.ready ? 'ready'
             : !s.classList.contains('gone') && !s.classList.contains('told') && s.textContent;
    }), 60);
    await slow.waitForFunction(() => window.chainhold.ready, {timeout: 120000});
    const gone = await slow.evaluate(() => document.getElementById('status').classList.contains('gone'));
    await slow_browser.close();
    await site.close();
    console.log(`pictures in ${work}: ${JSON.stringify(result)}`);
    check(result.size[0] === width && result.size[1] === height && result.size.length === 2,
          `sizes differ: ${result.size}`);
    check(result.share <= 0.01, `${(result.share * 100).toFixed(2)} % of the pixels differ (web.png, desktop.png)`);
    check(ships_texts, 'the page ships no texts with its rasters (/prerendered/.texts)');
    check(anew.share === 0, `shipped texts draw another frame than texts measured anew: ${JSON.stringify(anew)}`);
    check(shown === 'Chainhold', `a slow start showed ${JSON.stringify(shown)} before its first frame, not the name`);
    check(gone, 'the name stayed on after the first frame');
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
