// Files in and out of the page. The export arrives as a download; a file
// chosen through the page's file input is imported (its run is the one
// that plays next), a damaged one is refused with its message and the run
// kept; the share hands the Web Share API the picture where the browser has
// it (a stand-in navigator.share that records what it is given) and is a
// download where it has not (headless Chromium has no navigator.share).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {check, command, downloads_to, fresh_profile, launch, main, open_phone, serve, site_dir, start_run, touch,
        tree, until, window_text} from './lib.mjs';

const TRANSFER = 'Panels/Save_shelf/Transfer/panel';
const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

// An export's text: chainhold-save:<version>:<CRC-32 of the compressed bytes>:<base64 of zlib JSON>.
function decode(text) {
    const [tag, version, , b64] = text.trim().split(':');
    check(tag === 'chainhold-save', `not an exported save: ${text.slice(0, 40)}`);
    return {version, records: JSON.parse(zlib.inflateSync(Buffer.from(b64, 'base64')))};
}
function encode({version, records}) {
    const z = zlib.deflateSync(Buffer.from(JSON.stringify(records)));
    return `chainhold-save:${version}:${zlib.crc32(z).toString(16).padStart(8, '0')}:${z.toString('base64')}`;
}

const downloaded = (dir, test) => until(`a download in ${dir}`, () => {
    const f = fs.readdirSync(dir).find(n => test(n) && !n.endsWith('.crdownload'));
    return f && fs.statSync(path.join(dir, f)).size > 0 && path.join(dir, f);
}, 30);

async function close_window(page, name = 'Info_win') {
    await touch(page, `Windows/${name}/panel/close`);
    await until(`the ${name} window to close`, async () => (await command(page, `tree Windows/${name}`)).error);
}

async function open_transfer(page) {
    if ((await command(page, 'scene')).scene !== 'Main') await command(page, 'load Main');
    await touch(page, 'Canvas/Shelf/Export_import');
    await until('the transfer panel', async () => !(await command(page, `tree ${TRANSFER}/body/Import_file`)).error);
}

// The player touches "Import from the file" and picks `file` in the page's chooser.
async function import_file(page, file) {
    await open_transfer(page);
    const [chooser] = await Promise.all([page.waitForFileChooser({timeout: 20000}),
                                         touch(page, `${TRANSFER}/body/Import_file`)]);
    await chooser.accept([file]);
}

// The run as the store holds it, and whether the menu offers to continue it.
async function stored_run(page) {
    const record = (await command(page, 'state')).store.Save;
    if ((await command(page, 'scene')).scene !== 'Main') await command(page, 'load Main');
    const go_on = (await command(page, 'tree Canvas/Menu/Continue')).tree[0].interactable;
    return record && go_on ? JSON.parse(record) : null;
}

// The menu's share prompt (a player who has played a while is asked) and its share button.
// The texts of the windows on screen.
async function shown_infos(page) {
    return (await tree(page, 'Windows')).filter(e => e.path.endsWith('/info') && e.rect && e.rect[3] > 0)
                                        .map(e => e.text || '');
}

async function share_from_prompt(page) {
    const button = await until('the share prompt', async () =>
        (await tree(page, 'Prompts')).find(e => /\/Share\/.*\/share$/.test(e.path) && e.rect && e.rect[3] > 0));
    await touch(page, button.path);
}

