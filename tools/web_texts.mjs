// The web page's first screen's texts as the page itself draws them (its own
// cut-down faces, its SDL_ttf and FreeType, keyed the way it keys them), for
// shipping with the page's rasters: a first visit then measures and draws
// none of them. The page is opened at each shape with `keep-texts`, which
// keeps them in a folder of the page's memory, and they are read from there.
//   node tools/web_texts.mjs SITE_DIR OUT_DIR SHAPES      (SHAPES: 1080x2400,...)
import fs from 'node:fs';
import path from 'node:path';
import {fresh_profile, launch, serve, until} from '../tests/web/lib.mjs';

const [site_dir, out_dir, shapes] = process.argv.slice(2);
if (!site_dir || !out_dir || !shapes) {
    console.error('usage: node tools/web_texts.mjs SITE_DIR OUT_DIR SHAPES');
    process.exit(2);
}

async function Texts_at(browser, url, w, h) {
    // A phone's screen: the shape in device pixels at the largest whole ratio that divides it.
    const ratio = [3, 2, 1].find(r => w % r === 0 && h % r === 0);
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(String(e.message || e)));
    await page.emulate({viewport: {width: w / ratio, height: h / ratio, deviceScaleFactor: ratio, isMobile: true,
                                   hasTouch: true},
                        userAgent: await browser.userAgent()});
    await page.goto(`${url}?seed=1&keep-texts`, {waitUntil: 'load', timeout: 120000});
    await page.waitForFunction(() => window.chainhold && window.chainhold.ready, {timeout: 120000, polling: 50});
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    if (size[0] !== w || size[1] !== h) throw new Error(`the canvas is ${size.join('x')}, not ${w}x${h}`);
    // Written once the first frame is on screen: read when two looks agree.
    const list = () => page.evaluate(() => {
        try {
            return Module.FS.readdir('/made/cache-text').filter(n => n.endsWith('.px')).sort().join(',');
        } catch (e) {
            return '';
        }
    });
    let last = '';
    await until('the kept texts', async () => {
        const now = await list();
        const same = now !== '' && now === last;
        last = now;
        return same;
    }, 60);
    const files = await page.evaluate(() => Module.FS.readdir('/made/cache-text').filter(n => n.endsWith('.px'))
        .map(n => [n, Array.from(Module.FS.readFile('/made/cache-text/' + n))]));
    if (errors.length) throw new Error(`the page reported errors:\n${errors.join('\n')}`);
    await page.close();
    return files;
}

const site = await serve(site_dir);
let n = 0;
try {
    fs.mkdirSync(out_dir, {recursive: true});
    // Each shape a first visit: a browser of its own on a fresh profile.
    for (const shape of shapes.split(',')) {
        const [w, h] = shape.split('x').map(Number);
        const profile = fresh_profile('texts');
        const browser = await launch(path.join(profile, 'profile'));
        try {
            const files = await Texts_at(browser, site.url, w, h);
            if (files.length < 5) throw new Error(`the page kept ${files.length} texts at ${shape}`);
            for (const [name, bytes] of files) fs.writeFileSync(path.join(out_dir, name), Buffer.from(bytes));
            n += files.length;
        } finally {
            await browser.close();
            fs.rmSync(profile, {recursive: true, force: true});
        }
    }
} finally {
    await site.close();
}
console.log(`web texts: ${n} in ${out_dir}`);
