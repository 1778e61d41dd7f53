// Dotweaver drawing into the practice editor in a real browser: the real
// windows, the real X11 input, the canvas read back pixel for pixel.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { XdoPipe, sleep } from "./lib/desktop.js";
import { assertExact, assertUnfinished, canvasesEqual, compareCanvas } from "./lib/compare.js";
import { CLICKS_PER_COLOUR, passWallMs } from "./lib/cost.js";
import { CANVAS } from "./lib/geometry.js";
import { allColoursRow, mixed, oneColour, scene } from "./lib/pictures.js";
import { Session, actionsIn, recordFigure } from "./lib/session.js";

const wm = process.env.DOTWEAVER_E2E_WM || "unknown";

describe(`drawing into the practice editor (${wm})`, { timeout: 900000 }, () => {
  let session;
  let keyboard;
  before(async () => {
    session = await Session.open();
    keyboard = new XdoPipe();
  });
  after(async () => {
    keyboard?.close();
    await session?.close();
  });

  // Starts a pass of the mixed picture at `at` and taps `key` once the page
  // has seen the first colour's selection and 1/`part` of the painting
  // actions. Gives what the preparation gives, the log entry the pass starts
  // at, and the epoch time just before the key went down.
  async function tapPartWay(name, at, key, part) {
    const prepared = await session.prepare(name, mixed(), { at });
    const from = await session.browser.logLength();
    await session.app.start();
    await session.waitForActions(from, CLICKS_PER_COLOUR + Math.floor(prepared.cost.actions / part));
    const pressed = await keyboard.down(key);
    await sleep(200);
    await keyboard.up(key);
    return { ...prepared, from, pressed };
  }

  // A whole pass from the start button: every pixel equal, nothing outside
  // touched, exactly the planned number of pointer actions.
  const pictures = [
    ["runs, lone pixels and reduction boundaries", "mixed", mixed, { buttonPoint: { x: 60, y: 15 }, at: { x: 0, y: 0 } }],
    ["all 216 colours in one row", "row", allColoursRow, { buttonPoint: { x: 1, y: 1 }, at: { x: CANVAS.width - 216, y: 150 } }],
    ["one colour", "one_colour", oneColour, { buttonPoint: { x: 118, y: 28 }, at: { x: 560, y: 270 } }],
    ["a 64 x 48 scene", "scene", scene, { buttonPoint: { x: 30, y: 20 }, at: { x: 200, y: 60 } }],
  ];
  for (const [title, name, make, layout] of pictures) {
    it(`draws ${title} pixel-exact`, async (t) => {
      const { reduced, cost, at } = await session.prepare(name, make(), layout);
      const from = await session.browser.logLength();
      const started = await session.app.start();
      await session.waitForActions(from, cost.pointerActions);
      const actions = actionsIn(await session.waitForQuiet(from, { quietMs: 500 }));
      assert.equal(actions.length, cost.pointerActions, "pointer actions of the pass");
      assertExact(compareCanvas(await session.browser.canvasPixels(), reduced, at), title);

      const wallMs = passWallMs(actions, started);
      const figure = { wm, picture: name, width: reduced.width, height: reduced.height, colours: cost.colours,
                       actions: cost.actions, floorMs: cost.floorMs, wallMs: Math.round(wallMs),
                       ratio: Number((wallMs / cost.floorMs).toFixed(3)) };
      recordFigure({ kind: "pass", ...figure });
      t.diagnostic(`pass ${name}: ${figure.wallMs} ms against a floor of ${cost.floorMs} ms, ratio ${figure.ratio}`);
    });
  }

  it("stops on Esc and draws nothing after it", async (t) => {
    // Esc in the middle of the column scans.
    const { reduced, at, from, pressed } = await tapPartWay("stop", { x: 100, y: 200 }, "Escape", 3);
    const log = await session.waitForQuiet(from);
    const stopped = await session.browser.canvasPixels();

    assertUnfinished(stopped, reduced, at, "stopped");
    // From the moment the key was sent: the server has it within a pipe write
    // and one request.
    const after = actionsIn(log).filter((e) => e.t > pressed);
    // The pixel step that sees the key may still end its run: a drag and a
    // click, plus the action that was on its way when the key went down.
    assert.ok(after.length <= 3, `${after.length} pointer actions after Esc`);
    await sleep(1000);
    assert.ok(canvasesEqual(stopped, await session.browser.canvasPixels()), "the canvas changed after the stop");
    assert.equal((await session.browser.pointerLog(from)).length, log.length, "pointer events after the stop");

    const lastMs = after.length ? after.at(-1).t - pressed : 0;
    recordFigure({ kind: "stop", wm, actionsAfterEsc: after.length, escToLastActionMs: Math.round(lastMs) });
    t.diagnostic(`Esc: ${after.length} pointer actions after the key went down, the last ${lastMs.toFixed(0)} ms after it`);
  });

  it("pauses on F2 and completes pixel-exact on Ctrl+F2 held", async (t) => {
    const { reduced, cost, at, from } = await tapPartWay("pause", { x: 300, y: 20 }, "F2", 2);
    const paused = await session.waitForQuiet(from);
    assertUnfinished(await session.browser.canvasPixels(), reduced, at, "paused");
    const drawnBefore = actionsIn(paused).length;

    // The resume gesture is seen by the program's 100 ms timer; the keys are
    // let go, F2 first, once the new pass has begun to click.
    const resumedFrom = from + paused.length;
    await keyboard.down("Control_L");
    await keyboard.down("F2");
    try {
      await session.waitForActions(resumedFrom, 1, { timeoutMs: 5000 });
    } finally {
      await keyboard.up("F2");
      await keyboard.up("Control_L");
    }
    const resumed = actionsIn(await session.waitForQuiet(resumedFrom));
    assertExact(compareCanvas(await session.browser.canvasPixels(), reduced, at), "after the resume");
    // The resumed pass selects every colour again but paints only the rest.
    const painted = resumed.length - CLICKS_PER_COLOUR * cost.colours;
    assert.ok(painted > 0 && painted < cost.actions, `${painted} painting actions in the resumed pass`);
    t.diagnostic(`pause after ${drawnBefore} actions; the resumed pass made ${resumed.length}`);
  });
});
