// The notice under the screen: what the page says when the game is over or
// cannot run, with the one button that goes on from there. The elements are
// looked up when it shows, so that the program's own script can show it too
// before or after the page has loaded (page_missing.js).

// Shows `text` with a button labelled `label` (none when null), which
// takes the focus, or the notice itself does; with no screen to stand
// under (`noScreen`), the notice takes the middle.
export function showNotice(text, label, noScreen) {
  const notice = document.getElementById('notice');
  const again = document.getElementById('again');
  document.getElementById('loading').hidden = true;
  document.getElementById('notice-text').textContent = text;
  again.hidden = label === null;
  if (label !== null) again.textContent = label;
  notice.hidden = false;
  if (noScreen) document.getElementById('game').classList.add('no-screen');
  if (label !== null) again.focus();
  else notice.focus();
}
