// The page's half of the web backend (web_terminal.cpp): the canvas and its overlays, the keyboard,
// the waits, the tones and the program's folder in the page's storage. Built into the program's
// script by emscripten (--js-library); the page (web/page.js) gives it the elements it works on:
//   Module.canvas         the 640 by 400 canvas
//   Module.korvelaOverlay an element laid over the canvas, the same size, for the cursor and the
//                         blinking text
//   Module.korvelaEnded(status, message)  called once the program has ended
// and gets Module.korvelaKey(code, key, modifiers), through which its own keys reach the program
// as the keyboard's do (true when the program took the key).

mergeInto(LibraryManager.library, {
  $korvelaPage__deps: ['$FS', '$korvelaStorage'],
  $korvelaPage: {
    context: null,
    cursor: null,
    blinks: [],
    keyText: 0,
    keyTextSize: 0,
    waiter: null,
    audio: null,
    altLeft: false,
    altRight: false,
    told: [],

    start: function(keyText, keyTextSize) {
      korvelaPage.keyText = keyText;
      korvelaPage.keyTextSize = keyTextSize;
      korvelaPage.context = Module['canvas'].getContext('2d', {alpha: false});
      korvelaPage.cursor = korvelaPage.overlayElement('korvela-cursor');
      window.addEventListener('keydown', korvelaPage.onKeyDown, true);
      window.addEventListener('keyup', korvelaPage.onKeyUp, true);
      window.addEventListener('blur', function() {
        korvelaPage.altLeft = korvelaPage.altRight = false;
      });
      // The browser lets a page sound only after a gesture: a key, or a tap anywhere.
      window.addEventListener('pointerdown', korvelaPage.startAudio, true);
      Module['korvelaKey'] = korvelaPage.key;
    },

    // An element of the overlay whose blink is in step with every other (the same origin of the
    // document's timeline), hidden until it is placed.
    overlayElement: function(className) {
      var e = document.createElement('div');
      e.className = className;
      e.style.visibility = 'hidden';
      Module['korvelaOverlay'].appendChild(e);
      if (e.getAnimations) e.getAnimations().forEach(function(a) { a.startTime = 0; });
      return e;
    },

    // Places an overlay element on cells, in hundredths of the canvas, so it scales with it.
    place: function(e, row, column, top, width, height, colour) {
      e.style.left = (column * 8 / 6.4) + '%';
      e.style.top = ((row * 16 + top) / 4) + '%';
      e.style.width = (width * 8 / 6.4) + '%';
      e.style.height = (height / 4) + '%';
      e.style.backgroundColor = '#' + (0x1000000 + colour).toString(16).slice(1);
      e.style.visibility = 'visible';
    },

    // What the program is told of a key press, and whether it took it. The key's code and key
    // go through the text the program gave at the start.
    key: function(code, key, modifiers) {
      var used = stringToUTF8(code, korvelaPage.keyText, korvelaPage.keyTextSize >> 1);
      stringToUTF8(key, korvelaPage.keyText + used + 1, korvelaPage.keyTextSize - used - 1);
      var taken = Module['_korvela_web_key_down'](modifiers) != 0;
      if (taken) korvelaPage.wake();
      return taken;
    },

    wake: function() {
      var w = korvelaPage.waiter;
      korvelaPage.waiter = null;
      if (w) w();
    },

    onKeyDown: function(e) {
      if (e.code == 'AltLeft') korvelaPage.altLeft = true;
      if (e.code == 'AltRight') korvelaPage.altRight = true;
      korvelaPage.startAudio();
      // An input method's text comes in the input events of the element it types into.
      if (e.isComposing || e.keyCode == 229) return;
      var altGraph = e.getModifierState('AltGraph') || korvelaPage.altRight;
      var modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                      (altGraph ? 8 : 0);
      // Alt+Enter switches full screen, as in the window; it is no key of the program's.
      if ((e.code == 'Enter' || e.code == 'NumpadEnter') && e.altKey && !e.ctrlKey && !e.shiftKey) {
        e.preventDefault();
        if (!e.repeat) korvelaPage.toggleFullScreen();
        return;
      }
      // Full screen and the developer tools stay the browser's; the program has no use for them.
      var browsers = e.code == 'F11' || e.code == 'F12' || e.metaKey;
      if (!browsers && korvelaPage.key(e.code, e.key, modifiers)) e.preventDefault();
    },

    onKeyUp: function(e) {
      if (e.code == 'AltLeft') korvelaPage.altLeft = false;
      if (e.code == 'AltRight') korvelaPage.altRight = false;
      // Alone, Alt would take the focus to the browser's menu.
      if (e.key == 'Alt') e.preventDefault();
    },

    toggleFullScreen: function() {
      var d = document;
      if (d.fullscreenElement) {
        d.exitFullscreen().catch(function() {});
      } else if (d.documentElement.requestFullscreen) {
        d.documentElement.requestFullscreen().catch(function() {});
      }
    },

    startAudio: function() {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      if (!korvelaPage.audio) {
        try {
          korvelaPage.audio = new Context({sampleRate: 44100});
        } catch (e) {
          korvelaPage.audio = new Context();  // resampled from the tones' rate
        }
      }
      if (korvelaPage.audio.state == 'suspended') korvelaPage.audio.resume();
    },
  },

  // The program's folder: a folder of the page's memory file system, kept file by file in the
  // page's IndexedDB database and brought back from it at the start. What changed is written there
  // by fsync before it returns, and whenever the program waits; a failure of fsync's write is its
  // error (ENOSPC when the storage is full, else EIO), so that it takes the program's own way of
  // failing, as a full disk does.
  $korvelaStorage__deps: ['$FS'],
  $korvelaStorage: {
    folder: '/korvela',
    db: null,
    kept: {},    // name: the version of the file the database holds
    asked: {},   // name: the version last handed to a sync
    queue: null, // the syncs, one after the other

    // A file's version: a file replaced is another node, one rewritten has another time or size.
    version: function(stat) {
      return stat.ino + '/' + stat.mtime.getTime() + '/' + stat.size;
    },

    // Opens the database and writes what it holds into the folder; then `done`.
    open: function(done) {
      FS.mkdir(korvelaStorage.folder);
      FS.chdir(korvelaStorage.folder);
      var finish = function(why) {
        if (why) err('korvela: the page cannot keep files (' + why + ')');
        korvelaStorage.queue = Promise.resolve();
        done();
      };
      var request;
      try {
        request = indexedDB.open('korvela', 1);
      } catch (e) {
        return finish(e.name || String(e));
      }
      request.onupgradeneeded = function() { request.result.createObjectStore('files'); };
      request.onerror = function(e) {
        e.preventDefault();
        finish(request.error ? request.error.name : 'error');
      };
      request.onblocked = function() { finish('blocked'); };
      request.onsuccess = function() {
        var db = request.result;
        var cursor = db.transaction('files', 'readonly').objectStore('files').openCursor();
        cursor.onerror = function(e) {
          e.preventDefault();
          finish(cursor.error ? cursor.error.name : 'error');
        };
        cursor.onsuccess = function() {
          var c = cursor.result;
          if (!c) {
            korvelaStorage.db = db;
            return finish(null);
          }
          var path = korvelaStorage.folder + '/' + c.key;
          FS.writeFile(path, c.value.bytes);
          FS.utime(path, c.value.time, c.value.time);
          korvelaStorage.kept[c.key] = korvelaStorage.asked[c.key] =
              korvelaStorage.version(FS.stat(path));
          c.continue();
        };
      };
    },

    // The folder's files by name, with their versions.
    files: function() {
      var files = {};
      FS.readdir(korvelaStorage.folder).forEach(function(name) {
        if (name == '.' || name == '..') return;
        var stat = FS.stat(korvelaStorage.folder + '/' + name);
        if (FS.isFile(stat.mode)) files[name] = korvelaStorage.version(stat);
      });
      return files;
    },

    // Writes what changed into the database; `done` gets 0 or the error number of the failure.
    sync: function(done) {
      korvelaStorage.asked = korvelaStorage.files();
      korvelaStorage.queue = korvelaStorage.queue.then(function() {
        return new Promise(function(resolve) {
          var finished = function(number) {
            resolve();
            done(number);
          };
          if (!korvelaStorage.db) return finished({{{ cDefine('EIO') }}});
          var now = korvelaStorage.files();
          var kept = korvelaStorage.kept;
          var writes = Object.keys(now).filter(function(n) { return now[n] !== kept[n]; });
          var removals = Object.keys(kept).filter(function(n) { return !(n in now); });
          if (!writes.length && !removals.length) return finished(0);
          var failed = function(error) {
            var full = error && error.name == 'QuotaExceededError';
            finished(full ? {{{ cDefine('ENOSPC') }}} : {{{ cDefine('EIO') }}});
          };
          try {
            var transaction = korvelaStorage.db.transaction('files', 'readwrite');
            var store = transaction.objectStore('files');
            writes.forEach(function(n) {
              var path = korvelaStorage.folder + '/' + n;
              store.put({bytes: FS.readFile(path), time: FS.stat(path).mtime.getTime()}, n);
            });
            removals.forEach(function(n) { store.delete(n); });
            transaction.oncomplete = function() {
              writes.forEach(function(n) { kept[n] = now[n]; });
              removals.forEach(function(n) { delete kept[n]; });
              finished(0);
            };
            transaction.onabort = function() { failed(transaction.error); };
          } catch (e) {
            failed(e);
          }
        });
      });
    },

    // Before a wait: what changed since the last sync goes to the database (a file renamed or
    // removed; a file written is there already, through its fsync).
    syncChanges: function() {
      if (!korvelaStorage.queue) return;
      var now = korvelaStorage.files(), asked = korvelaStorage.asked;
      var same = Object.keys(now).length == Object.keys(asked).length &&
                 Object.keys(now).every(function(n) { return now[n] === asked[n]; });
      if (same) return;
      korvelaStorage.sync(function(number) {
        if (number) err('korvela: the page could not keep its files (error ' + number + ')');
      });
    },
  },

  // fsync: the file's folder in the database before it returns, its failure the call's.
  fd_sync__deps: ['$korvelaStorage', '$SYSCALLS'],
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    if (!stream.path || stream.path.indexOf(korvelaStorage.folder + '/') != 0 || !korvelaStorage.queue)
      return 0;
    return Asyncify.handleSleep(function(wakeUp) { korvelaStorage.sync(wakeUp); });
  },

  korvela_web_open__deps: ['$korvelaPage', '$korvelaStorage'],
  korvela_web_open: function(keyText, keyTextSize) {
    return Asyncify.handleSleep(function(wakeUp) {
      korvelaPage.start(keyText, keyTextSize);
      korvelaStorage.open(wakeUp);
    });
  },

  korvela_web_draw__deps: ['$korvelaPage'],
  korvela_web_draw: function(rgba, x, y, width, height) {
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 400 * 4), 640, 400);
    korvelaPage.context.putImageData(image, 0, 0, x, y, width, height);
  },

  korvela_web_cursor__deps: ['$korvelaPage'],
  korvela_web_cursor: function(visible, row, column, top, lines, colour) {
    if (!visible) {
      korvelaPage.cursor.style.visibility = 'hidden';
      return;
    }
    korvelaPage.place(korvelaPage.cursor, row, column, top, 1, lines, colour);
  },

  korvela_web_blink__deps: ['$korvelaPage'],
  korvela_web_blink: function(runs, count) {
    var b = korvelaPage.blinks;
    while (b.length < count) b.push(korvelaPage.overlayElement('korvela-blink'));
    for (var i = 0; i < b.length; ++i) {
      if (i >= count) {
        b[i].style.visibility = 'hidden';
        continue;
      }
      var at = (runs >> 2) + i * 4;
      korvelaPage.place(b[i], HEAP32[at], HEAP32[at + 1], 0, HEAP32[at + 2], 16, HEAP32[at + 3]);
    }
  },

  korvela_web_wait__deps: ['$korvelaPage', '$korvelaStorage'],
  korvela_web_wait: function(milliseconds) {
    korvelaStorage.syncChanges();
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      korvelaPage.waiter = function() {
        clearTimeout(timer);
        wakeUp();
      };
      if (milliseconds >= 0) timer = setTimeout(korvelaPage.wake, milliseconds);
    });
  },

  korvela_web_audio_position__deps: ['$korvelaPage'],
  korvela_web_audio_position: function() {
    var a = korvelaPage.audio;
    if (!a || a.state != 'running') return -1;
    return Math.floor(a.currentTime * 44100);
  },

  korvela_web_tone__deps: ['$korvelaPage'],
  korvela_web_tone: function(start, samples, wave, count) {
    var a = korvelaPage.audio;
    var buffer = a.createBuffer(1, count, 44100);
    var data = buffer.getChannelData(0);
    for (var i = 0; i < count; ++i) data[i] = HEAP16[(wave >> 1) + i] / 32768;
    var source = a.createBufferSource();
    source.buffer = buffer;
    source.loop = samples > count;
    source.connect(a.destination);
    source.start(start / 44100);
    if (source.loop) source.stop((start + samples) / 44100);
  },

  korvela_web_hint_keys: function(codes) {
    if (Module['korvelaHintKeys']) Module['korvelaHintKeys'](UTF8ToString(codes).split(' ').filter(Boolean));
  },

  // The page given back: no more keys reach the program, and the storage takes the folder once
  // more.
  korvela_web_give_back__deps: ['$korvelaPage', '$korvelaStorage'],
  korvela_web_give_back: function() {
    window.removeEventListener('keydown', korvelaPage.onKeyDown, true);
    window.removeEventListener('keyup', korvelaPage.onKeyUp, true);
    if (korvelaStorage.queue) korvelaStorage.sync(function() {});
  },

  // A line for the user (why the program could not start, the crash notice), shown when it ends.
  korvela_web_tell__deps: ['$korvelaPage'],
  korvela_web_tell: function(line) {
    korvelaPage.told.push(UTF8ToString(line));
  },

  // Has the page say that the program ended with `status`, once the storage holds the folder.
  korvela_web_ended__deps: ['$korvelaPage', '$korvelaStorage'],
  korvela_web_ended: function(status) {
    Promise.resolve(korvelaStorage.queue).then(function() {
      if (Module['korvelaEnded']) Module['korvelaEnded'](status, korvelaPage.told.join('\n'));
    });
  },
});
