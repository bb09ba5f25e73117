// The console's bell: a short tone, once the player has touched the page.
let audio = null;
let tones = 0;
let rung = 0;

export function ring() {
  rung++;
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
  } catch {
    // A page without sound still plays.
  }
}

// The bells rung, and the sound's state, for the tests.
export const bellsRung = () => rung;
export const audioState = () => (audio ? audio.state : 'none');
