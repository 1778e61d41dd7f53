// The practice editor on its own, driven by real X input: the pop-up palette
// sits where a drawing pass clicks, and the brush paints exactly the pixels a
// press and a drag go through; each variant offers its colours where it says
// and paints squares of its brush.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { PracticeBrowser } from "./lib/browser.js";
import { ACTION_MS } from "./lib/cost.js";
import { sleep, xdotool } from "./lib/desktop.js";
import { CANVAS, PALETTE, cellPoint } from "./lib/geometry.js";
import { levelValue } from "./lib/picture.js";
import { PRACTICE_VARIANTS } from "./lib/variants.js";

// The palette's colour layout, from the levels: upper half red levels 1..3 and
// lower half 4..6 in blocks of six columns; green by column, blue by row.
function cellColor(column, row) {
  const red = Math.floor((column - 1) / 6) + 1 + (row > 6 ? 3 : 0);
  const green = ((column - 1) % 6) + 1;
  const blue = ((row - 1) % 6) + 1;
  return [red, green, blue].map(levelValue);
}
// Seconds between a release and the next move. xdotool moves the pointer by
// warping it, which overtakes button events that a window manager's
// click-to-focus grab still holds back; a pass waits as long after each action.
const GAP = ACTION_MS / 1000;

// xdotool words for a click at p and for a press at p dragged to q in one
// jump, as a pass makes them, each followed by the gap.
const clickAt = (p) => ["mousemove", p.x, p.y, "mousedown", 1, "mouseup", 1, "sleep", GAP];
const dragFrom = (p, q) => ["mousemove", p.x, p.y, "mousedown", 1, "sleep", GAP, "mousemove", q.x, q.y, "mouseup", 1,
                            "sleep", GAP];

