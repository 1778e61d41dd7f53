// One practice browser and one Dotweaver on the same virtual screen, and the
// steps of a drawing as a user makes them.
import { appendFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { PracticeBrowser } from "./browser.js";
import { Dotweaver, TITLE, findProgram } from "./dotweaver.js";
import { passCost } from "./cost.js";
import { overlaps, waitFor, xdotool } from "./desktop.js";
import { MAIN_WINDOW, MAIN_WINDOW_BELOW_BROWSER, paletteReach } from "./geometry.js";
import { openOrClose } from "./opening.js";
import { preview } from "./picture.js";
import { GnomeUser } from "./gnome.js";
import { KeyboardHolder, WtypeKeyboard, moveView } from "./sway.js";

export const buildDir = () => process.env.DOTWEAVER_BUILD || "build/release";

// Appends a measured figure to the file the runner summarizes, if it asked.
export function recordFigure(figure) {
  if (process.env.DOTWEAVER_E2E_FIGURES) {
    appendFileSync(process.env.DOTWEAVER_E2E_FIGURES, `${JSON.stringify(figure)}\n`);
  }
}

export class Session {
  // `args`: Dotweaver's command line; `query`: the practice page's (see
  // PracticeBrowser.launch). Dotweaver keeps its settings in the session's
  // own directory. With `sway`, in a sway session (tests/with_sway): the
  // browser a Wayland program, Dotweaver on XWayland, and a virtual keyboard
  // held in the seat from the browser's start on. With `gnome`, in a GNOME
  // session (tests/with_gnome): the browser a Wayland program, Dotweaver on
  // XWayland drawing through the desktop portal, and the user's hands
  // mutter's own remote desktop (`user`), which also answers the portal's
  // consent dialog as the program starts.
  static async open({ args = [], query = "", sway = false, gnome = false } = {}) {
    const self = new Session();
    self.sway = sway;
    self.gnome = gnome;
    self.dir = mkdtempSync(join(tmpdir(), "dotweaver-e2e-"));
    return openOrClose(self, async () => {
      if (gnome) self.user = await GnomeUser.start(buildDir());
      self.browser = await PracticeBrowser.launch({ query, wayland: sway || gnome });
      if (sway) {
        await self.browser.locateOnSway();
        self.keyboardHolder = new KeyboardHolder();
      } else if (gnome) {
        await self.browser.locate({ moveTo: (x, y) => self.user.move(x, y) });
      } else {
        await self.browser.locate();
      }
      await self.launchApp(args);
      // sway floats the main window in the middle of the screen: it goes
      // where it opens on X11, clear of the palette and the canvas; mutter
      // centres the browser, which it cannot be told to move: the main
      // window goes below it.
      if (sway || gnome) await self.placeMainWindow(self.mainWindowPlace());
      self.button = await self.browser.screenRect("#color-button");
      self.canvas = await self.browser.screenRect("#canvas");
      // The main window stays on top: the palette above the button and the
      // canvas must lie clear of it, or the pass clicks Dotweaver itself.
      // It grows once a picture is loaded; 30 rows cover a title bar above it.
      const main = self.app.mainWindow();
      const grown = { ...main, y: main.y - 30, height: MAIN_WINDOW.loadedHeight + 30 };
      for (const [name, rect] of [["palette", paletteReach(self.button)], ["canvas", self.canvas]]) {
        if (overlaps(grown, rect)) throw new Error(`Dotweaver's main window covers the practice ${name}`);
      }
    });
  }

  // Starts Dotweaver in the session; on GNOME the user allows the portal's
  // consent dialog it brings up.
  async launchApp(args = []) {
    const desktop = this.sway ? { overlaysBypass: true, keyboard: new WtypeKeyboard() }
      : this.gnome ? { keyboard: this.user, hands: this.user } : {};
    const launched = Dotweaver.launch(findProgram(buildDir()),
                                      { args, configHome: join(this.dir, "config"), ...desktop });
    const [app] = await Promise.all([launched, this.gnome ? this.user.consent(true) : null]);
    this.app = app;
  }

  // Ends Dotweaver and starts it again with `args`, its kept choices
  // still there.
  async relaunchApp(args) {
    await this.app.close();
    this.app = undefined;
    await this.launchApp(args);
    if (this.sway || this.gnome) await this.placeMainWindow(this.mainWindowPlace());
  }

  async close() {
    await this.app?.close();
    await this.user?.close();
    this.keyboardHolder?.close();
    await this.browser?.close();
    if (this.dir) rmSync(this.dir, { recursive: true, force: true });
  }

  mainWindowPlace() {
    return this.gnome ? MAIN_WINDOW_BELOW_BROWSER : MAIN_WINDOW;
  }

  async placeMainWindow({ x, y }) {
    if (this.sway) moveView(TITLE, { x, y });
    else xdotool("windowmove", this.app.mainWindow().id, x, y);
    await waitFor(() => `Dotweaver's main window at ${x},${y}: ${JSON.stringify(this.app.mainWindow())}`, () => {
      const main = this.app.mainWindow();
      return main && main.x === x && main.y === y;
    }, { timeout: 5000 });
  }

  // Writes `picture` to a BMP file of the session's own; gives its path.
  pictureFile(name, picture) {
    const path = join(this.dir, `${name}.bmp`);
    writeFileSync(path, picture.bmp());
    return path;
  }

  // Loads the picture through the file dialog and lays the overlays out:
  // the crosshair's centre on `buttonPoint` (pixels from the colour button's
  // top-left corner), the picture at `at` (canvas pixels).
  // With `path`, loads that file, which must hold `picture`; else writes the
  // picture to a file of its own first.
  async prepare(name, picture, { buttonPoint = { x: 60, y: 15 }, at = { x: 10, y: 10 }, path } = {}) {
    path ??= this.pictureFile(name, picture);
    await this.app.loadPicture(path, preview(picture));
    // sway centres the main window again when it grows with the picture.
    if (this.sway || this.gnome) await this.placeMainWindow(this.mainWindowPlace());
    await this.app.placeCrosshair({ x: this.button.x + buttonPoint.x, y: this.button.y + buttonPoint.y });
    await this.app.placePicture({ x: this.canvas.x + at.x, y: this.canvas.y + at.y });
    await this.browser.clear();
    const reduced = preview(picture);
    return { reduced, cost: passCost(reduced), at };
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
