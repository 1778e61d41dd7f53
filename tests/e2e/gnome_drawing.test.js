// Dotweaver drawing on GNOME (run in tests/with_gnome): Chromium a native
// Wayland program, Dotweaver's windows on XWayland, the pass through the
// desktop portal's remote desktop, and the user's hands mutter's own remote
// desktop, which also answers the portal's consent dialog at each start.
// The portal tells no program of keys: the user pauses a pass by moving the
// mouse and continues it from the run menu.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { sleep, waitFor } from "./lib/desktop.js";
import { assertExact, assertUnfinished, compareCanvas } from "./lib/compare.js";
import { CLICKS_PER_COLOUR, passWallMs } from "./lib/cost.js";
import { checkerboard, mixed, scene, shortRuns } from "./lib/pictures.js";
import { Session, actionsIn, recordFigure } from "./lib/session.js";
import { dragOverlaysBothWays } from "./lib/overlay_drags.js";

const wm = "gnome";
// The fastest pass's picture: runs of 1 to 6 pixels in 24 colours, small
// enough to keep the whole run within two minutes at the portal's pace,
// where each colour's selection waits for the palette in the screen stream.
const FAST = { width: 200, height: 16, colours: 24 };

describe("drawing into the practice editor (GNOME)", { timeout: 240000 }, () => {
  let session;
  before(async () => {
    session = await Session.open({ gnome: true });
  });
  after(async () => {
    await session?.close();
  });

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

  // Known to fail now and then: the hand, a second pointer, can move the
  // pointer between a pass's motion and its press, and that click lands where
  // the hand is before the pause is seen; the continue does not draw it again.
  // Kept as a to-do so that the run shows it.
  it("pauses when the user moves the mouse and finishes pixel-exact from the menu's continue", {
    todo: "a click the hand moved before the pause was seen is not drawn again",
  }, async (t) => {
    const at = { x: 300, y: 20 };
    // Clicks only: the button is down for a moment at a time.
    const { reduced, cost } = await session.prepare("pause", checkerboard(), { at });
    const from = await session.browser.logLength();
    await session.app.start();
    await session.waitForActions(from, CLICKS_PER_COLOUR + Math.floor(cost.actions / 3));
    // The hand takes the mouse off the canvas, well away from the pass's
    // points, in the pauses after releases: moved while the pass holds the
    // button, it would draw a stroke the pass never made, as it would for
    // any user (which a picture of clicks alone makes unlikely too). Each time it rests until the pass's next motion takes the
    // pointer back; the screen stream reports the cursor with its frames,
    // and may miss so short a stay: the hand goes on as a hand does, until
    // the pass has stopped.
    const nextRelease = () => session.browser.evaluate(() => new Promise((resolve) => {
      const listener = () => resolve(true);
      window.addEventListener("pointerup", listener, { once: true, capture: true });
      setTimeout(() => {
        window.removeEventListener("pointerup", listener, { capture: true });
        resolve(false);
      }, 500);
    }));
    let moved = 0;
    let handMoves = 0;
    while (handMoves < 20 && (await nextRelease())) {
      moved ||= Date.now();
      for (let i = 0; i < 3; ++i) await session.user.move(1100 + 5 * i, 980 - 3 * i - handMoves);
      ++handMoves;
    }
    const paused = await session.waitForQuiet(from);
    assertUnfinished(await session.browser.canvasPixels(), reduced, at, "paused");
    const afterMove = actionsIn(paused).filter((e) => e.t > moved);

    const resumedFrom = from + paused.length;
    await session.app.chooseFirstMenuItem();
    await session.waitForActions(resumedFrom, 1, { timeoutMs: 5000 });
    const resumed = await session.waitForQuiet(resumedFrom);
    assertExact(compareCanvas(await session.browser.canvasPixels(), reduced, at), "after the continue");
    const painted = actionsIn(resumed).length - CLICKS_PER_COLOUR * cost.colours;
    assert.ok(painted > 0 && painted < cost.actions, `${painted} painting actions in the continued pass`);

    const lastMs = afterMove.length ? afterMove.at(-1).t - moved : 0;
    recordFigure({ kind: "hand", wm, actionsAfterMove: afterMove.length, moveToLastActionMs: Math.round(lastMs),
                   handMoves });
    t.diagnostic(`paused by the hand after ${actionsIn(paused).length} actions, ${afterMove.length} after its ` +
                 `first move (the last ${lastMs.toFixed(0)} ms after it; the hand moved in ${handMoves} pauses); ` +
                 `the continued pass made ${actionsIn(resumed).length}`);
  });

  // Known to fail now and then: an overlay ends one motion short of the
  // pointer (3 or 12 pixels), as if XWayland under mutter gave the pointer
  // reading of the motion before; more often the quicker the motions come.
  // Kept as a to-do so that the run shows it.
  it("keeps both overlays under the pointer through drags in mutter, slow and as a flick", {
    todo: "an overlay under mutter has been seen to end one motion short of the pointer",
  }, async (t) => {
    t.diagnostic(await dragOverlaysBothWays(session, session.user));
  });

  it(`draws ${FAST.width} x ${FAST.height} pixels of ${FAST.colours} colours pixel-exact at the fastest pace with the check`, async (t) => {
    await session.relaunchApp(["--pace", "0", "--verify"]);
    const picture = shortRuns(FAST.width, FAST.height, 1, FAST.colours);
    const { reduced, cost, at } = await session.prepare("short_runs", picture, { at: { x: 10, y: 5 } });
    const from = await session.browser.logLength();
    const started = await session.app.start();
    await session.waitForActions(from, cost.pointerActions, { timeoutMs: 120000 });
    const outcome = await session.app.waitForOutcome(0, { timeoutMs: 60000 });
    const releases = actionsIn(await session.waitForQuiet(from, { quietMs: 1000 }));
    const onCanvas = releases.filter((e) => e.target === "canvas");
    assert.ok(outcome.allMatch && outcome.repaired === 0, outcome.text);
    assert.equal(onCanvas.length, cost.actions, "painting actions of the pass");
    assertExact(compareCanvas(await session.browser.canvasPixels(), reduced, at), "the fastest pass");

    const wallMs = onCanvas.at(-1).t - started;
    const perSecond = cost.actions / (wallMs / 1000);
    const figure = { wm, picture: "short_runs", width: reduced.width, height: reduced.height, colours: cost.colours,
                     actions: cost.actions, selectionClicks: releases.length - onCanvas.length,
                     wallMs: Math.round(wallMs), actionsPerSecond: Math.round(perSecond),
                     originalFloorMs: cost.floorMs, ratio: Number((wallMs / cost.floorMs).toFixed(4)) };
    recordFigure({ kind: "fastest", ...figure });
    t.diagnostic(`fastest pass: ${cost.actions} actions in ${figure.wallMs} ms, ${figure.actionsPerSecond} per s; ` +
                 `"${outcome.text}"`);
  });
});
