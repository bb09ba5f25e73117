// The page's own server (scripts/serve.py, which scripts/web.sh runs and
// the browser tests use) sends the headers doc/hosting.md asks of a host:
// the page and its service worker checked every time, so that a returning
// player gets a new version at once; the files named by their content kept
// for good; the page's policy; the program's, the manifest's and the
// icon's types.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { test } from 'node:test';
import { deadline, serve } from './lib.mjs';

const dir = process.env.VOLTARA_WEB_PAGE;
const here = path.dirname(fileURLToPath(import.meta.url));

test("the headers of the page's server", async (t) => {
  deadline(60, 'server');
  await t.test('scripts/web.sh serves with it', () => {
    const script = fs.readFileSync(path.join(here, '../../scripts/web.sh'), 'utf8');
    assert.match(script, /^exec python3 scripts\/serve\.py .*--directory build\/web/m);
  });

  const server = await serve(dir);
  try {
    const names = fs.readdirSync(dir);
    const hashed = (ext) => names.find((n) => new RegExp(`^[a-z0-9-]+\\.[0-9a-f]{12}\\.${ext}$`).test(n));
    const cases = [
      // [path, Cache-Control, Content-Type]
      ['', 'no-cache', /^text\/html/],
      ['index.html', 'no-cache', /^text\/html/],
      ['servicio.js', 'no-cache', /^(text|application)\/javascript/],
      [hashed('js'), 'public, max-age=31536000, immutable', /^(text|application)\/javascript/],
      [hashed('wasm'), 'public, max-age=31536000, immutable', /^application\/wasm$/],
      [hashed('css'), 'public, max-age=31536000, immutable', /^text\/css/],
      [hashed('webmanifest'), 'public, max-age=31536000, immutable', /^application\/manifest\+json$/],
      [hashed('svg'), 'public, max-age=31536000, immutable', /^image\/svg\+xml$/],
    ];
    for (const [name, cache, type] of cases) {
      await t.test(`/${name}`, async () => {
        assert.ok(name !== undefined, 'a hashed file of each kind in the page');
        const response = await fetch(server.url + name);
        assert.equal(response.status, 200);
        await response.arrayBuffer();
        assert.equal(response.headers.get('cache-control'), cache);
        assert.match(response.headers.get('content-type'), type);
        assert.equal(response.headers.get('x-content-type-options'), 'nosniff');
        const policy = response.headers.get('content-security-policy') || '';
        assert.match(policy, /default-src 'none'/);
        assert.match(policy, /frame-ancestors 'none'/);
      });
    }
  } finally {
    server.close();
  }
});
