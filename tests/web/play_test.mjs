// A player's first session on a phone, by touch only: the notice on the
// menu, the setup, a run, the first-run guidance, each of the six panels and
// a purchase on the market; then the browser closed and started again on the
// same profile, and the run and the purchase are still there.
import {check, command, fresh_profile, launch, main, open_closers, open_phone, serve, site_dir, through_guidance, touch,
        until} from './lib.mjs';

const MARKET_LOT = 'Panels/Trade_pan/panel/body/type_0/offer_0';
const TILES = ['Slaves', 'Market', 'Summary', 'Business', 'Enterprises', 'Research'];

async function hidden(page, path) {
    return (await command(page, `tree ${path}`)).error !== undefined;
}

main(async () => {
    const site = await serve(site_dir());
    const profile = fresh_profile('play');
    const errors = [];
    const url = site.url + '?seed=7';

    let browser = await launch(profile);
    let page = await open_phone(browser, url, errors);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(canvas[0] === 1080 && canvas[1] === 2400, `the canvas is ${canvas}, not 1080 x 2400`);
    check((await command(page, 'scene')).scene === 'Main', 'the first start is not on the menu');
    const notice = 'Windows/Info_win/panel/close';
    check(!(await hidden(page, notice)), 'the first start shows no notice');

    await touch(page, notice);
    await until('the notice to close', () => hidden(page, 'Windows/Info_win'));
    await touch(page, 'Canvas/Menu/New_game');
    await until('the setup', async () => !(await hidden(page, 'Panels/Start_pan/panel/body/Start')));
    await touch(page, 'Panels/Start_pan/panel/body/Start');
    await until('the game screen', async () => (await command(page, 'scene')).scene === 'Game');
    await through_guidance(page);

    let bought = null;
    for (const tile of TILES) {
        const before = new Set(await open_closers(page));
        await touch(page, `Canvas/Body/${tile}`);
        const closer = await until(`the ${tile} panel`, async () => (await open_closers(page)).find(p => !before.has(p)));
        if (tile === 'Market') {
            const was = await command(page, 'state');
            await touch(page, MARKET_LOT);
            bought = await until('the purchase', async () => {
                const s = await command(page, 'state');
                return s.slave_quan[0][0] > was.slave_quan[0][0] ? s : null;
            });
            check(bought.Save.money < was.Save.money, `the lot cost nothing: ${was.Save.money} -> ${bought.Save.money}`);
        }
        await touch(page, closer);
        await until(`the ${tile} panel to close`, async () => !(await open_closers(page)).includes(closer));
    }
    check(bought, 'nothing was bought');

    // The player leaves: the tab closes (the page stores the records as it
    // goes), then the browser.
    await page.close({runBeforeUnload: true});
    await new Promise(ok => setTimeout(ok, 1500));
    await browser.close();

    browser = await launch(profile);
    page = await open_phone(browser, url, errors);
    const menu = await command(page, 'tree Canvas/Menu/Continue');
    check(menu.tree && menu.tree[0].interactable, `no run to continue after the restart: ${JSON.stringify(menu)}`);
    await touch(page, 'Canvas/Menu/Continue');
    await until('the game screen again', async () => (await command(page, 'scene')).scene === 'Game');
    const again = await command(page, 'state');
    check(JSON.stringify(again.slave_quan) === JSON.stringify(bought.slave_quan),
          `the purchase is lost: ${JSON.stringify(again.slave_quan)} after ${JSON.stringify(bought.slave_quan)}`);
    check(again.Save.money === bought.Save.money, `money ${again.Save.money}, was ${bought.Save.money}`);
    check(again.Save.diff_num === bought.Save.diff_num && again.Save.target === bought.Save.target, 'another run');
    await browser.close();
    await site.close();
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
