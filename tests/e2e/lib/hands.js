// A user's hands as a test program of the build drives them (gnome_user,
// sway_user): one command a line on its standard input, each answered by
// "ok" (with its values) or "failed" once the compositor has handled it;
// and the clicks and drags a hand makes of the pointer moves and button
// presses. Coordinates are the compositor's layout pixels.
import { spawn } from "node:child_process";
import { resolve } from "node:path";
import { hasEnded, terminate } from "./child.js";
import { now, sleep } from "./desktop.js";

export class UserHands {
  // Starts `program` (a path in `buildDir`) with `args` and waits for its
  // "ready".
  static async start(buildDir, program, args = []) {
    const self = new this(spawn(resolve(buildDir, program), args, { stdio: ["pipe", "pipe", "pipe"] }));
    const ready = await self.reply();
    if (ready !== "ready") {
      await self.close();
      throw new Error(`${program} did not start: ${ready} ${self.errors}`);
    }
    return self;
  }

  constructor(proc) {
    this.proc = proc;
    this.waiting = [];
    this.errors = "";
    let rest = "";
    proc.stdout.on("data", (chunk) => {
      const parts = (rest + chunk).split("\n");
      rest = parts.pop();
      for (const line of parts) this.waiting.shift()?.(line);
    });
    proc.stderr.on("data", (chunk) => {
      this.errors += chunk;
    });
    proc.on("exit", () => {
      for (const resolveLine of this.waiting.splice(0)) resolveLine("ended");
    });
  }

  reply() {
    return new Promise((resolveLine) => this.waiting.push(resolveLine));
  }

  // Sends one command; resolves to its values once the compositor has it.
  async send(command) {
    if (hasEnded(this.proc)) throw new Error(`the user's hands have ended: ${this.errors}`);
    const answer = this.reply();
    this.proc.stdin.write(`${command}\n`);
    const line = await answer;
    if (!line.startsWith("ok")) throw new Error(`${command}: ${line} ${this.errors}`);
    return line.slice(2).trim();
  }

  async close() {
    this.proc.stdin.end();
    await terminate(this.proc);
  }

  move(x, y) {
    return this.send(`move ${x} ${y}`);
  }

  down() {
    return this.send("down");
  }

  up() {
    return this.send("up");
  }

  // A click as a hand makes it: the pointer comes to rest, then the button
  // goes down and up. Resolves to the epoch time just before the release.
  async click({ x, y }, button = 1) {
    await this.move(x, y);
    await sleep(50);
    await this.down(button);
    await sleep(50);
    const released = now();
    await this.up(button);
    await sleep(100);
    return released;
  }

  // A left-button drag from `from` to `to` in `steps` equal motions with
  // `stepMs` between them: many short ones as a slow hand, a few long ones
  // as a flick.
  async drag(from, to, { steps = 12, stepMs = 15 } = {}) {
    await this.move(from.x, from.y);
    await sleep(60);
    await this.down();
    await sleep(60);
    for (let i = 1; i <= steps; ++i) {
      await this.move(Math.round(from.x + ((to.x - from.x) * i) / steps),
                      Math.round(from.y + ((to.y - from.y) * i) / steps));
      if (stepMs > 0) await sleep(stepMs);
    }
    await sleep(60);
    await this.up();
    await sleep(100);
  }
}
