// Once loaded, the page starts with no network: reloaded, and in a browser
// started again on the same profile, with the server gone.
import {check, command, fresh_profile, launch, main, open_phone, serve, site_dir} from './lib.mjs';

main(async () => {
    const site = await serve(site_dir());
    const profile = fresh_profile('offline');
    const errors = [];
    let browser = await launch(profile);
    let page = await open_phone(browser, site.url, errors);
    // The worker activates only once it has cached the whole site.
    const active = await page.evaluate(async () => !!(await navigator.serviceWorker.ready).active);
    check(active, 'no service worker');
    const asked = site.requests.length;
    await site.close();

    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => window.chainhold && window.chainhold.ready, {timeout: 60000, polling: 50});
    check((await command(page, 'scene')).scene === 'Main', 'the reloaded page is not on the menu');
    await browser.close();

    browser = await launch(profile);
    page = await open_phone(browser, site.url, errors);
    check(await page.evaluate(() => window.chainhold.ready), 'the page did not start offline');
    check((await command(page, 'scene')).scene === 'Main', 'the page started offline is not on the menu');
    await browser.close();
    check(site.requests.length === asked, 'the server was asked after it closed');
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
