// The browser killed while the store is being written to IndexedDB: each
// time it reopens with the last synced commit whole, or with the one being
// synced, never with a damaged store or a lost run. Every round trades one
// lot on the market, stores it as the page's pause does, and kills the
// browser a few milliseconds into the sync (every third round only after the
// sync has finished, when the trade must be there).
import {check, command, fresh_profile, launch, main, open_phone, serve, site_dir, until} from './lib.mjs';

const rounds = Number(process.env.CHAINHOLD_KILL_ROUNDS || 30);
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
        // Still the value before the last trade: that kill caught the sync.
        if (synced.pending !== undefined && now === synced.value) ++during;
        await ask(page, 'click Canvas/Body/Market');
        // Buying and selling by turns; a kill that lost a trade may leave the
        // estate full (a buy does nothing) or empty of the lot (a sale does
        // nothing): then the other way.
        const modes = round % 2 ? ['sell', 'buy'] : ['buy', 'sell'];
        let traded = now;
        for (const mode of modes) {
            if (traded !== now) break;
            // The mode in force is not a button.
            if ((await ask(page, `tree ${MARKET}/mode/${mode}`)).tree[0].interactable)
                await ask(page, `click ${MARKET}/mode/${mode}`);
            await ask(page, `click ${MARKET}/type_0/offer_0`);
            traded = await owned(page);
        }
        check(traded !== now, `round ${round}: neither a buy nor a sale changed anything`);
        before = await syncs(page);
        await pause(page);
        const whole = round % 3 === 2;
        if (whole) {
            await until('the sync', async () => (await syncs(page)) > before);
            synced = {value: traded};
        } else {
            if (round % 4) await new Promise(ok => setTimeout(ok, round % 4));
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
    if (synced.pending !== undefined && last === synced.value) ++during;
    await browser.close();
    await site.close();
    console.log(`${rounds} kills, ${during} of them before the sync had finished`);
    // How many kills catch a sync depends on the machine's speed (a quiet
    // machine finishes most syncs before the kill arrives): at least one must.
    check(during >= 1, `no kill landed during a sync`);
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
