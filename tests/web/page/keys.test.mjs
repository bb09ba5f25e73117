// How the page's keys become key names (src/web/page/keys.js): which key
// presses are the game's, and how far a wheel or a finger moves the view.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { isCharacter, isGameKey, swipeKeys, wheelKeys } from '../../../src/web/page/keys.js';

test('a printable key is one character', () => {
  const cases = [
    ['a', true],
    ['ñ', true],
    [' ', true],
    ['€', true],
    // One character outside the 16-bit range, two code units long.
    ['😀', true],
    ['Enter', false],
    ['F5', false],
    ['\u007f', false],
    ['\u001b', false],
    // A letter and a combining accent: two characters, as a dead key's
    // leftovers may be.
    ['e\u0301', false],
  ];
  for (const [key, want] of cases) assert.equal(isCharacter(key), want, JSON.stringify(key));
});

test("which key presses are the game's", () => {
  const named = new Set(['Enter', 'Backspace', 'ArrowUp', 'PageDown']);
  const press = (key, extra = {}) => ({ key, ctrlKey: false, metaKey: false, altKey: false, ...extra });
  const altGraph = (state) => ({ getModifierState: (name) => name === 'AltGraph' && state });
  const cases = [
    // [what, the press, the game's]
    ['a letter', press('d'), true],
    ['a digit', press('5'), true],
    ['a key the program names', press('PageDown'), true],
    ['a key it does not name', press('F5'), false],
    ['Escape, unnamed', press('Escape'), false],
    ['with Ctrl (copy)', press('c', { ctrlKey: true }), false],
    ['with Meta', press('r', { metaKey: true }), false],
    ['with Alt', press('f', { altKey: true }), false],
    ['a named key with Ctrl', press('Enter', { ctrlKey: true }), false],
    // AltGr is Ctrl and Alt to the browser: its characters are typed.
    ["AltGr's character", press('@', { ctrlKey: true, altKey: true, ...altGraph(true) }), true],
    ['Ctrl and Alt without AltGr', press('@', { ctrlKey: true, altKey: true, ...altGraph(false) }), false],
    ['while composing', press('a', { isComposing: true }), false],
  ];
  for (const [what, e, want] of cases) assert.equal(isGameKey(e, named), want, what);
});

test('the wheel: one arrow per notch, in any unit', () => {
  const turns = [
    // [carry before, deltaY, deltaMode, keys, carry after]
    [0, 100, 0, ['ArrowDown'], 0],
    [0, -300, 0, ['ArrowUp', 'ArrowUp', 'ArrowUp'], 0],
    [0, 3, 1, ['ArrowDown'], 0],
    [0, 1, 2, ['ArrowDown'], 0],
    // Half a notch waits for the other half...
    [0, 50, 0, [], 0.5],
    [0.5, 50, 0, ['ArrowDown'], 0],
    // ...unless the wheel turns back.
    [0.5, -50, 0, [], -0.5],
    // An unknown unit counts as pixels.
    [0, 100, 7, ['ArrowDown'], 0],
  ];
  for (const [carry, deltaY, mode, keys, after] of turns) {
    assert.deepEqual(wheelKeys(carry, deltaY, mode), { keys, carry: after }, `${carry} + ${deltaY} (${mode})`);
  }
});

test('a swipe: one arrow per row the finger travels', () => {
  const moves = [
    // [from, to, row, keys, from after]
    [100, 105, 10, [], 100],
    // A finger moving down brings the rows above into view.
    [100, 125, 10, ['ArrowUp', 'ArrowUp'], 120],
    [100, 70, 10, ['ArrowDown', 'ArrowDown', 'ArrowDown'], 70],
    [0, 9.5, 9.5, ['ArrowUp'], 9.5],
  ];
  for (const [from, to, row, keys, after] of moves) {
    assert.deepEqual(swipeKeys(from, to, row), { keys, from: after }, `${from} -> ${to} by ${row}`);
  }
});
