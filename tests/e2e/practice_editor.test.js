// The practice editor on its own, driven by real X input: the pop-up palette
// sits where a drawing pass clicks, and the brush paints exactly the pixels a
// press and a drag go through.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { PracticeBrowser } from "./lib/browser.js";
import { ACTION_MS } from "./lib/cost.js";
import { sleep, xdotool } from "./lib/desktop.js";
import { CANVAS, PALETTE, cellPoint } from "./lib/geometry.js";
import { levelValue } from "./lib/picture.js";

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

  it("closes an open pop-up on a press elsewhere, without painting", async () => {
    xdotool(...clickAt(await blankCanvasAndAnchor()));
    assert.equal(await browser.evaluate(() => window.__practice.paletteOpen()), true);
    xdotool(...clickAt(canvasPoint(50, 250)));
    assert.equal(await browser.evaluate(() => window.__practice.paletteOpen()), false);
    assert.equal((await pixels()).size, 0);
  });
});
