// Dotweaver as a user drives it: its real windows on the X server, found by
// their owner and size, clicked and dragged with synthesized input.
import { existsSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { startKeepingOutput, terminate } from "./child.js";
import { XdoPipe, sleep, waitFor, windowName, windowsOf, xdotool, drag } from "./desktop.js";
import { LOAD_BUTTON, MENU_FIRST_ROW_Y, SHOW_BUTTON, START_BUTTON, crosshairAt, scaled, scaledPoint }
  from "./geometry.js";
import { openOrClose } from "./opening.js";

export const TITLE = "Dotweaver v0.3";

export function findProgram(buildDir) {
  const path = resolve(buildDir, "src/app/dotweaver");
  if (!existsSync(path)) throw new Error(`no Dotweaver program at ${path}; build it first`);
  return path;
}

// A verified pass's outcome as the program tells it (see PassReportText),
// e.g. "Проверка: исправлено 12 пикселей; все пиксели совпадают.".
export function parseOutcome(text) {
  const number = (re) => Number(text.match(re)?.[1] ?? 0);
  return {
    text,
    interrupted: text.startsWith("Проверка прервана"),
    repaired: number(/исправлен[оа]? (\d+)/),
    stillWrong: number(/неверных[^:]*: (\d+)/),
    allMatch: /все (проверенные )?пиксели совпадают/.test(text),
  };
}

// Keys typed into the focused X window through XTEST. Key names are X keysym
// names.
export class XdoKeyboard {
  async key(name, { ctrl = false } = {}) {
    if (ctrl) xdotool("key", "--clearmodifiers", `ctrl+${name}`);
    else xdotool("key", name);
  }

  async type(text) {
    xdotool("type", "--delay", 2, text);
  }
}

export class Dotweaver {
  // `args` go on the command line; the program's settings live under
  // `configHome` (XDG_CONFIG_HOME), never the user's. `overlaysBypass`: the
  // program's overlays bypass the window manager (on sway), and so look like
  // pop-ups. `keyboard`: what types into the program's windows (see
  // XdoKeyboard). `desktopScale`: the scale the desktop tells the program,
  // at which it draws its main window; `scale`: the passes' scale, at which
  // it draws the overlays (the desktop's unless a choice says otherwise).
  // `hands`: what clicks and drags its windows, with click(point, button)
  // resolving to the release's epoch time and drag(from, to) (see
  // GnomeUser); none: XTEST on the X server.
  static async launch(program, { args = [], configHome, overlaysBypass = false, keyboard = new XdoKeyboard(),
                                 desktopScale = 1, scale = desktopScale, hands = null } = {}) {
    if (!configHome) throw new Error("Dotweaver needs a settings directory of its own");
    const { proc, output } = startKeepingOutput(program, args, { env: { XDG_CONFIG_HOME: configHome } });
    const self = new Dotweaver(proc, output);
    self.configHome = configHome;
    self.overlaysBypass = overlaysBypass;
    self.keyboard = keyboard;
    self.desktopScale = desktopScale;
    self.scale = scale;
    self.hands = hands;
    // The outcome lines of verified passes, which the program also writes on
    // its standard output.
    self.outcomes = [];
    let rest = "";
    proc.stdout.on("data", (chunk) => {
      const lines = (rest + chunk).split("\n");
      rest = lines.pop();
      for (const line of lines) if (line.startsWith("Проверка")) self.outcomes.push(parseOutcome(line));
    });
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

  // The outcome of verified pass number `n` (0 first), once it is told.
  waitForOutcome(n, { timeoutMs = 600000 } = {}) {
    return waitFor(() => `the outcome of verified pass ${n + 1}; the program said:\n${this.output()}`,
      () => this.outcomes[n] ?? null, { timeout: timeoutMs });
  }

  // The program's message box, if one is shown: a window of its own titled
  // with the application's name, the program's file name.
  messageBox() {
    return this.windows().find((w) => w.name === "dotweaver" && !w.popup) ?? null;
  }

  // Closes the message box with Return, as a user can.
  async closeMessageBox(box) {
    try {
      xdotool("windowfocus", "--sync", box.id);
    } catch {
      // a window manager may refuse; the box has the focus already then
    }
    await this.keyboard.key("Return");
    await waitFor("the message box to close", () => !this.windows().some((w) => w.id === box.id),
      { timeout: 5000 });
  }

  // Right-clicks the main window at `point` (96-dpi client pixels) and gives the
  // context menu's window once it is shown.
  async openMenu(point = { x: 640, y: 20 }) {
    const before = new Set(this.windows().map((w) => w.id));
    await this.clickMain(point, 3);
    return waitFor("the main window's context menu", () =>
      this.windows().find((w) => !before.has(w.id) && w.popup) ?? null, { timeout: 5000 });
  }

  // Chooses the first item of the main window's context menu with a click
  // on its row, as a user does.
  async chooseFirstMenuItem() {
    const menu = await this.openMenu();
    await sleep(200);
    const row = { x: menu.x + 60, y: menu.y + MENU_FIRST_ROW_Y };
    if (this.hands) {
      await this.hands.click(row);
    } else {
      xdotool("mousemove", row.x, row.y);
      await sleep(100);
      xdotool("click", 1);
    }
    await waitFor("the context menu to close", () => !this.windows().some((w) => w.id === menu.id), { timeout: 5000 });
  }

  // The settings file the program keeps its choices in, as text; empty
  // while it has stored nothing.
  storedSettings() {
    try {
      return readFileSync(join(this.configHome, "Dotweaver", "Dotweaver.conf"), "utf8");
    } catch {
      return "";
    }
  }

  // The two overlay windows, whichever are shown: the crosshair is the square
  // one of the crosshair's size, the picture window the other untitled one.
  // Where the overlays are pop-ups themselves, the picture window is the one
  // of the loaded picture's size (the file dialog's completion list is a
  // pop-up too). Both at the passes' scale.
  overlays() {
    const others = this.windows().filter((w) => w.name !== TITLE && w.popup === this.overlaysBypass);
    const { size: square } = crosshairAt(this.scale);
    const crosshair = others.find((w) => w.width === square && w.height === square) ?? null;
    const size = this.pictureSize && this.shownSize(this.pictureSize);
    const picture = others.find((w) => w !== crosshair &&
      (!this.overlaysBypass || (w.width === size?.width && w.height === size?.height))) ?? null;
    return { crosshair, picture };
  }

  // The pop-ups shown that are not overlays.
  strayPopups() {
    const { crosshair, picture } = this.overlays();
    return this.windows().filter((w) => w.popup && w.id !== crosshair?.id && w.id !== picture?.id);
  }

  // The picture window's size for a picture of `width` x `height`.
  shownSize({ width, height }) {
    return { width: scaled(this.scale, width), height: scaled(this.scale, height) };
  }

  // Clicks the main window at `point`, 96-dpi client pixels.
  async clickMain(point, button = 1) {
    const main = this.mainWindow();
    if (!main) throw new Error("Dotweaver's main window is not shown");
    point = scaledPoint(this.desktopScale, point);
    if (this.hands) return this.hands.click({ x: main.x + point.x, y: main.y + point.y }, button);
    // Pauses around the press let a window manager's click-to-focus grab
    // release the press before the pointer moves on.
    xdotool("mousemove", main.x + point.x, main.y + point.y);
    await sleep(50);
    xdotool("mousedown", button);
    await sleep(50);
    this.xdo ??= new XdoPipe();
    const released = await this.xdo.send(`mouseup ${button}`);
    await sleep(100);
    return released;
  }

  // Answers the file dialog by typing the picture's path, as a user can.
  async loadPicture(path, { width, height }) {
    this.pictureSize = { width, height };
    const shown = this.shownSize(this.pictureSize);
    const before = new Set(this.windows().map((w) => w.id));
    await this.clickMain(LOAD_BUTTON);
    const dialog = await waitFor("the file dialog", () =>
      this.windows().find((w) => !before.has(w.id) && w.width > 200 && w.height > 150), { timeout: 20000 });
    await sleep(300);  // the dialog takes the keyboard focus once it is shown
    try {
      xdotool("windowfocus", "--sync", dialog.id);
    } catch {
      // a window manager may refuse; the dialog has the focus already then
    }
    await this.keyboard.key("a", { ctrl: true });
    await this.keyboard.type(path);
    await sleep(100);
    await this.keyboard.key("Return");
    const overlays = await waitFor("the overlay windows after the load", () => {
      if (this.windows().some((w) => w.id === dialog.id)) return null;
      const { crosshair, picture } = this.overlays();
      return crosshair && picture && picture.width === shown.width && picture.height === shown.height
        ? { crosshair, picture } : null;
    }, { timeout: 20000 });
    await this.dismissStrayPopups();
    return overlays;
  }

  // The file dialog's completion list can come up late, from a directory
  // listing that arrives after the dialog has closed, on a busy machine, and
  // stay; it holds the pointer, as a user would see, who closes it with Esc.
  async dismissStrayPopups() {
    await sleep(200);
    for (let tries = 0; tries < 5 && this.strayPopups().length > 0; ++tries) {
      await this.keyboard.key("Escape");
      await sleep(200);
    }
  }

  // The placing drags of the tests. The user's hands move at most 12 pixels
  // an event there, 15 ms apart: on mutter an overlay has been seen to end
  // one motion short of the pointer, more often the quicker the motions come
  // (the drags of every speed are tested on their own: lib/overlay_drags.js).
  drag(from, to, options) {
    if (!this.hands) return drag(from, to, options);
    const steps = Math.max(12, Math.ceil(Math.max(Math.abs(to.x - from.x), Math.abs(to.y - from.y)) / 12));
    return this.hands.drag(from, to, { steps, stepMs: 15, ...options });
  }

  // How many drags a placing may take: one with XTEST; with the user's
  // hands up to three, as a user drags again what did not land (see drag).
  placingTries() {
    return this.hands ? 3 : 1;
  }

  // Drags the crosshair so that its centre lands on `target` (screen pixels).
  async placeCrosshair(target) {
    const offset = crosshairAt(this.scale).centre;
    let centre;
    for (let tries = 0; tries < this.placingTries(); ++tries) {
      const { crosshair } = this.overlays();
      const from = { x: crosshair.x + offset, y: crosshair.y + offset };
      if (tries > 0 && from.x === target.x && from.y === target.y) break;
      await this.drag(from, target);
      const moved = this.overlays().crosshair;
      centre = { x: moved.x + offset, y: moved.y + offset };
    }
    if (centre.x !== target.x || centre.y !== target.y) {
      throw new Error(`crosshair centre at ${centre.x},${centre.y} after the drag, wanted ${target.x},${target.y}`);
    }
    return centre;
  }

  // Drags the picture window, holding it near its top-left corner, so that its
  // top-left pixel lands on `target` (screen pixels).
  async placePicture(target) {
    let moved;
    for (let tries = 0; tries < this.placingTries(); ++tries) {
      const { picture } = this.overlays();
      if (tries > 0 && picture.x === target.x && picture.y === target.y) break;
      const grip = { x: Math.min(2, picture.width - 1), y: Math.min(2, picture.height - 1) };
      await this.drag({ x: picture.x + grip.x, y: picture.y + grip.y }, { x: target.x + grip.x, y: target.y + grip.y });
      moved = this.overlays().picture;
    }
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
