// The page around the game: it takes the store's lock (one tab plays at a
// time), starts the game's module, and passes the browser's events that SDL
// does not see on to it: the page hidden or left (the pause), the back
// gesture, the first tap (sound may start), a chosen file.
'use strict';
(function () {
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const chooser = document.getElementById('chooser');
  const params = new URLSearchParams(location.search);

  // What tests and the game's own code reach: ready and firstFrameMs once the
  // first complete frame is on screen, command(line) for the console's
  // commands with the console's answers.
  const chainhold = window.chainhold = {
    ready: false,
    refused: false,
    firstFrameMs: null,
    later: false,
    lateFonts: false,
    command(line) {
      if (!window.Module || !Module.calledRun) throw new Error('the game has not started');
      return JSON.parse(Module.ccall('chainhold_command', 'string', ['string'], [String(line)]));
    },
  };

  // A message in place of the game (it could not start): told, not loading.
  function Show(text) {
    status.textContent = text;
    status.classList.add('told');
    status.classList.remove('gone');
  }

  // A long press is the game's too: no menu to save or copy the canvas.
  window.addEventListener('contextmenu', event => event.preventDefault());

  // The loading screen's name comes only when a start is slow enough for it
  // to show (page.css fades it in from 0.6 s): the page's first text costs
  // its layout the browser's font set-up, on the main thread, at the start.
  const slow = setTimeout(() => {
    if (!chainhold.ready && !status.textContent) status.textContent = 'Chainhold';
  }, 500);

  // Called by the game.
  chainhold.firstFrame = function (ms) {
    clearTimeout(slow);
    chainhold.firstFrameMs = ms;
    chainhold.ready = true;
    status.classList.add('gone');
    window.dispatchEvent(new Event('chainhold-ready'));
    Read_later().then(Fonts_in).then(Register_worker);
  };
  const got = url => fetch(url, {credentials: 'same-origin'}).then(r => {
    if (!r.ok) throw new Error(url + ': ' + r.status);
    return r;
  });
  // A file of files and its index ([path, start, end] each), tools/web.sh's pack.
  function Fetch_pack(base) {
    return Promise.all([got(base + '.json').then(r => r.json()), got(base + '.data').then(r => r.arrayBuffer())]);
  }
  function Write_pack([index, bytes]) {
    const fs = Module.FS;
    for (const [path, start, end] of index) {
      if (fs.analyzePath(path).exists) continue;
      fs.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      fs.writeFile(path, new Uint8Array(bytes, start, end - start), {canOwn: true});
    }
  }
  // The game screen's pictures follow the first frame (tools/web.sh puts
  // them in one file with its index): one asked for before they are in is
  // drawn as any picture not shipped. chainhold.later: they are in.
  function Read_later() {
    return Fetch_pack('chainhold-later').then(pack => {
      Write_pack(pack);
      chainhold.later = true;
    }).catch(e => console.warn('chainhold: the later pictures were not read in: ' + e));
  }

  // The late faces, the CJK face's East Asian letters (nine tenths of the
  // fonts): read in before the game starts when this browser's last visit
  // drew some, or on a first visit when the browser's language picks one of
  // the languages whose texts need them, and after the first frame
  // otherwise. A text that asks for their letters before they are in holds
  // its frame back and asks for them (wantFonts); it is drawn when they are
  // in. chainhold.lateFonts: they are in.
  // The browser languages that pick those languages: named here, so the
  // page decides before it has fetched anything (tools/web.sh checks them
  // against what the build found).
  const late_languages = ['ja', 'ko'];
  const fonts_hint = 'chainhold-late-fonts';
  let fonts_in = null;
  function Fonts_first() {
    let used = null;
    try {
      used = localStorage.getItem(fonts_hint);
    } catch (e) {}
    // The game's own choice on a first start (Web_os::System_language).
    const language = ((navigator.languages && navigator.languages[0]) || navigator.language || 'en')
      .split(/[-_]/)[0].toLowerCase();
    if (used === '0' || (used !== '1' && !late_languages.includes(language))) return null;
    return Fetch_pack('chainhold-fonts').catch(e => {
      console.warn('chainhold: the late faces were not read in before the start: ' + e);
      return null;
    });
  }
  const fonts_first = Fonts_first();
  function Fonts_written(pack) {
    Write_pack(pack);
    chainhold.lateFonts = true;
  }
  // After the start: in, and the game told (true), or not to come (false).
  function Fonts_in() {
    return fonts_in = fonts_in || Fetch_pack('chainhold-fonts').then(pack => {
      Fonts_written(pack);
      return true;
    }, e => {
      console.warn('chainhold: the late faces were not read in: ' + e);
      return false;
    }).then(arrived => {
      Module._chainhold_fonts_in(arrived ? 1 : 0);
      if (!arrived) fonts_in = null;
      return arrived;
    });
  }
  chainhold.wantFonts = () => Fonts_in();
  chainhold.fontsUsed = late => {
    try {
      localStorage.setItem(fonts_hint, late ? '1' : '0');
    } catch (e) {}
  };
  // The service worker is registered once the first frame is on screen and
  // the later pictures are in: on a first visit its install fetches the whole
  // site again, which would share the network and the machine with them.
  function Register_worker() {
    if ('serviceWorker' in navigator && window.isSecureContext)
      navigator.serviceWorker.register('sw.js').catch(e => console.warn('chainhold: no offline start: ' + e));
  }
  chainhold.fatal = function (message) {
    Show(message);
  };
  chainhold.choose = function () {
    chooser.value = '';
    chooser.click();
  };
  chooser.addEventListener('change', () => {
    const file = chooser.files && chooser.files[0];
    if (!file) return;
    file.arrayBuffer().then(buffer => {
      const bytes = new Uint8Array(buffer);
      const at = Module._malloc(bytes.length || 1);
      Module.HEAPU8.set(bytes, at);
      Module._chainhold_chosen(at, bytes.length);
      Module._free(at);
    });
  });

  // The back gesture closes the topmost window, as Escape does: the page
  // keeps one history entry of its own and puts it back each time. With
  // nothing left to close, back leaves the page as it would anywhere; where
  // there is nothing to leave to (an installed game opens on its own page)
  // the next back leaves the game, unless the player taps on first: the
  // entry comes back with the tap, so a window that tap opens still closes
  // with back.
  let armed = false;
  function Arm_back() {
    history.pushState({chainhold: true}, '');
    armed = true;
  }
  window.addEventListener('popstate', () => {
    armed = false;
    if (!chainhold.ready) return;
    if (Module._chainhold_back()) Arm_back();
    else history.back();
  });
  window.addEventListener('pointerup', () => {
    if (!armed && chainhold.ready) Arm_back();
  }, {capture: true, passive: true});

  // Browsers allow sound only from a tap on: the device opens with the first.
  let sounding = false;
  function First_tap() {
    if (sounding || !chainhold.ready) return;
    sounding = true;
    Module._chainhold_sound();
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const type of ['pointerup', 'touchend', 'keydown'])
    window.addEventListener(type, First_tap, {capture: true, passive: true});

  // Hidden or left: the records are stored and written to IndexedDB.
  document.addEventListener('visibilitychange', () => {
    if (chainhold.ready) Module._chainhold_pause(document.visibilityState === 'hidden' ? 1 : 0);
  });
  window.addEventListener('pagehide', () => {
    if (chainhold.ready) Module._chainhold_pause(1);
  });
  window.addEventListener('pageshow', event => {
    if (event.persisted && chainhold.ready) Module._chainhold_pause(0);
  });

  // The save is in IndexedDB: asked to be kept when the browser runs short
  // of room (an installed game is usually granted it).
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // The program compiles while the store's lock is asked for and
  // chainhold.js loads (the page preloads it): streaming, as it arrives.
  // A host that does not call it application/wasm gets it compiled whole.
  const wasm_url = 'chainhold.wasm';
  const whole = () => fetch(wasm_url, {credentials: 'same-origin'})
    .then(r => r.arrayBuffer()).then(bytes => WebAssembly.compile(bytes));
  const compiled = WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch(wasm_url, {credentials: 'same-origin'})).catch(whole)
    : whole();
  compiled.catch(() => {});   // Start's hook reports it

  // One tab plays at a time: the store's lock is held as long as the page
  // lives. The program loads while the lock is asked for; it starts once the
  // answer is in (a run dependency), and a page refused says so.
  const lock_held = new Promise(answer => {
    if (!navigator.locks) {
      answer(true);
      return;
    }
    navigator.locks.request('chainhold-store', {ifAvailable: true}, lock => {
      answer(!!lock);
      return lock ? new Promise(() => {}) : undefined;
    });
  });

  function Start() {
    const args = [];
    if (params.has('seed')) args.push('--seed', params.get('seed'));
    if (params.has('keep-texts')) args.push('--keep-texts');   // tools/web_texts.mjs
    window.Module = {
      canvas: canvas,
      arguments: args,
      print: text => console.log(text),
      printErr: text => console.warn(text),
      onAbort: what => Show('Chainhold stopped: ' + what),
      instantiateWasm(imports, done) {
        compiled.then(module => WebAssembly.instantiate(module, imports).then(instance => done(instance, module)))
          .catch(e => Show('Chainhold could not be loaded: ' + e));
        return {};
      },
      // The late faces wanted before the start are in its files before main.
      preRun: [() => {
        if (!fonts_first) return;
        Module.addRunDependency('chainhold-fonts');
        fonts_first.then(pack => {
          if (pack) {
            Fonts_written(pack);
            fonts_in = Promise.resolve(true);
          }
        }).catch(e => console.warn('chainhold: the late faces were not written: ' + e))
          .then(() => Module.removeRunDependency('chainhold-fonts'));
      }],
      preInit: [() => {
        Module.addRunDependency('chainhold-lock');
        lock_held.then(held => {
          chainhold.refused = Module.chainholdRefused = !held;
          if (!held) Register_worker();   // a page refused draws no first frame
          Module.removeRunDependency('chainhold-lock');
        });
      }],
    };
    const script = document.createElement('script');
    if (performance.mark) performance.mark('chainhold:script');
    (chainhold.steps = chainhold.steps || {}).script = performance.now();
    script.src = 'chainhold.js';
    script.onerror = () => Show('Chainhold could not be loaded.');
    document.body.appendChild(script);
    Arm_back();
  }
  Start();
})();
