// The game screen's pictures and the late faces (the CJK face's East Asian
// letters) follow the first frame in files of their own: once they are in,
// each of their files is in the page's files, byte for byte; held back, the
// menu's language list and the game screen draw the same pixels without
// them. A Japanese first start reads the faces in before the game starts
// and draws the desktop's first frame; one the browser said would not need
// them holds that frame back until the game has asked for them and they are
// in; one whose faces do not come still starts.
import path from 'node:path';
import {check, close_notice, command, compare_pictures, desktop_capture, fresh_profile, launch, main, open_phone,
        phone, serve, site_dir, start_run, touch, until} from './lib.mjs';

const LATER = 'chainhold-later', FONTS = 'chainhold-fonts';

async function shot(page, png) {
    await page.screenshot({path: png, type: 'png', clip: {x: 0, y: 0, width: phone.width, height: phone.height}});
    return png;
}

const shows = async (page, at) => {
    const entry = (await command(page, `tree ${at}`)).tree?.[0];
    return !!(entry && entry.rect && entry.rect[3] > 0);
};

// The language list, then the game screen as a run on `url` starts it, as
// PNGs in `work`; `setup(page)` runs before the page loads.
async function menu_and_game(work, tag, url, errors, setup = null) {
    const browser = await launch(path.join(work, `profile-${tag}`));
    const page = await open_phone(browser, url, errors, setup);
    if (!setup) await until('the later files', () => page.evaluate(() => window.chainhold.later && window.chainhold.lateFonts));
    await close_notice(page);
    await touch(page, 'Canvas/Menu/Language');
    await until('the language list', () => shows(page, 'Panels/Languages/panel'));
    const languages = await shot(page, path.join(work, `languages-${tag}.png`));
    await touch(page, 'Panels/Languages/panel/close');
    await until('the language list to close', async () => !(await shows(page, 'Panels/Languages/panel')));
    await start_run(page);
    const game = await shot(page, path.join(work, `game-${tag}.png`));
    return {browser, page, languages, game};
}

// A browser whose language is Japanese; `used`: what the last visit told of
// the late faces ('1' drew some, '0' none; null: a first visit).
function japanese(used, hold_back = false) {
    return async page => {
        await page.evaluateOnNewDocument(used => {
            Object.defineProperty(navigator, 'languages', {get: () => ['ja-JP']});
            Object.defineProperty(navigator, 'language', {get: () => 'ja-JP'});
            if (used !== null) localStorage.setItem('chainhold-late-fonts', used);
        }, used);
        if (hold_back) {
            await page.setRequestInterception(true);
            page.on('request', r => (r.url().endsWith(`${FONTS}.data`) ? r.abort() : r.continue()));
        }
    };
}

// When the faces' file was asked for and came, against the start's steps.
const timing = page => page.evaluate(name => {
    const e = performance.getEntriesByType('resource').find(r => r.name.endsWith(name));
    const c = window.chainhold;
    return {asked: e ? e.startTime : null, came: e ? e.responseEnd : null, main: c.steps.main,
            first: c.firstFrameMs, in: c.lateFonts, used: localStorage.getItem('chainhold-late-fonts')};
}, `${FONTS}.data`);

