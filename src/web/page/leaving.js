// Once the player has pressed a key, leaving the page loses a campaign:
// the browser asks first. Once the game is over, leaving loses nothing.
function holdOnLeaving(e) {
  e.preventDefault();
  e.returnValue = '';
}

let held = false;

export function holdPage() {
  if (held) return;
  held = true;
  window.addEventListener('beforeunload', holdOnLeaving);
}

export function releasePage() {
  window.removeEventListener('beforeunload', holdOnLeaving);
}
