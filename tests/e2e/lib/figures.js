// Prints the figures the end-to-end tests recorded, one line each, against
// their goals: a pass within 1.02 of its floor (see cost.js), at most one
// action's pause from Esc to the last action, at least 500 actions a second
// at the fastest pace; what the check and repair did in the lossy editor;
// the pixels matching on a scaled desktop; and per variant of the practice
// editor, the colours, actions and pixels matching.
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
for (const f of figures.filter((x) => x.kind === "hand")) {
  console.log(`hand ${f.wm.padEnd(7)} the user's move to the last pointer action: ${f.moveToLastActionMs} ms, ` +
              `${f.actionsAfterMove} actions after the move`);
}
for (const f of figures.filter((x) => x.kind === "fastest")) {
  console.log(`fastest ${f.wm.padEnd(7)} ${f.picture} ${f.width}x${f.height} ${f.colours} colours ${f.actions} actions: ` +
              `${f.wallMs} ms, ${f.actionsPerSecond} actions/s (goal >= 500), ${f.ratio.toFixed(4)} of the ` +
              `original pace's floor of ${f.originalFloorMs} ms; ${f.selectionClicks} selection clicks`);
}
for (const f of figures.filter((x) => x.kind === "repair")) {
  console.log(`repair ${f.wm.padEnd(7)} ${f.picture} ${f.width}x${f.height}, ${Math.round(f.lose * 100)} % of presses ` +
              `lost (${f.lostPresses}): ${f.repaired} pixels repaired, ${f.stillWrong} still wrong, ${f.wallMs} ms`);
}
for (const f of figures.filter((x) => x.kind === "scale")) {
  const output = f.outputScale ? `, output scale ${f.outputScale}` : "";
  const shown = f.pixelated ? ", pixelated" : "";
  console.log(`scale ${f.wm.padEnd(7)} ${f.scale}${output}${shown} window at ${f.window.x},${f.window.y} (the scale alone ` +
              `${f.scaleAloneExact ? "exact" : "not exact"}): ${f.equal}/${f.inside} pixels equal, ${f.wrong} wrong, ` +
              `${f.outsideTouched} outside; ${f.releases} releases; ${f.outcome}`);
}
for (const f of figures.filter((x) => x.kind === "editor")) {
  console.log(`editor ${f.wm.padEnd(7)} ${f.variant.padEnd(18)} ${f.how.padEnd(7)} ${f.palette.padEnd(6)} brush ${f.brush}: ` +
              `${String(f.colours).padStart(2)} colours, ${f.actions} actions (${f.releases} releases), ` +
              `${f.matching}/${f.pixels} pixels matching, ${f.wallMs} ms`);
}
