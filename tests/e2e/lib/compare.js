// Canvas read-back against the reduced picture placed at a canvas offset.

import assert from "node:assert/strict";

const WHITE = [255, 255, 255];

function canvasAt(canvas, x, y) {
  const i = (y * canvas.width + x) * 4;
  return [canvas.data[i], canvas.data[i + 1], canvas.data[i + 2], canvas.data[i + 3]];
}

const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
const fmt = (c) => `(${c.slice(0, 3).join(",")})`;

// Compares every canvas pixel: inside the picture's rectangle at `origin`
// (canvas pixels) with the reduced picture, outside with the untouched white.
// With `partial`, a picture pixel may also still be white (a pass that was
// stopped), but never another colour.
export function compareCanvas(canvas, reduced, origin, { partial = false } = {}) {
  const result = { inside: reduced.width * reduced.height, equal: 0, blank: 0, wrong: 0, outsideTouched: 0,
                   examples: [] };
  for (let y = 0; y < canvas.height; ++y) {
    for (let x = 0; x < canvas.width; ++x) {
      const got = canvasAt(canvas, x, y);
      const px = x - origin.x;
      const py = y - origin.y;
      const insidePicture = px >= 0 && py >= 0 && px < reduced.width && py < reduced.height;
      if (got[3] !== 255) {
        result.wrong += 1;
        if (result.examples.length < 8) result.examples.push(`canvas (${x},${y}) alpha ${got[3]}`);
        continue;
      }
      if (!insidePicture) {
        if (!same(got, WHITE)) {
          result.outsideTouched += 1;
          if (result.examples.length < 8) result.examples.push(`canvas (${x},${y}) outside is ${fmt(got)}`);
        }
        continue;
      }
      const want = reduced.at(px, py);
      if (same(got, want)) result.equal += 1;
      else if (partial && same(got, WHITE)) result.blank += 1;
      else {
        result.wrong += 1;
        if (result.examples.length < 8) {
          result.examples.push(`picture (${px},${py}) is ${fmt(got)}, want ${fmt(want)}`);
        }
      }
    }
  }
  result.exact = result.equal === result.inside && result.outsideTouched === 0 && result.wrong === 0;
  return result;
}

export function canvasesEqual(a, b) {
  return a.width === b.width && a.height === b.height && a.data.equals(b.data);
}

// Fails unless the comparison found every picture pixel right and nothing
// outside touched, naming `what` and the first differences.
export function assertExact(result, what) {
  assert.ok(result.exact, `${what}: ${result.equal}/${result.inside} pixels equal, ${result.wrong} wrong, ` +
    `${result.outsideTouched} touched outside the picture; ${result.examples.join("; ")}`);
}

// A pass cut short (`how`: stopped, paused): some picture pixels still blank,
// none wrong, nothing outside touched.
export function assertUnfinished(canvas, reduced, at, how) {
  const result = compareCanvas(canvas, reduced, at, { partial: true });
  assert.equal(result.wrong + result.outsideTouched, 0, result.examples.join("; "));
  assert.ok(result.blank > 0, `the pass was ${how} before the picture was complete`);
}
