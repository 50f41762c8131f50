// The page around the game: the loading bar, the game's log in the console, the first
// gesture (sound, full screen, landscape) and a clear word when the browser cannot run it.
'use strict';

const canvas = document.getElementById('canvas');
const veil = document.getElementById('loading');

function fail(text) {
  const box = document.getElementById('failed');
  box.textContent = text;
  box.style.display = 'flex';
}

// Browsers keep sound suspended until a gesture: every audio context the game makes is kept,
// and each gesture resumes those still suspended.
const audioContexts = [];
const NativeAudioContext = window.AudioContext || window.webkitAudioContext;
if (NativeAudioContext) {
  window.AudioContext = class extends NativeAudioContext {
    constructor(...args) {
      super(...args);
      audioContexts.push(this);
    }
  };
}

function resumeSound() {
  for (const context of audioContexts) if (context.state === 'suspended') context.resume();
}

// On a phone, the first tap asks for the whole screen in landscape (where the browser lets a
// page ask); a refusal leaves the page as it is.
let askedForScreen = false;
function takeTheScreen() {
  if (askedForScreen || !matchMedia('(pointer: coarse)').matches) return;
  askedForScreen = true;
  const page = document.documentElement;
  const request = page.requestFullscreen || page.webkitRequestFullscreen;
  if (!request) return;
  Promise.resolve(request.call(page, {navigationUI: 'hide'}))
    .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
    .catch(() => {});
}

// The events that count as a gesture for sound and full screen (touchstart does not).
for (const type of ['pointerup', 'touchend', 'mousedown', 'keydown']) {
  document.addEventListener(type, () => {
    resumeSound();
    if (type !== 'keydown' && type !== 'mousedown') takeTheScreen();
  }, {capture: true, passive: true});
}
// No menu on a long press or a right click: the right button is the ultraviolet burst.
document.addEventListener('contextmenu', event => event.preventDefault());

// The game's log lines start with their level ("[error] ..."): the console shows them as such.
function printLog(line) {
  if (line.startsWith('[error]')) console.error(line);
  else if (line.startsWith('[warning]')) console.warn(line);
  else console.log(line);
}

var Module = {
  canvas,
  print: printLog,
  printErr: printLog,
  // Emscripten reports the download as "Downloading data... (done/total)".
  setStatus(text) {
    const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
    if (m) document.querySelector('#bar div').style.width = (100 * m[1] / m[2]) + '%';
    document.getElementById('status').textContent = m ? 'Loading the house' : (text || 'Starting');
  },
  onRuntimeInitialized() {
    Module.ready = true;
    veil.style.display = 'none';
    canvas.focus();
  },
  onAbort(what) {
    fail('Gravemoor stopped: ' + what);
  },
  onExit() {
    fail('The house lets you go. Reload the page to play again.');
  },
  // How the sound is doing, for the browser test: "running" once a gesture unlocked it.
  soundState() {
    return audioContexts.length ? audioContexts.map(c => c.state).join(',') : 'none';
  },
  // The game's state as an object (see docs/automation.md), null before the game has started.
  dump() {
    return Module.ready ? JSON.parse(Module.UTF8ToString(Module._gravemoor_dump())) : null;
  },
};

if (!document.createElement('canvas').getContext('webgl2'))
  fail('This browser cannot draw WebGL 2, which Gravemoor needs.');
