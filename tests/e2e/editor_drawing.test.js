// Dotweaver drawing into the practice editor's variants: each palette learned
// from the screen at the start of the pass (`--editor learn`), or read from an
// editor file, the picture reduced to the variant's colours and drawn with its
// brush, checked by the program and read back from the canvas pixel for pixel.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { after, describe, it } from "node:test";
import assert from "node:assert/strict";
import { reduceToColours } from "./lib/ciede2000.js";
import { assertExact, compareCanvas } from "./lib/compare.js";
import { sleep, waitFor } from "./lib/desktop.js";
import { passWallMs } from "./lib/cost.js";
import { enlarged } from "./lib/picture.js";
import { editorPicture } from "./lib/pictures.js";
import { Session, actionsIn, recordFigure } from "./lib/session.js";
import { PRACTICE_VARIANTS, cellCentre, paletteArea } from "./lib/variants.js";

const wm = process.env.DOTWEAVER_E2E_WM || "unknown";
const PACE_MS = 5;
// Under a window manager, one palette always shown and one pop-up with a
// wide brush: what the manager could change (focus, frames, stacking) shows
// in these as much as in all of them.
const UNDER_WM = new Set(["swatches", "dropdown, brush 3"]);
const variants = PRACTICE_VARIANTS.filter((v) => wm !== "openbox" || UNDER_WM.has(v.name));
// Where the picture goes on the canvas.
const AT = { x: 40, y: 40 };
// The swatch the crosshair goes on in a palette always shown.
const ANCHOR_CELL = 5;

// Where the crosshair goes (screen pixels): the colour button's middle, or
// the middle of a swatch.
function anchorOf(layout, session) {
  if (layout.shown) {
    const centre = cellCentre(layout, ANCHOR_CELL);
    return { x: session.browser.viewport.x + centre.x, y: session.browser.viewport.y + centre.y };
  }
  const b = session.button;
  return { x: Math.round(b.x + b.width / 2), y: Math.round(b.y + b.height / 2) };
}

// The variant's colours in the page's order, [r, g, b] each.
const pageColours = (browser) => browser.evaluate(() =>
  [...document.querySelectorAll("#palette > div, #swatches > div")].filter((c) => c.dataset.rgb)
    .map((c) => c.dataset.rgb.split(",").map(Number)));

// An editor file for the variant as a user would write it: each colour at
// its cell's centre from the anchor.
function editorFile(v, colours) {
  const anchor = v.layout.shown ? cellCentre(v.layout, ANCHOR_CELL) : { x: 0, y: 0 };
  const hex = (rgb) => `#${rgb.map((c) => c.toString(16).padStart(2, "0")).join("")}`;
  return {
    name: `practice ${v.name}`,
    palette: v.layout.shown ? "shown" : "pop-up",
    colours: colours.map((rgb, i) => {
      const c = cellCentre(v.layout, i);
      return { rgb: hex(rgb), at: [c.x - anchor.x, c.y - anchor.y] };
    }),
    brush: v.brush,
  };
}

// The outcome of the first verified pass, once told, its box closed if it
// came in one. A box with no outcome (the palette was not found) fails at
// once with what the program said.
async function passOutcome(app) {
  const seen = await waitFor(() => `the outcome of the pass; the program said:\n${app.output()}`,
    () => app.outcomes[0] ?? (app.messageBox() ? "box" : null), { timeout: 120000, interval: 250 });
  // The outcome goes to standard output before its box is shown.
  if (seen === "box") await sleep(500);
  const outcome = app.outcomes[0];
  if (!outcome) throw new Error(`a message box and no outcome; the program said:\n${app.output()}`);
  const box = app.messageBox();
  if (box) await app.closeMessageBox(box);
  return outcome;
}

