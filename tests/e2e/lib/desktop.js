// The X server as a user's hands and eyes: synthesized pointer and key input
// through xdotool (XTest), window geometry through xwininfo, screenshots through
// ImageMagick. All coordinates are root-window (screen) pixels.
import { execFileSync, spawn } from "node:child_process";

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Epoch milliseconds, on the same clock as the practice page's log.
export const now = () => performance.timeOrigin + performance.now();

export function xdotool(...args) {
  return execFileSync("xdotool", args.map(String), { encoding: "utf8" }).trim();
}

export function click(x, y) {
  xdotool("mousemove", x, y, "mousedown", 1, "mouseup", 1);
}

// A left-button drag that moves in small steps, as a hand does, so that the
// window under the pointer sees a stream of motion with the button held.
export async function drag(from, to, { steps = 12 } = {}) {
  xdotool("mousemove", from.x, from.y);
  await sleep(60);
  xdotool("mousedown", 1);
  await sleep(60);
  for (let i = 1; i <= steps; ++i) {
    const x = Math.round(from.x + ((to.x - from.x) * i) / steps);
    const y = Math.round(from.y + ((to.y - from.y) * i) / steps);
    xdotool("mousemove", x, y);
    await sleep(15);
  }
  await sleep(60);
  xdotool("mouseup", 1);
  await sleep(100);
}

// One long-lived xdotool reading commands from its input, for input whose
// moment is measured: an event reaches the server within a pipe write of the
// call, not after a process start. Key names are X keysym names: Escape, F2,
// Control_L.
export class XdoPipe {
  constructor() {
    this.proc = spawn("xdotool", ["-"], { stdio: ["pipe", "pipe", "inherit"] });
    this.lines = [];
    this.waiting = [];
    let rest = "";
    this.proc.stdout.on("data", (chunk) => {
      const parts = (rest + chunk).split("\n");
      rest = parts.pop();
      for (const line of parts) this.waiting.shift()?.(line);
    });
  }

  // Resolves once the server has the events; gives the epoch time just
  // before they were sent.
  async send(command) {
    const acknowledged = new Promise((resolve) => this.waiting.push(resolve));
    const sent = now();
    this.proc.stdin.write(`${command}\ngetmouselocation\n`);
    await acknowledged;
    return sent;
  }

  down(...keys) {
    return this.send(`keydown --delay 0 ${keys.join(" ")}`);
  }

  up(...keys) {
    return this.send(`keyup --delay 0 ${keys.join(" ")}`);
  }

  close() {
    this.proc.stdin.end();
  }
}

// Outer geometry of a window as the screen shows it: the client window's
// absolute position and size (a window manager's frame, if any, not included).
export function windowRect(id) {
  const out = execFileSync("xwininfo", ["-id", String(id)], { encoding: "utf8" });
  const field = (name) => Number(out.match(new RegExp(`${name}:\\s+(-?\\d+)`))[1]);
  return {
    x: field("Absolute upper-left X"),
    y: field("Absolute upper-left Y"),
    width: field("Width"),
    height: field("Height"),
    mapped: /Map State:\s+IsViewable/.test(out),
    // Pop-ups (menus, completion lists) bypass a window manager.
    popup: /Override Redirect State:\s+yes/.test(out),
  };
}

// Visible windows of a process, with their geometry, largest first.
export function windowsOf(pid) {
  let ids;
  try {
    ids = xdotool("search", "--onlyvisible", "--pid", pid).split("\n").filter(Boolean);
  } catch {
    return [];  // xdotool exits 1 when nothing matches
  }
  return ids
    .map((id) => {
      try {
        return { id, ...windowRect(id) };
      } catch {
        return null;  // gone between the search and the query
      }
    })
    .filter((w) => w && w.mapped)
    .sort((a, b) => b.width * b.height - a.width * a.height);
}

// Sets the X resource Xft.dpi on the screen, as a desktop at that many dots
// per inch does (programs read it when they start); gives back a function
// that puts the resources as they were.
export function setXftDpi(dpi) {
  const before = execFileSync("xrdb", ["-query"], { encoding: "utf8" });
  execFileSync("xrdb", ["-merge", "-nocpp"], { input: `Xft.dpi: ${dpi}\n` });
  return () => execFileSync("xrdb", ["-load", "-nocpp"], { input: before });
}

export function windowName(id) {
  try {
    return xdotool("getwindowname", id);
  } catch {
    return "";
  }
}

export function screenshot(path) {
  execFileSync("import", ["-window", "root", path]);
}

// What the screen shows in `rect`: RGB bytes, row by row.
export function grabRgb(rect) {
  return execFileSync("import", ["-window", "root", "-crop", `${rect.width}x${rect.height}+${rect.x}+${rect.y}`,
                                 "-depth", "8", "rgb:-"], { maxBuffer: 64 * 1024 * 1024 });
}

// The one wait of the tests: asks `predicate` every `interval` ms until it
// gives a truthy value, which it returns, and throws once `timeout` ms have
// gone by. `what` names the awaited thing; a function in its place is asked
// only then, so that it can tell how far things got.
export async function waitFor(what, predicate, { timeout = 10000, interval = 50 } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await predicate();
    if (value) return value;
    if (Date.now() > end) {
      throw new Error(`timed out waiting for ${typeof what === "function" ? what() : what}`);
    }
    await sleep(interval);
  }
}

export const overlaps = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
