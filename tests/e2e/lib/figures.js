// Prints the figures the end-to-end tests recorded, one line each, against
// their goals: a pass within 1.02 of its floor (see cost.js), and at most one
// action's pause from Esc to the last action.
import { readFileSync } from "node:fs";
import { ACTION_MS } from "./cost.js";

const figures = readFileSync(process.argv[2], "utf8").split("\n").filter(Boolean).map((l) => JSON.parse(l));
for (const f of figures.filter((x) => x.kind === "pass")) {
  console.log(`pass ${f.wm.padEnd(7)} ${f.picture.padEnd(10)} ${String(f.width).padStart(3)}x${String(f.height).padEnd(3)} ` +
              `${String(f.colours).padStart(3)} colours ${String(f.actions).padStart(4)} actions: ` +
              `${f.wallMs} ms, floor ${f.floorMs} ms, ratio ${f.ratio.toFixed(3)} (goal <= 1.02)`);
}
for (const f of figures.filter((x) => x.kind === "stop")) {
  console.log(`stop ${f.wm.padEnd(7)} Esc to the last pointer action: ${f.escToLastActionMs} ms, ` +
              `${f.actionsAfterEsc} actions after the key (goal <= ${ACTION_MS} ms, one action)`);
}
