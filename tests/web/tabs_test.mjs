// One tab plays at a time: a second tab of the game in the same browser is
// refused with its message and writes nothing, so the first tab's save (in
// IndexedDB) is the same before and after it, and the first tab plays on.
import {check, command, fresh_profile, launch, main, open_phone, serve, site_dir, start_run, touch, until} from './lib.mjs';

// Every file of the page's folder as IndexedDB holds it: path -> bytes.
async function stored(page) {
    return page.evaluate(() => new Promise((ok, fail) => {
        const open = indexedDB.open('/data');
        open.onerror = () => fail(open.error);
        open.onsuccess = () => {
            const db = open.result, out = {};
            const name = db.objectStoreNames[0];
            const cursor = db.transaction(name, 'readonly').objectStore(name).openCursor();
            cursor.onerror = () => fail(cursor.error);
            cursor.onsuccess = () => {
                const c = cursor.result;
                if (!c) {
                    db.close();
                    ok(out);
                    return;
                }
                if (c.value.contents) out[c.key] = Array.from(c.value.contents).join(',');
                c.continue();
            };
        };
    }));
}

// The same files as the playing tab holds them in its memory.
async function held(page) {
    return page.evaluate(() => {
        const fs = window.Module.FS, out = {};
        (function walk(dir) {
            for (const name of fs.readdir(dir)) {
                if (name === '.' || name === '..') continue;
                const p = `${dir}/${name}`;
                if (fs.isDir(fs.stat(p).mode)) walk(p);
                else out[p] = Array.from(fs.readFile(p)).join(',');
            }
        })('/data');
        return out;
    });
}

function differences(a, b) {
    return [...new Set([...Object.keys(a), ...Object.keys(b)])].filter(k => a[k] !== b[k]);
}

async function settled(page) {
    let last = -1;
    await until('the syncs to settle', async () => {
        const n = await page.evaluate(() => window.Module.chainholdSyncs || 0);
        await new Promise(ok => setTimeout(ok, 1500));
        return n === last || ((last = n), false);
    });
}

main(async () => {
    const site = await serve(site_dir());
    const errors = [];
    const browser = await launch(fresh_profile('tabs'));
    const first = await open_phone(browser, site.url + '?seed=5', errors);
    await start_run(first);
    await settled(first);
    const before = await stored(first);
    check(Object.keys(before).some(k => k.endsWith('/chainhold.db')), `IndexedDB holds no store: ${Object.keys(before)}`);
    check(differences(before, await held(first)).length === 0, 'the playing tab is not synced');

    const second = await open_phone(browser, site.url + '?seed=5', errors);
    check(await second.evaluate(() => window.chainhold.refused), 'the second tab was not refused');
    const message = await until('the refusal', () => second.evaluate(() => {
        const s = document.getElementById('status');
        return !s.classList.contains('gone') && /already open in another tab/.test(s.textContent) && s.textContent;
    }));
    check(!(await second.evaluate(() => window.chainhold.ready)), 'the refused tab started the game');
    check((await command(second, 'scene')).error, 'the refused tab answers the console as a running game');
    check(!(await second.evaluate(() => window.Module.chainholdSyncs)), 'the refused tab wrote to IndexedDB');
    // The refused tab left as a player would leave it: hidden, then closed.
    await second.close({runBeforeUnload: true});
    // The first tab, hidden and out of focus meanwhile, stored its own records:
    // IndexedDB holds exactly what it wrote, nothing of the other tab.
    await settled(first);
    const after = await stored(first);
    const changed = differences(after, await held(first));
    check(changed.length === 0, `IndexedDB differs from the playing tab's files: ${changed}`);
    check(after['/data/chainhold.db'] && after['/data/chainhold.db'].length > 0, 'the store is gone from IndexedDB');

    // The first tab plays on: back to the menu, its run there to continue.
    await first.bringToFront();
    await first.evaluate(() => window.Module._chainhold_pause(0));
    await command(first, 'load Main');
    await touch(first, 'Canvas/Menu/Continue');
    await until('the game screen again', async () => (await command(first, 'scene')).scene === 'Game');
    await browser.close();
    await site.close();
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
    console.log(`refused with: ${message}`);
});
