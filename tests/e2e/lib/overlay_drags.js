// The overlays dragged as a user drags them, through the compositor: a
// mouse of the user's own (see hands.js) moving slowly, a few pixels an
// event, and as a quick flick of many pixels an event. Both overlays must
// end exactly where the pointer put them.
import assert from "node:assert/strict";
import { sleep, waitFor } from "./desktop.js";
import { CROSSHAIR } from "./geometry.js";
import { oneColour } from "./pictures.js";
import { preview } from "./picture.js";

// Pixels per pointer event, and the pause between events.
export const DRAG_SPEEDS = [
  { name: "slowly", step: 3, stepMs: 10 },
  { name: "as a flick", step: 24, stepMs: 8 },
];
// Where the drags start: the crosshair's centre, the picture's top-left.
const START = { crosshair: { x: 1000, y: 500 }, picture: { x: 960, y: 620 } };
// Each drag goes this far and back, to the right and down and again.
const TRAVEL = { x: 120, y: 72 };

// Drags both of the session's overlays with `hands` at each speed and checks
// where they end; gives one line of what was measured.
export async function dragOverlaysBothWays(session, hands) {
  const picture = oneColour();
  await session.app.loadPicture(session.pictureFile("drag", picture), preview(picture));
  // Clear of the main window on every test screen, the browser beneath.
  await session.app.placeCrosshair(START.crosshair);
  await session.app.placePicture(START.picture);
  const grips = { crosshair: { x: CROSSHAIR.centre, y: CROSSHAIR.centre }, picture: { x: 2, y: 2 } };
  const seen = [];
  for (const speed of DRAG_SPEEDS) {
    for (const which of ["crosshair", "picture"]) {
      for (const sign of [1, -1]) {
        const before = session.app.overlays()[which];
        const from = { x: before.x + grips[which].x, y: before.y + grips[which].y };
        const to = { x: from.x + sign * TRAVEL.x, y: from.y + sign * TRAVEL.y };
        const steps = Math.ceil(Math.max(TRAVEL.x, TRAVEL.y) / speed.step);
        await hands.drag(from, to, { steps, stepMs: speed.stepMs });
        const want = { x: before.x + sign * TRAVEL.x, y: before.y + sign * TRAVEL.y };
        let now = null;
        // The window system may bring the last move a moment later.
        await waitFor(() => `the ${which} at ${want.x},${want.y} after a drag ${speed.name}; at ` +
                            `${now?.x},${now?.y}`, () => {
          now = session.app.overlays()[which];
          return now && now.x === want.x && now.y === want.y;
        }, { timeout: 2000 }).catch((error) => {
          assert.fail(error.message);
        });
        await sleep(100);
        const settled = session.app.overlays()[which];
        assert.deepEqual({ x: settled.x, y: settled.y }, want, `the ${which} moved on after the drag ${speed.name}`);
        seen.push(`${which} ${speed.name} (${speed.step} px an event)`);
      }
    }
  }
  return `exact: ${seen.join(", ")}`;
}
