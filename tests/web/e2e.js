// The web page end to end in Debian's headless chromium, served on loopback by Python's server:
// the typical road with a wrong answer, Left, help, F9 (the print view and the download), the
// bedside panel with its start and a reading in either way, F9 there, and the farewell, each screen
// pixel for pixel what the raster of the scripted terminal shows after the same keys; the message
// box's tones as scheduled; the page's own keys and its field for numbers; a reload keeping the
// files; the page started again with the server stopped; storage that fails; and no request
// anywhere but the page's origin.
//   node e2e.js WEB_DIR MAKE_PICTURES HELP_FILE LINUX_REPORT WORK_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const { launch, serve, readPng, differing, glyphTable, screenText, canonical, pictureOf } =
    require('./support');

const [webDir, makePictures, helpFile, linuxReportFile, work] = process.argv.slice(2);
const source = path.resolve(__dirname, '../..');
const glyphs = glyphTable();
// The scripted terminal's day and time, on a clock of UTC: the page's clock shows the same.
const scriptedNow = new Date('2026-12-23T12:00:00Z');

class Failure extends Error {}
function check(condition, what) {
  if (!condition) throw new Failure(what);
}

// The keys as playwright presses them, and as the picture tool's scripts name them.
const scriptNames = { ' ': 'Space', Enter: 'Enter', Escape: 'Esc', ArrowLeft: 'Left',
  ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down', PageUp: 'PgUp', PageDown: 'PgDn',
  Backspace: 'Backspace', Tab: 'Tab', Home: 'Home', End: 'End' };

