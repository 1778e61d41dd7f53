// The demonstration: Dotweaver draws a picture into the practice editor on a
// virtual screen; saves screenshots and a side-by-side image of the reduced
// picture and the canvas, and tells how many pixels match.
//   node demo.js OUT_DIR PICTURE.bmp      (DOTWEAVER_BUILD names the build)
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { resolve } from "node:path";
import { screenshot, sleep } from "./lib/desktop.js";
import { compareCanvas } from "./lib/compare.js";
import { ACTION_MS, COLOUR_MS, passWallMs } from "./lib/cost.js";
import { Picture } from "./lib/picture.js";
import { encodePng } from "./lib/png.js";
import { Session, actionsIn } from "./lib/session.js";

const [outDir, picturePath] = process.argv.slice(2).map((p) => resolve(p));
mkdirSync(outDir, { recursive: true });
const SCALE = 4;
const GAP = 8;

// The reduced picture on the left and the same rectangle of the canvas on the
// right, each pixel shown as a SCALE x SCALE square, on a grey ground.
function sideBySide(reduced, canvas, at) {
  const width = (reduced.width * 2) * SCALE + GAP * 3;
  const height = reduced.height * SCALE + GAP * 2;
  const rgb = new Uint8Array(width * height * 3).fill(128);
  const put = (left, x, y, c) => {
    for (let dy = 0; dy < SCALE; ++dy) {
      for (let dx = 0; dx < SCALE; ++dx) {
        rgb.set(c, ((GAP + y * SCALE + dy) * width + left + x * SCALE + dx) * 3);
      }
    }
  };
  for (let y = 0; y < reduced.height; ++y) {
    for (let x = 0; x < reduced.width; ++x) {
      put(GAP, x, y, reduced.at(x, y));
      const i = ((at.y + y) * canvas.width + at.x + x) * 4;
      put(GAP * 2 + reduced.width * SCALE, x, y, canvas.data.subarray(i, i + 3));
    }
  }
  return encodePng(width, height, rgb);
}

const picture = Picture.fromBmp(readFileSync(picturePath));
const session = await Session.open();
let exitCode = 1;
try {
  const at = { x: 40, y: 40 };
  const { reduced, cost } = await session.prepare("demo", picture, { path: picturePath, at });
  screenshot(`${outDir}/placed.png`);
  console.log(`Drawing ${picturePath} (${reduced.width} x ${reduced.height}, ${cost.colours} colours, ` +
              `${cost.actions} clicks and drags): about ${Math.ceil(cost.floorMs / 1000)} s.`);
  const from = await session.browser.logLength();
  const started = await session.app.start();
  await session.waitForActions(from, cost.pointerActions);
  const log = await session.waitForQuiet(from, { quietMs: 500 });
  const wallMs = passWallMs(actionsIn(log), started);
  await sleep(200);
  screenshot(`${outDir}/screen.png`);
  const canvas = await session.browser.canvasPixels();
  writeFileSync(`${outDir}/side_by_side.png`, sideBySide(reduced, canvas, at));
  const result = compareCanvas(canvas, reduced, at);
  console.log(`Pass: ${(wallMs / 1000).toFixed(1)} s against a floor of ${(cost.floorMs / 1000).toFixed(1)} s ` +
              `(${ACTION_MS} ms per action, ${COLOUR_MS} ms per colour).`);
  console.log(`Pixels matching: ${result.equal} of ${result.inside}; pixels touched outside the picture: ` +
              `${result.outsideTouched}.`);
  console.log(`Screenshots: ${outDir}/placed.png (before), ${outDir}/screen.png (after); ` +
              `preview beside canvas: ${outDir}/side_by_side.png`);
  exitCode = result.exact ? 0 : 1;
} finally {
  await session.close();
}
process.exit(exitCode);
