// The run choices through the real program: the fastest pace and the check
// and repair chosen on the command line, drawing into the practice editor in
// a real browser (plain, and losing presses at random), and the same choices
// made in the main window's context menu.
import { execFileSync } from "node:child_process";
import { join } from "node:path";
import { after, describe, it } from "node:test";
import assert from "node:assert/strict";
import { assertExact, compareCanvas } from "./lib/compare.js";
import { grabRgb, sleep, waitFor, xdotool } from "./lib/desktop.js";
import { Picture } from "./lib/picture.js";
import { oneColour, shortRuns } from "./lib/pictures.js";
import { Session, actionsIn, recordFigure } from "./lib/session.js";

const wm = process.env.DOTWEAVER_E2E_WM || "unknown";
// The fastest pass draws the whole 580 x 290 picture (about 88,000 actions,
// two minutes or more) with DOTWEAVER_E2E_FULL=1, as bench/fast_drawing
// measures it; otherwise a 580 x 96 band of the same picture, every colour
// and run length in it, to keep a test run short.
const FAST_HEIGHT = process.env.DOTWEAVER_E2E_FULL === "1" ? 290 : 96;

// A pass at the fastest pace from the start button: waits until the page has
// seen every painting action and nothing more comes. Gives the page's log of
// the pass, its releases on the canvas and its wall time: from the button's
// release to the last release the page saw.
async function fastestPass(session, cost) {
  const from = await session.browser.logLength();
  const started = await session.app.start();
  await session.waitForActions(from, cost.pointerActions);
  const log = await session.waitForQuiet(from, { quietMs: 1000 });
  const releases = actionsIn(log);
  const onCanvas = releases.filter((e) => e.target === "canvas");
  return { log, releases, onCanvas, wallMs: releases.at(-1).t - started };
}

// ImageMagick's built-in photograph of a rose, written to `dir` as an 8-bit RGB
// PNG, with the pixels that file holds.
function rosePhoto(dir) {
  const [width, height] = execFileSync("convert", ["rose:", "-format", "%w %h", "info:"], { encoding: "utf8" })
    .trim().split(" ").map(Number);
  const rgb = execFileSync("convert", ["rose:", "-depth", "8", "rgb:-"]);
  const picture = new Picture(width, height, (x, y) => [...rgb.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)]);
  const path = join(dir, "rose.png");
  execFileSync("convert", ["rose:", "-depth", "8", `PNG24:${path}`]);
  return { picture, path };
}

