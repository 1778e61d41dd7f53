// A headless sway session (tests/with_sway) as a user's hands and eyes for
// native Wayland programs: windows laid out through sway's IPC, keys typed
// with wtype's virtual keyboard. Dotweaver's own windows live on XWayland and
// are still driven with xdotool there (desktop.js). All coordinates are
// layout pixels, which on the session's one output at (0, 0) are screen pixels.
import { execFileSync, spawn } from "node:child_process";
import { now } from "./desktop.js";
import { UserHands } from "./hands.js";

// The session's sway configuration lines besides tests/with_sway's own: no
// borders or title bars, so that a window's position is its content's, and
// the practice browser floating at the place it has on the X11 screens.
export function swayConfigLines({ x, y, width, height }) {
  return [
    "default_border none",
    "default_floating_border none",
    `for_window [app_id="^chrom"] floating enable, resize set ${width} ${height}, move position ${x} ${y}`,
  ];
}

export function swaymsg(...args) {
  return execFileSync("swaymsg", args.map(String), { encoding: "utf8" });
}

// sway's views (windows), each with its screen rectangle of content, its
// Wayland app id or X11 class, its title and its process id.
export function swayViews() {
  const views = [];
  const walk = (node) => {
    if ((node.type === "con" || node.type === "floating_con") && node.pid) {
      views.push({
        id: node.id,
        pid: node.pid,
        name: node.name,
        appId: node.app_id ?? null,
        focused: node.focused,
        x: node.rect.x + node.window_rect.x,
        y: node.rect.y + node.window_rect.y,
        width: node.window_rect.width,
        height: node.window_rect.height,
      });
    }
    for (const child of [...(node.nodes ?? []), ...(node.floating_nodes ?? [])]) walk(child);
  };
  walk(JSON.parse(swaymsg("-t", "get_tree", "--raw")));
  return views;
}

// Moves the view with this exact title so that its content's top-left pixel
// lies at (x, y); borders are off in the session.
export function moveView(title, { x, y }) {
  // The criterion is a regular expression, inside double quotes.
  const pattern = title.replace(/[.*+?^${}()|[\]\\]/g, "\\$&").replace(/"/g, '\\"');
  swaymsg(`[title="^${pattern}$"]`, "move", "position", x, y);
}

export function focusView(id) {
  swaymsg(`[con_id=${id}]`, "focus");
}

// Runs wtype with `args` (e.g. ["-P", "F2", "-s", "200", "-p", "F2"]) and
// resolves once it has ended; gives the epoch time just before it started,
// which is at most one process start earlier than its first key.
export function wtype(args) {
  const sent = now();
  const proc = spawn("wtype", args.map(String), { stdio: ["ignore", "ignore", "pipe"] });
  let errors = "";
  proc.stderr.on("data", (chunk) => {
    errors += chunk;
  });
  return new Promise((resolve, reject) => {
    proc.on("error", reject);
    proc.on("exit", (code) => (code === 0 ? resolve(sent) : reject(new Error(`wtype ${args.join(" ")}: ${errors}`))));
  });
}

// A virtual keyboard that stays in the seat for as long as it is open, so
// that the focused program's keyboard does not come and go with each wtype.
// Open it only after the browser has started: Chromium has crashed at start
// with a virtual keyboard already in the seat.
export class KeyboardHolder {
  constructor() {
    this.proc = spawn("wtype", ["-s", "3600000"], { stdio: "ignore" });
  }

  close() {
    if (this.proc.exitCode === null && this.proc.signalCode === null) this.proc.kill("SIGTERM");
  }
}

// Keys typed with wtype into the window sway gives the keyboard, XWayland's
// too; for Dotweaver (see XdoKeyboard). xdotool cannot type there once a
// wtype keyboard has been used: XWayland then has wtype's keymap, which
// holds only the keys wtype last typed.
export class WtypeKeyboard {
  async key(name, { ctrl = false } = {}) {
    await wtype(ctrl ? ["-M", "ctrl", "-k", name, "-m", "ctrl"] : ["-k", name]);
  }

  async type(text) {
    await wtype(["-d", 2, text]);
  }
}

// The user's own mouse in sway's seat, beside Dotweaver's virtual pointer
// (the sway_user program; see hands.js), for drags made through the
// compositor as a hand makes them, where xdotool's reach only XWayland.
export class SwayUser extends UserHands {
  static start(buildDir, { width, height }) {
    return super.start(buildDir, "tests/platform/wayland/sway_user", [width, height]);
  }
}
