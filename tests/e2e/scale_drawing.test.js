// Dotweaver drawing on a scaled X desktop: Xft.dpi 120 and 144 (125 % and
// 150 %) in the X resources, and Chromium drawing the practice editor at the
// same device scale (a bare screen has no settings daemon to tell it). The
// check is on, at a fast pace, and the picture window lies at positions
// against the editor's pixel grid where the scale alone puts every picture
// pixel into its own editor pixel, and on an editor pixel's edge at 1.25,
// where it puts pixels 0 and 1 into one.
//
// Chromium smooths the canvas it scales, so that no editor pixel shows in
// its own colour on the screen: the pass cannot learn where the editor's
// pixels begin there, says so, and draws by the scale alone; the check sees
// the blends as wrong pixels. The figures record what each run drew.
import { after, describe, it } from "node:test";
import assert from "node:assert/strict";
import { assertExact, compareCanvas } from "./lib/compare.js";
import { mixed } from "./lib/pictures.js";
import { Session, actionsIn, recordFigure } from "./lib/session.js";

const wm = process.env.DOTWEAVER_E2E_WM || "unknown";
// What the outcome says when the editor's pixel grid was not learned.
const GRID_NOT_LEARNED = "Границы пикселей редактора на экране не найдены";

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
// device pixels.
const SCALES = [
  [1.25, [{ x: 5, y: 5 }, { x: 8, y: 8 }]],
  [1.5, [{ x: 3, y: 5 }]],
];

const colourKey = ([r, g, b]) => `${r},${g},${b}`;

describe(`drawing on a scaled desktop (${wm})`, { timeout: 600000 }, () => {
  for (const [scale, positions] of SCALES) {
    describe(`at ${scale * 100} %`, () => {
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
          session ??= await Session.open({ scale, args: ["--verify", "--pace", "5"] });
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
          recordFigure({ kind: "scale", wm, scale, window: atDevice, scaleAloneExact: exact, equal: result.equal,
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
          assert.ok(outcome.text.includes(GRID_NOT_LEARNED), outcome.text);
          if (exact) assertExact(result, `at ${scale} with the window at ${atDevice.x},${atDevice.y}`);
          else assert.equal(result.outsideTouched, 0, result.examples.join("; "));
        });
      }
    });
  }
});
