// Runs inside the module before the game starts: the data folder lives in
// IndexedDB. It is read in before main() runs (the start waits for it), and
// Module.chainholdSync() writes it back after each commit.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The start's steps, as the program's own (platform/sdl/start_trace.cpp).
  function Mark(step) {
    var c = window.chainhold;
    if (performance.mark) performance.mark('chainhold:' + step);
    if (c) { c.steps = c.steps || {}; if (!(step in c.steps)) c.steps[step] = performance.now(); }
  }
  Mark('preRun');
  var folder = '/data';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('chainhold-data');
  Mark('data read in from');
  FS.syncfs(true, function (err) {
    Mark('data read in');
    if (err) console.error('chainhold: the saved game could not be read in: ' + err);
    Module['chainholdDataReadIn'] = !err;
    removeRunDependency('chainhold-data');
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
