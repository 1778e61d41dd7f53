// Debian's Chromium, headed, in app mode on the practice editor, driven only
// through the Chrome DevTools Protocol on a loopback port for reading the page.
// On sway it runs as a native Wayland program; the DevTools connection is the
// same there (the port Chromium writes into its profile), and so is the page.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve, dirname } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { awaitEnd, hasEnded, startKeepingOutput, terminate } from "./child.js";
import { now, sleep, waitFor, xdotool } from "./desktop.js";
import { BROWSER_WINDOW } from "./geometry.js";
import { openOrClose } from "./opening.js";
import { swayViews } from "./sway.js";

const here = dirname(fileURLToPath(import.meta.url));
export const PRACTICE_PAGE = resolve(here, "../../../practice/index.html");
export const CHROMIUM = process.env.DOTWEAVER_CHROMIUM || "/usr/bin/chromium";

export class PracticeBrowser {
  // `query` is the page address's query, e.g. "?lose=0.15&seed=7" for the
  // lossy practice editor; none for the plain one. With `wayland`, Chromium
  // runs as a Wayland client of the session's compositor, which places it
  // (see sway.js) whatever position it asks for. `scale`: device pixels per
  // CSS pixel, as a desktop at that scale would have Chromium draw (a bare
  // screen has no settings daemon to tell it); `window` is in CSS pixels then.
  // `outputScale` (Wayland): the compositor's output scale, which Chromium
  // then draws at, each CSS pixel still one layout pixel.
  static async launch({ window = BROWSER_WINDOW, query = "", wayland = false, scale = 1, outputScale = 1 } = {}) {
    const profile = mkdtempSync(join(tmpdir(), "dotweaver-e2e-chromium-"));
    const args = [
      `--app=${pathToFileURL(PRACTICE_PAGE).href}${query}`,
      `--user-data-dir=${profile}`,
      "--remote-debugging-port=0",
      `--window-position=${window.x},${window.y}`,
      `--window-size=${window.width},${window.height}`,
      "--no-sandbox",
      "--test-type",
      "--disable-gpu",
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      "--disable-dev-shm-usage",
      "--password-store=basic",
      // No translation bubble over the canvas, no pop-ups of any kind.
      "--disable-features=Translate,TranslateUI,MediaRouter",
      "--disable-infobars",
      "--disable-notifications",
      "--disable-breakpad",
      "--disable-crash-reporter",
    ];
    if (wayland) args.push("--ozone-platform=wayland");
    if (!wayland || outputScale === 1) args.push(`--force-device-scale-factor=${scale}`);
    const { proc, output } = startKeepingOutput(CHROMIUM, args, { keep: ["stderr"] });
    const self = new PracticeBrowser(proc, profile, scale);
    self.outputScale = outputScale;
    return openOrClose(self, async () => {
      // Chromium writes the port it chose into the profile once it listens.
      const port = await waitFor("Chromium's DevTools port", () => {
        if (proc.exitCode !== null) throw new Error(`Chromium exited (${proc.exitCode}):\n${output()}`);
        try {
          return Number(readFileSync(join(profile, "DevToolsActivePort"), "utf8").split("\n")[0]) || null;
        } catch {
          return null;
        }
      }, { timeout: 30000 });
      self.browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
      self.page = await waitFor("the practice page", () => {
        for (const context of self.browser.contexts()) {
          const page = context.pages().find((p) => p.url().split(/[?#]/)[0].endsWith("/practice/index.html"));
          if (page) return page;
        }
        return null;
      }, { timeout: 15000 });
      // The page found may still be replacing its first document, which the
      // evaluation does not survive.
      await waitFor("the practice page's script", () =>
        self.page.evaluate(() => window.__practice !== undefined).catch(() => false), { timeout: 30000 });
      self.pid = proc.pid;
    });
  }

  constructor(proc, profile, scale) {
    this.proc = proc;
    this.profile = profile;
    this.scale = scale;
  }

  // Asks the browser to quit as a user would, which also ends its helper
  // processes; ends it by its process id only if it does not.
  async close() {
    if (this.browser && !hasEnded(this.proc)) {
      try {
        const cdp = await this.browser.newBrowserCDPSession();
        await cdp.send("Browser.close");
      } catch {
        // the connection may already be gone
      }
      await awaitEnd(this.proc, 5000);
    }
    await terminate(this.proc);
    try {
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.error(`left the browser profile ${this.profile}: ${error.message}`);
    }
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  // Finds where the viewport lies on the screen by pointing at it: moves the
  // real pointer to two screen points and reads where the page saw them. The
  // page's own idea of its position is only the first guess. The viewport's
  // top-left lies on a device pixel: the page sees device pixel X as CSS
  // pixel (X - viewport) / scale. `moveTo(x, y)` moves the pointer; by
  // default XTEST's on the X server.
  async locate({ moveTo = async (x, y) => xdotool("mousemove", x, y) } = {}) {
    const dpr = await this.evaluate(() => window.devicePixelRatio);
    if (dpr !== this.scale) throw new Error(`devicePixelRatio is ${dpr}, the test asked for ${this.scale}`);
    const guess = await this.evaluate((s) => ({
      x: s * (window.screenX + (window.outerWidth - window.innerWidth) / 2),
      y: s * (window.screenY + (window.outerHeight - window.innerHeight)),
    }), this.scale);
    const seen = async (client) => {
      const target = { x: Math.round(guess.x + client.x), y: Math.round(guess.y + client.y) };
      const sent = now();
      await moveTo(target.x, target.y);
      await sleep(100);  // let any motion still on its way arrive first
      const move = await waitFor("the page to see the pointer", async () => {
        const m = await this.evaluate(() => window.__practice.lastMove());
        return m && m.t > sent ? m : null;
      }, { timeout: 5000 });
      return { dx: Math.round(target.x - this.scale * move.x), dy: Math.round(target.y - this.scale * move.y) };
    };
    // A compositor may still be settling a window it has just mapped (mutter
    // has shown fractional positions at first): a few tries until two
    // sightings agree.
    let a;
    let b;
    for (let tries = 0; tries < 4; ++tries) {
      a = await seen({ x: 700, y: 420 });
      b = await seen({ x: 200, y: 330 });
      if (a.dx === b.dx && a.dy === b.dy) break;
    }
    if (a.dx !== b.dx || a.dy !== b.dy) {
      throw new Error(`the page moves under the pointer: ${JSON.stringify([a, b])}`);
    }
    this.viewport = { x: a.dx, y: a.dy };
    return this.viewport;
  }

  // Finds where the viewport lies on the screen from sway's layout: no
  // pointer reaches a Wayland program from xdotool. The drawing tests check
  // the result, as a pass that lands one pixel off draws nothing exact.
  async locateOnSway() {
    const page = await this.evaluate(() => ({ dpr: window.devicePixelRatio, width: window.innerWidth,
                                              height: window.innerHeight }));
    if (page.dpr !== this.outputScale) {
      throw new Error(`devicePixelRatio is ${page.dpr}, the output's scale ${this.outputScale}`);
    }
    const view = await waitFor("the browser's window in sway, as large as asked", () =>
      swayViews().find((v) => v.pid === this.proc.pid && v.width === page.width) ?? null, { timeout: 10000 });
    // Anything Chromium draws above the page within its window (none in app
    // mode with sway's decorations off) lies between the two tops.
    this.viewport = { x: view.x, y: view.y + view.height - page.height };
    this.view = view;
    return this.viewport;
  }

  // Screen rectangle of an element of the page, from its layout box, in
  // device pixels.
  async screenRect(selector) {
    const box = await this.evaluate((sel) => {
      const r = document.querySelector(sel).getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    }, selector);
    const s = this.scale;
    return { x: this.viewport.x + s * box.x, y: this.viewport.y + s * box.y, width: s * box.width,
             height: s * box.height };
  }

  // The canvas's pixels, exactly: width, height and RGBA bytes.
  async canvasPixels() {
    const { width, height, data } = await this.evaluate(() => {
      const c = document.getElementById("canvas");
      const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let s = "";
      for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
      return { width: c.width, height: c.height, data: btoa(s) };
    });
    return { width, height, data: Buffer.from(data, "base64") };
  }

  async pointerLog(from = 0) {
    return this.evaluate((start) => window.__practice.log.slice(start), from);
  }

  async logLength() {
    return this.evaluate(() => window.__practice.log.length);
  }

  async clear() {
    await this.evaluate(() => window.__practice.clear());
  }
}
