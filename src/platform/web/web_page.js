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
  suspends: 0,
  // navigator.storage.persist's answer: true, false, or null until asked
  // and answered.
  persisted: null,
  persistAsked: false,
  scene: '',
  sceneFirstFrameAt: {},
  frameMs: [],
  frameCount: 0,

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
    removeRunDependency('velmora-storage');
  });
});
