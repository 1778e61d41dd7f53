// What a drawing pass costs: the pointer actions it makes for a reduced
// picture, and the floor under its wall time that the program's pause after
// every action sets.
// The pause after each click or drag, milliseconds.
export const ACTION_MS = 50;
// Selecting a colour is two clicks: the colour button, then the palette cell.
export const CLICKS_PER_COLOUR = 2;
export const COLOUR_MS = CLICKS_PER_COLOUR * ACTION_MS;

// Per colour present, its selection (`clicksPerColour`: 1 for a palette
// always shown); per vertical run of one colour in a column, a click, plus a
// drag when the run is two pixels or longer. `actions` counts the painting
// clicks and drags, `pointerActions` every release the page sees, selections
// included.
export function passCost(reduced, { clicksPerColour = CLICKS_PER_COLOUR } = {}) {
  const present = new Set();
  let actions = 0;
  for (let x = 0; x < reduced.width; ++x) {
    let run = 0;
    for (let y = 0; y < reduced.height; ++y) {
      const colour = reduced.at(x, y).join();
      present.add(colour);
      ++run;
      if (y + 1 < reduced.height && reduced.at(x, y + 1).join() === colour) continue;
      actions += run >= 2 ? 2 : 1;
      run = 0;
    }
  }
  const colours = present.size;
  return { colours, actions, pointerActions: actions + clicksPerColour * colours,
           floorMs: actions * ACTION_MS + colours * clicksPerColour * ACTION_MS };
}

// Milliseconds from the start button's release (epoch ms) to the end of the
// pass, which ends with the pause after its last action (`pauseMs`, the
// pace's); `actions` are the page's pointer releases of the pass.
export const passWallMs = (actions, started, pauseMs = ACTION_MS) => actions.at(-1).t + pauseMs - started;
