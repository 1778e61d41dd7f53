// One practice browser and one Dotweaver on the same virtual screen, and the
// steps of a drawing as a user makes them.
import { appendFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { PracticeBrowser } from "./browser.js";
import { Dotweaver, TITLE, findProgram } from "./dotweaver.js";
import { passCost } from "./cost.js";
import { overlaps, setXftDpi, waitFor, xdotool } from "./desktop.js";
import { MAIN_WINDOW, MAIN_WINDOW_BELOW_BROWSER, mainWindowAt, paletteReach, scaled } from "./geometry.js";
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
  // `args`: Dotweaver's command line, or what an async function of the
  // session gives once the page is open (to write files from it); `query`: the practice page's (see
  // PracticeBrowser.launch); `paletteArea(session)`: the screen rectangle the
  // page's palette covers, which Dotweaver's main window must leave clear
  // (the default pop-up above the colour button when not given). Dotweaver keeps its settings in the session's
  // own directory. With `sway`, in a sway session (tests/with_sway): the
  // browser a Wayland program, Dotweaver on XWayland, and a virtual keyboard
  // held in the seat from the browser's start on. With `scale` (X11), the
  // desktop is at that scale: Xft.dpi is 96 times it while the session is
  // open, and the browser draws at it. With `outputScale` (sway), the
  // session's output is at that scale. With `gnome`, in a GNOME session
  // (tests/with_gnome): the browser a Wayland program, Dotweaver on XWayland
  // drawing through the desktop portal, and the user's hands mutter's own
  // remote desktop (`user`), which also answers the portal's consent dialog
  // as the program starts. `args` may be a function of the session, called
  // once the page is located; `paletteArea(session)`: where the palette
  // reaches, which the main window must not cover.
  static async open({ args = [], query = "", sway = false, gnome = false, scale = 1, outputScale = 1,
                      paletteArea = (s) => paletteReach(s.button, s.scale) } = {}) {
    const self = new Session();
    self.sway = sway;
    self.gnome = gnome;
    self.scale = scale;
    self.dir = mkdtempSync(join(tmpdir(), "dotweaver-e2e-"));
    return openOrClose(self, async () => {
      if (scale !== 1) self.restoreResources = setXftDpi(96 * scale);
      if (gnome) self.user = await GnomeUser.start(buildDir());
      self.browser = await PracticeBrowser.launch({ query, wayland: sway || gnome, scale, outputScale });
      if (sway) {
        await self.browser.locateOnSway();
        self.keyboardHolder = new KeyboardHolder();
      } else if (gnome) {
        await self.browser.locate({ moveTo: (x, y) => self.user.move(x, y) });
      } else {
        await self.browser.locate();
      }
      await self.launchApp(typeof args === "function" ? await args(self) : args);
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
      const title = scaled(scale, 30);
      const grown = { ...main, y: main.y - title, height: mainWindowAt(scale).loadedHeight + title };
      for (const [name, rect] of [["palette", paletteArea(self)], ["canvas", self.canvas]]) {
        if (overlaps(grown, rect)) throw new Error(`Dotweaver's main window covers the practice ${name}`);
      }
    });
  }

  // Starts Dotweaver in the session; on GNOME the user allows the portal's
  // consent dialog it brings up.
  async launchApp(args = []) {
    const desktop = this.sway ? { overlaysBypass: true, keyboard: new WtypeKeyboard() }
      : this.gnome ? { keyboard: this.user, hands: this.user } : {};
    const launched = Dotweaver.launch(findProgram(buildDir()), { args, configHome: join(this.dir, "config"),
                                                                desktopScale: this.scale, ...desktop });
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
    this.restoreResources?.();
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
  // top-left corner; CSS pixels) or on `anchor` (screen pixels), the
  // picture at `at` (canvas pixels). With `atDevice` instead, the picture
  // window's top-left lies that many device pixels from the canvas's, and the
  // `at` given back is the canvas pixel the picture begins on. With `path`,
  // loads that file, which must hold `picture`; else writes the picture to a
  // file of its own first. `reduced`: the picture as the pass paints it (the
  // default editor's reduction when not given); `brush`: the editor pixels
  // each picture pixel is drawn as, each way, and so the picture window's
  // zoom; `clicksPerColour`: see passCost.
  async prepare(name, picture, { buttonPoint = { x: 60, y: 15 }, anchor, at = { x: 10, y: 10 }, atDevice, path,
                                 reduced = preview(picture), brush = 1, clicksPerColour } = {}) {
    path ??= this.pictureFile(name, picture);
    await this.app.loadPicture(path, { width: reduced.width * brush, height: reduced.height * brush });
    // sway centres the main window again when it grows with the picture.
    if (this.sway || this.gnome) await this.placeMainWindow(this.mainWindowPlace());
    const s = this.scale;
    await this.app.placeCrosshair(anchor ?? { x: Math.round(this.button.x + s * buttonPoint.x),
                                              y: Math.round(this.button.y + s * buttonPoint.y) });
    atDevice ??= { x: Math.ceil(at.x * s), y: Math.ceil(at.y * s) };
    // The editor pixel under picture pixel 0's point, which the pass gives
    // pixel 0 wherever the editor's pixels begin.
    const first = Math.floor(s / 2);
    at = { x: Math.floor((atDevice.x + first) / s), y: Math.floor((atDevice.y + first) / s) };
    await this.app.placePicture({ x: this.canvas.x + atDevice.x, y: this.canvas.y + atDevice.y });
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
