// The page's scripts, the tests' and the page's benchmark, under ESLint's recommended
// rules (scripts/check-code.sh runs it; prettier keeps their format).
import js from '@eslint/js';
import globals from 'globals';

export default [
  {
    ignores: ['build/**', 'node_modules/**'],
  },
  js.configs.recommended,
  {
    rules: {
      // Every export is imported somewhere, every import used.
      'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
      eqeqeq: 'error',
      'prefer-const': 'error',
      'no-var': 'error',
    },
  },
  // The page's modules, in the browser.
  {
    files: ['src/web/page/**/*.js'],
    languageOptions: { sourceType: 'module', globals: { ...globals.browser } },
  },
  // The script put ahead of the program's own: emscripten's Module is in
  // its scope.
  {
    files: ['src/web/page/page_missing.js'],
    languageOptions: { globals: { Module: 'writable' } },
  },
  // The service worker.
  {
    files: ['src/web/page/servicio.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.serviceworker } },
  },
  // The tests' checks, a plain script in the test pages.
  {
    files: ['tests/web/checks.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.browser } },
  },
  // The build's tools and the tests, in node; the tests' functions that
  // run in the page see the page's globals.
  {
    files: ['**/*.mjs', 'eslint.config.js'],
    languageOptions: {
      sourceType: 'module',
      globals: { ...globals.node, ...globals.browser, VoltaraTesting: 'readonly' },
    },
  },
];
