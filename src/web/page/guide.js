// The player's guide on the page: a button outside the game's screen opens
// a panel with the page's cut of the guide, which the build makes from the
// guide itself (doc/guide.*.md, through build-page.mjs), so that the page says
// what is true of the page, as the zip and the manual pages do of theirs.
//
// The panel pauses nothing: the game goes on behind it, as it goes on
// behind a manual page read in another window. Closed, it takes no key from
// the game; open, the keys typed in it are its own (Tab moves, the arrows
// scroll it), and Escape or a tap outside it closes it. Its title and
// close button stay in view while its text scrolls.
const opener = document.getElementById('guide-open');
const panel = document.getElementById('guide');
const closer = document.getElementById('guide-close');

export const isOpen = () => !panel.hidden;
const ours = (node) => node instanceof Node && (node === opener || panel.contains(node));

function show() {
  panel.hidden = false;
  opener.setAttribute('aria-expanded', 'true');
  panel.focus();
}

function hide() {
  panel.hidden = true;
  opener.setAttribute('aria-expanded', 'false');
  // Focus goes back to the page, not to the button: a button in focus
  // would take the Enter that the game's prompts wait for.
  if (ours(document.activeElement)) document.activeElement.blur();
}

opener.addEventListener('click', () => (isOpen() ? hide() : show()));
closer.addEventListener('click', hide);

// A tap or a click outside the open panel closes it, as Escape does; it
// still does what it does there (a touch key still reaches the game).
document.addEventListener(
  'pointerdown',
  (e) => {
    if (isOpen() && !ours(e.target)) hide();
  },
  true,
);

// Ahead of the game's keys (input.js listens on the window as a key comes
// back up): Escape, no key of the game's, closes the open panel; a key
// typed in the open panel is the panel's; on the button, only the Enter
// or Space that presses it is the button's, and any other key still
// reaches the game.
window.addEventListener(
  'keydown',
  (e) => {
    if (e.key === 'Escape' && isOpen()) {
      e.preventDefault();
      e.stopPropagation();
      hide();
      return;
    }
    const pressesButton = e.target === opener && (e.key === 'Enter' || e.key === ' ');
    if (pressesButton || (isOpen() && panel.contains(e.target))) e.stopPropagation();
  },
  true,
);
