// One practice browser and one Dotweaver on the same virtual screen, and the
// steps of a drawing as a user makes them.
import { appendFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { PracticeBrowser } from "./browser.js";
import { Dotweaver, TITLE, findProgram } from "./dotweaver.js";
import { passCost } from "./cost.js";
import { overlaps, waitFor } from "./desktop.js";
import { MAIN_WINDOW, paletteReach } from "./geometry.js";
import { openOrClose } from "./opening.js";
import { preview } from "./picture.js";
import { KeyboardHolder, WtypeKeyboard, moveView } from "./sway.js";

export const buildDir = () => process.env.DOTWEAVER_BUILD || "build/release";

// Appends a measured figure to the file the runner summarizes, if it asked.
export function recordFigure(figure) {
  if (process.env.DOTWEAVER_E2E_FIGURES) {
    appendFileSync(process.env.DOTWEAVER_E2E_FIGURES, `${JSON.stringify(figure)}\n`);
  }
}

export class Session {
  // `args`: Dotweaver's command line, or what an async function of the
  // session gives once the page is open (to write files from it); `query`: the practice page's (see
  // PracticeBrowser.launch); `paletteArea(session)`: the screen rectangle the
  // page's palette covers, which Dotweaver's main window must leave clear
  // (the default pop-up above the colour button when not given). Dotweaver keeps its settings in the session's
  // own directory. With `sway`, in a sway session (tests/with_sway): the
  // browser a Wayland program, Dotweaver on XWayland, and a virtual keyboard
  // held in the seat from the browser's start on.
  static async open({ args = [], query = "", sway = false, paletteArea = (s) => paletteReach(s.button) } = {}) {
    const self = new Session();
    self.sway = sway;
    self.dir = mkdtempSync(join(tmpdir(), "dotweaver-e2e-"));
    return openOrClose(self, async () => {
      self.browser = await PracticeBrowser.launch({ query, wayland: sway });
      if (sway) {
        await self.browser.locateOnSway();
        self.keyboardHolder = new KeyboardHolder();
      } else {
        await self.browser.locate();
      }
      const desktop = sway ? { overlaysBypass: true, keyboard: new WtypeKeyboard() } : {};
      const argv = typeof args === "function" ? await args(self) : args;
      self.app = await Dotweaver.launch(findProgram(buildDir()),
                                        { args: argv, configHome: join(self.dir, "config"), ...desktop });
      // sway floats the main window in the middle of the screen: it goes
      // where it opens on X11, clear of the palette and the canvas.
      if (sway) await self.placeMainWindow(MAIN_WINDOW);
      self.button = await self.browser.screenRect("#color-button");
      self.canvas = await self.browser.screenRect("#canvas");
      // The main window stays on top: the palette above the button and the
      // canvas must lie clear of it, or the pass clicks Dotweaver itself.
      // It grows once a picture is loaded; 30 rows cover a title bar above it.
      const main = self.app.mainWindow();
      const grown = { ...main, y: main.y - 30, height: MAIN_WINDOW.loadedHeight + 30 };
      for (const [name, rect] of [["palette", paletteArea(self)], ["canvas", self.canvas]]) {
        if (overlaps(grown, rect)) throw new Error(`Dotweaver's main window covers the practice ${name}`);
      }
    });
  }

  async close() {
    await this.app?.close();
    this.keyboardHolder?.close();
    await this.browser?.close();
    if (this.dir) rmSync(this.dir, { recursive: true, force: true });
  }

  async placeMainWindow({ x, y }) {
    moveView(TITLE, { x, y });
    await waitFor(() => `Dotweaver's main window at ${x},${y}: ${JSON.stringify(this.app.mainWindow())}`, () => {
      const main = this.app.mainWindow();
      return main && main.x === x && main.y === y;
    }, { timeout: 5000 });
  }

  // Loads the picture through the file dialog and lays the overlays out:
  // the crosshair's centre on `buttonPoint` (pixels from the colour button's
  // top-left corner) or on `anchor` (screen pixels), the picture at `at`
  // (canvas pixels). With `path`, loads that file, which must hold
  // `picture`; else writes the picture to a file of its own first.
  // `reduced`: the picture as the pass paints it (the default editor's
  // reduction when not given); `brush`: the editor pixels each picture pixel
  // is drawn as, each way, and so the picture window's zoom;
  // `clicksPerColour`: see passCost.
  async prepare(name, picture, { buttonPoint = { x: 60, y: 15 }, anchor, at = { x: 10, y: 10 }, path,
                                 reduced = preview(picture), brush = 1, clicksPerColour } = {}) {
    if (!path) {
      path = join(this.dir, `${name}.bmp`);
      writeFileSync(path, picture.bmp());
    }
    await this.app.loadPicture(path, { width: reduced.width * brush, height: reduced.height * brush });
    // sway centres the main window again when it grows with the picture.
    if (this.sway) await this.placeMainWindow(MAIN_WINDOW);
    await this.app.placeCrosshair(anchor ?? { x: this.button.x + buttonPoint.x, y: this.button.y + buttonPoint.y });
    await this.app.placePicture({ x: this.canvas.x + at.x, y: this.canvas.y + at.y });
    await this.browser.clear();
    return { reduced, cost: passCost(reduced, { clicksPerColour }), at };
  }

  // Waits until the page has seen `count` pointer actions since log entry
  // `from`; gives the log since `from`.
  async waitForActions(from, count, { timeoutMs = 600000 } = {}) {
    // Counted in the page: the log itself crosses only once, so that the
    // waiting loads the screen's machine as little as it can.
    let seen = 0;
    await waitFor(() => `${count} pointer actions: ${seen} within ${timeoutMs} ms`, async () => {
      seen = await this.browser.evaluate(
        (start) => window.__practice.log.slice(start).filter((e) => e.type === "pointerup").length, from);
      return seen >= count;
    }, { timeout: timeoutMs });
    return this.browser.pointerLog(from);
  }

  // Waits until no pointer event has come for `quietMs`, which is far longer
  // than a pass ever leaves between two actions; gives the log since `from`.
  async waitForQuiet(from, { quietMs = 1500, timeoutMs = 600000 } = {}) {
    let seen = -1;
    let lastChange = Date.now();
    await waitFor(`pointer events to stop, still coming after ${timeoutMs} ms`, async () => {
      const length = await this.browser.logLength();
      if (length === seen) return Date.now() - lastChange >= quietMs;
      seen = length;
      lastChange = Date.now();
      return false;
    }, { timeout: timeoutMs });
    return this.browser.pointerLog(from);
  }
}

// Pointer actions in a slice of the page's log: one per release.
export const actionsIn = (log) => log.filter((e) => e.type === "pointerup");