describe(`drawing into the practice editor's variants (${wm})`, { timeout: 900000 }, () => {
  let session;
  after(async () => {
    await session?.close();
  });

  // A verified pass at PACE_MS into variant `v`, Dotweaver started with
  // `args` more (or those an async function of the session gives): every
  // pixel exact, nothing outside touched, every painting action once, the
  // colours selected in the editor's order.
  async function drawExact(t, v, args, how) {
    await session?.close();
    session = undefined;
    const more = async (s) => (typeof args === "function" ? args(s) : args);
    session = await Session.open({
      args: async (s) => ["--pace", String(PACE_MS), "--verify", ...(await more(s))],
      query: v.query,
      paletteArea: (s) => paletteArea(v.layout, anchorOf(v.layout, s), s.browser.viewport),
    });
    const colours = await pageColours(session.browser);
    assert.equal(colours.length, v.colours, "the page's colours");
    const picture = editorPicture(colours);
    const reduced = reduceToColours(picture, colours);

    const { cost } = await session.prepare(v.name.replace(/\W+/g, "_"), picture, {
      anchor: anchorOf(v.layout, session), at: AT, reduced, brush: v.brush, clicksPerColour: v.layout.shown ? 1 : 2,
    });
    assert.equal(cost.colours, v.colours, "the picture reduced has every colour of the editor's");
    const from = await session.browser.logLength();
    const picksFrom = await session.browser.evaluate(() => window.__practice.picks.length);
    const started = await session.app.start();
    const outcome = await passOutcome(session.app);
    const log = await session.waitForQuiet(from, { quietMs: 500 });

    const result = compareCanvas(await session.browser.canvasPixels(), enlarged(reduced, v.brush), AT);
    assertExact(result, `${v.name} ${how}`);
    assert.ok(outcome.allMatch && outcome.repaired === 0, outcome.text);
    const releases = actionsIn(log);
    const onCanvas = releases.filter((e) => e.target === "canvas");
    assert.equal(onCanvas.length, cost.actions, "painting actions of the pass");

    // What the page took: learning a pop-up closes it with its first colour;
    // the pass selects each colour once, in the editor's order (again only
    // when the palette was slow to show it).
    const picks = (await session.browser.evaluate((n) => window.__practice.picks.slice(n), picksFrom))
      .map((p) => p.rgb.join());
    const order = colours.map((c) => c.join());
    const selected = [...new Set(picks.slice(how === "learned" && !v.layout.shown ? 1 : 0))];
    assert.deepEqual(selected, order, "the colours selected, in order");

    const wallMs = passWallMs(releases, started, PACE_MS);
    const figure = { wm, variant: v.name, how, palette: v.layout.shown ? "shown" : "pop-up", brush: v.brush,
                     colours: selected.length, actions: cost.actions, releases: releases.length,
                     pixels: result.inside, matching: result.equal, wallMs: Math.round(wallMs),
                     outcome: outcome.text };
    recordFigure({ kind: "editor", ...figure });
    t.diagnostic(`${v.name} (${how}): ${figure.colours} colours, ${figure.actions} painting actions, ` +
                 `${figure.releases} releases, ${figure.matching}/${figure.pixels} canvas pixels matching, ` +
                 `${figure.wallMs} ms; "${outcome.text}"`);
  }

  for (const v of variants) {
    it(`learns ${v.name} from the screen and draws into it pixel-exact`, async (t) => {
      await drawExact(t, v, ["--editor", "learn", ...(v.brush > 1 ? ["--brush", String(v.brush)] : [])], "learned");
    });
  }

  // The editor file written from the page's colours, its brush the
  // variant's: no --brush.
  const fromFile = PRACTICE_VARIANTS.find((v) => v.name === "swatches, brush 2");
  if (wm !== "openbox") {
    it(`draws into ${fromFile.name} from an editor file pixel-exact`, async (t) => {
      await drawExact(t, fromFile, async (s) => {
        const file = join(s.dir, "editor.json");
        writeFileSync(file, JSON.stringify(editorFile(fromFile, await pageColours(s.browser)), null, 2));
        return ["--editor", file];
      }, "file");
    });
  }
});
