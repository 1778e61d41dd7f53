// The drawing half of bench/fast_drawing, run on its virtual screen:
//   node fast_drawing.mjs WORK_DIR NAME...   (DOTWEAVER_BUILD names the build)
// Draws WORK_DIR/NAME.bmp for each NAME (short_runs is made here) at the
// fastest pace and prints one line of figures each.
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { compareCanvas } from "../tests/e2e/lib/compare.js";
import { Picture } from "../tests/e2e/lib/picture.js";
import { shortRuns } from "../tests/e2e/lib/pictures.js";
import { Session, actionsIn, buildDir } from "../tests/e2e/lib/session.js";

const ACTION_MS = 50;  // the original pace's pause after a click or drag
const COLOUR_MS = 100;  // and after a colour selection's two clicks

const [work, ...names] = process.argv.slice(2);
const plan = (path) =>
  JSON.parse(execFileSync(resolve(buildDir(), "tools/dotweaver-plan"), [path, "--json"], { encoding: "utf8" }));

const session = await Session.open({ args: ["--pace", "0"] });
let failed = false;
try {
  console.log("picture     colours  actions   wall s  actions/s  original floor s   ratio  wrong pixels");
  for (const name of names) {
    const path = join(work, `${name}.bmp`);
    if (name === "short_runs") writeFileSync(path, shortRuns().bmp());
    const facts = plan(path);
    const actions = facts.clicks + facts.drags;
    const colours = facts.palette_selections;
    const { reduced, cost, at } = await session.prepare(name, Picture.fromBmp(readFileSync(path)),
      { path, at: { x: 10, y: 5 } });
    if (cost.actions !== actions) throw new Error(`${name}: the plan has ${actions} actions, the page's count ${cost.actions}`);
    const from = await session.browser.logLength();
    const started = await session.app.start();
    await session.waitForActions(from, cost.pointerActions);
    const releases = actionsIn(await session.waitForQuiet(from, { quietMs: 1000 }));
    const wallMs = releases.at(-1).t - started;
    const floorMs = actions * ACTION_MS + colours * COLOUR_MS;
    const result = compareCanvas(await session.browser.canvasPixels(), reduced, at);
    failed ||= !result.exact;
    console.log(`${name.padEnd(11)} ${String(colours).padStart(7)} ${String(actions).padStart(8)} ` +
                `${(wallMs / 1000).toFixed(1).padStart(8)} ${String(Math.round(actions / (wallMs / 1000))).padStart(10)} ` +
                `${(floorMs / 1000).toFixed(1).padStart(17)} ${(wallMs / floorMs).toFixed(4).padStart(7)} ` +
                `${String(result.wrong + result.outsideTouched).padStart(13)}`);
  }
} finally {
  await session.close();
}
process.exit(failed ? 1 : 0);