// One page of a context of its own, driven key by key; the keys pressed are written down as the
// picture tool's script.
class Session {
  constructor(context, page, name) {
    this.context = context;
    this.page = page;
    this.name = name;
    this.script = '';
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  static async open(browser, server, name, options = {}) {
    const context = await browser.newContext({
      viewport: options.viewport || { width: 800, height: 600 },
      deviceScaleFactor: options.deviceScaleFactor || 1, isMobile: !!options.mobile,
      timezoneId: 'UTC', locale: 'ru-RU', acceptDownloads: true, hasTouch: !!options.touch,
    });
    context.on('request', (r) => {
      const url = r.url();
      if (!url.startsWith(server.url) && !url.startsWith('blob:') && !url.startsWith('data:'))
        outside.push(url);
    });
    // What the page asks of the browser, kept for the checks: the tones it schedules, the print
    // dialogs, and which key presses it kept from the browser's own actions.
    await context.addInitScript(() => {
      window.korvelaTest = { tones: [], prints: 0, keys: [], refused: [] };
      document.addEventListener('securitypolicyviolation',
        (e) => window.korvelaTest.refused.push(`${e.violatedDirective} ${e.blockedURI}`));
      const start = AudioBufferSourceNode.prototype.start;
      AudioBufferSourceNode.prototype.start = function (when, ...rest) {
        const data = this.buffer.getChannelData(0);
        let changes = 0;
        for (let i = 1; i < data.length; ++i) if ((data[i] > 0) !== (data[i - 1] > 0)) ++changes;
        window.korvelaTest.tones.push({ when, length: data.length, rate: this.buffer.sampleRate,
          loop: this.loop, changes });
        return start.call(this, when, ...rest);
      };
      window.print = () => { window.korvelaTest.prints += 1; };
      document.addEventListener('keydown', (e) => window.korvelaTest.keys.push([e.code, e.defaultPrevented]));
    });
    if (options.init) await context.addInitScript(options.init);
    const page = await context.newPage();
    await page.clock.setFixedTime(scriptedNow);
    await page.goto(server.url);
    return new Session(context, page, name);
  }

  // Presses keys: names as playwright has them, or {type: text}, or {insert: text} (text that the
  // field for numbers takes from a device's own keyboard, no key events). A little apart, as a
  // hand types: the program drops keys typed while a screen is being drawn.
  async send(...keys) {
    for (const k of keys) {
      if (typeof k === 'string') {
        await this.page.keyboard.press(k);
        this.script += ' ' + (scriptNames[k] || k);
      } else if (k.type !== undefined) {
        await this.page.keyboard.type(k.type, { delay: 40 });
        this.script += ` "${k.type}"`;
      } else {
        await this.page.keyboard.insertText(k.insert);
        this.script += ` "${k.insert}"`;
      }
      await this.page.waitForTimeout(40);
    }
  }

  // Types Cyrillic as a Russian layout does: each letter a key press of its own, at the place of
  // its key (playwright's keyboard has only the US layout, where these letters are text alone).
  async typeRussian(text) {
    const places = { п: 'KeyG', р: 'KeyH', и: 'KeyB', в: 'KeyD', е: 'KeyT', т: 'KeyN' };
    const cdp = await this.context.newCDPSession(this.page);
    for (const c of text) {
      const lower = c.toLowerCase(), shift = c !== lower;
      const key = { modifiers: shift ? 8 : 0, key: c, code: places[lower], text: c, unmodifiedText: c };
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
      await this.page.waitForTimeout(40);
    }
    await cdp.detach();
    this.script += ` "${text}"`;
  }

  async shot() {
    return readPng(await this.page.locator('#canvas').screenshot({ animations: 'disabled' }));
  }

  async canvasText() {
    const data = await this.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const d = c.getContext('2d').getImageData(0, 0, 640, 400).data;
      let s = '';
      for (let i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);
      return btoa(s);
    });
    return screenText({ width: 640, height: 400, rgb: Buffer.from(data, 'base64') }, glyphs);
  }

  // Within ten seconds the canvas, with the cursor in its on half, shows what the raster of the
  // scripted terminal shows after the keys sent so far.
  async expect(name, script = this.script) {
    const file = path.join(work, `${this.name}-${name}`);
    const reference = pictureOf(makePictures, helpFile, script, `${file}-reference.png`);
    let shot, n;
    for (let i = 0; i < 100; ++i) {
      shot = await this.shot();
      n = differing(shot, reference);
      if (n === 0) {
        // KORVELA_WEB_SHOTS: a folder to keep a picture of the whole page at each screen.
        if (process.env.KORVELA_WEB_SHOTS)
          await this.page.screenshot({ path: path.join(process.env.KORVELA_WEB_SHOTS, `${this.name}-${name}.png`) });
        return;
      }
      await this.page.waitForTimeout(100);
    }
    fs.writeFileSync(`${file}-shot.png`, await this.page.locator('#canvas').screenshot({ animations: 'disabled' }));
    throw new Failure(`${this.name}: ${name}: ${n} pixels differ from the scripted terminal's page` +
                      ` (keys:${script}); see ${file}-*.png`);
  }

  async waitFor(what, test) {
    for (let i = 0; i < 100; ++i) {
      if (await this.page.evaluate(test)) return;
      await this.page.waitForTimeout(100);
    }
    throw new Failure(`${this.name}: waited ten seconds for ${what}`);
  }

  async waitForText(text) {
    let rows;
    for (let i = 0; i < 100; ++i) {
      rows = await this.canvasText();
      if (rows.some((r) => r.includes(canonical(text, glyphs)))) return rows;
      await this.page.waitForTimeout(100);
    }
    throw new Failure(`${this.name}: waited ten seconds for "${text}" on the screen:\n${rows.join('\n')}`);
  }

  // Within ten seconds the page's keys for touch are `codes` (in the row's own order) and those
  // always there: Enter, Backspace and the arrows.
  async expectKeys(screen, codes) {
    const always = ['ArrowUp', 'ArrowLeft', 'ArrowDown', 'ArrowRight', 'Backspace', 'Enter'];
    let shown;
    for (let i = 0; i < 100; ++i) {
      shown = await this.page.evaluate(() => [...document.querySelectorAll('#keys button')]
        .filter((b) => b.offsetParent !== null).map((b) => b.dataset.code));
      const wanted = new Set([...always, ...codes]);
      if (shown.length === wanted.size && shown.every((c) => wanted.has(c))) return;
      await this.page.waitForTimeout(100);
    }
    throw new Failure(`${this.name}: ${screen}: the page's keys are ${shown.join(' ')}, not those` +
                      ` of its hint line (${codes.join(' ')}) and the ones always there`);
  }

  // The downloaded file of the last document printed.
  async download() {
    await this.waitFor('the download', () => !document.getElementById('printed').hidden);
    const [download] = await Promise.all([this.page.waitForEvent('download'),
      this.page.click('#download')]);
    return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
  }

  async close() {
    check(this.errors.length === 0, `${this.name}: errors on the page: ${this.errors.join('; ')}`);
    const refused = await this.page.evaluate(() => window.korvelaTest.refused);
    check(refused.length === 0, `${this.name}: the content security policy refused ${refused.join('; ')}`);
    await this.context.close();
  }
}

