// Dotweaver's Windows program under wine drawing into the Win32 practice
// editor: the real file dialog, the real overlay windows dragged into place,
// the real hot keys, the canvas read back pixel for pixel. Skipped, with the
// reason, when the build has no dotweaver.exe.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { assertExact, assertUnfinished, canvasesEqual, compareCanvas } from "../lib/compare.js";
import { CLICKS_PER_COLOUR, passCost } from "../lib/cost.js";
import { XdoPipe, overlaps, sleep } from "../lib/desktop.js";
import { MAIN_WINDOW, paletteReach } from "../lib/geometry.js";
import { Picture, preview } from "../lib/picture.js";
import { mixed } from "../lib/pictures.js";
import { WineDotweaver, findWindowsProgram } from "./lib/wine_dotweaver.js";
import { WineEditor, buildDir, windowsPath } from "./lib/wine_editor.js";

const program = findWindowsProgram(buildDir());
const skip = program ? false
  : `no dotweaver.exe in ${buildDir()}/src/app: the Windows program is not built, so its drawing is not tried`;

// Three colours in runs of one to three pixels, one of them reduced.
const tiny = () => new Picture(5, 4, (x, y) => [[255, 0, 0], [20, 30, 240], [0, 140, 0]][(x + Math.floor(y / (x % 3 + 1))) % 3]);

