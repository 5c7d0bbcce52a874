// A store that reads whole but refuses writes (its header marks it read-only)
// on a later visit: the page shows the player's records in its first frame,
// then, once the frame is on screen, finds the refusal, goes on from a copy
// of the store and says where the old file is kept; what the player does
// next is stored, and the visit after starts as usual with it.
import {check, command, fresh_profile, launch, main, open_phone, serve, site_dir, start_run, touch, until,
        window_text} from './lib.mjs';

// The data folder as IndexedDB holds it (pre.js / IDBFS: one entry a path),
// each file's header byte 18 (1: a rollback journal's, 3: read only), read
// from a page of the same origin that runs no game.
async function stored(browser, origin) {
    const page = await browser.newPage();
    await page.goto(origin + 'manifest.webmanifest');
    const found = await page.evaluate(() => new Promise((ok, fail) => {
        const req = indexedDB.open('/data', 21);
        req.onerror = () => fail(String(req.error));
        req.onsuccess = () => {
            const t = req.result.transaction(['FILE_DATA'], 'readonly');
            const files = t.objectStore('FILE_DATA'), keys = files.getAllKeys(), values = files.getAll();
            t.oncomplete = () => {
                const out = {};
                keys.result.forEach((k, i) => { out[k] = values.result[i].contents ? values.result[i].contents[18] : null; });
                req.result.close();
                ok(out);
            };
            t.onerror = () => fail(String(t.error));
        };
    }));
    await page.close();
    return found;
}

main(async () => {
    const site = await serve(site_dir());
    const profile = fresh_profile('store');
    const url = site.url + '?seed=11';
    const errors = [];
    const run_kept = async page => {
        const menu = await command(page, 'tree Canvas/Menu/Continue');
        return menu.tree && menu.tree[0].interactable;
    };

    // A run started (stored as it starts); then the store's header made read
    // only (as a newer SQLite's would be) and synced as the page syncs, and
    // the browser killed before the game writes the store again.
    let browser = await launch(profile);
    let page = await open_phone(browser, url, errors);
    await start_run(page);
    await page.evaluate(() => new Promise(ok => {
        const bytes = Module.FS.readFile('/data/chainhold.db');
        bytes[18] = 3;
        Module.FS.writeFile('/data/chainhold.db', bytes);
        Module.chainholdSync(ok);
    }));
    browser.process().kill('SIGKILL');
    await new Promise(ok => browser.process().exitCode !== null ? ok() : browser.process().once('exit', ok));

    // The refusing store's records are on the first frame; then the copy.
    browser = await launch(profile);
    page = await open_phone(browser, url, errors);
    check(await run_kept(page), 'the run is not on the first frame of the refusing store');
    const notice = await window_text(page);
    check(/could not be written/.test(notice) && /chainhold\.db\.damaged-/.test(notice), `the notice: "${notice}"`);
    const after = await until('the copy in IndexedDB', async () => {
        const s = await stored(browser, site.url);
        return s['/data/chainhold.db'] === 1 && Object.keys(s).some(k => k.startsWith('/data/chainhold.db.damaged-')) && s;
    });
    const kept = Object.keys(after).filter(k => /^\/data\/chainhold\.db\.damaged-[0-9-]+$/.test(k));
    check(kept.length === 1 && after[kept[0]] === 3, `the refusing file is not kept as it was: ${JSON.stringify(after)}`);
    // The player goes on with the run, on the copy.
    await touch(page, 'Windows/Info_win/panel/close');
    await until('the notice to close', async () => (await command(page, 'tree Windows/Info_win')).error);
    await touch(page, 'Canvas/Menu/Continue');
    await until('the game screen', async () => (await command(page, 'scene')).scene === 'Game');
    const played = await command(page, 'state');
    await page.close({runBeforeUnload: true});
    await new Promise(ok => setTimeout(ok, 1500));
    await browser.close();

    // The visit after: the copy opens as any store, with the run, no notice.
    browser = await launch(profile);
    page = await open_phone(browser, url, errors);
    check(await run_kept(page), 'the run is lost after the copy');
    check((await command(page, 'tree Windows/Info_win')).error !== undefined, 'a notice on the visit after the copy');
    await touch(page, 'Canvas/Menu/Continue');
    await until('the game screen again', async () => (await command(page, 'scene')).scene === 'Game');
    const again = await command(page, 'state');
    check(again.Save.money === played.Save.money && again.Save.diff_num === played.Save.diff_num &&
          JSON.stringify(again.slave_quan) === JSON.stringify(played.slave_quan), 'another run after the copy');
    await browser.close();
    await site.close();
    // The notice is logged as well as shown.
    const faults = errors.filter(e => !/chainhold: Your saved game could not be written/.test(e));
    check(faults.length === 0, `the page reported errors:\n${faults.join('\n')}`);
});