const outside = [];

// CP866 as the page shows it in print: the glyphs of the picture tool's table, control codes as
// they are.
const glyphCharacters = glyphs.map((g) => g.character);
function cp866Text(bytes) {
  let s = '';
  for (const b of bytes) s += b < 0x20 ? String.fromCharCode(b) : glyphCharacters[b];
  return s;
}

// The document in the print view, as the print media shows it: its text, font and pages.
async function printView(page) {
  await page.emulateMedia({ media: 'print' });
  const view = await page.evaluate(() => {
    const pages = [...document.querySelectorAll('#print-view pre')];
    return { pages: pages.map((p) => p.textContent), font: pages.length ? getComputedStyle(pages[0]).fontFamily : '',
      shown: pages.length ? getComputedStyle(pages[0]).display : 'none',
      screenHidden: getComputedStyle(document.getElementById('screen')).display === 'none' };
  });
  const pdf = await page.pdf({ format: 'A4' });
  if (process.env.KORVELA_WEB_SHOTS) fs.writeFileSync(path.join(process.env.KORVELA_WEB_SHOTS, 'printed.pdf'), pdf);
  await page.emulateMedia({ media: 'screen' });
  view.pdfPages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  return view;
}

function sameBytes(a, b, what) {
  if (Buffer.compare(a, b) === 0) return;
  let at = 0;
  while (at < a.length && at < b.length && a[at] === b[at]) ++at;
  const around = (x) => JSON.stringify(cp866Text(x.subarray(Math.max(0, at - 20), at + 20)));
  throw new Failure(`${what}: ${a.length} bytes, not the ${b.length} expected; from byte ${at}: ` +
                    `${around(a)}, not ${around(b)}`);
}

function fixture(name) {
  // Kept readable in UTF-8 with plain line ends: the file is CP866 with CR LF.
  const text = fs.readFileSync(path.join(source, 'tests/fixtures', name), 'utf8');
  const bytes = [];
  for (const c of text) {
    if (c === '\n') bytes.push(13, 10);
    else bytes.push(glyphCharacters.indexOf(c) >= 0x20 ? glyphCharacters.indexOf(c) : c.charCodeAt(0));
  }
  return Buffer.from(bytes);
}

// The message box's four tones, 400, 100, 200 and 400 Hz of two ticks each, one after the other
// with no gap: on the timeline of 44100 samples a second, 4846 samples each.
function checkTones(tones) {
  check(tones.length === 4, `${tones.length} tones scheduled, not the message box's 4`);
  const frequencies = [400, 100, 200, 400];
  tones.forEach((t, i) => {
    check(t.rate === 44100 && t.length === 4846 && !t.loop, `tone ${i + 1}: ${JSON.stringify(t)}`);
    // A square wave changes sign twice a cycle.
    const hertz = t.changes * 44100 / 2 / t.length;
    check(Math.abs(hertz - frequencies[i]) < frequencies[i] * 0.02, `tone ${i + 1}: ${hertz} Hz`);
    if (i > 0) {
      const gap = (t.when - tones[i - 1].when) * 44100 - 4846;
      check(Math.abs(gap) < 0.01, `tone ${i + 1} does not follow the one before at once (${gap} samples)`);
    }
  });
}

