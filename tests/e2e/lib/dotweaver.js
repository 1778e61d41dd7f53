// Dotweaver as a user drives it: its real windows on the X server, found by
// their owner and size, clicked and dragged with synthesized input.
import { existsSync } from "node:fs";
import { resolve } from "node:path";
import { startKeepingOutput, terminate } from "./child.js";
import { XdoPipe, sleep, waitFor, windowName, windowsOf, xdotool, drag } from "./desktop.js";
import { CROSSHAIR, LOAD_BUTTON, SHOW_BUTTON, START_BUTTON } from "./geometry.js";
import { openOrClose } from "./opening.js";

export const TITLE = "Dotweaver v0.3";

export function findProgram(buildDir) {
  const path = resolve(buildDir, "src/app/dotweaver");
  if (!existsSync(path)) throw new Error(`no Dotweaver program at ${path}; build it first`);
  return path;
}

export class Dotweaver {
  static async launch(program) {
    const { proc, output } = startKeepingOutput(program, []);
    const self = new Dotweaver(proc, output);
    return openOrClose(self, async () => {
      await waitFor("Dotweaver's main window", () => {
        if (proc.exitCode !== null) throw new Error(`Dotweaver exited (${proc.exitCode}):\n${output()}`);
        return self.mainWindow();
      }, { timeout: 15000 });
    });
  }

  constructor(proc, output) {
    this.proc = proc;
    this.output = output;
  }

  async close() {
    this.xdo?.close();
    await terminate(this.proc);
  }

  windows() {
    return windowsOf(this.proc.pid).map((w) => ({ ...w, name: windowName(w.id) }));
  }

  mainWindow() {
    return this.windows().find((w) => w.name === TITLE) ?? null;
  }

  // The two overlay windows, whichever are shown: the crosshair is the square
  // one of the crosshair's size, the picture window the other untitled one.
  overlays() {
    const others = this.windows().filter((w) => w.name !== TITLE);
    const crosshair = others.find((w) => w.width === CROSSHAIR.size && w.height === CROSSHAIR.size) ?? null;
    const picture = others.find((w) => w !== crosshair) ?? null;
    return { crosshair, picture };
  }

  async clickMain(point) {
    const main = this.mainWindow();
    if (!main) throw new Error("Dotweaver's main window is not shown");
    // Pauses around the press let a window manager's click-to-focus grab
    // release the press before the pointer moves on.
    xdotool("mousemove", main.x + point.x, main.y + point.y);
    await sleep(50);
    xdotool("mousedown", 1);
    await sleep(50);
    this.xdo ??= new XdoPipe();
    const released = await this.xdo.send("mouseup 1");
    await sleep(100);
    return released;
  }

  // Answers the file dialog by typing the picture's path, as a user can.
  async loadPicture(path, { width, height }) {
    const before = new Set(this.windows().map((w) => w.id));
    await this.clickMain(LOAD_BUTTON);
    const dialog = await waitFor("the file dialog", () =>
      this.windows().find((w) => !before.has(w.id) && w.width > 200 && w.height > 150), { timeout: 10000 });
    await sleep(300);  // the dialog takes the keyboard focus once it is shown
    try {
      xdotool("windowfocus", "--sync", dialog.id);
    } catch {
      // a window manager may refuse; the dialog has the focus already then
    }
    xdotool("key", "--clearmodifiers", "ctrl+a");
    xdotool("type", "--delay", 2, path);
    await sleep(100);
    xdotool("key", "Return");
    return waitFor("the overlay windows after the load", () => {
      if (this.windows().some((w) => w.id === dialog.id)) return null;
      const { crosshair, picture } = this.overlays();
      return crosshair && picture && picture.width === width && picture.height === height
        ? { crosshair, picture } : null;
    }, { timeout: 10000 });
  }

  // Drags the crosshair so that its centre lands on `target` (screen pixels).
  async placeCrosshair(target) {
    const { crosshair } = this.overlays();
    const from = { x: crosshair.x + CROSSHAIR.centre, y: crosshair.y + CROSSHAIR.centre };
    await drag(from, target);
    const moved = this.overlays().crosshair;
    const centre = { x: moved.x + CROSSHAIR.centre, y: moved.y + CROSSHAIR.centre };
    if (centre.x !== target.x || centre.y !== target.y) {
      throw new Error(`crosshair centre at ${centre.x},${centre.y} after the drag, wanted ${target.x},${target.y}`);
    }
    return centre;
  }

  // Drags the picture window, holding it near its top-left corner, so that its
  // top-left pixel lands on `target` (screen pixels).
  async placePicture(target) {
    const { picture } = this.overlays();
    const grip = { x: Math.min(2, picture.width - 1), y: Math.min(2, picture.height - 1) };
    await drag({ x: picture.x + grip.x, y: picture.y + grip.y }, { x: target.x + grip.x, y: target.y + grip.y });
    const moved = this.overlays().picture;
    if (moved.x !== target.x || moved.y !== target.y) {
      throw new Error(`picture window at ${moved.x},${moved.y} after the drag, wanted ${target.x},${target.y}`);
    }
    return { x: moved.x, y: moved.y };
  }

  // Resolves to the epoch time at which the button was released, which is
  // when the pass begins.
  start() {
    return this.clickMain(START_BUTTON);
  }

  show() {
    return this.clickMain(SHOW_BUTTON);
  }
}
