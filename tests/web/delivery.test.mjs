// How the page is delivered: build/web holds the page, its service worker
// and files named by a hash of their content, all named by the page or its
// manifest and nothing else; the page's content security policy is in force
// and the game loads and plays under it with no violation; the manifest
// has a name, colours and icons that load; the guide's panel shows the
// game's version, the one project() in the top CMakeLists.txt gives; after
// one visit the page reaches the title with the host gone.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { openPage, sleep, waitForPrompt, waitForScreen, waitUntilKept, withPage } from './lib.mjs';

const dir = process.env.VOLTARA_WEB_PAGE;
// The version as the one place that holds it says.
const VERSION = /^project\(voltara VERSION ([^ )]+)/m.exec(
  fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '../../CMakeLists.txt'), 'utf8'),
)[1];
const TITLE = (s) => s.includes('<\\____');

test('the files a host serves', () => {
  const names = fs.readdirSync(dir).sort();
  const html = fs.readFileSync(path.join(dir, 'index.html'), 'utf8');
  const manifestName = /<link rel="manifest" href="([^"]+)">/.exec(html)[1];
  const manifest = fs.readFileSync(path.join(dir, manifestName), 'utf8');
  const worker = fs.readFileSync(path.join(dir, 'servicio.js'), 'utf8');
  for (const name of names) {
    if (name === 'index.html' || name === 'servicio.js') continue;
    const m = /^[a-z0-9-]+\.([0-9a-f]{12})\.[a-z]+$/.exec(name);
    assert.ok(m, `${name} carries no hash`);
    const sum = crypto
      .createHash('sha256')
      .update(fs.readFileSync(path.join(dir, name)))
      .digest('hex');
    assert.equal(m[1], sum.slice(0, 12), `${name}: the hash of its content`);
    assert.ok(
      html.includes(`"${name}"`) || manifest.includes(`"${name}"`),
      `${name} is named by neither the page nor the manifest`,
    );
    assert.ok(worker.includes(`'./${name}'`), `the service worker does not keep ${name}`);
  }
  // Everything the page and the manifest name is there.
  for (const [, name] of [...html.matchAll(/(?:href|src)="([^":]+)"/g), ...manifest.matchAll(/"src": "([^"]+)"/g)]) {
    assert.ok(names.includes(name), `${name} is named but missing`);
  }
  // Two scripts: the page's own as one file, then the program's.
  assert.deepEqual(
    [...html.matchAll(/<script defer src="([a-z]+)\.[0-9a-f]{12}\.js"><\/script>/g)].map((m) => m[1]),
    ['scripts', 'voltara'],
  );
  assert.equal([...html.matchAll(/<script/g)].length, 2, 'a script besides the two');
  // The program's download starts from the page, not from its script.
  assert.match(html, /<link rel="preload" href="voltara\.[0-9a-f]{12}\.wasm" as="fetch"/);
  assert.ok(!/<script>|<style|\sstyle="|\son[a-z]+="/.test(html), 'inline script or style in the page');
  // The version is written in at build time.
  assert.ok(html.includes(`<p id="version">Voltara, versi&oacute;n ${VERSION}</p>`), 'the page lacks its version');
  assert.ok(!html.includes('<!-- VERSION -->'), 'the place for the version left empty');
});

