// The Win32 practice editor on its own under wine, driven by real X input:
// the pop-up palette opens late and sits where a drawing pass clicks, and the
// brush paints exactly the pixels a press and a drag go through.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { sleep, xdotool } from "../lib/desktop.js";
import { PALETTE, cellPoint } from "../lib/geometry.js";
import { levelValue } from "../lib/picture.js";
import { WineEditor } from "./lib/wine_editor.js";

// The palette's colour layout, from the levels: upper half red levels 1..3 and
// lower half 4..6 in blocks of six columns; green by column, blue by row.
function cellColor(column, row) {
  const red = Math.floor((column - 1) / 6) + 1 + (row > 6 ? 3 : 0);
  const green = ((column - 1) % 6) + 1;
  const blue = ((row - 1) % 6) + 1;
  return [red, green, blue].map(levelValue);
}

// Seconds after each action: time for the editor to take it, and to open the
// pop-up when it has no delay, before the next one comes.
const GAP = 0.02;
const clickAt = (p) => ["mousemove", p.x, p.y, "mousedown", 1, "mouseup", 1, "sleep", GAP];
const dragFrom = (p, q) => ["mousemove", p.x, p.y, "mousedown", 1, "sleep", GAP, "mousemove", q.x, q.y, "mouseup", 1,
                            "sleep", GAP];

