// The Win32 practice editor under wine (practice_editor.cpp), commanded
// through its standard input and watched through its standard output. It is
// also the tests' eyes on the wine desktop: it lists the desktop's windows,
// which are not X windows of their own.
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { awaitEnd, terminate } from "../../lib/child.js";
import { waitFor } from "../../lib/desktop.js";
import { openOrClose } from "../../lib/opening.js";
import { Picture } from "../../lib/picture.js";

export const buildDir = () => resolve(process.env.DOTWEAVER_WIN_BUILD || "build/windows-x64");
export const wineLoader = () => process.env.DOTWEAVER_WINE || "/usr/lib/wine/wine64";

// The Windows name of a local file: wine's Z: drive is the whole file system.
export const windowsPath = (path) => `Z:${resolve(path).replaceAll("/", "\\")}`;

const rect = (n) => ({ x: n[0], y: n[1], width: n[2], height: n[3] });

export class WineEditor {
  static async launch() {
    const program = join(buildDir(), "tests/e2e/win32/practice_editor.exe");
    if (!existsSync(program)) throw new Error(`no practice editor at ${program}; build it first`);
    const self = new WineEditor(spawn(wineLoader(), [program], { stdio: ["pipe", "pipe", "inherit"] }));
    return openOrClose(self, () => waitFor("the practice editor's window", () => {
      if (self.proc.exitCode !== null) throw new Error(`the practice editor exited (${self.proc.exitCode})`);
      return self.button;
    }, { timeout: 30000 }));
  }

  constructor(proc) {
    this.proc = proc;
    this.dir = mkdtempSync(join(tmpdir(), "dotweaver-wine-e2e-"));
    // Presses, releases, pop-up openings and picks, in the order the editor saw
    // them: { type, t (epoch ms), x, y (screen pixels), window ("editor" or
    // "palette", presses and releases only) } or { type: "pick", t, rgb }.
    this.events = [];
    this.pending = null;  // the command waiting for its answer
    this.chain = Promise.resolve();
    let rest = "";
    proc.stdout.on("data", (chunk) => {
      const lines = (rest + chunk).split("\n");
      rest = lines.pop();
      for (const line of lines) this.take(line.trimEnd());
    });
  }

  take(line) {
    const [word, ...fields] = line.split(" ");
    const numbers = fields.map(Number);
    if (word === "down" || word === "up") {
      this.events.push({ type: word, t: numbers[0], x: numbers[1], y: numbers[2], window: fields[3] });
    } else if (word === "open") {
      this.events.push({ type: word, t: numbers[0], x: numbers[1], y: numbers[2] });
    } else if (word === "pick") {
      this.events.push({ type: word, t: numbers[0], rgb: numbers.slice(1, 4) });
    } else if (word === "ready") {
      this.button = rect(numbers.slice(0, 4));
      this.canvas = rect(numbers.slice(4, 8));
      // Device pixels per CSS pixel, in thousandths, and the page's top-left
      // screen pixel: device pixel X shows CSS pixel floor((X - page.x) / s).
      this.scale = numbers[8];
      this.page = { x: numbers[9], y: numbers[10] };
    } else if (this.pending) {
      this.pending.lines.push(line);
      if (this.pending.done(line)) {
        const { resolve, lines } = this.pending;
        this.pending = null;
        resolve(lines);
      }
    }
  }

  // Sends one command and gives its answer's lines, the last one being the
  // first for which `done` holds; one command at a time.
  command(text, done = () => true) {
    const run = async () => {
      const answer = new Promise((resolve) => {
        this.pending = { lines: [], done, resolve };
      });
      this.proc.stdin.write(`${text}\n`);
      const lines = await Promise.race([answer, new Promise((_, reject) =>
        setTimeout(() => reject(new Error(`no answer from the practice editor to "${text}"`)), 10000))]);
      if (lines.at(-1).startsWith("error")) throw new Error(`practice editor: ${lines.at(-1)}`);
      return lines;
    };
    const result = this.chain.then(run);
    this.chain = result.catch(() => {});
    return result;
  }

  async clear() {
    await this.command("clear");
  }

  async setPopupDelay(ms) {
    await this.command(`popup-delay ${ms}`);
  }

  // The canvas as RGBA bytes, row by row, as the browser tests read theirs.
  async canvasPixels() {
    const path = join(this.dir, "canvas.bmp");
    await this.command(`save ${windowsPath(path)}`);
    const picture = Picture.fromBmp(readFileSync(path));
    const data = Buffer.alloc(picture.width * picture.height * 4, 255);
    for (let i = 0; i < picture.width * picture.height; ++i) data.set(picture.rgb.subarray(i * 3, i * 3 + 3), i * 4);
    return { width: picture.width, height: picture.height, data };
  }

  // The desktop's visible top-level windows, topmost first: { handle, pid
  // (Windows'), x, y, width, height, client: { x, y }, title }.
  async windows() {
    const lines = await this.command("windows", (line) => line === "windows end");
    return lines.filter((line) => line.startsWith("window ")).map((line) => {
      const parts = line.split(" ");
      const n = parts.slice(1, 9).map(Number);
      return { handle: n[0], pid: n[1], ...rect(n.slice(2, 6)), client: { x: n[6], y: n[7] },
               title: parts.slice(9).join(" ") };
    });
  }

  logLength() {
    return this.events.length;
  }

  releasesSince(from) {
    return this.events.slice(from).filter((e) => e.type === "up");
  }

  // Waits until `count` releases have come since event `from`.
  async waitForActions(from, count, { timeoutMs = 120000 } = {}) {
    await waitFor(() => `${count} pointer actions: ${this.releasesSince(from).length} within ${timeoutMs} ms`,
      () => this.releasesSince(from).length >= count, { timeout: timeoutMs });
  }

  // Waits until no event has come for `quietMs`; gives the events since `from`.
  async waitForQuiet(from, { quietMs = 1500, timeoutMs = 120000 } = {}) {
    let seen = -1;
    let lastChange = Date.now();
    await waitFor(`pointer events to stop, still coming after ${timeoutMs} ms`, () => {
      if (this.events.length !== seen) {
        seen = this.events.length;
        lastChange = Date.now();
      }
      return Date.now() - lastChange >= quietMs;
    }, { timeout: timeoutMs });
    return this.events.slice(from);
  }

  async close() {
    // The editor closes itself when its input ends.
    this.proc.stdin.end();
    if (!(await awaitEnd(this.proc, 5000))) await terminate(this.proc);
    rmSync(this.dir, { recursive: true, force: true });
  }
}
