// The practice editor on its own, driven by real X input: the pop-up palette
// sits where a drawing pass clicks, and the brush paints exactly the pixels a
// press and a drag go through.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { PracticeBrowser } from "./lib/browser.js";
import { sleep, xdotool } from "./lib/desktop.js";

// The palette's colour layout, from the levels: upper half red levels 1..3 and
// lower half 4..6 in blocks of six columns; green by column, blue by row.
function cellColor(column, row) {
  const red = Math.floor((column - 1) / 6) + 1 + (row > 6 ? 3 : 0);
  const green = ((column - 1) % 6) + 1;
  const blue = ((row - 1) % 6) + 1;
  return [red, green, blue].map((l) => (l - 1) * 51);
}
// Seconds between a release and the next move. xdotool moves the pointer by
// warping it, which overtakes button events that a window manager's
// click-to-focus grab still holds back; a pass waits 50 ms after each action.
const GAP = 0.05;

// Where a pass clicks cell (column, row) for the anchor point a.
const cellPoint = (a, column, row) => ({ x: a.x + 14 * (column - 1), y: a.y - 196 + 14 * (row - 1) });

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
    xdotool("mousemove", anchor.x, anchor.y, "mousedown", 1, "mouseup", 1, "sleep", GAP,
            "mousemove", target.x, target.y, "mousedown", 1, "mouseup", 1, "sleep", GAP);
    return browser.evaluate(() => ({ color: window.__practice.color(), open: window.__practice.paletteOpen() }));
  }

  it("puts every one of the 216 cells where a pass clicks it, and closes after a pick", async () => {
    const button = await browser.screenRect("#color-button");
    const anchor = { x: Math.round(button.x + button.width / 2), y: Math.round(button.y + button.height / 2) };
    const before = await browser.evaluate(() => window.__practice.picks.length);
    const args = [];
    const want = [];
    for (let row = 1; row <= 12; ++row) {
      for (let column = 1; column <= 18; ++column) {
        const cell = cellPoint(anchor, column, row);
        args.push("mousemove", anchor.x, anchor.y, "mousedown", 1, "mouseup", 1, "sleep", GAP,
                  "mousemove", cell.x, cell.y, "mousedown", 1, "mouseup", 1, "sleep", GAP);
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

  it("paints a press, every pixel of a straight drag, and nothing once released", async () => {
    await browser.clear();
    const b = await browser.screenRect("#color-button");
    const anchor = { x: b.x + 10, y: b.y + 10 };
    await pick(anchor, cellPoint(anchor, 13, 7));  // levels 6, 1, 1: pure red
    const red = "255,0,0";

    let p = canvasPoint(10, 10);
    xdotool("mousemove", p.x, p.y, "mousedown", 1, "mouseup", 1, "sleep", GAP);
    // A vertical drag in one jump, as a pass makes it: press, move, release.
    p = canvasPoint(20, 5);
    let q = canvasPoint(20, 40);
    xdotool("mousemove", p.x, p.y, "mousedown", 1, "sleep", GAP, "mousemove", q.x, q.y, "mouseup", 1, "sleep", GAP);
    // A diagonal jump and a pointer that wanders off after the release.
    p = canvasPoint(100, 50);
    q = canvasPoint(130, 80);
    xdotool("mousemove", p.x, p.y, "mousedown", 1, "sleep", GAP, "mousemove", q.x, q.y, "mouseup", 1, "sleep", GAP);
    const away = canvasPoint(300, 200);
    xdotool("mousemove", away.x, away.y, "sleep", GAP, "mousemove", away.x + 20, away.y + 30);
    // The canvas's last column and row.
    p = canvasPoint(599, 299);
    xdotool("mousemove", p.x, p.y, "mousedown", 1, "mouseup", 1, "sleep", GAP);
    await sleep(100);

    const want = new Map([["10,10", red], ["599,299", red]]);
    for (let y = 5; y <= 40; ++y) want.set(`20,${y}`, red);
    for (let i = 0; i <= 30; ++i) want.set(`${100 + i},${50 + i}`, red);
    assert.deepEqual(await pixels(), want);
  });

  it("closes an open pop-up on a press elsewhere, without painting", async () => {
    await browser.clear();
    const b = await browser.screenRect("#color-button");
    const anchor = { x: b.x + 10, y: b.y + 10 };
    xdotool("mousemove", anchor.x, anchor.y, "mousedown", 1, "mouseup", 1, "sleep", GAP);
    assert.equal(await browser.evaluate(() => window.__practice.paletteOpen()), true);
    const p = canvasPoint(50, 250);
    xdotool("mousemove", p.x, p.y, "mousedown", 1, "mouseup", 1, "sleep", GAP);
    assert.equal(await browser.evaluate(() => window.__practice.paletteOpen()), false);
    assert.equal((await pixels()).size, 0);
  });
});