async function typicalRoadAndPanel(browser, server, linuxReport) {
  const s = await Session.open(browser, server, 'road');
  await s.expect('title');
  // No click, no focus first: keys work as soon as the title shows.
  await s.send(' ', { type: '24' }, 'Enter', { type: '99' }, 'Enter');
  await s.expect('wrong_input');
  await s.waitFor('the message box\'s tones', () => window.korvelaTest.tones.length >= 4);
  checkTones(await s.page.evaluate(() => window.korvelaTest.tones));
  await s.send(' ');
  await s.expect('question_again');
  await s.send({ type: '4' }, 'Enter');
  for (let i = 0; i < 4; ++i) await s.send({ type: '500' }, 'Enter');
  await s.expect('result');
  await s.expectKeys('the result screen', ['Escape', 'F10', 'F1', 'F2', 'F3', 'F9']);
  await s.send('ArrowLeft');
  await s.expect('left');
  await s.send('F1');
  await s.expect('help');
  await s.send('Escape');
  await s.expect('help_closed');
  // Alt+Enter switches the page to full screen and back, as it does the window; the program does
  // not see it.
  await s.page.keyboard.press('Alt+Enter');
  await s.waitFor('full screen', () => document.fullscreenElement !== null);
  await s.page.keyboard.press('Alt+Enter');
  await s.waitFor('the end of full screen', () => document.fullscreenElement === null);
  await s.expect('after_full_screen');

  // F9: the report on disk, in the print dialog and as a download. On the page the document is
  // taken at once and the screen is as before; the scripted terminal's script leaves F9 out, as
  // it has no printer and would ask for a key.
  const before = s.script;
  await s.page.keyboard.press('F9');
  const report = await s.download();
  check(report.name === 'kor_prn_.tmp', `the download is named ${report.name}`);
  sameBytes(report.bytes, linuxReport, 'the downloaded report against the Linux program\'s');
  check(await s.page.evaluate(() => window.korvelaTest.prints) === 1, 'the print dialog was not asked for once');
  const view = await printView(s.page);
  const reportText = cp866Text(linuxReport).replace(/\r\n/g, '\n').replace(/\n$/, '');
  check(view.pages.join('\f') === reportText, `the print view does not read as the report:\n${view.pages.join('\f')}`);
  check(/mono|courier/i.test(view.font) && view.shown === 'block' && view.screenHidden,
        `the print view: ${JSON.stringify({ font: view.font, shown: view.shown, screenHidden: view.screenHidden })}`);
  check(view.pdfPages === view.pages.length, `${view.pdfPages} pages printed for ${view.pages.length}`);
  await s.expect('after_print', before);

  // The minute moved back: the even plan of the bedside sheet's fixtures. Then the bedside
  // panel, its start at 08:00, the reading 11:00 / drip 1 / 280 mL in way А, then Б.
  await s.send('ArrowRight');
  await s.expect('even_again');
  await s.send('F5');
  await s.expect('panel');
  await s.expectKeys('the bedside panel', ['Escape', 'F10', 'F1', 'F2', 'F3', 'F4', 'F6', 'F7', 'F8', 'F9']);
  await s.send('F4', { type: '08:00' }, 'Enter');
  await s.expect('panel_at_eight');
  await s.send('F7', { type: '11:00' }, 'Enter', { type: '1' }, 'Enter', { type: '280' }, 'Enter');
  await s.expect('reading_a');
  await s.send('F8');
  await s.expect('reading_b');
  const afterReading = s.script;
  await s.page.keyboard.press('F9');
  const sheet = await s.download();
  check(sheet.name === 'kor_bed_.tmp', `the sheet's download is named ${sheet.name}`);
  sameBytes(sheet.bytes, fixture('bedside_sheet_reading_b.txt'), 'the downloaded bedside sheet');
  await s.expect('after_sheet', afterReading);

  // The program's keys never reach the browser's own actions.
  const kept = await s.page.evaluate(() => window.korvelaTest.keys);
  for (const code of ['F1', 'F4', 'F5', 'F7', 'F8', 'F9', 'Escape', 'ArrowLeft', 'Enter', 'Space'])
    check(kept.some(([c, prevented]) => c === code && prevented) &&
          !kept.some(([c, prevented]) => c === code && !prevented), `${code} reached the browser`);

  // Back to the result screen, then out through every question to the farewell.
  await s.send('Escape');
  await s.expect('panel_closed');
  for (let i = 0; i < 7; ++i) await s.send('F10');
  await s.expect('farewell');
  await s.send(' ');
  await s.waitFor('the end of the program', () => !document.getElementById('ended').hidden);
  const said = await s.page.textContent('#ended');
  check(said.includes('Программа завершена') && said.includes('Запустить снова'), `at the end: ${said}`);
  return s;
}

