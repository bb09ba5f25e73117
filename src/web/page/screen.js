// The game's screen in the page: a canvas of 80 x 25 cells scaled to the
// window, and the same screen as text in the page for the browser's find
// and copy, the screen reader's copy (reader.js) and tests.
//
// The program hands over every frame (see web_renderer.cpp); the canvas is
// repainted only where a cell changed, and wholly when the cell size
// changes. Cells are whole device pixels, twice as tall as wide, so lines
// stay crisp and join at any size. The canvas holds the glyphs white on
// black, each drawn once per cell size and copied; the screen's two colours
// (the console colours the whole screen at once) are laid over it by a
// colour matrix (#colores in the page), so a change of colour repaints
// nothing.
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
  // The cursor's blink, on and off, as the console's.
  const BLINK_MS = 530;
  // The canvas's own colours, which the colour matrix maps to the screen's.
  const INK = 15;
  const PAPER = 0;

  const frame = document.getElementById('marco');
  const box = document.getElementById('pantalla');
  const canvas = document.getElementById('lienzo');
  const mirror = document.getElementById('texto');
  const cursorMark = document.getElementById('cursor');
  const loading = document.getElementById('cargando');
  const ctx = canvas.getContext('2d', { alpha: false });
  const matrix = document.getElementById('matriz');

  let glyphs = null;  // the character of each byte, from the program
  let rows = 25;
  let cells = new Uint8Array(COLUMNS * rows).fill(32);  // the last frame
  let shown = new Int16Array(COLUMNS * rows).fill(-1);  // what the canvas has; -1 unknown
  let bg = 0;
  let fg = 7;
  let shownColours = '';
  let cursor = { x: 0, y: 0, visible: false };
  let mirrorRows = [];
  let cw = 0;
  let ch = 0;
  let dpr = 1;
  let css = 1;  // CSS pixels per canvas pixel
  let audio = null;
  let tones = 0;
  let keptRows = [];  // the rows above the window, as text
  let live = true;    // whether the frame is the game's screen, not a view

  const stats = { frames: 0, bells: 0, layouts: 0 };

  function setGlyphs(table) {
    glyphs = table;
  }

  // Each glyph's pixels at the current cell size, drawn the first time a
  // cell needs it. A window dragged to and fro goes back and forth between
  // a few sizes: their glyphs are kept too.
  const SIZES_KEPT = 4;
  const glyphsBySize = new Map();
  let glyphPixels = [];
  const scratch = document.createElement('canvas');
  const scratchCtx = scratch.getContext('2d', { alpha: false, willReadFrequently: true });

  function pixelsOf(byte) {
    let pixels = glyphPixels[byte];
    if (pixels) return pixels;
    if (scratch.width !== cw || scratch.height !== ch) {
      scratch.width = cw;
      scratch.height = ch;
    }
    scratchCtx.fillStyle = PALETTE[PAPER];
    scratchCtx.fillRect(0, 0, cw, ch);
    V.glyphs.draw(scratchCtx, byte, glyphs[byte], 0, 0, cw, ch, PALETTE[INK]);
    pixels = scratchCtx.getImageData(0, 0, cw, ch);
    glyphPixels[byte] = pixels;
    return pixels;
  }

  function paintCell(i) {
    const byte = cells[i];
    ctx.putImageData(pixelsOf(byte), (i % COLUMNS) * cw, Math.floor(i / COLUMNS) * ch);
    shown[i] = byte;
  }

  // The colour matrix: white becomes the foreground, black the background,
  // and the grey of a smoothed edge what drawing in those colours gives.
  function hexRGB(colour) {
    return [1, 3, 5].map((k) => parseInt(colour.slice(k, k + 2), 16));
  }
  function colourScreen() {
    const key = `${bg}${fg}`;
    if (key === shownColours) return;
    const b = hexRGB(PALETTE[bg]);
    const f = hexRGB(PALETTE[fg]);
    const rows = [0, 1, 2].map((k) => `${(f[k] - b[k]) / 255} 0 0 0 ${b[k] / 255}`);
    matrix.setAttribute('values', `${rows.join(' ')} 0 0 0 1 0`);
    shownColours = key;
  }

  // The colours the matrix lays over the canvas now, read back from it.
  function matrixColours() {
    const v = matrix.getAttribute('values').split(/\s+/).map(Number);
    const hex = (x) => Math.round(x * 255).toString(16).padStart(2, '0');
    const b = [4, 9, 14].map((k) => v[k]);
    const f = [0, 5, 10].map((k, i) => v[k] + b[i]);
    return { bg: `#${b.map(hex).join('')}`, fg: `#${f.map(hex).join('')}` };
  }

  // The text of row r, as the mirror and the reader have it.
  function rowText(r) {
    let s = '';
    for (let c = 0; c < COLUMNS; ++c) s += glyphs[cells[r * COLUMNS + c]];
    return s.replace(/ +$/, '');
  }

  // Brings the canvas and the mirror up to the last frame. `changed` marks
  // the rows whose cells may differ from the mirror's.
  function paint(changed) {
    if (!glyphs || !cw) return;
    colourScreen();
    for (let i = 0; i < cells.length; ++i) if (cells[i] !== shown[i]) paintCell(i);
    for (let r = 0; r < rows; ++r) {
      if (changed && !changed[r]) continue;
      const text = rowText(r);
      if (mirrorRows[r] === text) continue;
      mirrorRows[r] = text;
      mirror.children[r].textContent = r === rows - 1 ? text : text + '\n';
    }
    placeCursor();
  }

  // The cursor: a bar under its cell, in the foreground colour, blinking by
  // a timer (a CSS animation would restyle the page on every frame).
  let placed = '';
  let blink = null;
  function placeCursor() {
    const visible = cursor.visible && !document.hidden;
    if (cursorMark.hidden === visible) cursorMark.hidden = !visible;
    if (!visible) {
      stopBlink();
      return;
    }
    const thick = Math.max(1, Math.round(ch / 8));
    const where = `${cursor.x * cw * css}|${(cursor.y * ch + ch - thick) * css}|${cw * css}|${thick * css}|${fg}`;
    if (where === placed && blink) return;
    if (where !== placed) {
      const [left, top, width, height] = where.split('|');
      cursorMark.style.left = `${left}px`;
      cursorMark.style.top = `${top}px`;
      cursorMark.style.width = `${width}px`;
      cursorMark.style.height = `${height}px`;
      cursorMark.style.background = PALETTE[fg];
      placed = where;
    }
    // A cursor that moved shows at once, and blinks from there.
    stopBlink();
    blink = setInterval(() => cursorMark.classList.toggle('apagado'), BLINK_MS);
  }

  function stopBlink() {
    if (blink !== null) clearInterval(blink);
    blink = null;
    cursorMark.classList.remove('apagado');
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
      ++tones;
      // A silent context that keeps running still costs the machine work.
      tone.addEventListener('ended', () => {
        if (--tones === 0 && audio.state === 'running') audio.suspend();
      });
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
    for (let r = 0; r < rows; ++r) {
      const line = document.createElement('span');
      line.textContent = r === rows - 1 ? '' : '\n';
      mirror.appendChild(line);
      mirrorRows.push('');
    }
    layout();
  }

  // One frame from the program: the model's cells, its colours, its cursor,
  // and whether a bell rang since the last frame.
  const dirty = new Uint8Array(50);
  function draw(bytes, nrows, background, foreground, cursorX, cursorY, cursorVisible, bell, kept, isLive) {
    if (nrows !== rows) resizeRows(nrows);
    if (kept && glyphs) {
      keptRows = [];
      for (let r = 0; r < kept.length / COLUMNS; ++r) {
        let s = '';
        for (let c = 0; c < COLUMNS; ++c) s += glyphs[kept[r * COLUMNS + c]];
        keptRows.push(s.replace(/ +$/, ''));
      }
    }
    live = isLive !== false;
    dirty.fill(0);
    for (let i = 0; i < bytes.length; ++i) {
      if (cells[i] !== bytes[i]) {
        cells[i] = bytes[i];
        dirty[Math.floor(i / COLUMNS)] = 1;
      }
    }
    bg = background & 15;
    fg = foreground & 15;
    cursor = { x: cursorX, y: cursorY, visible: cursorVisible };
    const first = stats.frames++ === 0;
    if (first) {
      loading.hidden = true;
      dirty.fill(1);
    }
    paint(dirty);
    if (first) document.dispatchEvent(new Event('voltara-pantalla'));
    if (bell) ring();
  }

  // The largest whole cell size that fits the screen's frame, and the
  // canvas placed on whole device pixels so nothing blurs. A frame too small
  // for the smallest cell gets that cell scaled down. A phone held upright
  // shows the screen at the top, over the keys.
  function layout() {
    pending = false;
    stats.layouts++;
    dpr = window.devicePixelRatio || 1;
    const width = frame.clientWidth * dpr;
    const height = frame.clientHeight * dpr;
    const cell = Math.max(MIN_CELL_WIDTH, Math.floor(Math.min(width / COLUMNS, height / (rows * 2))));
    const resized = cell !== cw || canvas.height !== rows * cell * 2;
    cw = cell;
    ch = cw * 2;
    if (resized) {
      canvas.width = COLUMNS * cw;
      canvas.height = rows * ch;
      glyphPixels = glyphsBySize.get(cw) || [];
      glyphsBySize.delete(cw);
      glyphsBySize.set(cw, glyphPixels);
      if (glyphsBySize.size > SIZES_KEPT) glyphsBySize.delete(glyphsBySize.keys().next().value);
    }
    const fit = Math.min(1, width / canvas.width, height / canvas.height) || 1;
    const scale = fit / dpr;
    const cssWidth = canvas.width * scale;
    const cssHeight = canvas.height * scale;
    const keysBelow = !document.getElementById('botones').hidden && window.innerHeight > window.innerWidth;
    const left = Math.max(0, Math.floor((width - canvas.width * fit) / 2)) / dpr;
    const top = keysBelow ? 0 : Math.max(0, Math.floor((height - canvas.height * fit) / 2)) / dpr;
    box.style.transform = `translate(${left}px, ${top}px)`;
    if (!resized && scale === css) return;
    css = scale;
    canvas.style.width = `${cssWidth}px`;
    canvas.style.height = `${cssHeight}px`;
    box.style.width = `${cssWidth}px`;
    box.style.height = `${cssHeight}px`;

    // The mirror lies over the canvas, invisible, one line per row and one
    // character per cell, so that a selection covers what it copies.
    const lineHeight = ch * css;
    ctx.font = `${lineHeight}px ${V.glyphs.FONT_FAMILY}`;
    const advance = ctx.measureText('M').width || lineHeight / 2;
    mirror.style.fontSize = `${lineHeight}px`;
    mirror.style.lineHeight = `${lineHeight}px`;
    mirror.style.transform = `scaleX(${(cw * css) / advance})`;

    if (resized) blank();
    placed = '';
    paint(null);
  }

  // A canvas of blanks, as a new or restored canvas must be painted.
  function blank() {
    ctx.fillStyle = PALETTE[PAPER];
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    shown.fill(32);
  }

  // Resizes come in bursts, many per frame: the layout runs once, at the
  // next frame, with the last size.
  let pending = false;
  function relayout() {
    if (pending) return;
    pending = true;
    requestAnimationFrame(layout);
  }

  // After the browser dropped the canvas (to save memory in a background
  // tab), the last frame is painted again.
  canvas.addEventListener('contextrestored', () => {
    blank();
    paint(null);
  });
  window.addEventListener('resize', relayout);
  if (window.ResizeObserver) new ResizeObserver(relayout).observe(frame);
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) paint(null);
    else placeCursor();
  });

  resizeRows(rows);

  V.screen = {
    draw,
    setGlyphs,
    layout,
    relayout,
    stats,
    PALETTE,
    // The screen's rows as text, trailing blanks trimmed, and the cursor.
    rows: () => mirrorRows.slice(0, rows),
    // Those and the rows kept above the window, and whether they are the
    // game's own screen rather than a view scrolled back over it.
    document: () => ({ kept: keptRows, window: mirrorRows.slice(0, rows), live }),
    cursor: () => ({ ...cursor }),
    // For tests: the cell geometry in device pixels, the last frame, the
    // sound's state.
    geometry: () => ({ cw, ch, dpr, css, rows, columns: COLUMNS }),
    frame: () => ({ cells: cells.slice(), bg, fg, cursor: { ...cursor } }),
    glyphs: () => glyphs,
    audioState: () => (audio ? audio.state : 'none'),
    // The canvas's own colours, and those the colour matrix makes of them.
    INK,
    PAPER,
    matrixColours,
    canvas,
  };
})();
