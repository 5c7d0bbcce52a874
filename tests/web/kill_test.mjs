// The browser killed while the store is being written to IndexedDB: each
// time it reopens with the last synced commit whole, never with a damaged
// store or a lost run. Every round trades one lot on the market and stores it
// as the page's pause does, then kills the browser, in turns:
//   held     inside the sync's write: every file of the folder is put into
//            IndexedDB's transaction, which the test keeps from committing
//            until the kill, so the kill lands mid-write however fast the
//            machine is, and the trade must be gone;
//   at once  a few milliseconds into the sync, wherever that is: the trade
//            is there or not, and nothing else;
//   synced   after every sync asked for has finished: the trade must be there.
import {check, command, fresh_profile, launch, main, open_phone, serve, site_dir, tree, until} from './lib.mjs';

const rounds = Number(process.env.CHAINHOLD_KILL_ROUNDS || 48);
const MARKET = 'Panels/Trade_pan/panel/body';
const kinds = ['held', 'held', 'at once', 'synced'];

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

// Before the page's own scripts: IndexedDB's write transactions counted
// (window.__idb.open), and while window.__idb.hold is set, each new one kept
// open by one read after another (a transaction commits once no request is
// left). The first read goes in ahead of the sync's own puts, which are all
// made as the transaction is opened; the second behind them, so when it
// answers (window.__idb.held) every put has been taken and none committed.
function watch_writes() {
    const s = window.__idb = {open: 0, hold: false, held: false};
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (names, mode, ...rest) {
        const t = transaction.call(this, names, mode, ...rest);
        if (mode !== 'readwrite') return t;
        ++s.open;
        const closed = () => --s.open;
        t.addEventListener('complete', closed);
        t.addEventListener('abort', closed);
        if (s.hold) {
            const store = t.objectStore(t.objectStoreNames[0]);
            const end = performance.now() + 120000;   // never for ever
            let reads = 0;
            const read = () => {
                if (++reads === 2) s.held = true;
                if (performance.now() < end) store.get('/chainhold-test-hold').onsuccess = read;
            };
            store.get('/chainhold-test-hold').onsuccess = read;
        }
        return t;
    };
}
const writes = page => page.evaluate(() => window.__idb.open);

// How many syncs of the file system are under way (the reading of what
// IndexedDB holds, then the write), counted around the file system's own sync.
async function count_syncs(page) {
    await page.evaluate(() => {
        const fs = window.Module.FS, sync = fs.syncfs;
        window.__syncing = 0;
        fs.syncfs = (populate, done) => {
            if (!populate) ++window.__syncing;
            sync.call(fs, populate, err => {
                if (!populate) --window.__syncing;
                done(err);
            });
        };
    });
}
const syncing = page => page.evaluate(() => window.__syncing);

// One lot bought, or sold when there are more than at the start (so the
// estate never fills) or when the money is short: the run's slaves change.
async function mode(page, m) {
    const button = `${MARKET}/mode/${m}`;
    if ((await ask(page, `tree ${button}`)).tree[0].interactable) await ask(page, `click ${button}`);
}

async function trade(page, start) {
    const now = await owned(page);
    const sell = now > start;
    await ask(page, 'click Canvas/Body/Market');
    await mode(page, sell ? 'sell' : 'buy');
    await command(page, `click ${MARKET}/type_0/offer_0`);
    if (!sell && (await owned(page)) === now) {
        await mode(page, 'sell');
        await ask(page, `click ${MARKET}/type_0/offer_0`);
    }
    return owned(page);
}

// The first-run guidance walked to its end (it would open its windows over
// the market at every visit until then): its windows and panels closed one
// after the other as they come.
async function through_guidance(page) {
    await until('the end of the first-run guidance', async () => {
        const closers = (await tree(page)).filter(e => /^(Windows|Panels)\//.test(e.path) && e.path.endsWith('/close') &&
                                                      e.interactable).map(e => e.path);
        const windows = closers.filter(p => p.startsWith('Windows/'));
        if (closers.length) await ask(page, `click ${(windows.length ? windows : closers).at(-1)}`);
        return !closers.length && (await command(page, 'state')).Save_main.learn_done;
    }, 60);
}

async function kill(browser) {
    browser.process().kill('SIGKILL');
    await new Promise(ok => browser.process().exitCode !== null ? ok() : browser.process().once('exit', ok));
    browser.disconnect();
}

main(async () => {
    const site = await serve(site_dir());
    const profile = fresh_profile('kill');
    const errors = [];
    const open = browser => open_phone(browser, site.url, errors, p => p.evaluateOnNewDocument(watch_writes));
    let browser = await launch(profile);
    let page = await open_phone(browser, site.url + '?seed=3', errors);
    for (const line of ['click Windows/Info_win/panel/close', 'click Canvas/Menu/New_game',
                        'click Panels/Start_pan/panel/body/Start'])
        await ask(page, line);
    await through_guidance(page);
    const start = await owned(page);
    let before = await syncs(page);
    await pause(page);
    await until('the first sync', async () => (await syncs(page)) > before);
    let synced = {value: start};
    await browser.close();

    let during = 0, natural = 0;
    for (let round = 0; round < rounds; ++round) {
        const kind = kinds[round % kinds.length];
        browser = await launch(profile);
        page = await open(browser);
        check(await page.evaluate(() => window.chainhold.ready), `round ${round}: the page did not start`);
        check((await ask(page, 'tree Canvas/Menu/Continue')).tree[0].interactable, `round ${round}: the run is lost`);
        await ask(page, 'click Canvas/Menu/Continue');
        const now = await owned(page);
        check(now === synced.value || now === synced.pending,
              `round ${round}: ${now} owned, the store had ${JSON.stringify(synced)}`);
        await count_syncs(page);
        if (kind === 'held') await page.evaluate(() => { window.__idb.hold = true; });
        const traded = await trade(page, start);
        check(traded !== now, `round ${round}: the trade did nothing (${now} owned)`);
        if (kind === 'held') {
            await pause(page);
            await until(`round ${round}: the held write`, () => page.evaluate(() => window.__idb.held));
            ++during;
            synced = {value: now};
        } else if (kind === 'at once') {
            // The trade may have started its own sync; if not, the pause does.
            if (!(await syncing(page))) await pause(page);
            if (round % 3) await new Promise(ok => setTimeout(ok, round % 3));
            if (await writes(page)) ++natural;
            synced = {value: now, pending: traded};
        } else {
            before = await syncs(page);
            await pause(page);
            await until(`round ${round}: the sync`,
                        async () => (await syncs(page)) > before && !(await syncing(page)));
            synced = {value: traded};
        }
        await kill(browser);
    }
    browser = await launch(profile);
    page = await open(browser);
    await ask(page, 'click Canvas/Menu/Continue');
    const last = await owned(page);
    check(last === synced.value || last === synced.pending, `at the end: ${last} owned, the store had ${JSON.stringify(synced)}`);
    await browser.close();
    await site.close();
    console.log(`${rounds} kills: ${during} inside a held write to IndexedDB, ` +
                `${natural} more while a write was under way a moment before the kill`);
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