describe("Dotweaver under wine drawing into the Win32 practice editor", { skip, timeout: 300000 }, () => {
  let editor;
  let keyboard;
  let dir;
  before(async () => {
    editor = await WineEditor.launch();
    keyboard = new XdoPipe();
    dir = mkdtempSync(join(tmpdir(), "dotweaver-wine-pictures-"));
  });
  after(async () => {
    keyboard?.close();
    await editor?.close();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  // Dotweaver with `args`; its main window, which stays on top, must leave
  // the palette above the colour button and the canvas clear.
  async function launch(args) {
    const app = await WineDotweaver.launch(program, editor, { args });
    const grown = { ...app.main, height: MAIN_WINDOW.loadedHeight };
    for (const [name, rect] of [["palette", paletteReach(editor.button)], ["canvas", editor.canvas]]) {
      if (overlaps(grown, rect)) {
        await app.close();
        throw new Error(`Dotweaver's main window covers the practice editor's ${name}`);
      }
    }
    return app;
  }

  // Loads the picture through the file dialog, puts the crosshair's centre on
  // `buttonPoint` (pixels from the colour button's top-left corner) and the
  // picture at `at` (canvas pixels), and clears the canvas.
  async function prepare(app, name, picture, { buttonPoint = { x: 60, y: 15 }, at = { x: 10, y: 10 } } = {}) {
    const path = join(dir, `${name}.bmp`);
    writeFileSync(path, picture.bmp());
    const reduced = preview(picture);
    await app.loadPicture(windowsPath(path), reduced);
    await app.placeCrosshair({ x: editor.button.x + buttonPoint.x, y: editor.button.y + buttonPoint.y });
    await app.placePicture({ x: editor.canvas.x + at.x, y: editor.canvas.y + at.y });
    await editor.clear();
    return { reduced, cost: passCost(reduced), at };
  }

  async function drawWhole(t, app, name, picture, layout) {
    const { reduced, cost, at } = await prepare(app, name, picture, layout);
    const from = editor.logLength();
    const started = Date.now();
    await app.start();
    await editor.waitForActions(from, cost.pointerActions);
    const releases = (await editor.waitForQuiet(from, { quietMs: 700 })).filter((e) => e.type === "up");
    assert.equal(releases.length, cost.pointerActions, "pointer actions of the pass");
    assertExact(compareCanvas(await editor.canvasPixels(), reduced, at), name);
    t.diagnostic(`${name}: ${reduced.width} x ${reduced.height}, ${cost.colours} colours, ` +
      `${cost.pointerActions} pointer actions in ${Math.round(releases.at(-1).t - started)} ms`);
  }

  describe("at the fast pace", () => {
    let app;
    before(async () => {
      await editor.setPopupDelay(100);
      app = await launch(["--pace", "5"]);
    });
    after(async () => {
      await app?.close();
    });

    it("draws runs, lone pixels and reduction boundaries pixel-exact", async (t) => {
      await drawWhole(t, app, "mixed", mixed(), { buttonPoint: { x: 60, y: 15 }, at: { x: 0, y: 0 } });
    });

    // Starts a pass of the mixed picture at `at` and taps `key` once the
    // editor has seen the first colour's selection and 1/`part` of the
    // painting actions.
    async function tapPartWay(name, at, key, part) {
      const prepared = await prepare(app, name, mixed(), { at, buttonPoint: { x: 100, y: 5 } });
      const from = editor.logLength();
      await app.start();
      await editor.waitForActions(from, CLICKS_PER_COLOUR + Math.floor(prepared.cost.actions / part));
      const pressed = await keyboard.down(key);
      await sleep(200);
      await keyboard.up(key);
      return { ...prepared, from, pressed };
    }

    it("stops on Esc and draws nothing after it", async (t) => {
      const { reduced, at, from, pressed } = await tapPartWay("stop", { x: 100, y: 200 }, "Escape", 3);
      const events = await editor.waitForQuiet(from);
      const stopped = await editor.canvasPixels();
      assertUnfinished(stopped, reduced, at, "stopped");
      // The pixel step that sees the key may still end its run: a drag and a
      // click, plus the action on its way when the key went down.
      const afterEsc = events.filter((e) => e.type === "up" && e.t > pressed);
      assert.ok(afterEsc.length <= 3, `${afterEsc.length} pointer actions after Esc`);
      await sleep(1000);
      assert.ok(canvasesEqual(stopped, await editor.canvasPixels()), "the canvas changed after the stop");
      assert.equal(editor.logLength(), from + events.length, "pointer events after the stop");
      t.diagnostic(`Esc: ${afterEsc.length} pointer actions after the key went down`);
    });

    it("pauses on F2 and completes pixel-exact on Ctrl+F2 held", async (t) => {
      const { reduced, cost, at, from } = await tapPartWay("pause", { x: 300, y: 20 }, "F2", 2);
      const paused = await editor.waitForQuiet(from);
      assertUnfinished(await editor.canvasPixels(), reduced, at, "paused");
      const drawnBefore = paused.filter((e) => e.type === "up").length;

      // The program's timer sees the gesture; the keys are let go, F2 first,
      // once the new pass has begun to click.
      const resumedFrom = from + paused.length;
      await keyboard.down("Control_L");
      await keyboard.down("F2");
      try {
        await editor.waitForActions(resumedFrom, 1, { timeoutMs: 5000 });
      } finally {
        await keyboard.up("F2");
        await keyboard.up("Control_L");
      }
      const resumed = (await editor.waitForQuiet(resumedFrom)).filter((e) => e.type === "up");
      // Where the first pass ended and the resumed one began, picture pixels.
      const origin = { x: editor.canvas.x + at.x, y: editor.canvas.y + at.y };
      const inPicture = (events) => events.map((e) => `${e.type} ${e.x - origin.x},${e.y - origin.y}`).join("; ");
      const seam = `the first pass ended with ${inPicture(paused.filter((e) => e.type !== "open").slice(-6))}, ` +
        `the resumed one began with ${inPicture(editor.events.slice(resumedFrom).filter((e) => e.type !== "open").slice(0, 6))}`;
      assertExact(compareCanvas(await editor.canvasPixels(), reduced, at), `after the resume (${seam})`);
      // The resumed pass selects every colour again but paints only the rest.
      const painted = resumed.length - CLICKS_PER_COLOUR * cost.colours;
      assert.ok(painted > 0 && painted < cost.actions, `${painted} painting actions in the resumed pass`);
      t.diagnostic(`pause after ${drawnBefore} actions; the resumed pass made ${resumed.length}`);
    });
  });

  describe("at the original pace", () => {
    let app;
    before(async () => {
      // This pace clicks the cell 50 ms after the colour button without
      // looking for the pop-up first: a pop-up that comes later (even 20 ms
      // late, on a busy machine) loses the selection, so it opens at once.
      await editor.setPopupDelay(0);
      app = await launch([]);
    });
    after(async () => {
      await app?.close();
    });

    it("draws a tiny picture pixel-exact", async (t) => {
      await drawWhole(t, app, "tiny", tiny(), { buttonPoint: { x: 5, y: 25 }, at: { x: 590, y: 310 } });
    });
  });
});
