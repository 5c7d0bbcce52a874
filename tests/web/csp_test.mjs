// The page loads nothing from another origin and states a Content-Security-
// Policy that allows only its own scripts, styles and WebAssembly: no inline
// script runs, and a whole first start raises no violation.
import fs from 'node:fs';
import path from 'node:path';
import {check, fresh_profile, launch, main, open_phone, serve, site_dir} from './lib.mjs';

// The sources a directive may name: the page's own origin, nothing, and the
// page's own blobs and data (pictures the game makes, sounds).
const allowed = new Set(["'self'", "'none'", "'wasm-unsafe-eval'", 'blob:', 'data:']);
const code = ['default-src', 'script-src', 'script-src-elem', 'script-src-attr', 'worker-src'];

main(async () => {
    const dir = site_dir();
    const html = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
    const meta = html.match(/<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"/i);
    check(meta, 'index.html states no Content-Security-Policy');
    const policy = new Map(meta[1].split(';').map(d => d.trim().split(/\s+/)).filter(d => d[0])
                                   .map(([name, ...sources]) => [name, sources]));
    check((policy.get('default-src') || []).join(' ') === "'self'", `default-src is not 'self': ${meta[1]}`);
    check(policy.has('script-src'), 'no script-src');
    for (const [name, sources] of policy) {
        for (const s of sources) {
            check(allowed.has(s), `${name} allows ${s}`);
            check(!(code.includes(name) && (s === 'data:' || s === 'blob:')), `${name} allows scripts from ${s}`);
        }
    }
    check(policy.get('object-src')?.join(' ') === "'none'", 'object-src is not none');
    // Every script of the page is a file of its own.
    for (const tag of html.match(/<script\b[^>]*>[\s\S]*?<\/script>/gi) || [])
        check(/\ssrc="[^"]+"/.test(tag) && /<script\b[^>]*>\s*<\/script>/i.test(tag), `an inline script: ${tag}`);
    check(!/\son[a-z]+\s*=/i.test(html), 'an inline event handler');

    const site = await serve(dir);
    const origin = new URL(site.url).origin;
    const errors = [];
    const foreign = [];
    const browser = await launch(fresh_profile('csp'));
    const page = await open_phone(browser, site.url, errors, async p => {
        p.on('request', r => {
            const u = new URL(r.url());
            if (!['data:', 'blob:'].includes(u.protocol) && u.origin !== origin) foreign.push(r.url());
        });
        await p.evaluateOnNewDocument(() => {
            window.__violations = [];
            document.addEventListener('securitypolicyviolation', e => window.__violations.push(e.violatedDirective));
        });
    });
    await new Promise(ok => setTimeout(ok, 1000));
    const start_violations = await page.evaluate(() => window.__violations.slice());
    const start_errors = errors.slice();
    // The policy is in force: a script put into the page does not run.
    const ran = await page.evaluate(() => {
        window.__ran = false;
        const s = document.createElement('script');
        s.textContent = 'window.__ran = true;';
        document.body.appendChild(s);
        return window.__ran;
    });
    check(ran === false, 'an inline script ran');
    await page.waitForFunction(() => window.__violations.length > 0, {timeout: 5000});
    await browser.close();
    await site.close();
    check(foreign.length === 0, `asked another origin: ${foreign.join(' ')}`);
    check(start_violations.length === 0, `the page's start broke its policy: ${start_violations.join(', ')}`);
    check(start_errors.length === 0, `the page reported errors:\n${start_errors.join('\n')}`);
});
