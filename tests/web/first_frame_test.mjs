// The page's first frame on a phone (1080 x 2400 device pixels) is the
// desktop program's capture of the same scene, size and seed: at most 1 % of
// the pixels differ by more than 8/255 in a channel.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {check, fresh_profile, launch, main, open_phone, phone, serve, site_dir} from './lib.mjs';

const seed = 7;
const width = phone.width * phone.deviceScaleFactor, height = phone.height * phone.deviceScaleFactor;

main(async () => {
    const site = await serve(site_dir());
    const desktop = process.env.CHAINHOLD_DESKTOP;
    check(desktop && fs.existsSync(desktop), `no desktop program at "${desktop}"`);
    const work = fresh_profile('frame');
    const desk_png = path.join(work, 'desktop.png');
    execFileSync(desktop, ['--data-dir', path.join(work, 'data'), '--capture', desk_png, '--scene', 'Main',
                           '--size', `${width}x${height}`, '--seed', String(seed)],
                 {env: {...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy'}, stdio: 'inherit'});

    const errors = [];
    const browser = await launch(path.join(work, 'profile'));
    const page = await open_phone(browser, `${site.url}?seed=${seed}`, errors);
    const web_png = path.join(work, 'web.png');
    await page.screenshot({path: web_png, type: 'png', clip: {x: 0, y: 0, width: phone.width, height: phone.height}});

    // The two pictures compared in a blank page of the same browser.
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
    }, fs.readFileSync(web_png).toString('base64'), fs.readFileSync(desk_png).toString('base64'));
    await browser.close();
    await site.close();
    console.log(`pictures in ${work}: ${JSON.stringify(result)}`);
    check(result.size[0] === width && result.size[1] === height && result.size.length === 2,
          `sizes differ: ${result.size}`);
    check(result.share <= 0.01, `${(result.share * 100).toFixed(2)} % of the pixels differ (web.png, desktop.png)`);
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