describe(`the run choices (${wm})`, { timeout: 1200000 }, () => {
  let session;
  after(async () => {
    await session?.close();
  });

  async function reopen(options) {
    await session?.close();
    session = undefined;
    session = await Session.open(options);
  }

  it(`draws 580 x ${FAST_HEIGHT} pixels of 216 colours in short runs pixel-exact at the fastest pace`, async (t) => {
    await reopen({ args: ["--pace", "0"] });
    const { reduced, cost, at } = await session.prepare("short_runs", shortRuns(580, FAST_HEIGHT),
                                                        { at: { x: 10, y: 5 } });
    // Runs of 3.5 pixels on average: about 580 x height / 3.5 actions.
    assert.ok(cost.colours >= 200 && cost.actions > 580 * FAST_HEIGHT / 4,
              `${cost.colours} colours, ${cost.actions} actions`);

    const pass = await fastestPass(session, cost);
    // Every painting action exactly once; a selection may click the colour
    // button or a cell again when the palette was slow to show or to close.
    assert.equal(pass.onCanvas.length, cost.actions, "painting actions of the pass");
    assert.ok(pass.releases.length >= cost.pointerActions, "selections of the pass");
    assertExact(compareCanvas(await session.browser.canvasPixels(), reduced, at), "the fastest pass");

    const perSecond = cost.actions / (pass.wallMs / 1000);
    const figure = { wm, picture: "short_runs", width: reduced.width, height: reduced.height, colours: cost.colours,
                     actions: cost.actions, selectionClicks: pass.releases.length - pass.onCanvas.length,
                     wallMs: Math.round(pass.wallMs), actionsPerSecond: Math.round(perSecond),
                     originalFloorMs: cost.floorMs, ratio: Number((pass.wallMs / cost.floorMs).toFixed(4)) };
    recordFigure({ kind: "fastest", ...figure });
    t.diagnostic(`fastest pass: ${cost.actions} actions in ${figure.wallMs} ms, ${figure.actionsPerSecond} per s, ` +
                 `${figure.ratio} of the original pace's floor (${cost.floorMs} ms)`);
  });

  it("draws a PNG photo pixel-exact", async () => {
    await reopen({ args: ["--pace", "0"] });
    const { picture, path } = rosePhoto(session.dir);
    const { reduced, cost, at } = await session.prepare("rose", picture, { at: { x: 300, y: 150 }, path });
    const pass = await fastestPass(session, cost);
    assert.equal(pass.onCanvas.length, cost.actions, "painting actions of the pass");
    assertExact(compareCanvas(await session.browser.canvasPixels(), reduced, at), "the photo");
  });

  it("repairs what the lossy practice editor lost, and tells the truth about what remains", async (t) => {
    const lose = 0.1;
    await reopen({ args: ["--pace", "0", "--verify"], query: `?lose=${lose}&seed=7` });
    // Few colours: a selection whose click the page lost waits a second for
    // the palette before it clicks again, and each repair round selects
    // every colour that has wrong pixels.
    const { reduced, cost, at } = await session.prepare("lossy", shortRuns(160, 80, 3, 24), { at: { x: 200, y: 100 } });
    const from = await session.browser.logLength();
    const started = await session.app.start();
    const outcome = await session.app.waitForOutcome(0);
    const finished = Date.now();
    // A long outcome comes in a box the user closes; a short one in the label.
    const box = session.app.messageBox();
    if (box) await session.app.closeMessageBox(box);
    const log = await session.waitForQuiet(from, { quietMs: 500 });

    const lost = await session.browser.evaluate(() => window.__practice.lostPresses());
    const result = compareCanvas(await session.browser.canvasPixels(), reduced, at);
    assert.ok(lost > 0, "the page lost no press");
    assert.ok(outcome.repaired > 0, outcome.text);
    assert.equal(result.outsideTouched, 0, result.examples.join("; "));
    // What the program says is left wrong is what the canvas shows.
    assert.equal(result.wrong, outcome.stillWrong, `${outcome.text} ${result.examples.join("; ")}`);
    if (outcome.allMatch) assertExact(result, "after the repair");
    assert.ok(result.wrong <= reduced.width * reduced.height * 0.001, `${result.wrong} pixels left wrong`);

    const figure = { wm, picture: "lossy", width: reduced.width, height: reduced.height, lose, actions: cost.actions,
                     releases: actionsIn(log).length, lostPresses: lost, repaired: outcome.repaired,
                     stillWrong: outcome.stillWrong, wallMs: Math.round(finished - started), outcome: outcome.text };
    recordFigure({ kind: "repair", ...figure });
    t.diagnostic(`lossy pass: ${lost} presses lost, ${outcome.repaired} pixels repaired, ${outcome.stillWrong} ` +
                 `still wrong; "${outcome.text}"`);
  });

  it("takes the choices in the main window's context menu, shows them checked and stores them", async () => {
    await reopen({});
    assert.equal(session.app.storedSettings(), "", "settings before any choice");
    const first = await session.app.openMenu();
    await sleep(200);
    const unchecked = grabRgb(first);
    // The check is the menu's last item: a click on its row.
    xdotool("mousemove", first.x + 60, first.y + first.height - 12);
    await sleep(100);
    xdotool("click", 1);
    await waitFor(() => `the stored choice; the settings hold:\n${session.app.storedSettings()}`,
      () => /\[run\]\s*\nverify=true/.test(session.app.storedSettings()), { timeout: 5000 });
    assert.doesNotMatch(session.app.storedSettings(), /pace=/, "only the choice made is stored");

    const again = await session.app.openMenu();
    await sleep(200);
    const checked = grabRgb(again);
    xdotool("key", "Escape");
    assert.deepEqual([again.width, again.height], [first.width, first.height]);
    // The two pictures of the menu differ, and only in its last item's row:
    // the check mark.
    const rows = new Set();
    for (let i = 0; i < checked.length; i += 3) {
      if (checked[i] !== unchecked[i] || checked[i + 1] !== unchecked[i + 1] || checked[i + 2] !== unchecked[i + 2]) {
        rows.add(Math.floor(i / 3 / first.width));
      }
    }
    assert.ok(rows.size > 0, "the menu looks the same after the choice");
    assert.ok(Math.min(...rows) >= first.height * 0.6, `rows ${Math.min(...rows)}..${Math.max(...rows)} of ` +
              `${first.height} changed`);

    // The next pass is checked: its outcome, short, shows in the main window.
    const { reduced, at } = await session.prepare("checked", oneColour(), { at: { x: 30, y: 30 } });
    await session.app.start();
    const outcome = await session.app.waitForOutcome(0, { timeoutMs: 60000 });
    assert.ok(outcome.allMatch && outcome.stillWrong === 0, outcome.text);
    assert.equal(session.app.messageBox(), null, "a box for a short outcome");
    assertExact(compareCanvas(await session.browser.canvasPixels(), reduced, at), "the checked pass");
  });
});