// After a reload the folder still holds the report and the sheet, as the program left them, once
// the program has run and waited again. A new build served replaces the service worker and its
// cache; then the page starts again from that cache with the server stopped.
async function reloadedAndOffline(s, server, site, linuxReport) {
  await s.page.evaluate(() => navigator.serviceWorker.ready);
  await s.page.reload();
  await s.expect('reloaded_title', '');
  await s.send(' ');
  await s.expect('reloaded_hours', ' Space');
  const kept = await s.page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('korvela');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const all = open.result.transaction('files').objectStore('files');
      const names = all.getAllKeys();
      const report = all.get('kor_prn_.tmp');
      report.transaction.oncomplete = () => resolve({ names: names.result,
        report: report.result ? btoa(String.fromCharCode(...report.result.bytes)) : null });
    };
  }));
  check(JSON.stringify(kept.names) === JSON.stringify(['kor_bed_.tmp', 'kor_prn_.tmp']),
        `after the reload the folder holds ${JSON.stringify(kept.names)}`);
  sameBytes(Buffer.from(kept.report, 'base64'), linuxReport, 'the report kept over the reload');

  // A new build: another page style and the service worker of another version.
  const caches = () => s.page.evaluate(() => caches.keys());
  const [old] = await caches();
  check(/^korvela-[0-9a-f]{16}$/.test(old), `the service worker's cache is ${old}`);
  fs.appendFileSync(path.join(site, 'page.css'), '/* a new build */\n');
  const worker = path.join(site, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(old, 'korvela-0123456789abcdef'));
  await s.page.reload();
  await s.waitFor('the new build\'s cache', () => caches.keys().then(
    (k) => k.length === 1 && k[0] === 'korvela-0123456789abcdef'));

  await server.stop();
  await s.page.reload();
  await s.expect('offline_title', '');
  check((await s.page.evaluate(() => fetch('page.css').then((r) => r.text()))).includes('a new build'),
        'offline, the page is not the new build\'s');
  await s.send(' ', { type: '24' }, 'Enter');
  await s.expect('offline_drips', ' Space "24" Enter');
  await s.close();
}