test('the page under its policy, its manifest, and offline', async (t) => {
  await withPage(dir, { deadline: 180, what: 'delivery' }, async ({ server, browser }) => {
    const page = await openPage(browser, 'about:blank');
    await page.setViewport({ width: 1024, height: 700 });
    const violations = [];
    page.on('console', (m) => {
      if (/Content Security Policy|Content-Security-Policy/i.test(m.text())) violations.push(m.text());
    });
    await page.evaluateOnNewDocument(() => {
      window.violations = [];
      document.addEventListener('securitypolicyviolation', (e) =>
        window.violations.push(`${e.violatedDirective} ${e.blockedURI}`),
      );
    });
    await page.goto(server.url);

    await t.test('the policy is strict, and the game loads and plays under it', async () => {
      const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (e) => e.content);
      assert.match(policy, /default-src 'none'/);
      assert.match(policy, /script-src 'self' 'wasm-unsafe-eval';/);
      assert.match(policy, /style-src 'self';/);
      assert.ok(!/unsafe-inline|unsafe-eval'|\*|data:|https?:/.test(policy.replace("'wasm-unsafe-eval'", '')), policy);
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      await page.keyboard.type('1\n');
      await waitForPrompt(page, (s) => s.includes('Elegir missi'), 'the mission menu');
      await page.keyboard.type('12\n');
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu again');
      assert.deepEqual(await page.evaluate(() => window.violations), []);
      assert.deepEqual(violations, []);
      // The policy is in force: an inline script does not run (and is
      // reported, which is no fault of the page's).
      const ran = await page.evaluate(() => {
        window.inlineRan = false;
        const s = document.createElement('script');
        s.textContent = 'window.inlineRan = true;';
        document.head.appendChild(s);
        return window.inlineRan;
      });
      assert.equal(ran, false, 'an inline script ran');
      await page.waitForFunction(() => window.violations.length > 0, { timeout: 5000 });
      await sleep(300);
      page.errors = page.errors.filter((e) => !/Content Security Policy/.test(e));
    });

    await t.test('the manifest: name, colours, icons that load', async () => {
      const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const m = await (await fetch(link.href)).json();
        const icons = [];
        for (const icon of m.icons) {
          const img = new Image();
          img.src = new URL(icon.src, link.href).href;
          await img.decode();
          icons.push({ ...icon, width: img.naturalWidth, height: img.naturalHeight });
        }
        return { ...m, icons };
      });
      assert.equal(manifest.name, 'Voltara');
      assert.ok(
        manifest.short_name &&
          manifest.start_url &&
          manifest.display &&
          manifest.background_color &&
          manifest.theme_color,
      );
      // The browser's and the installed page's bars take the colour the
      // page stands on, whichever of the two names it.
      const page_colours = await page.evaluate(() => ({
        meta: document.querySelector('meta[name="theme-color"]').content.toLowerCase(),
        background: getComputedStyle(document.body).backgroundColor,
      }));
      assert.equal(page_colours.background, 'rgb(0, 0, 0)', 'the page stands on black');
      assert.deepEqual(
        [page_colours.meta, manifest.theme_color.toLowerCase(), manifest.background_color.toLowerCase()],
        ['#000000', '#000000', '#000000'],
        'the theme colours',
      );
      for (const size of [192, 512]) {
        const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
        assert.ok(icon, `an icon of ${size} px`);
        assert.deepEqual([icon.width, icon.height], [size, size]);
      }
      // A maskable icon for each size, with nothing but its blue outside
      // the circle a phone's mask keeps (80 % of its side across); the
      // others, whose box reaches the edges, are not offered as maskable.
      for (const size of [192, 512]) {
        const icons = manifest.icons.filter((i) => i.sizes === `${size}x${size}`);
        const maskable = icons.filter((i) => (i.purpose || 'any').split(/\s+/).includes('maskable'));
        assert.equal(maskable.length, 1, `a maskable icon of ${size} px: ${JSON.stringify(icons)}`);
        assert.ok(
          icons.some((i) => !i.purpose || i.purpose === 'any'),
          `a plain icon of ${size} px`,
        );
        const outside = await page.evaluate(
          async (src, size) => {
            const img = new Image();
            img.src = new URL(src, document.querySelector('link[rel="manifest"]').href).href;
            await img.decode();
            const canvas = document.createElement('canvas');
            canvas.width = canvas.height = size;
            const ctx = canvas.getContext('2d');
            ctx.drawImage(img, 0, 0);
            const { data } = ctx.getImageData(0, 0, size, size);
            const [r, g, b] = data;
            let found = 0;
            let inked = 0;
            for (let y = 0; y < size; ++y) {
              for (let x = 0; x < size; ++x) {
                const i = (y * size + x) * 4;
                const plain = data[i] === r && data[i + 1] === g && data[i + 2] === b;
                if (!plain) ++inked;
                if (!plain && Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > 0.4 * size) ++found;
              }
            }
            return { found, inked, background: [r, g, b] };
          },
          maskable[0].src,
          size,
        );
        assert.deepEqual(
          { ...outside, inked: outside.inked > size },
          { found: 0, inked: true, background: [0, 0, 128] },
          `the maskable icon of ${size} px outside its safe circle`,
        );
      }
      const favicon = await page.$eval('link[rel="icon"]', (e) => e.href);
      assert.match(favicon, /icon\.[0-9a-f]{12}\.svg$/);
      const cdp = await page.createCDPSession();
      const { errors } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, [], 'the browser finds fault with the manifest');
    });

    await t.test("the guide's panel shows the game's version", async () => {
      assert.equal(await page.$eval('#version', (e) => e.textContent), `Voltara, versi\u00f3n ${VERSION}`);
      await page.click('#guide-open');
      await page.waitForFunction(() => !document.getElementById('guide').hidden, { timeout: 5000 });
      // At the panel's foot: scrolled to, it is there to be read, not under
      // anything else.
      const seen = await page.$eval('#version', (e) => {
        e.scrollIntoView({ block: 'end' });
        const r = e.getBoundingClientRect();
        const there = document.elementFromPoint(r.left + 5, r.top + r.height / 2);
        return {
          size: r.width > 0 && r.height > 0,
          // Scrolled by whole pixels: within one of the window's edge.
          inView: r.top >= 0 && r.bottom <= window.innerHeight + 1,
          onTop: there === e || e.contains(there),
          last: e.parentElement.lastElementChild === e,
        };
      });
      assert.deepEqual(seen, { size: true, inView: true, onTop: true, last: true });
      await page.click('#guide-close');
      await page.waitForFunction(() => document.getElementById('guide').hidden, { timeout: 5000 });
    });

    await t.test('after one visit, a reload with the host gone reaches the title', async () => {
      await waitUntilKept(page);
      server.close();
      // Nothing from the browser's own cache either: only the worker's.
      await page.setCacheEnabled(false);
      await page.setOfflineMode(true);
      await sleep(300);
      // A campaign is under way: the page asks before it goes.
      page.on('dialog', (d) => d.accept());
      await page.reload({ waitUntil: 'load' });
      await waitForScreen(page, TITLE, 'the title with the host gone', 20);
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu with the host gone', 20);
    });
    assert.deepEqual(page.errors, [], 'errors in the page');
  });
});
