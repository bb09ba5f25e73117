// A page that cannot run its program says so, in Spanish, within a few
// seconds, and says what to do: with the program's download blocked (its
// script, or its WebAssembly, or the page's own script), opened from the
// disk, in a browser without WebAssembly. Until the title shows, a loading sign does.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { waitForScreen, withPage } from './lib.mjs';

const dir = process.env.VOLTARA_WEB_PAGE;

// The notice the page shows, waited for a few seconds.
async function notice(page) {
  await page.waitForSelector('#notice:not([hidden])', { timeout: 5000 });
  return page.evaluate(() => ({
    text: document.getElementById('notice-text').textContent,
    button: document.getElementById('again').hidden ? null : document.getElementById('again').textContent,
    loading: !document.getElementById('loading').hidden,
    visible: document.getElementById('notice').getBoundingClientRect().height > 0,
  }));
}

test('a page that cannot run says why', async (t) => {
  await withPage(dir, { deadline: 120, what: 'failure' }, async ({ server, browser }) => {
    // A context of its own for each page: nothing kept from another visit by
    // the cache or the service worker.
    const fresh = async () => (await browser.createBrowserContext()).newPage();
    await t.test('a loading sign until the title', async () => {
      const page = await fresh();
      // The program's download held back until the sign has been seen.
      let release;
      const held = new Promise((r) => {
        release = r;
      });
      await page.setRequestInterception(true);
      page.on('request', async (request) => {
        if (/\.wasm$/.test(request.url())) await held;
        request.continue();
      });
      await page.goto(server.url, { waitUntil: 'domcontentloaded' });
      const sign = await page.$eval('#loading', (e) => ({
        shown: !e.hidden && e.getBoundingClientRect().height > 0,
        text: e.textContent,
      }));
      assert.deepEqual(sign, { shown: true, text: 'Cargando Voltara…' });
      release();
      await waitForScreen(page, (s) => s.includes('<\\____'), 'the title', 20);
      assert.equal(await page.$eval('#loading', (e) => e.hidden), true, 'the sign goes with the title');
      await page.close();
    });

    const BLOCKED = [
      ['its script', /\/voltara\.[0-9a-f]+\.js$/],
      ['its WebAssembly', /\.wasm$/],
    ];
    for (const [what, pattern] of BLOCKED) {
      await t.test(`the download of ${what} blocked`, async () => {
        const page = await fresh();
        await page.setRequestInterception(true);
        page.on('request', (request) => (pattern.test(request.url()) ? request.abort('failed') : request.continue()));
        await page.goto(server.url);
        const n = await notice(page);
        assert.match(n.text, /No se ha podido descargar el programa del juego\. Compruebe la conexión/);
        assert.equal(n.button, 'Volver a intentarlo');
        assert.ok(n.visible && !n.loading, JSON.stringify(n));
        await page.close();
      });
    }

    // A host that answers for the program with an error page: what comes
    // back is the host's HTML, not the program, and is never compiled as
    // it. The player reads that the download failed, with the host's
    // status, and the retry gets the game once the host serves it.
    const REFUSED = [
      [404, 'text/html', '<!doctype html><title>404 Not Found</title><h1>Not Found</h1>'],
      [500, 'text/html', '<!doctype html><title>500 Internal Server Error</title><h1>Internal Server Error</h1>'],
      // A host that labels every answer from that folder as a program.
      [404, 'application/wasm', 'Not Found'],
    ];
    for (const [status, type, body] of REFUSED) {
      await t.test(`the host answers the program's WebAssembly with ${status} (${type})`, async () => {
        const page = await fresh();
        await page.setRequestInterception(true);
        let refusing = true;
        page.on('request', (request) =>
          refusing && /\.wasm$/.test(request.url())
            ? request.respond({ status, contentType: type, body })
            : request.continue(),
        );
        await page.goto(server.url);
        const n = await notice(page);
        assert.doesNotMatch(n.text, /se ha detenido por un error/, 'a failed download told as the game stopping');
        assert.match(n.text, /No se ha podido descargar el programa del juego\. Compruebe la conexión/);
        assert.ok(n.text.includes(`HTTP ${status}`), `the notice names the host's answer: ${n.text}`);
        assert.equal(n.button, 'Volver a intentarlo');
        assert.ok(n.visible && !n.loading, JSON.stringify(n));
        refusing = false;
        await Promise.all([page.waitForNavigation(), page.click('#again')]);
        await waitForScreen(page, (s) => s.includes('<\\____'), 'the title', 20);
        await page.close();
      });
    }

    // The page's own script holds what starts the program and tells what
    // went wrong: the program's script has to say it alone, and its retry
    // gets the game once the script can be had.
    await t.test("the page's own script blocked, then retried", async () => {
      const page = await fresh();
      await page.setRequestInterception(true);
      let blocked = true;
      page.on('request', (request) =>
        blocked && /\/scripts\.[0-9a-f]+\.js$/.test(request.url()) ? request.abort('failed') : request.continue(),
      );
      await page.goto(server.url);
      const n = await notice(page);
      assert.match(n.text, /No se ha podido descargar el programa del juego\. Compruebe la conexión/);
      assert.equal(n.button, 'Volver a intentarlo');
      assert.ok(n.visible && !n.loading, JSON.stringify(n));
      assert.equal(await page.evaluate(() => document.activeElement.id), 'again', 'the retry has the focus');
      blocked = false;
      await Promise.all([page.waitForNavigation(), page.click('#again')]);
      await waitForScreen(page, (s) => s.includes('<\\____'), 'the title', 20);
      await page.close();
    });

    await t.test('opened from the disk', async () => {
      const page = await fresh();
      await page.goto(pathToFileURL(path.join(dir, 'index.html')).href);
      const n = await notice(page);
      assert.match(n.text, /^Voltara no puede funcionar abierto desde el disco/);
      assert.match(n.text, /servidor web/);
      assert.ok(n.visible && !n.loading, JSON.stringify(n));
      await page.close();
    });

    await t.test('a browser without WebAssembly', async () => {
      const page = await fresh();
      await page.evaluateOnNewDocument(() => {
        delete window.WebAssembly;
      });
      await page.goto(server.url);
      const n = await notice(page);
      assert.match(n.text, /hace falta WebAssembly/);
      await page.close();
    });
  });
});
