// The page's first frame on a phone (1080 x 2400 device pixels) is the
// desktop program's capture of the same scene, size and seed: at most 1 % of
// the pixels differ by more than 8/255 in a channel.
import path from 'node:path';
import {check, compare_pictures, desktop_capture, fresh_profile, launch, main, open_phone, phone, serve, site_dir} from './lib.mjs';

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
    await browser.close();
    await site.close();
    console.log(`pictures in ${work}: ${JSON.stringify(result)}`);
    check(result.size[0] === width && result.size[1] === height && result.size.length === 2,
          `sizes differ: ${result.size}`);
    check(result.share <= 0.01, `${(result.share * 100).toFixed(2)} % of the pixels differ (web.png, desktop.png)`);
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
