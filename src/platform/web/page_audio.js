// The page's side of the Web Audio backend (platform/web/web_audio_backend.h), linked in front
// of the program (--pre-js). Making an audio context costs a tenth of a second or more, so the
// program makes it only once its first frame is up (open), and only listens for the player's
// first touch before that (prepare). Browsers keep a context suspended until that touch: the
// first touch, click or key resumes it (in the event's own handler, as they require; a context
// made after a touch may start at once). A hidden page suspends it, a page shown again resumes it.
(function () {
  'use strict';
  var rb = (Module.rbWeb = Module.rbWeb || {});
  var a = (rb.audio = { ctx: null, master: null, buffers: [], voices: [], unlocked: false, prepared: false });

  function Ctor() {
    return typeof window === 'object' ? window.AudioContext || window.webkitAudioContext || null : null;
  }

  function resume() {
    if (a.ctx && a.unlocked && document.visibilityState === 'visible' && a.ctx.state !== 'running') {
      a.ctx.resume().catch(function () {});
    }
  }

  // 1 when the browser has Web Audio; from now on the first touch is remembered.
  a.prepare = function () {
    if (!Ctor()) return 0;
    if (a.prepared) return 1;
    a.prepared = true;
    function unlock() {
      if (document.visibilityState !== 'visible') return;
      a.unlocked = true;
      resume();
    }
    ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlock, { capture: true, passive: true });
    });
    document.addEventListener('visibilitychange', function () {
      if (!a.ctx) return;
      if (document.visibilityState === 'hidden') a.ctx.suspend().catch(function () {});
      else resume();
    });
    return 1;
  };

  // Makes the context; its sample rate, 0 when the browser will not make one.
  a.open = function () {
    if (a.ctx) return a.ctx.sampleRate;
    var C = Ctor();
    if (!C) return 0;
    try { a.ctx = new C({ latencyHint: 'interactive' }); } catch (e) { return 0; }
    a.master = a.ctx.createGain();
    a.master.connect(a.ctx.destination);
    resume();
    return a.ctx.sampleRate;
  };

  a.running = function () { return a.ctx && a.ctx.state === 'running' ? 1 : 0; };
  a.now = function () { return a.ctx ? a.ctx.currentTime : 0; };

  // Mono float samples from the program's memory become the clip's buffer.
  a.addClip = function (id, samples, count, rate) {
    if (!a.ctx || count <= 0) return;
    var buffer = a.ctx.createBuffer(1, count, rate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    a.buffers[id] = buffer;
  };

  function start(id, loop, volume, offset) {
    var buffer = a.buffers[id];
    if (!buffer) return null;
    var node = a.ctx.createBufferSource();
    node.buffer = buffer;
    node.loop = !!loop;
    var gain = a.ctx.createGain();
    gain.gain.value = volume;
    node.connect(gain);
    gain.connect(a.master);
    node.start(0, Math.max(0, Math.min(offset, buffer.duration)));
    return { node: node, gain: gain };
  }

  // A one-shot into a context that is not running yet would all come out at once on the first
  // touch: it is dropped instead, as a phone drops a voice.
  a.oneShot = function (id, volume) {
    if (!a.running()) return;
    var v = start(id, false, volume, 0);
    if (v) v.node.onended = function () { v.gain.disconnect(); };
  };

  a.stop = function (slot) {
    var v = a.voices[slot];
    if (!v) return;
    a.voices[slot] = null;
    try { v.node.stop(); } catch (e) {}
    v.node.disconnect();
    v.gain.disconnect();
  };

  // A source's own clip (the background loops); returns the context's time at its start.
  a.play = function (slot, id, loop, volume, offset) {
    if (!a.ctx) return 0;
    a.stop(slot);
    a.voices[slot] = start(id, loop, volume, offset);
    return a.ctx.currentTime;
  };

  a.setVolume = function (slot, volume) {
    var v = a.voices[slot];
    if (v) v.gain.gain.value = volume;
  };
})();
