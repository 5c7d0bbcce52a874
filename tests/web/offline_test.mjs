// Once loaded, the page starts with no network: reloaded, and in a browser
// started again on the same profile, with the server gone; the page with a
// query is the same page. Chromium answers the site's files from the cache
// by the worker's routes, without its fetch handler; the page with a query is
// the handler's.
import {check, command, fresh_profile, launch, main, open_phone, serve, site_dir} from './lib.mjs';

// Where each answer of the site's origin came from, by the last part of its address.
async function watch_sources(page, origin) {
    const sources = {};
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    cdp.on('Network.responseReceived', ({response}) => {
        if (!response.url.startsWith(origin)) return;
        const route = response.serviceWorkerRouterInfo;
        sources[response.url.slice(origin.length)] =
            !response.fromServiceWorker ? 'network' : route && route.actualSourceType ? `route:${route.actualSourceType}` : 'handler';
    });
    return sources;
}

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

    let sources = await watch_sources(page, site.url);
    await page.reload({waitUntil: 'load'});
    await page.waitForFunction(() => window.chainhold && window.chainhold.ready, {timeout: 60000, polling: 50});
    check((await command(page, 'scene')).scene === 'Main', 'the reloaded page is not on the menu');
    const routed = ['', 'index.html', 'chainhold.js', 'chainhold.wasm', 'chainhold.data', 'page.js', 'page.css']
        .filter(name => name in sources);
    check(routed.length >= 6, `the reload asked for too little: ${JSON.stringify(sources)}`);
    for (const name of routed)
        check(sources[name] === 'route:cache', `"${name}" did not come from the cache by a route: ${JSON.stringify(sources)}`);
    await browser.close();

    browser = await launch(profile);
    page = await open_phone(browser, site.url, errors);
    check(await page.evaluate(() => window.chainhold.ready), 'the page did not start offline');
    check((await command(page, 'scene')).scene === 'Main', 'the page started offline is not on the menu');
    sources = await watch_sources(page, site.url);
    await page.goto(`${site.url}?seed=4`, {waitUntil: 'load'});
    await page.waitForFunction(() => window.chainhold && window.chainhold.ready, {timeout: 60000, polling: 50});
    check(sources['?seed=4'] === 'handler', `the page with a query was not the handler's: ${JSON.stringify(sources)}`);
    check((await command(page, 'scene')).scene === 'Main', 'the page with a query started offline is not on the menu');
    await browser.close();
    check(site.requests.length === asked, 'the server was asked after it closed');
    check(errors.length === 0, `the page reported errors:\n${errors.join('\n')}`);
});
