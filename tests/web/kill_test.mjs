// The browser killed while the store is being written to IndexedDB: each
// time it reopens with the last synced commit whole, or with the one being
// synced, never with a damaged store or a lost run. Every round trades one
// lot on the market, stores it as the page's pause does, and kills the
// browser a few milliseconds into the sync (every third round only after the
// sync has finished, when the trade must be there).
import {check, command, fresh_profile, launch, main, open_phone, serve, site_dir, until} from './lib.mjs';

const rounds = Number(process.env.CHAINHOLD_KILL_ROUNDS || 24);
const MARKET = 'Panels/Trade_pan/panel/body';

async function ask(page, line) {
    const a = await command(page, line);
    check(!a.error, `${line}: ${a.error}`);
    check(!a.notices, `${line}: the game says: ${JSON.stringify(a.notices)}`);
    return a;
}

async function owned(page) {
    return (await ask(page, 'state')).slave_quan[0][0];
}

async function syncs(page) {
    return page.evaluate(() => window.Module.chainholdSyncs || 0);
}

// The page's pause: the records stored and the folder synced.
async function pause(page) {
    await page.evaluate(() => window.Module._chainhold_pause(1));
}

// How many writes to IndexedDB are under way, counted around the file
// system's own sync.
async function count_syncs(page) {
    await page.evaluate(() => {
        const fs = window.Module.FS, sync = fs.syncfs;
        window.__writing = 0;
        fs.syncfs = (populate, done) => {
            if (!populate) ++window.__writing;
            sync.call(fs, populate, err => {
                if (!populate) --window.__writing;
                done(err);
            });
        };
    });
}
const writing = page => page.evaluate(() => window.__writing);

main(async () => {
    const site = await serve(site_dir());
    const profile = fresh_profile('kill');
    const errors = [];
    let browser = await launch(profile);
    let page = await open_phone(browser, site.url + '?seed=3', errors);
    for (const line of ['click Windows/Info_win/panel/close', 'click Canvas/Menu/New_game',
                        'click Panels/Start_pan/panel/body/Start'])
        await ask(page, line);
    let before = await syncs(page);
    await pause(page);
    await until('the first sync', async () => (await syncs(page)) > before);
    let synced = {value: await owned(page)};
    await browser.close();

    let during = 0;
    for (let round = 0; round < rounds; ++round) {
        browser = await launch(profile);
        page = await open_phone(browser, site.url, errors);
        check(await page.evaluate(() => window.chainhold.ready), `round ${round}: the page did not start`);
        check((await ask(page, 'tree Canvas/Menu/Continue')).tree[0].interactable, `round ${round}: the run is lost`);
        await ask(page, 'click Canvas/Menu/Continue');
        const now = await owned(page);
        check(now === synced.value || now === synced.pending,
              `round ${round}: ${now} owned, the store had ${JSON.stringify(synced)}`);
        await count_syncs(page);
        await ask(page, 'click Canvas/Body/Market');
        if (round % 2) await ask(page, `click ${MARKET}/mode/sell`);
        await ask(page, `click ${MARKET}/type_0/offer_0`);
        const traded = await owned(page);
        check(traded !== now, `round ${round}: the trade did nothing`);
        before = await syncs(page);
        const whole = round % 3 === 2;
        if (whole) {
            await pause(page);
            await until('the sync', async () => (await syncs(page)) > before);
            synced = {value: traded};
        } else {
            // The trade may have started its own write; if not, the pause does.
            if (!(await writing(page))) await pause(page);
            if (round % 4) await new Promise(ok => setTimeout(ok, round % 4));
            if (await writing(page)) ++during;
            synced = {value: now, pending: traded};
        }
        browser.process().kill('SIGKILL');
        await new Promise(ok => browser.process().exitCode !== null ? ok() : browser.process().once('exit', ok));
        browser.disconnect();
    }
    browser = await launch(profile);
    page = await open_phone(browser, site.url, errors);
    await ask(page, 'click Canvas/Menu/Continue');
    const last = await owned(page);
    check(last === synced.value || last === synced.pending, `at the end: ${last} owned, the store had ${JSON.stringify(synced)}`);
    await browser.close();
    await site.close();
    console.log(`${rounds} kills, ${during} of them with a write to IndexedDB under way`);
    check(during >= 3, `only ${during} kills landed during a sync`);
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
