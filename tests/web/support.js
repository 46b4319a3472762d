// What the page's end-to-end tests and its benchmark share: Debian's chromium through
// playwright-core (never a browser of its own), the page served by Python's server on loopback,
// PNG images read back, and the text of the program's screen read off the canvas.
'use strict';

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const source = path.resolve(__dirname, '../..');
const { chromium } = require(path.join(source, 'node_modules/playwright-core'));

// The browser found on PATH, or where KORVELA_CHROMIUM says.
function chromiumPath() {
  if (process.env.KORVELA_CHROMIUM) return process.env.KORVELA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir || '.', 'chromium');
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch (e) {}
  }
  return null;
}

// Headless, with a profile of its own (playwright makes a fresh one), and with nothing of its own
// going out to the network. The sandbox stays on unless the tests run as root, where chromium
// cannot start with it.
function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: !(process.getuid && process.getuid() === 0),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// Python's own server on a free loopback port for `folder`: {url, stop()}.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1',
      '--directory', folder, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
    let said = '';
    const ended = new Promise((done) => server.once('exit', done));
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const m = /port (\d+)/.exec(said);
      if (m) {
        resolve({
          url: `http://127.0.0.1:${m[1]}/`,
          stop: () => {
            server.kill();
            return ended;
          },
        });
      }
    });
    server.stderr.resume();
    server.on('exit', (code) => reject(new Error(`the server ended (${code}): ${said}`)));
  });
}

// A PNG of 8-bit RGB or RGBA or of a palette, not interlaced (what chromium and the picture tool
// write), as {width, height, rgb}: three bytes a pixel.
function readPng(bytes) {
  let at = 8, width = 0, height = 0, type = 0, depth = 8, palette = null;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      if (!(depth === 8 && (type === 2 || type === 6)) && type !== 3 || body[12] !== 0)
        throw new Error('a PNG of a kind not read here');
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  // Bytes a pixel for the filters (at least one), and bytes a line.
  const channels = type === 6 ? 4 : type === 2 ? 3 : 1;
  const stride = type === 3 ? Math.ceil(width * depth / 8) : width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[y * stride + x - channels] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = v & 0xFF;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = y * width + x;
      if (type === 3) {
        const bit = x * depth;
        const index = (out[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        palette.copy(rgb, i * 3, index * 3, index * 3 + 3);
      } else {
        out.copy(rgb, i * 3, y * stride + x * channels, y * stride + x * channels + 3);
      }
    }
  }
  return { width, height, rgb };
}

// How many pixels of two images of the same size differ.
function differing(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Infinity;
  let n = 0;
  for (let i = 0; i < a.rgb.length; i += 3)
    if (a.rgb[i] !== b.rgb[i] || a.rgb[i + 1] !== b.rgb[i + 1] || a.rgb[i + 2] !== b.rgb[i + 2]) ++n;
  return n;
}

// The text mode's glyphs as the raster draws them, with the character each shows, read from its
// glyph table.
function glyphTable() {
  const text = fs.readFileSync(path.join(source, 'src/platform/raster/font_table.cpp'), 'utf8');
  const glyphs = [];
  for (const m of text.matchAll(/\{((?:0x[0-9A-F]{2}, ){15}0x[0-9A-F]{2})\},\s*\/\/ [0-9A-F]{2} U\+([0-9A-F]+)/g))
    glyphs.push({ rows: m[1].split(', ').map((h) => parseInt(h, 16)), character: String.fromCodePoint(parseInt(m[2], 16)) });
  if (glyphs.length !== 256) throw new Error('the glyph table was not read');
  return glyphs;
}

// The screen's 25 rows of text, read cell by cell off a 640 by 400 image of it: each cell the
// glyph whose pixels it shows in its two colours (a cell of one colour reads as a blank).
function screenText(image, glyphs) {
  const rows = [];
  for (let row = 0; row < 25; ++row) {
    let line = '';
    for (let column = 0; column < 80; ++column) {
      const colour = (x, y) => {
        const i = ((row * 16 + y) * 640 + column * 8 + x) * 3;
        return (image.rgb[i] << 16) | (image.rgb[i + 1] << 8) | image.rgb[i + 2];
      };
      const first = colour(0, 0);
      const bits = [];
      for (let y = 0; y < 16; ++y) {
        let b = 0;
        for (let x = 0; x < 8; ++x) if (colour(x, y) !== first) b |= 0x80 >> x;
        bits.push(b);
      }
      const found = glyphs.find((g) => g.rows.every((r, y) => r === bits[y] || (r ^ 0xFF) === bits[y]));
      line += found ? found.character : '?';
    }
    rows.push(line);
  }
  return rows;
}

// The picture tool's image of the scripted terminal after the keys of `script`.
function pictureOf(makePictures, helpFile, script, file, cursorOff) {
  const args = [helpFile, '--keys', script, file];
  if (cursorOff) args.push('--cursor-off');
  execFileSync(makePictures, args, { env: { ...process.env, TZ: 'UTC' } });
  return readPng(fs.readFileSync(file));
}

// Text as the screen reads: each character as the first of the glyphs drawn the same (Latin and
// Cyrillic letters alike look alike).
function canonical(text, glyphs) {
  const first = new Map();
  for (const g of glyphs) {
    const key = g.rows.join(',');
    if (!first.has(key)) first.set(key, g.character);
  }
  const of = new Map(glyphs.map((g) => [g.character, first.get(g.rows.join(','))]));
  return [...text].map((c) => of.get(c) || c).join('');
}

module.exports = { chromiumPath, launch, serve, readPng, differing, glyphTable, screenText, canonical, pictureOf };
