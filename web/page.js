// The page around the program: the screen scaled to whole multiples of its pixels, the keys for
// touch and the field for numbers, the printed document (the print dialog and the download), the
// end of the program, and the service worker that keeps the page for offline use.
'use strict';

(function () {
  const display = document.getElementById('display');
  const canvas = document.getElementById('canvas');
  const keys = document.getElementById('keys');
  const number = document.getElementById('number');
  const printed = document.getElementById('printed');
  const download = document.getElementById('download');
  const printView = document.getElementById('print-view');
  let program = null;

  // The largest whole multiple of the 640 by 400 pixels, in the screen's own pixels, that fits
  // above the keys, when it fills at least three quarters of the room there; else (a phone held
  // upright, where one device pixel a pixel is a third of its width) the whole room, at 8:5 and
  // in whole device pixels.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = document.documentElement.clientWidth;
    const height = window.innerHeight - keys.offsetHeight - (printed.hidden ? 0 : printed.offsetHeight);
    const room = Math.min(width * ratio / 640, height * ratio / 400);
    const whole = Math.floor(room);
    const scale = whole >= 1 && whole >= 0.75 * room ? whole : Math.floor(room * 80) / 80;
    display.style.width = 640 * scale / ratio + 'px';
    display.style.height = 400 * scale / ratio + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  function key(code, name) {
    if (program && program.korvelaKey) program.korvelaKey(code, name, 0);
  }

  // The page's keys: pressed, not clicked, so that a held finger types once and the field for
  // numbers keeps the device's keyboard up.
  keys.querySelectorAll('button[data-code]').forEach((button) => {
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      const code = button.dataset.code;
      key(code, code);
    });
    button.addEventListener('click', (event) => event.preventDefault());
  });

  // The keys of the current screen's hint line; Enter, Backspace and the arrows stay for typing
  // answers. The screen is fitted again, the row of keys being shorter or longer.
  const alwaysShown = new Set(['Enter', 'Backspace', 'ArrowLeft', 'ArrowRight', 'ArrowUp',
    'ArrowDown']);
  function showHintKeys(codes) {
    const named = new Set(codes);
    keys.querySelectorAll('button[data-code]').forEach((button) => {
      const code = button.dataset.code;
      button.hidden = !alwaysShown.has(code) && !named.has(code);
    });
    fit();
  }

  // Numbers from the device's own keyboard: each character typed into the field goes to the
  // program as a key, and the field stays empty.
  function typeText(text) {
    for (const c of text) key('', c);
  }
  number.addEventListener('beforeinput', (event) => {
    if (event.inputType === 'insertText' && event.data) {
      typeText(event.data);
    } else if (event.inputType === 'deleteContentBackward') {
      key('Backspace', 'Backspace');
    } else if (event.inputType === 'insertLineBreak') {
      key('Enter', 'Enter');
    } else {
      return;
    }
    event.preventDefault();
  });
  number.addEventListener('input', () => {
    // What an input method typed past beforeinput.
    if (number.value) typeText(number.value);
    number.value = '';
  });
  number.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') event.preventDefault();
  });

  // The document printed: a page of the print view per page of the document, the dialog asked
  // for once the program waits, and the file as written offered for download.
  let downloadUrl = null;
  function print(name, text, bytes) {
    printView.replaceChildren(...text.split('\f').map((page) => {
      const pre = document.createElement('pre');
      pre.textContent = page.replace(/\r\n/g, '\n').replace(/\n$/, '');
      return pre;
    }));
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    download.href = downloadUrl;
    download.download = name;
    document.getElementById('printed-name').textContent = name;
    printed.hidden = false;
    fit();
    setTimeout(() => window.print(), 0);
    return true;
  }
  document.getElementById('print-again').addEventListener('click', () => window.print());

  function ended(status, message) {
    document.getElementById('ended-message').textContent = message;
    document.getElementById('ended').hidden = false;
    document.getElementById('again').focus();
  }
  document.getElementById('again').addEventListener('click', () => window.location.reload());

  // The program's module is this object: the program puts korvelaKey on it once it runs.
  program = {
    canvas: canvas,
    korvelaOverlay: document.getElementById('overlay'),
    korvelaPrint: print,
    korvelaEnded: ended,
    korvelaHintKeys: showHintKeys,
    // A fault of the program's WebAssembly (it never should): the page says so, as a crash would.
    onAbort: (what) => ended(1, `Сбой программы: ${what}`),
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
  createKorvela(program);

  // Offline after the first visit. Browsers allow a service worker only on HTTPS and on this
  // machine's own addresses; elsewhere the page works online only.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('offline use:', error));
  }
})();
