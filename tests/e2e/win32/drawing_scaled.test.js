// Dotweaver under wine at a display scale above 100 %: the practice editor
// and the program both take the desktop's scale from the wine prefix's
// LogPixels, which run_wine_e2e sets (DOTWEAVER_E2E_SCALE: the scale to
// expect, in thousandths). The editor draws its page at that scale as a
// browser does; the program draws its main window at it, and its passes
// too ("as the desktop"). One small picture with the check on, so that at a
// fractional scale the pass learns the editor's pixel grid from the screen;
// the picture window stands `phase` device pixels right of and below an
// editor pixel's top-left corner (0: on its edges, where the rule without
// the screen puts two picture pixels into one editor pixel at 1.25).
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { assertExact, compareCanvas } from "../lib/compare.js";
import { overlaps } from "../lib/desktop.js";
import { PALETTE } from "../lib/geometry.js";
import { Picture, preview } from "../lib/picture.js";
import { WineDotweaver, findWindowsProgram } from "./lib/wine_dotweaver.js";
import { WineEditor, buildDir, windowsPath } from "./lib/wine_editor.js";

const program = findWindowsProgram(buildDir());
const scale = Number(process.env.DOTWEAVER_E2E_SCALE || 1250);
const phase = Number(process.env.DOTWEAVER_E2E_PHASE || 0);
const skip = program ? false
  : `no dotweaver.exe in ${buildDir()}/src/app: the Windows program is not built, so its drawing is not tried`;

// Neighbouring pixels of different colours in both directions, and runs.
const picture = () => new Picture(6, 4, (x, y) => [[255, 0, 0], [20, 30, 240], [0, 140, 0]][(x + Math.floor(y / (x % 3 + 1))) % 3]);

// Device pixel `device` of the page (one axis) shows CSS pixel floor(device / s).
const cssOf = (device) => Math.floor(device * 1000 / scale);
// The first device pixel of CSS pixel `css`: ceil(css s).
const deviceOf = (css) => Math.ceil(css * scale / 1000);

describe(`Dotweaver under wine drawing at ${scale / 10} %`, { skip, timeout: 300000 }, () => {
  let editor;
  let app;
  let dir;
  before(async () => {
    editor = await WineEditor.launch();
    assert.equal(editor.scale, scale, "the practice editor's scale (the prefix's LogPixels / 96)");
    app = await WineDotweaver.launch(program, editor, { args: ["--pace", "5", "--verify"], scale });
    dir = mkdtempSync(join(tmpdir(), "dotweaver-wine-scaled-"));
  });
  after(async () => {
    await app?.close();
    await editor?.close();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  it("picks every colour and draws the picture pixel-exact", async (t) => {
    const path = join(dir, "scaled.bmp");
    const source = picture();
    writeFileSync(path, source.bmp());
    const reduced = preview(source);
    await app.loadPicture(windowsPath(path), reduced);

    // The main window, grown at the scale, must leave the palette clear.
    await app.windows();
    const s = scale / 1000;
    const above = (PALETTE.firstRowAbove + PALETTE.cell / 2) * s;
    const reach = { x: editor.button.x - PALETTE.cell / 2 * s, y: editor.button.y - above,
                    width: editor.button.width + PALETTE.columns * PALETTE.cell * s, height: above };
    assert.ok(!overlaps(app.main, reach), `the main window ${JSON.stringify(app.main)} covers the palette`);

    await app.placeCrosshair({ x: editor.button.x + Math.floor(editor.button.width / 2),
                               y: editor.button.y + Math.floor(editor.button.height / 2) });
    // Ten CSS pixels into the canvas, `phase` device pixels further.
    const window = { x: editor.page.x + deviceOf(380 + 10) + phase, y: editor.page.y + deviceOf(48 + 10) + phase };
    await app.placePicture(window);
    await editor.clear();
    // Picture pixel 0 takes the editor pixel its point by the rule without
    // the screen lies in: floor(s / 2) device pixels into the window.
    const lead = Math.floor(s / 2);
    const at = { x: cssOf(window.x - editor.page.x + lead) - 380, y: cssOf(window.y - editor.page.y + lead) - 48 };

    const from = editor.logLength();
    await app.start();
    await editor.waitForActions(from, 1, { timeoutMs: 10000 });
    const events = await editor.waitForQuiet(from, { quietMs: 1500 });
    assertExact(compareCanvas(await editor.canvasPixels(), reduced, at), `at ${scale / 10} %, phase ${phase}`);
    const picks = events.filter((e) => e.type === "pick").length;
    t.diagnostic(`${reduced.width} x ${reduced.height} at ${scale / 10} %: window at ${window.x},${window.y} ` +
      `(canvas pixel ${at.x},${at.y}, phase ${phase}), ${events.filter((e) => e.type === "up").length} ` +
      `pointer actions, ${picks} colours picked; ${app.output().trim().split("\n").at(-1) ?? ""}`);
  });
});
