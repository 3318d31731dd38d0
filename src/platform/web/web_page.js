// The page side of the browser build, run before the game starts: the
// lasting storage folder in IndexedDB, the file chooser, downloads, the
// share sheet, the phone's keyboard for text fields, and what the page
// reads of the running game (its scene and frame times).
var velmoraWeb = (Module['velmoraWeb'] = {
  // Must match WebStorage's folder in web_storage.h.
  dataFolder: '/velmora',
  storageLoadError: '',
  syncing: false,
  syncAgain: false,
  syncsDone: 0,
  syncFailures: 0,
  suspends: 0,
  storedNow: 0,
  restoredKept: 0,
  // navigator.storage.persist's answer: true, false, or null until asked
  // and answered.
  persisted: null,
  persistAsked: false,
  scene: '',
  sceneFirstFrameAt: {},
  frameMs: [],
  frameCount: 0,

  // Files changed since the page was last hidden.
  changed: new Set(),
  noteChange: function (path) {
    velmoraWeb.changed.add(path);
    velmoraWeb.sync();
  },

  // Keeps the changed files at once, inside the event that hides or leaves
  // the page, where nothing asynchronous may finish: each goes into
  // localStorage (written before the call returns) as well as into one
  // IndexedDB transaction. The next start takes a kept file that IndexedDB
  // missed from localStorage (restoreKept), and a full copy clears them.
  journal: 'velmora-kept:',
  storeNow: function () {
    if (!velmoraWeb.changed.size) return;
    var paths = new Set();
    velmoraWeb.changed.forEach(function (path) {
      for (var p = path; p.length > velmoraWeb.dataFolder.length; p = p.substring(0, p.lastIndexOf('/'))) paths.add(p);
    });
    velmoraWeb.changed.clear();
    var entries = [];
    Array.from(paths).sort().forEach(function (path) {
      IDBFS.loadLocalEntry(path, function (error, entry) { entries.push({ path: path, entry: error ? null : entry }); });
    });
    entries.forEach(function (e) {
      if (!e.entry || !e.entry.contents) return;
      try {
        var c = e.entry.contents, text = '';
        var bytes = new Uint8Array(c.buffer, c.byteOffset, c.length);  // MEMFS may hold signed bytes
        for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        localStorage.setItem(velmoraWeb.journal + e.path, JSON.stringify({ t: e.entry.timestamp.getTime(), d: btoa(text) }));
      } catch (error) {
        // No room or no localStorage: the IndexedDB copy below still runs.
        velmoraWeb.keptError = String(error);
      }
    });
    var db = IDBFS.dbs[velmoraWeb.dataFolder];
    if (!db) return;
    try {
      var store = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite').objectStore(IDBFS.DB_STORE_NAME);
      entries.forEach(function (e) {
        if (e.entry) store.put(e.entry, e.path);
        else store.delete(e.path);
      });
      velmoraWeb.storedNow++;
    } catch (error) {
      // The next copy carries them.
    }
  },

  // Files kept in localStorage that are newer than what IndexedDB gave.
  restoreKept: function () {
    var restored = 0;
    for (var i = localStorage.length - 1; i >= 0; i--) {
      var key = localStorage.key(i);
      if (!key || key.indexOf(velmoraWeb.journal) !== 0) continue;
      var path = key.substring(velmoraWeb.journal.length);
      try {
        var kept = JSON.parse(localStorage.getItem(key));
        var current = null;
        try { current = FS.stat(path).mtime.getTime(); } catch (e) {}
        if (current === null || current < kept.t) {
          var text = atob(kept.d), bytes = new Uint8Array(text.length);
          for (var j = 0; j < text.length; j++) bytes[j] = text.charCodeAt(j);
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, bytes);
          FS.utime(path, kept.t, kept.t);
          velmoraWeb.changed.add(path);
          restored++;
        }
      } catch (e) {
        localStorage.removeItem(key);
      }
    }
    velmoraWeb.restoredKept = restored;
  },

  // After a full copy every kept file is in IndexedDB.
  dropKept: function () {
    for (var i = localStorage.length - 1; i >= 0; i--) {
      var key = localStorage.key(i);
      if (key && key.indexOf(velmoraWeb.journal) === 0) localStorage.removeItem(key);
    }
  },

  // Copies the storage folder to IndexedDB; one copy at a time, and changes
  // made while one runs are copied right after it.
  sync: function () {
    if (velmoraWeb.syncing) {
      velmoraWeb.syncAgain = true;
      return;
    }
    velmoraWeb.syncing = true;
    FS.syncfs(false, function (error) {
      velmoraWeb.syncing = false;
      if (error) {
        velmoraWeb.syncFailures++;
        Module['ccall']('velmora_web_storage_failed', null, ['string'], [String(error)]);
      } else {
        velmoraWeb.syncsDone++;
        if (!velmoraWeb.syncAgain) velmoraWeb.dropKept();
      }
      if (velmoraWeb.syncAgain) {
        velmoraWeb.syncAgain = false;
        velmoraWeb.sync();
      }
    });
  },

  // Asks the browser once to keep the stored works for good; it may clear a
  // site's storage to free space otherwise (Safari after a week without a
  // visit).
  askToPersist: function () {
    if (velmoraWeb.persistAsked) return;
    velmoraWeb.persistAsked = true;
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (granted) {
      velmoraWeb.persisted = !!granted;
    }, function () {
      velmoraWeb.persisted = false;
    });
  },

  // The page is hidden or left: the tab may be discarded without another
  // frame, so the game writes what is painted and the files are copied.
  suspend: function () {
    if (!velmoraWeb.started) return;
    velmoraWeb.suspends++;
    Module['ccall']('velmora_web_suspend', null, [], []);
  },

  requestFullscreen: function () {
    var page = document.documentElement;
    var request = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!request || document.fullscreenElement || document.webkitFullscreenElement) return;
    try {
      var asked = request.call(page, { navigationUI: 'hide' });
      if (asked && asked.catch) asked.catch(function () {});
    } catch (e) {}
  },

  // The vibration patterns asked for (the browser test reads them), and the
  // Vibration API where the browser has one.
  vibrations: [],
  vibrate: function (pattern) {
    velmoraWeb.vibrations.push(pattern);
    if (navigator.vibrate) navigator.vibrate(pattern);
  },

  // Browsers start a page's audio only after a touch: the first press of
  // any kind resumes the game's audio context (SDL's).
  resumeAudio: function () {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  },
  audioState: function () {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext ? sdl.audioContext.state : 'none';
  },

  // Hands bytes to the browser as a downloaded file.
  download: function (bytes, name, mime) {
    var url = URL.createObjectURL(new Blob([bytes], { type: mime }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  },

  // Offers the files to the Web Share API where the browser can share them,
  // else downloads them.
  share: function (files, title) {
    var shared = files.map(function (f) { return new File([f.bytes], f.name, { type: f.mime }); });
    var data = { files: shared, title: title };
    if (navigator.canShare && navigator.canShare(data)) {
      navigator.share(data).catch(function (error) {
        // The player closing the sheet is no failure; anything else falls
        // back to a download.
        if (!error || error.name !== 'AbortError') files.forEach(function (f) { velmoraWeb.download(f.bytes, f.name, f.mime); });
      });
      return 'shared';
    }
    files.forEach(function (f) { velmoraWeb.download(f.bytes, f.name, f.mime); });
    return 'downloaded';
  },

  // Opens the browser's file chooser for one image; capture asks for the
  // camera where the browser offers it ('environment' or 'user'). The chosen
  // file is written under /picked and its path handed to the game; a cancel
  // hands an empty path.
  choosePhoto: function (request, capture) {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/*';
    if (capture) input.setAttribute('capture', capture);
    input.style.display = 'none';
    var answered = false;
    var answer = function (path) {
      if (answered) return;
      answered = true;
      input.remove();
      Module['ccall']('velmora_web_photo_chosen', null, ['number', 'string'], [request, path]);
    };
    input.addEventListener('cancel', function () { answer(''); });
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      if (!file) return answer('');
      file.arrayBuffer().then(function (buffer) {
        try { FS.mkdir('/picked'); } catch (e) {}
        var name = '/picked/' + request + '-' + file.name.replace(/[^A-Za-z0-9._-]/g, '_');
        FS.writeFile(name, new Uint8Array(buffer));
        answer(name);
      }, function () { answer(''); });
    });
    document.body.appendChild(input);
    input.click();
  },

  // Called by the game after every frame.
  frameDone: function (scene, ms) {
    velmoraWeb.started = true;
    if (scene !== velmoraWeb.scene) {
      velmoraWeb.scene = scene;
      if (!(scene in velmoraWeb.sceneFirstFrameAt)) velmoraWeb.sceneFirstFrameAt[scene] = performance.now();
    }
    velmoraWeb.frameCount++;
    velmoraWeb.frameMs.push(ms);
    if (velmoraWeb.frameMs.length > 600) velmoraWeb.frameMs.shift();
  },
});

// The phone's keyboard for the game's text fields. A canvas cannot open
// it, so the page keeps a hidden text input: it is focused while the game
// wants text (and at once inside a tap on a text field, which phones ask
// for before they show their keyboard) and blurred when the game no longer
// does. What is typed there reaches the game as SDL's text input and keys;
// the input keeps one space, so a Backspace always has something to delete.
var velmoraKeyboard = (Module['velmoraKeyboard'] = {
  input: null,
  wanted: false,
  // A tap opened the keyboard: the game focuses the field a frame or two
  // later, and until then its frames do not close it.
  openedByTapUntil: 0,
  typed: 0,  // texts handed to the game, for the page's tests
  kept: ' ',
  keys: { Backspace: 0, Enter: 1, Escape: 2 },

  make: function () {
    var input = document.createElement('input');
    input.id = 'velmora-keyboard';
    input.type = 'text';
    input.value = velmoraKeyboard.kept;
    ['autocomplete', 'autocorrect', 'autocapitalize'].forEach(function (name) { input.setAttribute(name, 'off'); });
    input.setAttribute('spellcheck', 'false');
    input.setAttribute('enterkeyhint', 'search');
    input.setAttribute('aria-hidden', 'true');
    // On screen (a phone scrolls a focused field into view, and some do not
    // focus a field that is not shown), but one pixel, clear and out of the
    // way of touches; 16 px text, so no phone zooms into it.
    input.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
      'margin:0;font-size:16px;background:transparent;color:transparent;caret-color:transparent;pointer-events:none';
    var composing = false;
    input.addEventListener('compositionstart', function () { composing = true; });
    input.addEventListener('compositionend', function () { composing = false; velmoraKeyboard.takeTyped(); });
    input.addEventListener('input', function () { if (!composing) velmoraKeyboard.takeTyped(); });
    // The keys go to the game from here alone: SDL, listening on the
    // window, would see them twice.
    var own = function (event) {
      event.stopPropagation();
      if (event.type !== 'keydown') return;
      var key = velmoraKeyboard.keys[event.key];
      if (key === undefined || event.key === 'Backspace') return;  // Backspace edits the input
      event.preventDefault();
      Module['ccall']('velmora_web_key', null, ['number'], [key]);
    };
    ['keydown', 'keypress', 'keyup'].forEach(function (kind) { input.addEventListener(kind, own); });
    document.body.appendChild(input);
    velmoraKeyboard.input = input;
    return input;
  },

  // Hands what was typed since the last time to the game, a deleted space
  // as a Backspace, and puts the space back.
  takeTyped: function () {
    var input = velmoraKeyboard.input, value = input.value;
    if (value === velmoraKeyboard.kept) return;
    if (value.length < velmoraKeyboard.kept.length) {
      Module['ccall']('velmora_web_key', null, ['number'], [velmoraKeyboard.keys.Backspace]);
    } else {
      var text = value.indexOf(velmoraKeyboard.kept) === 0 ? value.substring(velmoraKeyboard.kept.length) : value;
      if (text) Module['ccall']('velmora_web_type', null, ['string'], [text]);
    }
    velmoraKeyboard.typed++;
    input.value = velmoraKeyboard.kept;
  },

  open: function () {
    var input = velmoraKeyboard.input || velmoraKeyboard.make();
    if (document.activeElement !== input) input.focus({ preventScroll: true });
  },
  close: function () {
    if (velmoraKeyboard.input && document.activeElement === velmoraKeyboard.input) velmoraKeyboard.input.blur();
  },

  // Called by the game after every frame: whether a text field has the
  // focus. The keyboard opens when a field gets it (a phone may want the
  // tap for that, see touchEnded) and closes when none has it, also after
  // a tap that opened it but was no tap on the field to the game (a drag).
  follow: function (wanted) {
    if (wanted && !velmoraKeyboard.wanted) velmoraKeyboard.open();
    if (!wanted && performance.now() > velmoraKeyboard.openedByTapUntil) velmoraKeyboard.close();
    velmoraKeyboard.wanted = wanted;
  },

  // A tap that ends on a text field opens the keyboard inside the touch
  // event itself, where phones allow it; the game focuses the field on its
  // next frame.
  touchEnded: function (event) {
    var touch = event.changedTouches && event.changedTouches[0];
    var canvas = Module['canvas'];
    if (!touch || !canvas || event.target !== canvas || !velmoraWeb.started) return;
    var rect = canvas.getBoundingClientRect();
    if (!rect.width || !rect.height) return;
    var x = Math.round((touch.clientX - rect.left) * canvas.width / rect.width);
    var y = Math.round((touch.clientY - rect.top) * canvas.height / rect.height);
    if (!Module['ccall']('velmora_web_text_field_at', 'number', ['number', 'number'], [x, y])) return;
    velmoraKeyboard.openedByTapUntil = performance.now() + 300;
    velmoraKeyboard.open();
  },
});

window.addEventListener('touchend', velmoraKeyboard.touchEnded, {capture: true, passive: true});

document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') velmoraWeb.suspend();
});
window.addEventListener('pagehide', function () { velmoraWeb.suspend(); });

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(velmoraWeb.dataFolder);
  FS.mount(IDBFS, {}, velmoraWeb.dataFolder);
  addRunDependency('velmora-storage');
  FS.syncfs(true, function (error) {
    // Without IndexedDB (a private window, a refused quota) the game still
    // runs on the folder in memory and says so.
    if (error) velmoraWeb.storageLoadError = String(error);
    try {
      velmoraWeb.restoreKept();
    } catch (e) {
      // Without localStorage there is nothing kept there.
    }
    removeRunDependency('velmora-storage');
  });
});

// The first touch, click or key of the page starts its audio.
['pointerdown', 'touchend', 'keydown'].forEach(function (kind) {
  window.addEventListener(kind, velmoraWeb.resumeAudio, {capture: true, passive: true});
});