describe("Win32 practice editor", { timeout: 120000 }, () => {
  let editor;
  const canvasPoint = (x, y) => ({ x: editor.canvas.x + x, y: editor.canvas.y + y });
  const picksSince = (from) => editor.events.slice(from).filter((e) => e.type === "pick").map((e) => e.rgb);

  before(async () => {
    editor = await WineEditor.launch();
  });
  after(async () => {
    await editor?.close();
  });

  // Clicks the button at `anchor` and `target` once the pop-up is open; gives
  // the colour picked, if one was.
  async function pick(anchor, target) {
    const from = editor.logLength();
    xdotool(...clickAt(anchor));
    await editor.waitForActions(from, 1);
    await sleep(10);
    xdotool(...clickAt(target));
    await editor.waitForActions(from, 2);
    await sleep(50);
    return picksSince(from).at(-1) ?? null;
  }

  it("puts every one of the 216 cells where a pass clicks it, and closes after a pick", async () => {
    await editor.setPopupDelay(0);
    const b = editor.button;
    const anchor = { x: b.x + 60, y: b.y + 15 };
    const from = editor.logLength();
    const args = [];
    const want = [];
    for (let row = 1; row <= PALETTE.rows; ++row) {
      for (let column = 1; column <= PALETTE.columns; ++column) {
        args.push(...clickAt(anchor), ...clickAt(cellPoint(anchor, column, row)));
        want.push(cellColor(column, row));
      }
    }
    xdotool(...args);
    await editor.waitForActions(from, want.length * 2);
    await sleep(100);
    assert.deepEqual(picksSince(from), want);
    const opened = editor.events.slice(from).filter((e) => e.type === "open").length;
    assert.equal(opened, want.length, "pop-ups opened");
  });

  it("places the pop-up by the clicked point, whichever pixel of the button it is", async () => {
    await editor.setPopupDelay(0);
    const b = editor.button;
    const corners = [{ x: b.x, y: b.y }, { x: b.x + b.width - 1, y: b.y }, { x: b.x, y: b.y + b.height - 1 },
                     { x: b.x + b.width - 1, y: b.y + b.height - 1 }];
    for (const anchor of corners) {
      for (const [column, row] of [[1, 1], [18, 1], [1, 12], [18, 12], [7, 7]]) {
        assert.deepEqual(await pick(anchor, cellPoint(anchor, column, row)), cellColor(column, row),
          `anchor ${JSON.stringify(anchor)} cell ${column},${row}`);
      }
    }
  });

  it("makes every cell 14 pixels wide and high, centred on the pass's click point", async () => {
    await editor.setPopupDelay(0);
    const anchor = { x: editor.button.x + 40, y: editor.button.y + 12 };
    const c = cellPoint(anchor, 8, 8);
    const cases = [
      [{ x: c.x - 7, y: c.y }, [8, 8]], [{ x: c.x + 6, y: c.y }, [8, 8]], [{ x: c.x + 7, y: c.y }, [9, 8]],
      [{ x: c.x - 8, y: c.y }, [7, 8]], [{ x: c.x, y: c.y - 7 }, [8, 8]], [{ x: c.x, y: c.y + 6 }, [8, 8]],
      [{ x: c.x, y: c.y + 7 }, [8, 9]], [{ x: c.x, y: c.y - 8 }, [8, 7]],
    ];
    for (const [point, [column, row]] of cases) {
      assert.deepEqual(await pick(anchor, point), cellColor(column, row),
        `click at ${point.x - c.x},${point.y - c.y} from the centre`);
    }
  });

  it("opens the pop-up only after its delay, where the click was", async () => {
    const delay = 100;
    await editor.setPopupDelay(delay);
    const anchor = { x: editor.button.x + 30, y: editor.button.y + 5 };
    const from = editor.logLength();
    xdotool(...clickAt(anchor));
    await editor.waitForActions(from, 1);
    // A cell clicked before the pop-up is there picks nothing.
    const early = await pick(anchor, cellPoint(anchor, 3, 3));
    assert.equal(early, null, "a pick before the pop-up opened");
    const opened = await editor.waitForQuiet(from, { quietMs: 300 });
    const ups = opened.filter((e) => e.type === "up");
    const opens = opened.filter((e) => e.type === "open");
    assert.ok(opens.length >= 1, "the pop-up opened");
    assert.ok(opens[0].t - ups[0].t >= delay - 5, `opened ${opens[0].t - ups[0].t} ms after the click`);
    assert.deepEqual([opens[0].x, opens[0].y], [anchor.x, anchor.y]);
    // Once open, it picks.
    xdotool(...clickAt(cellPoint(anchor, 13, 7)));
    await sleep(100);
    assert.deepEqual(picksSince(from).at(-1), [255, 0, 0]);
  });

  async function painted() {
    const canvas = await editor.canvasPixels();
    const pixels = new Map();
    for (let i = 0; i < canvas.width * canvas.height; ++i) {
      const rgb = [canvas.data[i * 4], canvas.data[i * 4 + 1], canvas.data[i * 4 + 2]].join();
      if (rgb !== "255,255,255") pixels.set(`${i % canvas.width},${Math.floor(i / canvas.width)}`, rgb);
    }
    return pixels;
  }

  it("paints a press, every pixel of a straight drag, and nothing once released", async () => {
    await editor.setPopupDelay(0);
    await editor.clear();
    const anchor = { x: editor.button.x + 10, y: editor.button.y + 10 };
    assert.deepEqual(await pick(anchor, cellPoint(anchor, 13, 7)), [255, 0, 0]);
    const red = "255,0,0";
    const from = editor.logLength();
    xdotool(...clickAt(canvasPoint(10, 10)));
    // A vertical drag in one jump, as a pass makes it: press, move, release.
    xdotool(...dragFrom(canvasPoint(20, 5), canvasPoint(20, 40)));
    // A diagonal jump and a pointer that wanders off after the release.
    xdotool(...dragFrom(canvasPoint(100, 50), canvasPoint(130, 80)));
    const away = canvasPoint(300, 200);
    xdotool("mousemove", away.x, away.y, "sleep", GAP, "mousemove", away.x + 20, away.y + 30);
    // The canvas's last column and row.
    const last = { x: editor.canvas.width - 1, y: editor.canvas.height - 1 };
    xdotool(...clickAt(canvasPoint(last.x, last.y)));
    await editor.waitForActions(from, 4);
    await sleep(100);

    const want = new Map([["10,10", red], [`${last.x},${last.y}`, red]]);
    for (let y = 5; y <= 40; ++y) want.set(`20,${y}`, red);
    for (let i = 0; i <= 30; ++i) want.set(`${100 + i},${50 + i}`, red);
    assert.deepEqual(await painted(), want);
  });

  it("closes an open pop-up on a press elsewhere, without painting", async () => {
    await editor.setPopupDelay(0);
    await editor.clear();
    const from = editor.logLength();
    xdotool(...clickAt({ x: editor.button.x + 10, y: editor.button.y + 10 }));
    xdotool(...clickAt(canvasPoint(50, 250)));
    // Where the first cell was: the pop-up is gone, so nothing is picked.
    xdotool(...clickAt(cellPoint({ x: editor.button.x + 10, y: editor.button.y + 10 }, 1, 1)));
    await editor.waitForActions(from, 3);
    await sleep(100);
    assert.equal(editor.events.slice(from).filter((e) => e.type === "open").length, 1);
    assert.deepEqual(picksSince(from), []);
    assert.equal((await painted()).size, 0);
  });
});