describe("practice editor", () => {
  let browser;
  let canvasRect;
  const canvasPoint = (x, y) => ({ x: canvasRect.x + x, y: canvasRect.y + y });

  before(async () => {
    browser = await PracticeBrowser.launch();
    await browser.locate();
    canvasRect = await browser.screenRect("#canvas");
  });
  after(async () => {
    await browser?.close();
  });

  async function pick(anchor, target) {
    xdotool(...clickAt(anchor), ...clickAt(target));
    return browser.evaluate(() => ({ color: window.__practice.color(), open: window.__practice.paletteOpen() }));
  }

  it("puts every one of the 216 cells where a pass clicks it, and closes after a pick", async () => {
    const button = await browser.screenRect("#color-button");
    const anchor = { x: Math.round(button.x + button.width / 2), y: Math.round(button.y + button.height / 2) };
    const before = await browser.evaluate(() => window.__practice.picks.length);
    const args = [];
    const want = [];
    for (let row = 1; row <= PALETTE.rows; ++row) {
      for (let column = 1; column <= PALETTE.columns; ++column) {
        const cell = cellPoint(anchor, column, row);
        args.push(...clickAt(anchor), ...clickAt(cell));
        want.push(cellColor(column, row).join());
      }
    }
    xdotool(...args);
    await sleep(100);
    const picks = await browser.evaluate((n) => window.__practice.picks.slice(n).map((p) => p.rgb.join()), before);
    assert.deepEqual(picks, want);
    assert.equal(await browser.evaluate(() => window.__practice.paletteOpen()), false);
  });

  it("places the pop-up by the clicked point, whichever pixel of the button it is", async () => {
    const b = await browser.screenRect("#color-button");
    const corners = [
      { x: b.x, y: b.y },
      { x: b.x + b.width - 1, y: b.y },
      { x: b.x, y: b.y + b.height - 1 },
      { x: b.x + b.width - 1, y: b.y + b.height - 1 },
    ];
    for (const anchor of corners) {
      for (const [column, row] of [[1, 1], [18, 1], [1, 12], [18, 12], [7, 7]]) {
        const got = await pick(anchor, cellPoint(anchor, column, row));
        assert.deepEqual(got.color, cellColor(column, row), `anchor ${JSON.stringify(anchor)} cell ${column},${row}`);
      }
    }
  });

  it("makes every cell 14 pixels wide and high, centred on the pass's click point", async () => {
    const b = await browser.screenRect("#color-button");
    const anchor = { x: b.x + 40, y: b.y + 12 };
    const c = cellPoint(anchor, 8, 8);
    const cases = [
      [{ x: c.x - 7, y: c.y }, [8, 8]], [{ x: c.x + 6, y: c.y }, [8, 8]], [{ x: c.x + 7, y: c.y }, [9, 8]],
      [{ x: c.x - 8, y: c.y }, [7, 8]], [{ x: c.x, y: c.y - 7 }, [8, 8]], [{ x: c.x, y: c.y + 6 }, [8, 8]],
      [{ x: c.x, y: c.y + 7 }, [8, 9]], [{ x: c.x, y: c.y - 8 }, [8, 7]],
    ];
    for (const [point, [column, row]] of cases) {
      const got = await pick(anchor, point);
      assert.deepEqual(got.color, cellColor(column, row), `click at ${point.x - c.x},${point.y - c.y} from the centre`);
    }
  });

  async function pixels() {
    const canvas = await browser.canvasPixels();
    const painted = new Map();
    for (let i = 0; i < canvas.width * canvas.height; ++i) {
      const rgb = [canvas.data[i * 4], canvas.data[i * 4 + 1], canvas.data[i * 4 + 2]];
      assert.equal(canvas.data[i * 4 + 3], 255);
      if (rgb.join() !== "255,255,255") painted.set(`${i % canvas.width},${Math.floor(i / canvas.width)}`, rgb.join());
    }
    return painted;
  }

  // A blank canvas, and a point on the colour button clear of its edges.
  async function blankCanvasAndAnchor() {
    await browser.clear();
    const b = await browser.screenRect("#color-button");
    return { x: b.x + 10, y: b.y + 10 };
  }

  it("paints a press, every pixel of a straight drag, and nothing once released", async () => {
    const anchor = await blankCanvasAndAnchor();
    await pick(anchor, cellPoint(anchor, 13, 7));  // levels 6, 1, 1: pure red
    const red = "255,0,0";

    xdotool(...clickAt(canvasPoint(10, 10)));
    // A vertical drag in one jump, as a pass makes it: press, move, release.
    xdotool(...dragFrom(canvasPoint(20, 5), canvasPoint(20, 40)));
    // A diagonal jump and a pointer that wanders off after the release.
    xdotool(...dragFrom(canvasPoint(100, 50), canvasPoint(130, 80)));
    const away = canvasPoint(300, 200);
    xdotool("mousemove", away.x, away.y, "sleep", GAP, "mousemove", away.x + 20, away.y + 30);
    // The canvas's last column and row.
    const last = { x: CANVAS.width - 1, y: CANVAS.height - 1 };
    xdotool(...clickAt(canvasPoint(last.x, last.y)));
    await sleep(100);

    const want = new Map([["10,10", red], [`${last.x},${last.y}`, red]]);
    for (let y = 5; y <= 40; ++y) want.set(`20,${y}`, red);
    for (let i = 0; i <= 30; ++i) want.set(`${100 + i},${50 + i}`, red);
    assert.deepEqual(await pixels(), want);
  });

  it("says nothing of variants", async () => {
    const said = await browser.evaluate(() => ({ variant: document.getElementById("variant") !== null,
                                                 ...window.__practice.variant }));
    assert.deepEqual(said, { variant: false, palette: "popup", shown: false, colours: 216, brush: 1 });
  });

  it("closes an open pop-up on a press elsewhere, without painting", async () => {
    xdotool(...clickAt(await blankCanvasAndAnchor()));
    assert.equal(await browser.evaluate(() => window.__practice.paletteOpen()), true);
    xdotool(...clickAt(canvasPoint(50, 250)));
    assert.equal(await browser.evaluate(() => window.__practice.paletteOpen()), false);
    assert.equal((await pixels()).size, 0);
  });
});