// The page's keys for touch: a tap on one is the key; numbers typed by the device's own keyboard
// into the field go to the program as keys. Then Cyrillic from a Russian layout.
async function touch(browser, server) {
  const s = await Session.open(browser, server, 'touch', { touch: true });
  await s.expect('title');
  await s.expectKeys('the title', []);
  await s.page.tap('button[data-code="Enter"]');
  s.script += ' Enter';
  await s.expect('hours');
  await s.expectKeys('the dialogue', ['F1', 'F2', 'F3', 'F10']);
  await s.page.tap('#number');
  await s.send({ insert: '24' });
  await s.page.tap('button[data-code="Enter"]');
  s.script += ' Enter';
  await s.expect('drips');
  await s.page.tap('button[data-code="F1"]');
  s.script += ' F1';
  await s.expect('help');
  await s.expectKeys('help', ['Home', 'End', 'PageUp', 'PageDown', 'Escape', 'F10', 'F2', 'F3']);
  // Cyrillic from a Russian layout, into the answer (where it is a wrong one).
  await s.send('Escape');
  await s.typeRussian('Привет');
  await s.expect('cyrillic');
  await s.close();
}

// The screen's size: on a phone held upright (360 CSS pixels, three device pixels each) it fills
// the width at 8:5, where one device pixel a pixel would leave two thirds of it empty; on a
// desktop of two device pixels a CSS pixel, a whole multiple of the 640 by 400.
async function screenSize(browser, server) {
  const sizes = [
    { name: 'phone', viewport: { width: 360, height: 740 }, deviceScaleFactor: 3, mobile: true,
      touch: true },
    { name: 'desktop', viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 },
  ];
  const found = {};
  for (const size of sizes) {
    const s = await Session.open(browser, server, `size-${size.name}`, size);
    await s.waitForText('КОРВЕЛА');
    found[size.name] = await s.page.evaluate(() => {
      const box = document.getElementById('canvas').getBoundingClientRect();
      return { width: box.width, height: box.height, room: document.documentElement.clientWidth,
        ratio: window.devicePixelRatio };
    });
    await s.close();
  }
  const phone = found.phone, desktop = found.desktop;
  check(phone.width >= 0.9 * phone.room && phone.width <= phone.room &&
        Math.abs(phone.width * 5 - phone.height * 8) < 0.01,
        `on a phone held upright the screen is ${phone.width}×${phone.height} of ${phone.room}`);
  const multiple = desktop.width * desktop.ratio / 640;
  check(Number.isInteger(multiple) && multiple >= 2 && desktop.height * desktop.ratio === 400 * multiple,
        `on a desktop the screen is ${desktop.width}×${desktop.height} CSS pixels at ${desktop.ratio}`);
}

// The page's storage refuses to take a file, as a full disk would: printing takes the program's
// own way of failing, and the program goes on.
async function storageFull(browser, server) {
  const s = await Session.open(browser, server, 'full', {
    init: () => {
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('the storage is full', 'QuotaExceededError');
      };
    },
  });
  await s.expect('title');
  await s.send(' ', { type: '24' }, 'Enter', { type: '4' }, 'Enter');
  for (let i = 0; i < 4; ++i) await s.send({ type: '500' }, 'Enter');
  await s.expect('result');
  await s.page.keyboard.press('F9');
  const rows = await s.waitForText('Диск заполнен');
  check(await s.page.evaluate(() => document.getElementById('printed').hidden),
        'a document that was not written was offered for printing');
  await s.close();
  return rows;
}

async function main() {
  // A run that stops short of its end, with nothing left to wait for, fails.
  process.exitCode = 1;
  const linuxReport = fs.readFileSync(linuxReportFile);
  // A copy of the page is served, so that a new build can be put in its place.
  const site = path.join(work, 'site');
  fs.cpSync(webDir, site, { recursive: true });
  const server = await serve(site);
  const browser = await launch();
  try {
    await touch(browser, server);
    await screenSize(browser, server);
    await storageFull(browser, server);
    const road = await typicalRoadAndPanel(browser, server, linuxReport);
    await reloadedAndOffline(road, server, site, linuxReport);
    check(outside.length === 0, `requests outside the page's origin: ${outside.join(' ')}`);
  } finally {
    await browser.close();
    await server.stop();
  }
  console.log('ok');
  process.exitCode = 0;
}

main().catch((e) => {
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  process.exit(1);
});
