// The page side of the browser build, run before the game starts: the
// lasting storage folder in IndexedDB, the file chooser, downloads, the
// share sheet, and what the page reads of the running game (its scene and
// frame times).
var velmoraWeb = (Module['velmoraWeb'] = {
  // Must match WebStorage's folder in web_storage.h.
  dataFolder: '/velmora',
  storageLoadError: '',
  syncing: false,
  syncAgain: false,
  syncsDone: 0,
  syncFailures: 0,
  scene: '',
  sceneFirstFrameAt: {},
  frameMs: [],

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
      }
      if (velmoraWeb.syncAgain) {
        velmoraWeb.syncAgain = false;
        velmoraWeb.sync();
      }
    });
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
    if (scene !== velmoraWeb.scene) {
      velmoraWeb.scene = scene;
      if (!(scene in velmoraWeb.sceneFirstFrameAt)) velmoraWeb.sceneFirstFrameAt[scene] = performance.now();
    }
    velmoraWeb.frameMs.push(ms);
    if (velmoraWeb.frameMs.length > 600) velmoraWeb.frameMs.shift();
  },
});

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(velmoraWeb.dataFolder);
  FS.mount(IDBFS, {}, velmoraWeb.dataFolder);
  addRunDependency('velmora-storage');
  FS.syncfs(true, function (error) {
    // Without IndexedDB (a private window, a refused quota) the game still
    // runs on the folder in memory and says so.
    if (error) velmoraWeb.storageLoadError = String(error);
    removeRunDependency('velmora-storage');
  });
});

// The first touch, click or key of the page starts its audio.
['pointerdown', 'touchend', 'keydown'].forEach(function (kind) {
  window.addEventListener(kind, velmoraWeb.resumeAudio, {capture: true, passive: true});
});