main(async () => {
    const site = await serve(site_dir());
    const work = fresh_profile('files');
    const errors = [];
    const dl = tag => fs.mkdirSync(path.join(work, `downloads-${tag}`), {recursive: true}) || path.join(work, `downloads-${tag}`);

    // A: a run, exported.
    let browser = await launch(path.join(work, 'a'));
    await downloads_to(browser, dl('a'));
    let page = await open_phone(browser, `${site.url}?seed=5`, errors);
    await start_run(page);
    const run_a = (await command(page, 'state')).Save;
    await open_transfer(page);
    await touch(page, `${TRANSFER}/body/Export`);
    const told = await window_text(page);
    const exported = await downloaded(dl('a'), n => n === 'chainhold-save.txt');
    const text = fs.readFileSync(exported, 'utf8');
    const save = decode(text);
    check(save.records.Save && save.records.Save.money === run_a.money && save.records.Save.target === run_a.target,
          `the download holds another run: ${JSON.stringify(save.records.Save)}`);
    check(!told.includes('/data/'), `the player is pointed at the page's own folder: ${told}`);
    await browser.close();

    // Files made from it: one from a player who has played long enough to be
    // asked to share, with money of its own, and that one damaged on the way.
    const seasoned = path.join(work, 'seasoned.txt');
    const records = structuredClone(save.records);
    records.Save_main.game_time = 60;
    records.Save_main.share_status = 0;
    records.Save.money = run_a.money + 777;
    const seasoned_text = encode({version: save.version, records});
    fs.writeFileSync(seasoned, seasoned_text);
    const damaged = path.join(work, 'damaged.txt');
    const at = seasoned_text.length - 20;
    fs.writeFileSync(damaged, seasoned_text.slice(0, at) + (seasoned_text[at] === 'A' ? 'B' : 'A') + seasoned_text.slice(at + 1));

    // B: a run of its own; the damaged file refused, the run kept; then the
    // seasoned file replaces it, and its share (no Web Share API) downloads the picture.
    browser = await launch(path.join(work, 'b'));
    await downloads_to(browser, dl('b'));
    page = await open_phone(browser, `${site.url}?seed=9`, errors);
    check(await page.evaluate(() => navigator.share === undefined), 'this browser has navigator.share: no fallback to test');
    await start_run(page);
    const run_b = await stored_run(page);
    await import_file(page, damaged);
    const refusal = await window_text(page);
    check(/cannot be imported/.test(refusal) && /Nothing was changed/.test(refusal), `the damaged file: "${refusal}"`);
    await close_window(page);
    const kept = await stored_run(page);
    check(kept && kept.money !== records.Save.money && kept.target === run_b.target && kept.diff_num === run_b.diff_num,
          `the run changed after a refused import: ${JSON.stringify(kept)} was ${JSON.stringify(run_b)}`);

    await import_file(page, seasoned);
    await window_text(page, 'Dialog_win');
    await touch(page, 'Windows/Dialog_win/panel/yes');
    check(/imported/.test(await window_text(page)), 'the import was not confirmed');
    await close_window(page);
    await share_from_prompt(page);
    const picture = await downloaded(dl('b'), n => n.endsWith('.png'));
    const told_b = await until('the download named', async () => {
        const texts = await shown_infos(page);
        return texts.some(t => t.includes(path.basename(picture))) || null;
    }).catch(async () => shown_infos(page));
    check(told_b === true, `the download is not named to the player: ${JSON.stringify(told_b)}`);
    check(PNG.every((b, i) => fs.readFileSync(picture)[i] === b), `${picture} is not a PNG`);
    const imported = await stored_run(page);
    check(imported && imported.money === run_a.money + 777 && imported.target === run_a.target,
          `not the imported run: ${JSON.stringify(imported)}`);
    await browser.close();

    // C: a browser with the Web Share API: the picture goes to it, nothing is downloaded.
    browser = await launch(path.join(work, 'c'));
    await downloads_to(browser, dl('c'));
    page = await open_phone(browser, `${site.url}?seed=9`, errors, p => p.evaluateOnNewDocument(() => {
        window.__shared = [];
        Object.defineProperty(navigator, 'canShare', {value: d => !!d && (d.files || []).every(f => f instanceof File)});
        Object.defineProperty(navigator, 'share', {value: async d => {
            const files = [];
            for (const f of d.files || [])
                files.push({name: f.name, type: f.type, head: Array.from(new Uint8Array(await f.arrayBuffer()).slice(0, 8))});
            window.__shared.push({title: d.title, text: d.text, files});
        }});
    }));
    await close_window(page);
    await import_file(page, seasoned);   // no run here: no question
    check(/imported/.test(await window_text(page)), 'the import was not confirmed');
    await close_window(page);
    await share_from_prompt(page);
    const shared = await until('the share', () => page.evaluate(() => window.__shared.length && window.__shared));
    check(shared.length === 1 && shared[0].files.length === 1, `shared: ${JSON.stringify(shared)}`);
    const [file] = shared[0].files;
    check(file.type === 'image/png' && file.name.endsWith('.png') && PNG.every((b, i) => file.head[i] === b),
          `the share was not the picture: ${JSON.stringify(file)}`);
    check(shared[0].title && shared[0].text, `the share has no subject or message: ${JSON.stringify(shared[0])}`);
    await new Promise(ok => setTimeout(ok, 2000));
    check(fs.readdirSync(dl('c')).length === 0, `shared, and downloaded too: ${fs.readdirSync(dl('c'))}`);
    const told_c = await shown_infos(page);
    check(!told_c.some(t => /\.png/.test(t)), `the share sheet took the picture, yet the game points at a file: ${told_c}`);
    await browser.close();
    await site.close();
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
