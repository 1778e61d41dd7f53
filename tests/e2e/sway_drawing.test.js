// Dotweaver drawing on sway (run in tests/with_sway with the configuration
// lines of lib/sway.js): Chromium a native Wayland program, Dotweaver's
// windows on XWayland, the pass through the wlroots virtual pointer, the hot
// keys typed with wtype's virtual keyboard, the canvas read back pixel for
// pixel through the page.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { sleep, waitFor } from "./lib/desktop.js";
import { assertExact, assertUnfinished, canvasesEqual, compareCanvas } from "./lib/compare.js";
import { CLICKS_PER_COLOUR, passWallMs } from "./lib/cost.js";
import { mixed, scene } from "./lib/pictures.js";
import { Session, actionsIn, recordFigure } from "./lib/session.js";
import { SwayUser, focusView, swaymsg, swayViews, wtype } from "./lib/sway.js";
import { dragOverlaysBothWays } from "./lib/overlay_drags.js";
import { buildDir } from "./lib/session.js";

const wm = "sway";

describe("drawing into the practice editor (sway)", { timeout: 170000 }, () => {
  let session;
  before(async () => {
    session = await Session.open({ sway: true });
  });
  after(async () => {
    await session?.close();
  });

  // The keys pressed in a slice of the page's log.
  const keysIn = (log) => log.filter((e) => e.type === "keydown" && e.key !== "Control").map((e) => e.key);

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

  it("stops on Esc and draws nothing after it", async (t) => {
    const { reduced, at, from, pressed } = await tapPartWay("stop", { x: 100, y: 200 }, "Escape", 3);
    const log = await session.waitForQuiet(from);
    const stopped = await session.browser.canvasPixels();

    assertUnfinished(stopped, reduced, at, "stopped");
    // Counted from just before wtype started, which is earlier than the key.
    const after = actionsIn(log).filter((e) => e.t > pressed);
    assert.ok(after.length <= 3, `${after.length} pointer actions after Esc`);
    await sleep(1000);
    assert.ok(canvasesEqual(stopped, await session.browser.canvasPixels()), "the canvas changed after the stop");
    assert.equal((await session.browser.pointerLog(from)).length, log.length, "pointer events after the stop");
    // The pass clicked into the browser, which has the focus: the bound key
    // went to sway, not to the page.
    assert.deepEqual(keysIn(log), [], "keys that reached the page during the pass");

    const lastMs = after.length ? after.at(-1).t - pressed : 0;
    recordFigure({ kind: "stop", wm, actionsAfterEsc: after.length, escToLastActionMs: Math.round(lastMs) });
    t.diagnostic(`Esc: ${after.length} pointer actions after wtype started, the last ${lastMs.toFixed(0)} ms after it`);
  });

  it("pauses on F2 and completes pixel-exact on Ctrl+F2", async (t) => {
    const { reduced, cost, at, from } = await tapPartWay("pause", { x: 300, y: 20 }, "F2", 2);
    const paused = await session.waitForQuiet(from);
    assertUnfinished(await session.browser.canvasPixels(), reduced, at, "paused");
    const drawnBefore = actionsIn(paused).length;

    // Held for 1.5 s as a user holds it, well past sway's key repeat delay
    // (600 ms): the pass it resumes goes on while the keys stay down, and
    // they reach the page neither while held nor once let go.
    const resumedFrom = from + paused.length;
    await wtype(["-M", "ctrl", "-P", "F2", "-s", 1500, "-p", "F2", "-m", "ctrl"]);
    await session.waitForActions(resumedFrom, 1, { timeoutMs: 5000 });
    const resumed = await session.waitForQuiet(resumedFrom);
    assertExact(compareCanvas(await session.browser.canvasPixels(), reduced, at), "after the resume");
    const painted = actionsIn(resumed).length - CLICKS_PER_COLOUR * cost.colours;
    assert.ok(painted > 0 && painted < cost.actions, `${painted} painting actions in the resumed pass`);
    assert.deepEqual(keysIn([...paused, ...resumed]), [], "keys that reached the page during the passes");
    t.diagnostic(`pause after ${drawnBefore} actions; the resumed pass made ${actionsIn(resumed).length}`);
  });

  // Known to fail: sway holds no pointer grab for the overlays, which
  // bypass the window manager there, and a drag loses its window at the
  // first motion that leaves it (measured: a second drag of the picture
  // window, even slow, does not move it). Kept as a to-do so that the
  // run shows it.
  it("keeps both overlays under the pointer through drags in sway, slow and as a flick", {
    todo: "the overlays bypass sway's window management, which holds no grab for them",
  }, async (t) => {
    // A mouse of the user's own in the seat, for this test only.
    const hands = await SwayUser.start(buildDir(), { width: 1280, height: 1024 });
    try {
      t.diagnostic(await dragOverlaysBothWays(session, hands));
    } finally {
      await hands.close();
    }
  });

  it("leaves Esc, F2 and Ctrl+F2 to the focused program after the pass", async () => {
    const browserView = swayViews().find((v) => v.pid === session.browser.proc.pid);
    focusView(browserView.id);
    const from = await session.browser.logLength();
    await wtype(["-k", "Escape", "-k", "F2", "-M", "ctrl", "-k", "F2", "-m", "ctrl"]);
    let log = [];
    await waitFor(() => `the keys at the page, which saw ${JSON.stringify(keysIn(log))}`, async () => {
      log = await session.browser.pointerLog(from);
      return keysIn(log).length >= 3;
    }, { timeout: 5000 });
    assert.deepEqual(keysIn(log), ["Escape", "F2", "F2"]);
    // And Ctrl+F2 resumed nothing.
    await sleep(500);
    assert.equal(actionsIn(await session.browser.pointerLog(from)).length, 0, "pointer actions after the keys");
  });
});

