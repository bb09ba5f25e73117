// The game's waits in real time. Only time while the page is shown counts:
// behind another tab or in a minimised window a wait stops where it was, so
// the game pauses, and goes on when the page is shown again.
import { busy } from './input.js';

export function wait(ms) {
  busy();
  return new Promise((resolve) => {
    let left = ms;
    let started = 0;
    let timer = null;
    const done = () => {
      document.removeEventListener('visibilitychange', onVisibility);
      resolve();
    };
    const run = () => {
      started = performance.now();
      timer = setTimeout(done, left);
    };
    const onVisibility = () => {
      if (document.hidden && timer !== null) {
        clearTimeout(timer);
        timer = null;
        left = Math.max(0, left - (performance.now() - started));
      } else if (!document.hidden && timer === null) {
        run();
      }
    };
    document.addEventListener('visibilitychange', onVisibility);
    if (!document.hidden) run();
  });
}
