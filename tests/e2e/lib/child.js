// Programs the tests start: the tail of what they write, for the message when
// one fails, and an end by their own process id that asks before it forces.
import { spawn } from "node:child_process";
import { waitFor } from "./desktop.js";

const KEPT_OUTPUT = 20000;  // characters

// Starts `program` with its standard input closed, in this process's
// environment with `env` over it; `output()` gives the last characters it
// wrote to the streams named in `keep`, the others are dropped.
export function startKeepingOutput(program, args, { keep = ["stdout", "stderr"], env = {} } = {}) {
  const stdio = ["ignore", ...["stdout", "stderr"].map((s) => (keep.includes(s) ? "pipe" : "ignore"))];
  const proc = spawn(program, args, { stdio, env: { ...process.env, ...env } });
  let output = "";
  for (const stream of keep) {
    proc[stream].on("data", (chunk) => {
      output = (output + chunk).slice(-KEPT_OUTPUT);
    });
  }
  return { proc, output: () => output };
}

export const hasEnded = (proc) => proc.exitCode !== null || proc.signalCode !== null;

// Gives the process up to `ms` to end; says whether it did.
export async function awaitEnd(proc, ms) {
  try {
    return await waitFor("the process to end", () => hasEnded(proc), { timeout: ms });
  } catch {
    return false;
  }
}

// SIGTERM, and SIGKILL if that has not ended it within 5 s.
export async function terminate(proc) {
  if (hasEnded(proc)) return;
  proc.kill("SIGTERM");
  if (!(await awaitEnd(proc, 5000))) proc.kill("SIGKILL");
}