// The canvas's pixels that are not white, "x,y" to "r,g,b".
async function paintedPixels(browser) {
  const canvas = await browser.canvasPixels();
  const painted = new Map();
  for (let i = 0; i < canvas.width * canvas.height; ++i) {
    const rgb = [canvas.data[i * 4], canvas.data[i * 4 + 1], canvas.data[i * 4 + 2]].join();
    if (rgb !== "255,255,255") painted.set(`${i % canvas.width},${Math.floor(i / canvas.width)}`, rgb);
  }
  return painted;
}

describe("practice editor variants", () => {
  for (const v of PRACTICE_VARIANTS) {
    const { layout } = v;
    it(`${v.name}: says so, offers ${v.colours} colours where it says, paints ${v.brush} x ${v.brush}`, async () => {
      const browser = await PracticeBrowser.launch({ query: v.query });
      try {
        await browser.locate();
        const page = await browser.evaluate(() => ({ said: document.getElementById("variant").textContent,
                                                     ...window.__practice.variant }));
        assert.match(page.said, new RegExp(`${layout.says}.*цветов: ${v.colours}; кисть ${v.brush} × ${v.brush}`));
        assert.equal(page.colours, v.colours);
        assert.equal(page.shown, layout.shown);
        assert.equal(page.brush, v.brush);

        // The cells, each where the layout puts it: opened by a real click for a pop-up.
        const button = await browser.screenRect("#color-button");
        const anchor = { x: Math.round(button.x + button.width / 2), y: Math.round(button.y + button.height / 2) };
        if (!layout.shown) xdotool(...clickAt(anchor));
        const cells = await browser.evaluate((selector) => [...document.querySelectorAll(selector)].map((c) => {
          const r = c.getBoundingClientRect();
          return { x: r.left, y: r.top, width: r.width, height: r.height, rgb: c.dataset.rgb ?? null };
        }), layout.shown ? "#swatches > div" : "#palette > div");
        assert.equal(cells.length, layout.columns * layout.rows);
        const half = Math.floor(layout.cell / 2);
        const origin = layout.shown ? layout.at
          : { x: anchor.x - browser.viewport.x + layout.first.x - half,
              y: anchor.y - browser.viewport.y + layout.first.y - half };
        const pitch = layout.cell + layout.gap;
        cells.forEach((c, i) => {
          const want = { x: origin.x + pitch * (i % layout.columns), y: origin.y + pitch * Math.floor(i / layout.columns),
                         width: layout.cell, height: layout.cell };
          assert.deepEqual({ x: c.x, y: c.y, width: c.width, height: c.height }, want, `cell ${i}`);
          assert.equal(c.rgb !== null, i < v.colours, `cell ${i} has a colour`);
        });

        // Every colour taken by real clicks at its cell's centre.
        const coloured = cells.slice(0, v.colours);
        const args = [];
        for (const c of coloured) {
          if (!layout.shown) args.push(...clickAt(anchor));
          args.push(...clickAt({ x: browser.viewport.x + c.x + half, y: browser.viewport.y + c.y + half }));
        }
        const before = await browser.evaluate(() => window.__practice.picks.length);
        xdotool(...args);
        await sleep(100);
        const picks = await browser.evaluate((n) => window.__practice.picks.slice(n).map((p) => p.rgb.join()), before);
        assert.deepEqual(picks, coloured.map((c) => c.rgb));
        assert.equal(await browser.evaluate(() => window.__practice.paletteOpen()), false);

        // A press paints the brush's square around its pixel, a drag every square along the way.
        await browser.clear();
        const canvas = await browser.screenRect("#canvas");
        const at = (x, y) => ({ x: canvas.x + x, y: canvas.y + y });
        xdotool(...clickAt(at(20, 20)), ...dragFrom(at(60, 10), at(60, 30)));
        await sleep(100);
        const rgb = coloured.at(-1).rgb;
        const reach = Math.floor(v.brush / 2);
        const want = new Map();
        const square = (x, y) => {
          for (let dy = 0; dy < v.brush; ++dy) {
            for (let dx = 0; dx < v.brush; ++dx) want.set(`${x - reach + dx},${y - reach + dy}`, rgb);
          }
        };
        square(20, 20);
        for (let y = 10; y <= 30; ++y) square(60, y);
        assert.deepEqual(await paintedPixels(browser), want);
      } finally {
        await browser.close();
      }
    });
  }
});
