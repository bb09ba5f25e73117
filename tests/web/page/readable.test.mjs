// The reader's text rules (src/web/page/readable.js): a row of the screen
// as the words a screen reader says, or '' for a drawing.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readable } from '../../../src/web/page/readable.js';

test('a row as the words a reader says', () => {
  const cases = [
    // [row, what is said]
    ['', ''],
    ['   Elegir opción: ', 'Elegir opción:'],
    ['Presione una tecla para continuar . . .', 'Presione una tecla para continuar'],
    // Hearts are counted, in the right number.
    ['Vidas: ♥♥♥', 'Vidas: 3 corazones'],
    ['Vidas: ♥', 'Vidas: 1 corazón'],
    // A heading spelt out in spaced capitals is one word; two capitals
    // apart are not a heading.
    ['  M E N U   P R I N C I P A L', 'MENU PRINCIPAL'],
    ['A B de', 'A B de'],
    // Money and numbers keep their signs.
    ['Bonos: $ 50 (dólares)', 'Bonos: $ 50 (dólares)'],
    ['100% cumplido', '100% cumplido'],
    // Drawings: box lines, blocks, lone letters.
    ['╔══════╗', ''],
    ['║ ▄▄▀▀ ║', ''],
    ['x  x  x', ''],
    // A word beside a drawing is still read, the drawing dropped.
    ['║ Misión 1 ║', 'Misión 1'],
    ['──> Pearl Harbor <──', 'Pearl Harbor'],
  ];
  for (const [row, want] of cases) assert.equal(readable(row), want, JSON.stringify(row));
});
