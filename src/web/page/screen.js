// The game's screen in the page: a canvas of 80 x 25 cells scaled to the
// window, and the same screen as text in the page for screen readers, the
// browser's find and copy, and tests.
//
// The program hands over every frame (see web_renderer.cpp); the canvas is
// repainted only where a cell changed, and wholly when the screen's colours
// or the canvas size change. Cells are whole device pixels, twice as tall as
// wide, so lines stay crisp and join at any size.
(function () {
  'use strict';
  const V = (window.Voltara = window.Voltara || {});

  const COLUMNS = 80;
  // The console's 16 colours, by palette digit: the program's own table
  // (console/palette.hpp), filled in at start before the first frame.
  const PALETTE = [];
  // The smallest cell: below it a double line's outer stroke would lie on
  // the cell's edge.
  const MIN_CELL_WIDTH = 5;

  const box = document.getElementById('pantalla');
  const canvas = document.getElementById('lienzo');
  const mirror = document.getElementById('texto');
  const cursorMark = document.getElementById('cursor');
  const ctx = canvas.getContext('2d', { alpha: false });

  let glyphs = null;  // the character of each byte, from the program
  let rows = 25;
  let cells = new Uint8Array(COLUMNS * rows).fill(32);  // the last frame
  let shown = new Int16Array(COLUMNS * rows).fill(-1);  // what the canvas has; -1 unknown
  let bg = 0;
  let fg = 7;
  let shownBg = -1;
  let shownFg = -1;
  let cursor = { x: 0, y: 0, visible: false };
  let mirrorRows = [];
  let cw = 8;
  let ch = 16;
  let dpr = 1;
  let css = 1;  // CSS pixels per canvas pixel
  let audio = null;

  const stats = { frames: 0, bells: 0 };

  function setGlyphs(table) {
    glyphs = table;
  }

  function rowText(r) {
    let s = '';
    for (let c = 0; c < COLUMNS; ++c) s += glyphs[cells[r * COLUMNS + c]];
    return s.replace(/ +$/, '');
  }

  function paintCell(i) {
    const x = (i % COLUMNS) * cw;
    const y = Math.floor(i / COLUMNS) * ch;
    const byte = cells[i];
    ctx.fillStyle = PALETTE[bg];
    ctx.fillRect(x, y, cw, ch);
    V.glyphs.draw(ctx, byte, glyphs[byte], x, y, cw, ch, PALETTE[fg]);
    shown[i] = byte;
  }

  // Brings the canvas and the mirror up to the last frame.
  function paint() {
    if (!glyphs) return;
    if (bg !== shownBg || fg !== shownFg) {
      // The colour belongs to the whole screen: every cell changes.
      ctx.fillStyle = PALETTE[bg];
      ctx.fillRect(0, 0, canvas.width, canvas.height);
      shown.fill(32);
      shownBg = bg;
      shownFg = fg;
      for (let i = 0; i < cells.length; ++i) if (cells[i] !== 32) paintCell(i);
    } else {
      for (let i = 0; i < cells.length; ++i) if (cells[i] !== shown[i]) paintCell(i);
    }
    for (let r = 0; r < rows; ++r) {
      const text = rowText(r);
      if (mirrorRows[r] === text) continue;
      mirrorRows[r] = text;
      mirror.children[r].textContent = r === rows - 1 ? text : text + '\n';
    }
    placeCursor();
  }

  function placeCursor() {
    cursorMark.hidden = !cursor.visible;
    if (!cursor.visible) return;
    const thick = Math.max(1, Math.round(ch / 8));
    cursorMark.style.left = `${cursor.x * cw * css}px`;
    cursorMark.style.top = `${(cursor.y * ch + ch - thick) * css}px`;
    cursorMark.style.width = `${cw * css}px`;
    cursorMark.style.height = `${thick * css}px`;
    cursorMark.style.background = PALETTE[fg];
  }

  function ring() {
    stats.bells++;
    // Browsers refuse sound before the player has touched the page.
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    try {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = audio || new Context();
      if (audio.state === 'suspended') audio.resume();
      const tone = audio.createOscillator();
      const gain = audio.createGain();
      tone.frequency.value = 880;
      gain.gain.value = 0.08;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.1);
    } catch (e) {
      // A page without sound still plays.
    }
  }

  function resizeRows(n) {
    rows = n;
    cells = new Uint8Array(COLUMNS * rows).fill(32);
    shown = new Int16Array(COLUMNS * rows).fill(-1);
    mirrorRows = [];
    mirror.textContent = '';
    for (let r = 0; r < rows; ++r) mirror.appendChild(document.createElement('span'));
    layout();
  }

  // One frame from the program: the model's cells, its colours, its cursor,
  // and whether a bell rang since the last frame.
  function draw(bytes, nrows, background, foreground, cursorX, cursorY, cursorVisible, bell) {
    if (nrows !== rows) resizeRows(nrows);
    cells.set(bytes);
    bg = background & 15;
    fg = foreground & 15;
    cursor = { x: cursorX, y: cursorY, visible: cursorVisible };
    stats.frames++;
    paint();
    if (bell) ring();
  }

  // The largest whole cell size that fits the window with the touch keys
  // below, and the canvas placed on whole device pixels so nothing blurs.
  // A window too small for the smallest cell gets that cell scaled down.
  function layout() {
    dpr = window.devicePixelRatio || 1;
    const keys = document.getElementById('botones');
    const keysHeight = keys && !keys.hidden ? keys.getBoundingClientRect().height : 0;
    const width = document.documentElement.clientWidth * dpr;
    const height = Math.max(0, window.innerHeight - keysHeight) * dpr;
    cw = Math.max(MIN_CELL_WIDTH, Math.floor(Math.min(width / COLUMNS, height / (rows * 2))));
    ch = cw * 2;
    canvas.width = COLUMNS * cw;
    canvas.height = rows * ch;
    const fit = Math.min(1, width / canvas.width, height / canvas.height) || 1;
    css = fit / dpr;
    const cssWidth = canvas.width * css;
    const cssHeight = canvas.height * css;
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${cssHeight}px`;
    box.style.width = `${cssWidth}px`;
    box.style.height = `${cssHeight}px`;
    box.style.marginLeft = `${Math.max(0, Math.floor((width - canvas.width * fit) / 2)) / dpr}px`;
    box.style.marginTop = `${Math.max(0, Math.floor((height - canvas.height * fit) / 2)) / dpr}px`;

    // The mirror lies over the canvas, invisible, one line per row and one
    // character per cell, so that a selection covers what it copies.
    const lineHeight = ch * css;
    ctx.font = `${lineHeight}px ${V.glyphs.FONT_FAMILY}`;
    const advance = ctx.measureText('M').width || lineHeight / 2;
    mirror.style.fontSize = `${lineHeight}px`;
    mirror.style.lineHeight = `${lineHeight}px`;
    mirror.style.transform = `scaleX(${(cw * css) / advance})`;

    shown.fill(-1);
    shownBg = -1;
    paint();
  }

  // After the browser dropped the canvas (to save memory in a background
  // tab), the last frame is painted again.
  canvas.addEventListener('contextrestored', () => {
    shownBg = -1;
    paint();
  });
  window.addEventListener('resize', layout);
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) paint();
  });

  resizeRows(rows);

  V.screen = {
    draw,
    setGlyphs,
    layout,
    stats,
    PALETTE,
    // For tests: the cell geometry in device pixels, and the last frame.
    geometry: () => ({ cw, ch, dpr, css, rows, columns: COLUMNS }),
    frame: () => ({ cells: cells.slice(), bg, fg, cursor: { ...cursor } }),
    glyphs: () => glyphs,
    canvas,
  };
})();
