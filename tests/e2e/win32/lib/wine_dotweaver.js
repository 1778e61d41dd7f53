// Dotweaver's Windows program under wine as a user drives it: its windows,
// which the practice editor lists (the wine desktop's windows are not X
// windows of their own), clicked and dragged with X input.
import { existsSync } from "node:fs";
import { join } from "node:path";
import { startKeepingOutput, terminate } from "../../lib/child.js";
import { drag, sleep, waitFor, xdotool } from "../../lib/desktop.js";
import { CROSSHAIR, LOAD_BUTTON, START_BUTTON } from "../../lib/geometry.js";
import { openOrClose } from "../../lib/opening.js";
import { wineLoader } from "./wine_editor.js";

export const TITLE = "Dotweaver v0.3";

// The program in a windows-x64 build, or null when it is not built.
export function findWindowsProgram(buildDir) {
  const path = join(buildDir, "src/app/dotweaver.exe");
  return existsSync(path) ? path : null;
}

export class WineDotweaver {
  // `editor` is the WineEditor whose window list shows the program's windows.
  // `scale` (thousandths) is the desktop's scale, which the program draws its
  // main window at, and the passes' scale, which its overlays follow.
  static async launch(program, editor, { args = [], scale = 1000 } = {}) {
    const { proc, output } = startKeepingOutput(wineLoader(), [program, ...args]);
    const self = new WineDotweaver(proc, output, editor, scale);
    return openOrClose(self, async () => {
      self.main = await waitFor("Dotweaver's main window", async () => {
        if (proc.exitCode !== null) throw new Error(`Dotweaver exited (${proc.exitCode}):\n${output()}`);
        return (await editor.windows()).find((w) => w.title === TITLE) ?? null;
      }, { timeout: 30000, interval: 200 });
    });
  }

  constructor(proc, output, editor, scale) {
    this.proc = proc;
    this.output = output;
    this.editor = editor;
    this.scale = scale;
  }

  // A 96-dpi length in device pixels at the scale, rounded half away from
  // zero, as the program scales its windows.
  scaled(length) {
    return Math.sign(length) * Math.round(Math.abs(length) * this.scale / 1000);
  }

  // The crosshair window's size and its cross's centre at the scale.
  crosshair() {
    const centre = this.scaled(CROSSHAIR.centre);
    return { size: 2 * centre + 1, centre };
  }

  async close() {
    await terminate(this.proc);
  }

  // The program's visible windows, topmost first, the main window's position
  // brought up to date.
  async windows() {
    const all = (await this.editor.windows()).filter((w) => w.pid === this.main.pid);
    this.main = all.find((w) => w.title === TITLE) ?? this.main;
    return all;
  }

  // The two overlays are the program's windows without a frame (the client
  // area is the whole window): the crosshair is the one of its size, the
  // picture window the other.
  async overlays() {
    const others = (await this.windows()).filter((w) => w.title !== TITLE && w.client.x === w.x &&
                                                        w.client.y === w.y);
    const { size } = this.crosshair();
    const crosshair = others.find((w) => w.width === size && w.height === size) ?? null;
    const picture = others.find((w) => w !== crosshair) ?? null;
    return { crosshair, picture };
  }

  // Clicks the main window at `point`, client pixels at 96 dpi.
  async clickMain(point) {
    await this.windows();
    xdotool("mousemove", this.main.client.x + this.scaled(point.x), this.main.client.y + this.scaled(point.y));
    await sleep(50);
    xdotool("mousedown", 1);
    await sleep(50);
    xdotool("mouseup", 1);
    await sleep(100);
  }

  // Answers the file dialog by typing the picture's Windows path, as a user
  // can; resolves once the overlays show the picture of `size` at the scale.
  async loadPicture(windowsPath, size) {
    const before = new Set((await this.windows()).map((w) => w.handle));
    await this.clickMain(LOAD_BUTTON);
    const dialog = await waitFor(() => `the file dialog; the program said:\n${this.output()}`, async () =>
      (await this.windows()).find((w) => !before.has(w.handle) && w.width > 200 && w.height > 150) ?? null,
    { timeout: 15000, interval: 100 });
    await sleep(300);  // the dialog takes the keyboard focus once it is shown
    xdotool("key", "--clearmodifiers", "ctrl+a");
    xdotool("type", "--delay", 2, windowsPath);
    await sleep(100);
    xdotool("key", "Return");
    return waitFor(() => `the overlays after the load; the program said:\n${this.output()}`, async () => {
      const windows = await this.windows();
      if (windows.some((w) => w.handle === dialog.handle)) return null;
      const { crosshair, picture } = await this.overlays();
      return crosshair && picture && picture.width === this.scaled(size.width) &&
        picture.height === this.scaled(size.height)
        ? { crosshair, picture } : null;
    }, { timeout: 15000, interval: 100 });
  }

  // Drags the crosshair so that its centre lands on `target` (screen pixels).
  async placeCrosshair(target) {
    const { crosshair } = await this.overlays();
    const offset = this.crosshair().centre;
    await drag({ x: crosshair.x + offset, y: crosshair.y + offset }, target);
    const moved = (await this.overlays()).crosshair;
    const centre = { x: moved.x + offset, y: moved.y + offset };
    if (centre.x !== target.x || centre.y !== target.y) {
      throw new Error(`crosshair centre at ${centre.x},${centre.y} after the drag, wanted ${target.x},${target.y}`);
    }
  }

  // Drags the picture window by a point near its top-left corner so that its
  // top-left pixel lands on `target` (screen pixels).
  async placePicture(target) {
    const { picture } = await this.overlays();
    const grip = { x: Math.min(2, picture.width - 1), y: Math.min(2, picture.height - 1) };
    await drag({ x: picture.x + grip.x, y: picture.y + grip.y }, { x: target.x + grip.x, y: target.y + grip.y });
    const moved = (await this.overlays()).picture;
    if (moved.x !== target.x || moved.y !== target.y) {
      throw new Error(`picture window at ${moved.x},${moved.y} after the drag, wanted ${target.x},${target.y}`);
    }
  }

  start() {
    return this.clickMain(START_BUTTON);
  }
}
