// A player's first session on a phone, by touch only: the notice on the
// menu, the setup, a run, the first-run guidance, each of the six panels and
// a purchase on the market; then the browser closed and started again on the
// same profile, and the run and the purchase are still there.
import {check, command, continue_kept, fresh_profile, launch, main, open_phone, serve, site_dir, through_guidance,
        through_panels, touch, until} from './lib.mjs';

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

    const bought = await through_panels(page);

    // The player leaves: the tab closes (the page stores the records as it
    // goes), then the browser.
    await page.close({runBeforeUnload: true});
    await new Promise(ok => setTimeout(ok, 1500));
    await browser.close();

    browser = await launch(profile);
    page = await open_phone(browser, url, errors);
    await continue_kept(page, bought);
    await browser.close();
    await site.close();
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
