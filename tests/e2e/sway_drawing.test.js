// Dotweaver drawing on sway (run in tests/with_sway with the configuration
// lines of lib/sway.js): Chromium a native Wayland program, Dotweaver's
// windows on XWayland, the pass through the wlroots virtual pointer, the hot
// keys typed with wtype's virtual keyboard, the canvas read back pixel for
// pixel through the page.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { sleep } from "./lib/desktop.js";
import { canvasesEqual, compareCanvas } from "./lib/compare.js";
import { CLICKS_PER_COLOUR, passWallMs } from "./lib/cost.js";
import { mixed, scene } from "./lib/pictures.js";
import { Session, actionsIn, recordFigure } from "./lib/session.js";
import { focusView, swayViews, wtype } from "./lib/sway.js";

const wm = "sway";

describe("drawing into the practice editor (sway)", { timeout: 170000 }, () => {
  let session;
  before(async () => {
    session = await Session.open({ sway: true });
  });
  after(async () => {
    await session?.close();
  });

  function assertExact(result, what) {
    assert.ok(result.exact, `${what}: ${result.equal}/${result.inside} pixels equal, ${result.wrong} wrong, ` +
      `${result.outsideTouched} touched outside the picture; ${result.examples.join("; ")}`);
  }

  function assertUnfinished(canvas, reduced, at, how) {
    const result = compareCanvas(canvas, reduced, at, { partial: true });
    assert.equal(result.wrong + result.outsideTouched, 0, result.examples.join("; "));
    assert.ok(result.blank > 0, `the pass was ${how} before the picture was complete`);
  }

  // Starts a pass of the mixed picture at `at` and taps `key` (a keysym
  // name) once the page has seen the first colour's selection and 1/`part`
  // of the painting actions. Gives what the preparation gives, the log entry
  // the pass starts at, and the epoch time just before wtype started.
  async function tapPartWay(name, at, key, part) {
    const prepared = await session.prepare(name, mixed(), { at });
    const from = await session.browser.logLength();
    await session.app.start();
    await session.waitForActions(from, CLICKS_PER_COLOUR + Math.floor(prepared.cost.actions / part));
    const pressed = await wtype(["-P", key, "-s", 200, "-p", key]);
    return { ...prepared, from, pressed };
  }

  const pictures = [
    ["runs, lone pixels and reduction boundaries", "mixed", mixed, { buttonPoint: { x: 60, y: 15 }, at: { x: 0, y: 0 } }],
    ["a 64 x 48 scene", "scene", scene, { buttonPoint: { x: 30, y: 20 }, at: { x: 200, y: 60 } }],
  ];
  for (const [title, name, make, layout] of pictures) {
    it(`draws ${title} pixel-exact`, async (t) => {
      const { reduced, cost, at } = await session.prepare(name, make(), layout);
      const from = await session.browser.logLength();
      const started = await session.app.start();
      await session.waitForActions(from, cost.pointerActions, { timeoutMs: 60000 });
      const actions = actionsIn(await session.waitForQuiet(from, { quietMs: 500 }));
      const result = compareCanvas(await session.browser.canvasPixels(), reduced, at);
      assert.equal(actions.length, cost.pointerActions, "pointer actions of the pass");
      assertExact(result, title);

      const wallMs = passWallMs(actions, started);
      const figure = { wm, picture: name, width: reduced.width, height: reduced.height, colours: cost.colours,
                       actions: cost.actions, floorMs: cost.floorMs, wallMs: Math.round(wallMs),
                       ratio: Number((wallMs / cost.floorMs).toFixed(3)) };
      recordFigure({ kind: "pass", ...figure });
      t.diagnostic(`pass ${name}: ${result.equal}/${result.inside} pixels equal; ${figure.wallMs} ms against a ` +
                   `floor of ${cost.floorMs} ms, ratio ${figure.ratio}`);
    });
  }
});