main(async () => {
    const site = await serve(site_dir());
    const work = fresh_profile('later');
    const url = `${site.url}?seed=7`;
    const errors = [];

    const shipped = await menu_and_game(work, 'shipped', url, errors);
    const english = await timing(shipped.page);
    // Each file of each pack, as the page's files hold it.
    const packs = await shipped.page.evaluate(async bases => {
        const out = {};
        for (const base of bases) {
            const index = await (await fetch(`${base}.json`)).json();
            const bytes = new Uint8Array(await (await fetch(`${base}.data`)).arrayBuffer());
            const wrong = [];
            for (const [file, start, end] of index) {
                const held = Module.FS.analyzePath(file).exists ? Module.FS.readFile(file) : null;
                const want = bytes.subarray(start, end);
                if (!held || held.length !== want.length || held.some((b, i) => b !== want[i])) wrong.push(file);
            }
            out[base] = {count: index.length, wrong};
        }
        return out;
    }, [LATER, FONTS]);
    for (const [base, p] of Object.entries(packs)) {
        check(p.count > 0, `${base} holds no files`);
        check(p.wrong.length === 0, `not in the page's files as shipped: ${p.wrong.join(', ')}`);
    }
    check(english.asked > english.first, `an English start asked for the late faces before its first frame: ${JSON.stringify(english)}`);
    check(english.used === '0', `an English start told the page it drew late letters: ${english.used}`);

    // Held back: the requests never answer while the menu and the run are drawn.
    const held_errors = [];
    const held = await menu_and_game(work, 'held', url, held_errors, async page => {
        await page.setRequestInterception(true);
        page.on('request', r => (/chainhold-(later|fonts)\.data$/.test(r.url()) ? r.abort() : r.continue()));
    });
    const held_in = await held.page.evaluate(() => [window.chainhold.later, window.chainhold.lateFonts]);
    check(!held_in[0] && !held_in[1], `the later files came in though held back: ${held_in}`);
    const same_languages = await compare_pictures(held.browser, held.languages, shipped.languages);
    const same_game = await compare_pictures(held.browser, held.game, shipped.game);
    await shipped.browser.close();
    await held.browser.close();

    // Japanese: a first start, one told no late letters were drawn last time, and that one with the faces failing.
    const ja_errors = [];
    const desktop_ja = desktop_capture(work, 'Main', phone.width * 3, phone.height * 3, 7, 'ja');
    const starts = {};
    for (const [tag, used, hold_back] of [['first', null, false], ['asked', '0', false], ['failed', '0', true]]) {
        const browser = await launch(path.join(work, `profile-ja-${tag}`));
        const page = await open_phone(browser, url, tag === 'failed' ? held_errors : ja_errors, japanese(used, hold_back));
        starts[tag] = {...await timing(page), png: await shot(page, path.join(work, `ja-${tag}.png`))};
        if (tag === 'first') starts.first.desktop = await compare_pictures(browser, starts.first.png, desktop_ja);
        if (tag === 'asked') starts.asked.same = await compare_pictures(browser, starts.asked.png, starts.first.png);
        await browser.close();
    }
    await site.close();
    console.log(`pictures in ${work}: languages ${JSON.stringify(same_languages)}, game ${JSON.stringify(same_game)}`);
    console.log(`Japanese starts: ${JSON.stringify(starts)}`);
    check(same_languages.size.length === 2 && same_languages.share === 0,
          `the language list drawn without the late faces differs: ${JSON.stringify(same_languages)} (languages-held.png, languages-shipped.png)`);
    check(same_game.size.length === 2 && same_game.share <= 0.01,
          `the game screen drawn without the later files differs: ${JSON.stringify(same_game)} (game-held.png, game-shipped.png)`);

    const {first, asked, failed} = starts;
    check(first.in && first.came !== null && first.came < first.main,
          `a Japanese first start did not have the late faces before main: ${JSON.stringify(first)}`);
    // The page sets some CJK runs a pixel off the desktop's (its SDL_ttf has
    // no HarfBuzz), 1.4 % of this frame's pixels; letters drawn as boxes
    // make it 8.7 %.
    check(first.desktop.size.length === 2 && first.desktop.share <= 0.03,
          `a Japanese first frame differs from the desktop's: ${JSON.stringify(first.desktop)} (ja-first.png, desktop-Main-1080x2400-ja.png)`);
    check(first.used === '1', `a Japanese start did not tell the page it drew late letters: ${first.used}`);
    check(asked.in && asked.asked > asked.main && asked.first > asked.came,
          `the start told no late letters were drawn did not ask for them and wait: ${JSON.stringify(asked)}`);
    check(asked.same.share === 0, `the frame held for the late faces is not the first start's: ${JSON.stringify(asked.same)} (ja-asked.png, ja-first.png)`);
    check(!failed.in && failed.first !== null, `a start whose late faces failed: ${JSON.stringify(failed)}`);

    check(errors.length === 0 && ja_errors.length === 0, `the page reported errors:\n${[...errors, ...ja_errors].join('\n')}`);
    // The one error a page held back shows: the request that failed.
    const others = held_errors.filter(e => !e.includes('net::ERR_FAILED'));
    check(others.length === 0, `a page held back reported errors:\n${others.join('\n')}`);
});
