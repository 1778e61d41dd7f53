// Dotweaver drawing on a scaled X desktop: Xft.dpi 120 and 144 (125 % and
// 150 %) in the X resources, and Chromium drawing the practice editor at the
// same device scale (a bare screen has no settings daemon to tell it). The
// check is on, at a fast pace, and the picture window lies at every position
// against the editor's pixel grid on each axis: where the scale alone puts
// every picture pixel into its own editor pixel, and on an editor pixel's
// edge, where it puts two into one.
//
// Chromium smooths the canvas it scales, so that no editor pixel shows in
// its own colour on the screen: the pass learns where the editor's pixels
// lie from where each of its first clicks' change of colour is centred,
// draws every pixel into its own editor pixel, and its check reads the
// blends. Drawn pixelated (`image-rendering: pixelated`), a device pixel
// shows the CSS pixel holding its centre, up to half a device pixel off the
// grid the pointer maps by: the pass learns that grid from the crisp runs
// all the same. The figures record what each run drew.
import { after, describe, it } from "node:test";
import assert from "node:assert/strict";
import { assertExact, compareCanvas } from "./lib/compare.js";
import { mixed } from "./lib/pictures.js";
import { Session, actionsIn, recordFigure } from "./lib/session.js";

const wm = process.env.DOTWEAVER_E2E_WM || "unknown";
// What the outcome says when the editor's pixel grid was not learned.
const GRID_NOT_LEARNED = "Границы пикселей редактора на экране не найдены";
// What the outcome says when the check found every pixel right.
const ALL_MATCH = "все пиксели совпадают";

// Whether picture pixel i lands in editor pixel floor(d / s) + i for every i
// below `length` by the scale alone, the window's edge d device pixels from
// the editor's pixel 0: at d + floor(s (i + 0.5)).
function scaleAloneIsExact(s, d, length) {
  for (let i = 0; i < length; ++i) {
    if (Math.floor((d + Math.floor(s * (i + 0.5))) / s) !== Math.floor(d / s) + i) return false;
  }
  return true;
}

// Per scale, where the picture window's top-left lies from the canvas's, in
// device pixels: every phase of the grid on each axis (5 device pixels
// apart at 1.25, 3 at 1.5).
// Pixelated, the positions where the two grids differ most.
const SCALES = [
  [1.25, [{ x: 5, y: 5 }, { x: 6, y: 8 }, { x: 7, y: 6 }, { x: 8, y: 9 }, { x: 9, y: 7 }]],
  [1.5, [{ x: 3, y: 4 }, { x: 4, y: 5 }, { x: 5, y: 3 }]],
  [1.25, [{ x: 5, y: 6 }, { x: 8, y: 7 }], { pixelated: true }],
  [1.5, [{ x: 4, y: 3 }], { pixelated: true }],
];

const colourKey = ([r, g, b]) => `${r},${g},${b}`;

describe(`drawing on a scaled desktop (${wm})`, { timeout: 600000 }, () => {
  for (const [scale, positions, { pixelated = false } = {}] of SCALES) {
    describe(`at ${scale * 100} %${pixelated ? ", the canvas drawn pixelated" : ""}`, () => {
      let session;
      after(async () => {
        await session?.close();
      });

      let passes = 0;
      for (const atDevice of positions) {
        const picture = mixed();
        const exact = scaleAloneIsExact(scale, atDevice.x, picture.width) &&
          scaleAloneIsExact(scale, atDevice.y, picture.height);
        const where = exact ? "where the scale alone is exact" : "on an editor pixel's edge";
        it(`picks every colour and draws with the window ${atDevice.x},${atDevice.y} device pixels into the ` +
           `canvas, ${where}`, async (t) => {
          if (!session) {
            session = await Session.open({ scale, args: ["--verify", "--pace", "5"] });
            if (pixelated) {
              await session.browser.evaluate(() => {
                document.getElementById("canvas").style.imageRendering = "pixelated";
              });
            }
          }
          const { reduced, at } = await session.prepare(`scaled_${passes}`, picture, { atDevice });
          const from = await session.browser.logLength();
          const picksBefore = await session.browser.evaluate(() => window.__practice.picks.length);
          await session.app.start();
          const outcome = await session.app.waitForOutcome(passes++, { timeoutMs: 120000 });
          const box = session.app.messageBox();
          if (box) await session.app.closeMessageBox(box);
          const releases = actionsIn(await session.waitForQuiet(from, { quietMs: 500 })).length;
          const result = compareCanvas(await session.browser.canvasPixels(), reduced, at);
          const picks = await session.browser.evaluate((n) => window.__practice.picks.slice(n).map((p) => p.rgb),
                                                       picksBefore);
          recordFigure({ kind: "scale", wm, scale, pixelated, window: atDevice, scaleAloneExact: exact, equal: result.equal,
                         inside: result.inside, wrong: result.wrong, outsideTouched: result.outsideTouched, releases,
                         outcome: outcome.text });
          t.diagnostic(`${scale}: ${result.equal}/${result.inside} pixels equal, ${result.wrong} wrong, ` +
                       `${result.outsideTouched} touched outside; ${releases} releases; "${outcome.text}"`);

          // The palette: every colour of the picture picked, none other.
          const wanted = new Set();
          for (let y = 0; y < reduced.height; ++y) {
            for (let x = 0; x < reduced.width; ++x) wanted.add(colourKey(reduced.at(x, y)));
          }
          assert.deepEqual(new Set(picks.map(colourKey)), wanted, "colours picked");
          assert.ok(!outcome.text.includes(GRID_NOT_LEARNED), outcome.text);
          assert.ok(outcome.text.includes(ALL_MATCH), outcome.text);
          assertExact(result, `at ${scale} with the window at ${atDevice.x},${atDevice.y}`);
        });
      }
    });
  }
});
