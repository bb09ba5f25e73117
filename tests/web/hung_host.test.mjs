// A host that hangs: after one visit, a host that takes the connection and
// never answers (a captive portal, a dead mobile link) still gives the page
// its title from the service worker's kept copy within a few seconds; and
// once the host answers again, a new version of the page shows at once.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { openPage, serve, sleep, waitForPrompt, waitUntilKept, withPage } from './lib.mjs';

const TITLE = '<\\____';

// Listens on `port` once the server before it has let it go.
async function listenOn(server, port) {
  const until = Date.now() + 10_000;
  for (;;) {
    try {
      await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => {
          server.off('error', reject);
          resolve();
        });
      });
      return;
    } catch (e) {
      if (e.code !== 'EADDRINUSE' || Date.now() > until) throw e;
      await sleep(100);
    }
  }
}

// Reloads the page and waits for a new document in which `ready()` holds;
// returns the milliseconds it took.
async function reloadUntil(page, ready, what, seconds) {
  await page.evaluate(() => {
    window.oldDocument = true;
  });
  const start = Date.now();
  page.reload({ waitUntil: 'domcontentloaded', timeout: 120_000 }).catch(() => {});
  const until = start + seconds * 1000;
  while (Date.now() < until) {
    try {
      // A document on its way may keep an evaluation waiting.
      const asked = page.evaluate(`!window.oldDocument && (${ready})()`);
      asked.catch(() => {});
      if (await Promise.race([asked, sleep(1000).then(() => false)])) return Date.now() - start;
    } catch {
      // The document went while being asked.
    }
    await sleep(100);
  }
  throw new Error(`${what}: not after ${seconds} s`);
}

test('a host that hangs, and then answers with a new version', async (t) => {
  // A copy of the page, so that the host can have a new version of it.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'voltara-host-'));
  fs.cpSync(process.env.VOLTARA_WEB_PAGE, dir, { recursive: true });
  const sockets = [];
  const hung = net.createServer((socket) => sockets.push(socket));
  let back = null;
  try {
    await withPage(dir, { deadline: 180, what: 'hung host' }, async ({ server, browser }) => {
      const port = Number(new URL(server.url).port);
      const page = await openPage(browser, server.url);
      await waitForPrompt(page, (s) => s.includes('Elegir opci'), 'the main menu', 30);
      await waitUntilKept(page);
      // Nothing from the browser's own cache: the host or the worker.
      await page.setCacheEnabled(false);

      await t.test('the host takes the connection and never answers: the kept title', async () => {
        server.close();
        await listenOn(hung, port);
        const took = await reloadUntil(
          page,
          `() => document.getElementById('text').textContent.includes(${JSON.stringify(TITLE)})`,
          'the title with the host hung',
          15,
        );
        assert.ok(took < 10_000, `the title after ${took} ms`);
        assert.ok(sockets.length > 0, 'the browser never reached the hung host');
      });

      await t.test('the host answers again: its new version at once', async () => {
        for (const s of sockets) s.destroy();
        await new Promise((resolve) => hung.close(resolve));
        const index = path.join(dir, 'index.html');
        const html = fs.readFileSync(index, 'utf8');
        const newer = html.replace(/(<p id="version">Voltara, versi&oacute;n [^<]*)/, '$1-nueva');
        assert.notEqual(newer, html, 'the page has no version to change');
        fs.writeFileSync(index, newer);
        back = await serve(dir, port);
        const took = await reloadUntil(
          page,
          "() => (document.getElementById('version') || {}).textContent?.endsWith('-nueva')",
          'the new version',
          15,
        );
        assert.ok(took < 3000, `the new version after ${took} ms`);
      });
      page.errors = page.errors.filter((e) => !/Failed to load resource|net::ERR/.test(e));
      assert.deepEqual(page.errors, [], 'errors in the page');
    });
  } finally {
    if (back) back.close();
    for (const s of sockets) s.destroy();
    hung.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
