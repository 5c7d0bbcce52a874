// Runs inside the module before the game starts: the game's files (the
// art, the fonts, the prerendered pictures: Module.chainholdFiles, which
// page.js fetches) are written in before main() runs, and so is the data
// folder, which lives in IndexedDB; Module.chainholdSync() writes that back
// after each commit.
//
// The read starts as soon as this script runs, while the program still
// compiles, and the folder is filled from it before main(). It reads what
// IDBFS keeps (its database, store and index, one key a path, each entry
// {timestamp, mode, contents}) in one read-only transaction; when it cannot,
// IDBFS reads the folder in itself.
var chainholdSaved = (function () {
  var idb = typeof indexedDB != 'undefined' ? indexedDB : null;
  if (!idb) return null;
  return new Promise(function (resolve) {
    var req;
    try {
      req = idb.open('/data', 21);
    } catch (e) {
      resolve(null);
      return;
    }
    // A first visit makes the database as IDBFS would.
    req.onupgradeneeded = function () {
      var db = req.result;
      var store = db.objectStoreNames.contains('FILE_DATA') ? req.transaction.objectStore('FILE_DATA')
                                                             : db.createObjectStore('FILE_DATA');
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    req.onerror = function (e) {
      e.preventDefault();
      resolve(null);
    };
    req.onsuccess = function () {
      var db = req.result;
      try {
        var t = db.transaction(['FILE_DATA'], 'readonly'), store = t.objectStore('FILE_DATA');
        var keys = store.getAllKeys(), values = store.getAll();
        t.oncomplete = function () { resolve({db: db, keys: keys.result, values: values.result}); };
        t.onerror = function (e) {
          e.preventDefault();
          resolve(null);
        };
      } catch (e) {
        resolve(null);
      }
    };
  });
})();

// The game's last visit here drew letters of the late faces (it leaves this
// file in the folder): page.js reads them in before main.
Promise.resolve(chainholdSaved).then(function (saved) {
  var c = typeof window != 'undefined' ? window.chainhold : null;
  if (saved && c && c.fontsFirst && saved.keys.indexOf('/data/late-faces') >= 0) c.fontsFirst();
});

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The start's steps, as the program's own (platform/sdl/start_trace.cpp).
  function Mark(step) {
    var c = window.chainhold;
    if (performance.mark) performance.mark('chainhold:' + step);
    if (c) { c.steps = c.steps || {}; if (!(step in c.steps)) c.steps[step] = performance.now(); }
  }
  Mark('preRun');
  // The game's files, each [path, bytes]: the bytes are owned as they are.
  // A package that could not be read leaves the start waiting (page.js
  // says why).
  addRunDependency('chainhold-files');
  Promise.resolve(Module['chainholdFiles']).then(function (files) {
    var made = {};
    (files || []).forEach(function (file) {
      var path = file[0], parent = path.slice(0, path.lastIndexOf('/'));
      if (parent && !made[parent]) FS.mkdirTree(parent);
      made[parent] = true;
      FS.writeFile(path, file[1], {canOwn: true});
    });
    Mark('files in');
    removeRunDependency('chainhold-files');
  }, function () {});

  var folder = '/data';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('chainhold-data');
  Mark('data read in from');
  function Read_in(err) {
    Mark('data read in');
    if (err) console.error('chainhold: the saved game could not be read in: ' + err);
    Module['chainholdDataReadIn'] = !err;
    removeRunDependency('chainhold-data');
  }
  // Each entry as IDBFS writes it into the folder: parents first (the
  // paths sorted), files owning their bytes, modes and times kept, so
  // IDBFS's next sync finds the folder and the database alike.
  function Fill(saved) {
    var order = saved.keys.map(function (k, i) { return i; });
    order.sort(function (a, b) { return saved.keys[a] < saved.keys[b] ? -1 : saved.keys[a] > saved.keys[b] ? 1 : 0; });
    order.forEach(function (i) {
      var path = saved.keys[i], entry = saved.values[i];
      if (FS.isDir(entry['mode'])) FS.mkdirTree(path, entry['mode']);
      else if (FS.isFile(entry['mode'])) FS.writeFile(path, entry['contents'], {canOwn: true});
      else throw new Error('node type not supported');
      FS.chmod(path, entry['mode']);
      FS.utime(path, entry['timestamp'], entry['timestamp']);
    });
    IDBFS.dbs[folder] = saved.db;
  }
  Promise.resolve(chainholdSaved).then(function (saved) {
    if (!saved) {
      FS.syncfs(true, Read_in);
      return;
    }
    try {
      Fill(saved);
    } catch (e) {
      Read_in(e);
      return;
    }
    Read_in(null);
  });

  // IndexedDB takes the whole folder in one transaction, so what it holds is
  // always the folder as one moment left it; a sync asked while another runs
  // follows it. IDBFS copies a file when its time differs from the copy's,
  // in milliseconds: a file changed twice within one is stamped a
  // millisecond on, so the second change is never taken as already copied.
  var running = false, again = false, last = 0, waiting = [];
  function Changed(path, since, out) {
    var names = FS.readdir(path);
    for (var i = 0; i < names.length; ++i) {
      if (names[i] === '.' || names[i] === '..') continue;
      var p = path + '/' + names[i], st = FS.stat(p);
      if (FS.isDir(st.mode)) Changed(p, since, out);
      else if (st.mtime.getTime() >= since) out.push(p);
    }
  }
  function Run() {
    running = true;
    again = false;
    var files = [];
    Changed(folder, last, files);
    var stamp = Math.max(Date.now(), last + 1);
    files.forEach(function (p) { FS.utime(p, stamp, stamp); });
    // A file changed later within this millisecond is still found next time.
    last = stamp;
    var done = waiting;
    waiting = [];
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.error('chainhold: the saved game could not be written to IndexedDB: ' + err);
      Module['chainholdSyncs'] = (Module['chainholdSyncs'] || 0) + 1;
      done.forEach(function (f) { f(err); });
      if (again) Run();
    });
  }
  Module['chainholdSync'] = function (then) {
    if (then) waiting.push(then);
    if (running) again = true;
    else Run();
  };
});
