// The page's side of the web backend (src/platform/web): the functions the game's code calls.
// What they do with the page (showing pictures, keeping shots, storing files) is the page's
// matter, in page.js, reached through Module.page.
mergeInto(LibraryManager.library, {
  // Sleeps until the browser's next animation frame: the game resumes where it left off. A
  // hidden tab gets no animation frames, so the game sleeps until the tab is shown again.
  // SDL's Emscripten audio driver calls these from its own JavaScript.
  web_wait_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  // Module.page.busy adds up the time the game keeps the page's thread between its sleeps.
  web_wait_frame: function() {
    var page = Module.page;
    if (page.wokeAt !== undefined) page.busy += performance.now() - page.wokeAt;
    return Asyncify.handleSleep(function(wakeUp) {
      requestAnimationFrame(function() {
        page.wokeAt = performance.now();
        wakeUp();
      });
    });
  },

  $WebCanvas: {
    context: null,
    image: null,
    shown: false,
    keptScreen: '',
    // The 640 x 480 RGBA bytes at ptr in the game's memory, as an ImageData that shares them
    // (made again when the memory grows and moves).
    imageAt: function(ptr) {
      var image = WebCanvas.image;
      if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== ptr) {
        image = WebCanvas.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, 640 * 480 * 4), 640, 480);
      }
      return image;
    },
    context2d: function() {
      if (!WebCanvas.context) WebCanvas.context = Module.canvas.getContext('2d');
      return WebCanvas.context;
    },
  },

  // A picture is kept to be shown: the screen it is of, as the runner names it.
  web_picture_kept__deps: ['$WebCanvas'],
  web_picture_kept: function() {
    WebCanvas.keptScreen = UTF8ToString(Module._WebScreen());
  },

  web_show__deps: ['$WebCanvas'],
  web_show: function(ptr) {
    WebCanvas.context2d().putImageData(WebCanvas.imageAt(ptr), 0, 0);
    if (!WebCanvas.shown) {
      WebCanvas.shown = true;
      Module.page.firstPicture();
    }
    Module.page.pictureShown(WebCanvas.keptScreen);
  },

  // The options menu's picture, w x h, with the canvas made that size while it is open; w 0
  // gives the canvas back to the game's 640 x 480.
  web_show_options__deps: ['$WebCanvas'],
  web_show_options: function(ptr, w, h) {
    var canvas = Module.canvas;
    if (!w) {
      canvas.width = 640;
      canvas.height = 480;
      WebCanvas.image = null;
      return;
    }
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    WebCanvas.context2d().putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, w * h * 4), w, h), 0, 0);
  },

  // One of the play aids' notes: its picture copied out of the game's memory for the page.
  web_show_note: function(which, ptr, w, h, x, y, pw, ph, alpha) {
    var image = ptr ? new ImageData(new Uint8ClampedArray(HEAPU8.subarray(ptr, ptr + w * h * 4)), w, h) : null;
    if (Module.page.aidNote) Module.page.aidNote(which, image, { x: x, y: y, w: pw, h: ph }, alpha / 255);
  },

  web_settings_changed: function(optionsOpen) {
    if (Module.page.settingsChanged) Module.page.settingsChanged(!!optionsOpen);
  },

  web_capture__deps: ['$WebCanvas'],
  web_capture: function(name) {
    Module.page.shot(UTF8ToString(name), WebCanvas.context2d().getImageData(0, 0, 640, 480).data);
  },

  web_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  web_finished: function(status, message) {
    Module.page.finished(status, UTF8ToString(message));
  },

  // The game waits for a file of the data set still on its way (1), or goes on (0).
  web_waiting: function(waiting) {
    Module.page.waiting(waiting !== 0);
  },

  // A file of the player's folder written without a flush (the play aids' quick states, from
  // between two frames, where the game cannot wait): stored with the next storing, not waited for.
  web_store_soon: function() {
    Module.page.store();
  },

  // fsync: a file of the player's folder (the browser's storage) reaches the storage before
  // the game goes on. The game flushes each save file and then its folder, so every replaced
  // file is stored whole, in one transaction, or not at all. Storage that fails (full, denied)
  // leaves the files in memory for this session; the page says that saves will not last.
  fd_sync__deps: ['$SYSCALLS'],
  fd_sync: function(fd) {
    var stream;
    try {
      stream = SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      return {{{ cDefine('EBADF') }}};
    }
    if (!stream.node.mount.type.syncfs) return 0;
    return Asyncify.handleSleep(function(wakeUp) {
      Module.page.store().then(function() { wakeUp(0); });
    });
  },
});
