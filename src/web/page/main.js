// The page's script: every part of it, the program's download first. The
// build bundles it into one file for players (build-page.mjs), and serves
// it as the modules themselves to the test pages.
import './loading.js';
import './bridge.js';
import './guide.js';
import './register-worker.js';
import './testing.js';
