// The web page in Debian's headless chromium (playwright-core), served on loopback: navigation to
// the first frame (first visit, and again from the service worker's cache), a key to the next
// frame, what waiting at the title and at the hours question (the cursor blinking) costs, and the
// page's transfer size. One line of NAME=value figures.
//   node bench/web.js WEB_DIR IDLE_SECONDS
'use strict';

const fs = require('fs');
const zlib = require('zlib');
const { launch, serve } = require('../tests/web/support');

const [webDir, idleSeconds] = [process.argv[2], Number(process.argv[3] || 10)];

// The page's clock (0: the navigation's start) at its first frame and at each frame after a key,
// kept by the page itself; and how often any script of the page was woken: every timer, frame
// callback and event listener counted as it runs.
function watchFrames() {
  window.korvelaBench = { first: null, keys: [], frames: [], wakeups: 0 };
  const counted = (f) => (typeof f === 'function' ? function (...a) {
    window.korvelaBench.wakeups += 1;
    return f.apply(this, a);
  } : f);
  for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame', 'queueMicrotask']) {
    const original = window[name];
    window[name] = function (f, ...rest) { return original.call(window, counted(f), ...rest); };
  }
  const listen = EventTarget.prototype.addEventListener;
  EventTarget.prototype.addEventListener = function (type, f, ...rest) {
    return listen.call(this, type, counted(f), ...rest);
  };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    const t = performance.now();
    if (window.korvelaBench.first === null) window.korvelaBench.first = t;
    window.korvelaBench.frames.push(t);
    return put.apply(this, a);
  };
  window.addEventListener('keydown', () => window.korvelaBench.keys.push(performance.now()), true);
}

// The processes under `pid`, all the way down.
function children(pid) {
  const found = [];
  for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
    let kids = '';
    try {
      kids = fs.readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8');
    } catch (e) {}
    for (const k of kids.split(' ').filter(Boolean)) found.push(Number(k), ...children(Number(k)));
  }
  return found;
}

// CPU clock ticks of the browser's processes, context switches of all their threads, and of the
// main threads of its renderers (where the page's script runs).
function snapshot(browserPid) {
  const s = { ticks: 0, switches: 0, mainSwitches: 0 };
  for (const p of [browserPid, ...children(browserPid)]) {
    try {
      const f = fs.readFileSync(`/proc/${p}/stat`, 'utf8').replace(/.*\) /, '').split(' ');
      s.ticks += Number(f[11]) + Number(f[12]);
      const renderer = fs.readFileSync(`/proc/${p}/cmdline`, 'utf8').includes('--type=renderer');
      for (const t of fs.readdirSync(`/proc/${p}/task`)) {
        const status = fs.readFileSync(`/proc/${p}/task/${t}/status`, 'utf8');
        const n = [...status.matchAll(/ctxt_switches:\s+(\d+)/g)].reduce((a, m) => a + Number(m[1]), 0);
        s.switches += n;
        if (renderer && t === String(p)) s.mainSwitches += n;
      }
    } catch (e) {}  // a process or thread that ended meanwhile
  }
  return s;
}

// The page's own script time, from the browser's metrics.
async function scriptSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'ScriptDuration').value;
}

// What waiting costs for IDLE seconds: the page's script time (its wake-ups: the program runs only
// when an event or timer of its own comes), the renderers' main threads' wake-ups, and the whole
// browser's CPU and wake-ups (its compositor draws the blink).
async function idle(name, browserPid, cdp, page) {
  const wakeups = () => page.evaluate(() => window.korvelaBench.wakeups);
  const woken = await wakeups();
  const before = snapshot(browserPid), script = await scriptSeconds(cdp);
  await new Promise((r) => setTimeout(r, idleSeconds * 1000));
  const after = snapshot(browserPid), scriptAfter = await scriptSeconds(cdp);
  const hz = 100;  // the kernel's clock ticks a second (getconf CLK_TCK)
  // (The evaluation that reads the count is no wake-up of the page's own: it is not counted.)
  return `${name}_page_wakeups=${(await wakeups()) - woken} ` +
         `${name}_script_ms=${((scriptAfter - script) * 1000).toFixed(1)} ` +
         `${name}_main_wakeups=${after.mainSwitches - before.mainSwitches} ` +
         `${name}_browser_cpu_ms=${(after.ticks - before.ticks) * 1000 / hz} ` +
         `${name}_browser_wakeups=${after.switches - before.switches}`;
}

async function main() {
  const server = await serve(webDir);
  const browser = await launch();
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  await context.addInitScript(watchFrames);
  let transferred = 0, gzipped = 0;
  const page = await context.newPage();
  const bodies = [];
  page.on('response', (r) => bodies.push(r.body().then((b) => {
    transferred += b.length;
    gzipped += zlib.gzipSync(b, { level: 9 }).length;
  }, () => {})));
  const line = [];
  await page.goto(server.url);
  await page.waitForFunction(() => window.korvelaBench.first !== null);
  line.push(`first_frame_ms=${(await page.evaluate(() => window.korvelaBench.first)).toFixed(1)}`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForTimeout(500);
  await Promise.all(bodies);
  line.push(`transfer_kb=${(transferred / 1024).toFixed(1)} transfer_gzip_kb=${(gzipped / 1024).toFixed(1)}`);

  // The browser's process, the renderers' parent: the chromium this process started.
  const pid = children(process.pid).find((p) => {
    try {
      return fs.readFileSync(`/proc/${p}/cmdline`, 'utf8').split('\0')[0].includes('chromium');
    } catch (e) {
      return false;
    }
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  await page.waitForTimeout(1000);
  line.push(await idle('title', pid, cdp, page));
  await page.keyboard.press(' ');
  await page.waitForTimeout(1000);
  line.push(await idle('question', pid, cdp, page));

  // A key to the next frame: Left on the result screen, over and over.
  for (const k of ['24', 'Enter', '4', 'Enter', '500', 'Enter', '500', 'Enter', '500', 'Enter', '500', 'Enter']) {
    if (/^\d+$/.test(k)) await page.keyboard.type(k, { delay: 30 });
    else await page.keyboard.press(k);
    await page.waitForTimeout(40);
  }
  await page.waitForTimeout(500);
  const lags = [];
  for (let i = 0; i < 41; ++i) {
    await page.keyboard.press(i % 2 ? 'ArrowRight' : 'ArrowLeft');
    await page.waitForTimeout(30);
    lags.push(await page.evaluate(() => {
      const b = window.korvelaBench, key = b.keys[b.keys.length - 1];
      const frame = b.frames.find((t) => t >= key);
      return frame === undefined ? NaN : frame - key;
    }));
  }
  lags.sort((a, b) => a - b);
  line.push(`key_frame_ms=${lags[lags.length >> 1].toFixed(2)}`);

  // Again, from the service worker's cache.
  const again = await context.newPage();
  await again.goto(server.url);
  await again.waitForFunction(() => window.korvelaBench.first !== null);
  line.push(`cached_first_frame_ms=${(await again.evaluate(() => window.korvelaBench.first)).toFixed(1)}`);
  await browser.close();
  await server.stop();
  console.log(line.join(' '));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
