// The game screen's pictures follow the first frame in a file of their own:
// once it is in, each of its pictures is in the page's files, byte for byte,
// as is each file of the first package; with it held back, the game screen
// draws the same pictures itself.
import path from 'node:path';
import {check, compare_pictures, fresh_profile, launch, main, open_phone, phone, serve, site_dir, start_run,
        until} from './lib.mjs';

const LATER = 'chainhold-later.data';

// The game screen as a run on `url` starts it, as a PNG in `work`; `setup(page)` runs before the page loads.
async function game_screen(work, tag, url, errors, setup = null) {
    const browser = await launch(path.join(work, `profile-${tag}`));
    const page = await open_phone(browser, url, errors, setup);
    if (!setup) await until('the later pictures', () => page.evaluate(() => window.chainhold.later));
    await start_run(page);
    const png = path.join(work, `game-${tag}.png`);
    await page.screenshot({path: png, type: 'png', clip: {x: 0, y: 0, width: phone.width, height: phone.height}});
    return {browser, page, png};
}

main(async () => {
    const site = await serve(site_dir());
    const work = fresh_profile('later');
    const url = `${site.url}?seed=7`;
    const errors = [];

    const shipped = await game_screen(work, 'shipped', url, errors);
    // Each file of both packages (the index's length, the index, the
    // bytes: tools/web_pack.py), as the page's files hold it.
    const held_as_shipped = name => shipped.page.evaluate(async name => {
        const bytes = new Uint8Array(await (await fetch(name)).arrayBuffer());
        const length = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24;
        const index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
        const out = [];
        for (const [file, start, end] of index) {
            const held = Module.FS.analyzePath(file).exists ? Module.FS.readFile(file) : null;
            const want = bytes.subarray(start, end);
            if (!held || held.length !== want.length || held.some((b, i) => b !== want[i])) out.push(file);
        }
        return {files: index.map(([file]) => file), wrong: out};
    }, name);
    const later = await held_as_shipped(LATER), first = await held_as_shipped('chainhold.data');
    check(later.files.length > 0, 'the later file holds no pictures');
    for (const want of ['/fonts/NotoSans-Regular.ttf', '/prerendered/.made', '/prerendered/.texts', '/assets/app_icon.svg'])
        check(first.files.includes(want), `the first package lacks ${want}`);
    check(!first.files.some(f => f.startsWith('/assets/src/') || f === '/assets/README.md'),
          'the first package holds the art\'s sources or notes');
    check(later.wrong.length === 0 && first.wrong.length === 0,
          `not in the page's files as shipped: ${later.wrong.concat(first.wrong).join(', ')}`);

    // Held back: the request never answers while the run starts.
    const held_errors = [];
    const held = await game_screen(work, 'held', url, held_errors, async page => {
        await page.setRequestInterception(true);
        page.on('request', r => (r.url().endsWith(LATER) ? r.abort() : r.continue()));
    });
    check(!(await held.page.evaluate(() => window.chainhold.later)), 'the later pictures came in though held back');
    const same = await compare_pictures(held.browser, held.png, shipped.png);
    await shipped.browser.close();
    await held.browser.close();
    await site.close();
    console.log(`pictures in ${work}: ${JSON.stringify(same)}`);
    check(same.size.length === 2 && same.share <= 0.01,
          `the game screen drawn without the later pictures differs: ${JSON.stringify(same)} (game-held.png, game-shipped.png)`);
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
    // The one error a page held back shows: the request that failed.
    const others = held_errors.filter(e => !e.includes('net::ERR_FAILED'));
    check(others.length === 0, `the page held back reported errors:\n${others.join('\n')}`);
});
