// The page around the game: fits the canvas, reports progress, keeps the
// browser's own gestures (scroll, zoom, selection) off the game.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var status = document.getElementById('status');

  // The safe area the notch and the home bar leave, from the CSS environment.
  var probe = document.createElement('div');
  probe.style.cssText = 'position:fixed;visibility:hidden;' +
    'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
    'env(safe-area-inset-bottom) env(safe-area-inset-left)';
  document.body.appendChild(probe);

  function fit() {
    var cs = getComputedStyle(probe);
    var top = parseFloat(cs.paddingTop) || 0, right = parseFloat(cs.paddingRight) || 0;
    var bottom = parseFloat(cs.paddingBottom) || 0, left = parseFloat(cs.paddingLeft) || 0;
    var w = window.innerWidth - left - right, h = window.innerHeight - top - bottom;
    var scale = Math.min(w / 1080, h / 1920);
    var cw = Math.floor(1080 * scale), ch = Math.floor(1920 * scale);
    canvas.style.width = cw + 'px';
    canvas.style.height = ch + 'px';
    canvas.style.left = Math.floor(left + (w - cw) / 2) + 'px';
    canvas.style.top = Math.floor(top + (h - ch) / 2) + 'px';
  }
  fit();
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);

  // No pinch zoom, double-tap zoom or page scroll while playing.
  ['touchstart', 'touchmove', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { if (e.cancelable) e.preventDefault(); },
      {passive: false});
  });

  // Browsers keep sound off until the player first touches the page; SDL's
  // audio hands us its context to resume then (the browser counts a touch's
  // end, a click or a key as the player's own act, not a touch's start).
  window.autoResumeAudioContext = function (ctx) {
    var resume = function () {
      if (ctx.state === 'suspended') ctx.resume();
      if (ctx.state !== 'suspended') {
        ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
          document.removeEventListener(type, resume, true);
        });
      }
    };
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
      document.addEventListener(type, resume, true);
    });
  };

  // The game's files kept for a start without a network (browsers allow a
  // service worker on HTTPS and on this machine's own address only).
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('service-worker.js').catch(function (e) {
      console.warn('[warning] pipfold: the game cannot be kept for offline play: ' + e);
    });
  }

  // The key this visit signs the store's requests with. The server that
  // served the page hands it out (the application's own secret never reaches
  // a page, where anyone could read it) and ends it when it goes unused, so
  // it is asked for again every few minutes and on every return to the page;
  // a return after a long time away holds the game until the new key is in,
  // so the order asked about on the return is signed with a live one.
  var visit = {key: '', generation: 0, askedAt: 0};
  var askVisitKey = function () {
    visit.askedAt = Date.now();
    var controller = new AbortController();
    var timer = setTimeout(function () { controller.abort(); }, 5000);
    return fetch('visit-key', {method: 'POST', credentials: 'same-origin', cache: 'no-store',
                               signal: controller.signal})
      .then(function (r) { return r.ok ? r.json() : null; })
      .then(function (answer) {
        if (answer && typeof answer.key === 'string' && answer.key !== visit.key) {
          visit.key = answer.key;
          visit.generation += 1;
        }
      })
      .catch(function () {
        console.warn('[warning] pipfold: no key for this visit: the store cannot be reached');
      })
      .then(function () { clearTimeout(timer); });
  };
  var firstKey = askVisitKey();
  setInterval(function () {
    if (document.visibilityState === 'visible') askVisitKey();
  }, 5 * 60 * 1000);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState !== 'visible') return;
    var away = Date.now() - visit.askedAt;
    if (away < 60 * 1000) return;
    if (away > 20 * 60 * 1000) visit.hold = true;
    askVisitKey().then(function () { visit.hold = false; });
  });

  window.Module = {
    pipfoldVisit: visit,
    pipfoldFirstVisitKey: firstKey,
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) { status.textContent = text; },
    onFirstFrame: function () { status.style.display = 'none'; },
    onSecondCopy: function (text) { status.textContent = text; window.pipfoldSecondCopy = true; },
    onAbort: function (what) { status.style.display = 'flex'; status.textContent = 'The game stopped: ' + what; },
  };
})();
