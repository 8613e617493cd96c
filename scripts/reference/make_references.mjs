// Makes the reference outputs of the face-mesh and person-segmentation
// networks: the original TFLite files run by TFLite's own runtime (WebAssembly,
// from tfjs-tflite) in headless Chromium, on the same input values the
// converted networks are tested on (the PNG's bytes / 255, RGB).
//
// usage: node make_references.mjs TFLITE_DIR DATA_DIR
//   TFLITE_DIR holds face_landmark.tflite and selfie_segmentation.tflite
//   (make-references.sh puts them there); DATA_DIR is
//   tests/face/data, with the input pictures; the references are written there.
import {readFileSync, writeFileSync, mkdtempSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import {join, dirname, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';
import {inflateSync, deflateSync, crc32} from 'node:zlib';
import {chromium} from 'playwright-core';
import {splitAtCustomLayer} from './tflite_file.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [tfliteDir, dataDir] = process.argv.slice(2).map((p) => resolve(p));
if (!tfliteDir || !dataDir) {
  console.error('usage: node make_references.mjs TFLITE_DIR DATA_DIR');
  process.exit(2);
}
const MASK_THRESHOLD = 0.5;
const meshPictures = ['mesh-sample', 'mesh-light', 'mesh-dark'];
const personPictures = ['person-sample', 'person-small-sample', 'person-dark'];

// An 8-bit RGB, non-interlaced PNG (as make_inputs.py writes them) to its bytes.
function readRgbPng(path) {
  const file = readFileSync(path);
  let offset = 8, width = 0, height = 0;
  const data = [];
  while (offset < file.length) {
    const length = file.readUInt32BE(offset);
    const type = file.toString('latin1', offset + 4, offset + 8);
    const body = file.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[9] !== 2 || body[12] !== 0) throw new Error(`${path}: not 8-bit RGB`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * 3;
  const pixels = new Uint8Array(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= 3 ? pixels[y * stride + x - 3] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= 3 && y > 0 ? pixels[(y - 1) * stride + x - 3] : 0;
      let predictor = 0;
      if (filter === 1) predictor = a;
      else if (filter === 2) predictor = b;
      else if (filter === 3) predictor = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return {width, height, pixels};
}

// A grey PNG of one byte a pixel, no filters.
function writeGreyPng(path, width, height, bytes) {
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;  // bit depth; colour type 0 (grey), no interlace
  const raw = Buffer.alloc((width + 1) * height);
  for (let y = 0; y < height; y++) raw.set(bytes.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
  writeFileSync(path, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(raw, {level: 9})), chunk('IEND', Buffer.alloc(0))]));
}

function inputValues(name) {
  const {pixels} = readRgbPng(join(dataDir, `${name}.png`));
  return Array.from(pixels, (byte) => byte / 255);
}

// The segmentation's last layer (a transposed convolution with bias, which
// TFLite's WebAssembly runtime lacks) and the logistic after it, on TFLite's
// own values of the layer's input and the file's weights (O x KH x KW x I)
// and bias.
function segmentationTail(trunk, tail) {
  const {weights, bias} = tail;
  const [, height, width, channels] = trunk.shape;
  const [outputs, kernelH, kernelW] = weights.shape;
  const [strideH, strideW] = tail.stride;
  const [outH, outW] = tail.outputSize;
  if (outputs !== 1) throw new Error('one output channel expected');
  // The padding of the convolution this one undoes (from outH to height).
  const pad = (big, small, kernel, stride) =>
    tail.padding === 'same' ? Math.floor(Math.max((small - 1) * stride + kernel - big, 0) / 2) : 0;
  const padH = pad(outH, height, kernelH, strideH), padW = pad(outW, width, kernelW, strideW);
  const sums = new Float64Array(outH * outW).fill(bias.values[0]);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      for (let ky = 0; ky < kernelH; ky++) {
        for (let kx = 0; kx < kernelW; kx++) {
          const oy = y * strideH - padH + ky, ox = x * strideW - padW + kx;
          if (oy < 0 || oy >= outH || ox < 0 || ox >= outW) continue;
          let sum = 0;
          for (let c = 0; c < channels; c++) {
            sum += trunk.values[(y * width + x) * channels + c] * weights.values[(ky * kernelW + kx) * channels + c];
          }
          sums[oy * outW + ox] += sum;
        }
      }
    }
  }
  return Array.from(sums, (v) => 1 / (1 + Math.exp(-v)));
}

const files = {
  '/': [join(here, 'page.html'), 'text/html'],
};
files['/face_landmark.tflite'] = [join(tfliteDir, 'face_landmark.tflite'), 'application/octet-stream'];
const tail = splitAtCustomLayer(readFileSync(join(tfliteDir, 'selfie_segmentation.tflite')),
  'Convolution2DTransposeBias');
const served = {'/selfie_trunk.tflite': tail.trunk};
const types = {'.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = createServer((request, response) => {
  const url = request.url.split('?')[0];
  if (served[url]) {
    response.writeHead(200, {'Content-Type': 'application/octet-stream'});
    response.end(served[url]);
    return;
  }
  let entry = files[url];
  if (!entry && url.startsWith('/lib/') && !url.includes('..')) {
    const path = join(here, 'node_modules', url.slice(5));
    entry = [path, types[path.slice(path.lastIndexOf('.'))] || 'application/octet-stream'];
  }
  try {
    const body = readFileSync(entry[0]);
    response.writeHead(200, {'Content-Type': entry[1]});
    response.end(body);
  } catch {
    console.error(`not served: ${url}`);
    response.writeHead(404);
    response.end();
  }
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = mkdtempSync(join(tmpdir(), 'vornel-chromium-'));
// An empty profile of its own (Playwright passes it as --user-data-dir).
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
try {
  const page = await browser.newPage();
  page.on('console', (message) => console.error(`page: ${message.text()}`));
  await page.goto(`${origin}/`);
  const run = (model, values) => page.evaluate(([m, v]) => runNetwork(m, v), [model, values]);

  for (const name of meshPictures) {
    const outputs = await run('/face_landmark.tflite', inputValues(name));
    const landmarks = outputs.find((o) => o.values.length === 1404);
    const presence = outputs.find((o) => o.values.length === 1);
    const points = [];
    for (let i = 0; i < 468; i++) points.push(landmarks.values.slice(3 * i, 3 * i + 3));
    writeFileSync(join(dataDir, `${name}.reference.json`), JSON.stringify({
      input: `${name}.png`,
      network: 'face_landmark.tflite',
      runtime: 'TFLite (tfjs-tflite 0.0.1-alpha.10, WebAssembly) in headless Chromium',
      presence_logit: presence.values[0],
      points,
    }, null, 0).replace(/\],\[/g, '],\n[') + '\n');
    console.log(`${name}: presence logit ${presence.values[0]}`);
  }
  for (const name of personPictures) {
    const values = inputValues(name);
    const [trunk] = await run('/selfie_trunk.tflite', values);
    const mask = {values: segmentationTail(trunk, tail)};
    const bytes = Uint8Array.from(mask.values, (p) => (p > MASK_THRESHOLD ? 255 : 0));
    writeGreyPng(join(dataDir, `${name}.reference-mask.png`), 256, 256, bytes);
    const near = mask.values.filter((p) => Math.abs(p - MASK_THRESHOLD) < 0.05).length;
    console.log(`${name}: ${bytes.filter((b) => b).length} person pixels, ${near} within 0.05 of the threshold`);
  }
} finally {
  await browser.close();
  server.close();
  rmSync(profile, {recursive: true, force: true});
}
