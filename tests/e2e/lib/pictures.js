// The pictures the end-to-end tests draw, made from code so that each shows
// one kind of case plainly.
import { Picture } from "./picture.js";

const LEVELS = [0, 51, 102, 153, 204, 255];

// Vertical runs of every length from 1 to the column height, runs of two,
// runs that reach the bottom row with the same colour at the top of the next
// column, lone pixels, and channel values on both sides of each reduction
// boundary (25/26, 76/77, 127/128, 178/179, 229/230).
export function mixed() {
  const width = 24;
  const height = 16;
  const edgy = [[25, 26, 230], [128, 127, 26], [76, 77, 178], [179, 229, 230], [0, 255, 128], [200, 40, 90]];
  return new Picture(width, height, (x, y) => {
    if (x < 16) {
      // Column x holds runs of length x + 1, alternating two colours.
      const run = Math.floor(y / (x + 1));
      return run % 2 ? edgy[x % 6] : edgy[(x + 3) % 6];
    }
    if (x < 20) return (x + y) % 2 ? [255, 255, 255] : [0, 0, 0];  // lone pixels
    return edgy[(x * 7 + Math.floor(y / 3)) % 6];
  });
}

// Two colours in a checkerboard: every pixel its own click, and no drag.
export function checkerboard(width = 16, height = 12) {
  return new Picture(width, height, (x, y) => ((x + y) % 2 ? [255, 255, 255] : [0, 0, 0]));
}

// Every palette colour once, in one row: one click per colour, and every
// cell of the pop-up palette used.
export function allColoursRow() {
  return new Picture(216, 1, (x) => [LEVELS[Math.floor(x / 36)], LEVELS[Math.floor(x / 6) % 6], LEVELS[x % 6]]);
}

// One colour that needs reducing: a drag and a click per column.
export function oneColour() {
  return new Picture(40, 30, () => [140, 60, 200]);
}

// A 64 x 48 scene: three bands, a diagonal of lone pixels and a block of
// 24 colours in short vertical runs.
export function scene() {
  return new Picture(64, 48, (x, y) => {
    if (x === y) return [255, 255, 0];
    if (x >= 44 && x < 56 && y >= 4 && y < 16) {
      return [LEVELS[(x - 44) % 6], LEVELS[Math.floor((x - 44) / 6) * 2 + Math.floor((y - 4) / 6) + 1], 255];
    }
    if (y < 20) return [51, 153, 255];
    if (y < 34) return [204, 102, 0];
    return [0, 153, 51];
  });
}

// The colour of palette index `index` (1..216).
export const paletteColour = (index) =>
  [LEVELS[Math.floor((index - 1) / 36)], LEVELS[Math.floor((index - 1) / 6) % 6], LEVELS[(index - 1) % 6]];

// Vertical runs of 1 to 6 pixels, each in a colour drawn at random from the
// first `colours` palette indices (all 216 by default) and never the colour
// of the run above it, so that every run is its own click or drag: a whole
// picture of short runs, as a photograph's detail makes them. The same
// `seed` gives the same picture.
export function shortRuns(width = 580, height = 290, seed = 1, colours = 216) {
  let state = seed >>> 0;
  const draw = (n) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return (state >>> 16) % n;
  };
  const grid = new Uint8Array(width * height);
  for (let x = 0; x < width; ++x) {
    let above = 0;
    for (let y = 0; y < height;) {
      const length = 1 + draw(6);
      let index = 1 + draw(colours);
      if (index === above) index = (index % colours) + 1;
      for (let end = Math.min(height, y + length); y < end; ++y) grid[y * width + x] = index;
      above = index;
    }
  }
  return new Picture(width, height, (x, y) => paletteColour(grid[y * width + x]));
}

// A 24 x 16 picture for an editor of `colours` (up to 64, [r, g, b] each):
// vertical runs of 1 to 4 pixels, run k (counted down the columns) in colour
// k of the editor's, so every colour is in it, every other run a few levels
// off it (which reduces back to it); the last four columns in colours the
// editor does not have, which reduce to its nearest.
export function editorPicture(colours) {
  const width = 24;
  const height = 16;
  const off = [[9, -7, 5], [-6, 8, -9]];
  const foreign = [[25, 26, 230], [128, 127, 26], [76, 77, 178], [179, 229, 230], [0, 255, 128], [200, 40, 90],
                   [140, 60, 200], [90, 90, 90]];
  const grid = [];
  let k = 0;
  for (let x = 0; x < width - 4; ++x) {
    for (let y = 0; y < height; ++k) {
      const length = 1 + ((x + k) % 4);
      const base = colours[k % colours.length];
      const rgb = k % 2 ? base.map((c, i) => Math.min(255, Math.max(0, c + off[k % 4 >> 1][i]))) : base;
      for (let end = Math.min(height, y + length); y < end; ++y) grid[y * width + x] = rgb;
    }
  }
  for (let x = width - 4; x < width; ++x) {
    for (let y = 0; y < height; ++y) grid[y * width + x] = foreign[(x * 3 + Math.floor(y / 3)) % foreign.length];
  }
  return new Picture(width, height, (x, y) => grid[y * width + x]);
}