// The output at scale 2: sway draws a layout pixel as 2 x 2 output pixels,
// Chromium draws the page at device scale 2 with each CSS pixel one layout
// pixel, and XWayland's windows stay in layout pixels, as do the virtual
// pointer and grim's reads. Dotweaver draws at scale 1 there, its palette
// check and its check reading through grim. Chromium smooths the canvas it
// draws at scale 2, so that grim's layout pixels at colour edges are blends
// the check counts as wrong: what it says is recorded, not required.
describe("drawing into the practice editor with the output at scale 2 (sway)", { timeout: 120000 }, () => {
  let session;
  before(async () => {
    // Twice the pixels, so that the layout keeps its size.
    swaymsg("output", "*", "mode", "2560x2048", "scale", 2);
    session = await Session.open({ sway: true, outputScale: 2, args: ["--verify", "--pace", "5"] });
  });
  after(async () => {
    await session?.close();
    swaymsg("output", "*", "mode", "1280x1024", "scale", 1);
  });

  it("draws pixel-exact, the palette and the picture read through grim", async (t) => {
    const { reduced, at } = await session.prepare("scene_at_2", scene(),
                                                  { buttonPoint: { x: 30, y: 20 }, at: { x: 7, y: 9 } });
    const from = await session.browser.logLength();
    await session.app.start();
    const outcome = await session.app.waitForOutcome(0, { timeoutMs: 60000 });
    const result = compareCanvas(await session.browser.canvasPixels(), reduced, at);
    recordFigure({ kind: "scale", wm, scale: 1, outputScale: 2, window: at, scaleAloneExact: true, equal: result.equal,
                   inside: result.inside, wrong: result.wrong, outsideTouched: result.outsideTouched,
                   releases: actionsIn(await session.browser.pointerLog(from)).length, outcome: outcome.text });
    t.diagnostic(`output scale 2: ${result.equal}/${result.inside} pixels equal; "${outcome.text}"`);
    assertExact(result, "at output scale 2");
    assert.ok(!outcome.interrupted, outcome.text);
  });
});
