// Colour difference by CIEDE2000 (Sharma, Wu and Dalal's formulas, kL = kC =
// kH = 1) between 8-bit sRGB colours taken to CIELAB under D65, and a
// picture's reduction to an editor's colours by it: what a pass over any
// editor but the default one paints, worked out apart from the program.
import { Picture } from "./picture.js";

const DEGREE = Math.PI / 180;

function linear(v) {
  const c = v / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

function labF(t) {
  const delta = 6 / 29;
  return t > delta ** 3 ? Math.cbrt(t) : t / (3 * delta * delta) + 4 / 29;
}

export function labOf([r8, g8, b8]) {
  const [r, g, b] = [r8, g8, b8].map(linear);
  const x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const y = 0.2126729 * r + 0.7151522 * g + 0.072175 * b;
  const z = (0.0193339 * r + 0.119192 * g + 0.9503041 * b) / 1.08883;
  const [fx, fy, fz] = [x, y, z].map(labF);
  return { l: 116 * fy - 16, a: 500 * (fx - fy), b: 200 * (fy - fz) };
}

const hueDegrees = (b, a) => {
  if (b === 0 && a === 0) return 0;
  const h = Math.atan2(b, a) / DEGREE;
  return h < 0 ? h + 360 : h;
};

export function ciede2000(first, second) {
  const chromaWeight = (c) => Math.sqrt(c ** 7 / (c ** 7 + 25 ** 7));
  const c1 = Math.hypot(first.a, first.b);
  const c2 = Math.hypot(second.a, second.b);
  const g = 0.5 * (1 - chromaWeight((c1 + c2) / 2));
  const a1 = (1 + g) * first.a;
  const a2 = (1 + g) * second.a;
  const c1p = Math.hypot(a1, first.b);
  const c2p = Math.hypot(a2, second.b);
  const h1 = hueDegrees(first.b, a1);
  const h2 = hueDegrees(second.b, a2);
  const neutral = c1p * c2p === 0;

  let dh = 0;
  if (!neutral) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const dhh = 2 * Math.sqrt(c1p * c2p) * Math.sin((dh / 2) * DEGREE);
  const meanL = (first.l + second.l) / 2;
  const meanC = (c1p + c2p) / 2;
  let meanH = h1 + h2;
  if (!neutral) {
    if (Math.abs(h1 - h2) <= 180) meanH /= 2;
    else meanH = meanH < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
  }
  const t = 1 - 0.17 * Math.cos((meanH - 30) * DEGREE) + 0.24 * Math.cos(2 * meanH * DEGREE) +
    0.32 * Math.cos((3 * meanH + 6) * DEGREE) - 0.2 * Math.cos((4 * meanH - 63) * DEGREE);
  const dtheta = 30 * Math.exp(-(((meanH - 275) / 25) ** 2));
  const rc = 2 * chromaWeight(meanC);
  const sl = 1 + (0.015 * (meanL - 50) ** 2) / Math.sqrt(20 + (meanL - 50) ** 2);
  const sc = 1 + 0.045 * meanC;
  const sh = 1 + 0.015 * meanC * t;
  const rt = -Math.sin(2 * dtheta * DEGREE) * rc;
  const tl = (second.l - first.l) / sl;
  const tc = (c2p - c1p) / sc;
  const th = dhh / sh;
  return Math.sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

// The editor colour (`colours`: [r, g, b] in the editor's order) nearest to
// `rgb`, ties to the first, and how much nearer it is than the next best.
export function nearest(rgb, colours) {
  const lab = labOf(rgb);
  let best = -1;
  let bestDistance = Infinity;
  let runnerUp = Infinity;
  colours.forEach((c, i) => {
    const d = ciede2000(lab, labOf(c));
    if (d < bestDistance) {
      runnerUp = bestDistance;
      bestDistance = d;
      best = i;
    } else if (d < runnerUp) {
      runnerUp = d;
    }
  });
  return { rgb: colours[best], margin: runnerUp - bestDistance };
}

// `picture` with every pixel the editor colour nearest to it. Fails when a
// pixel lies so near halfway between two colours that rounding could choose
// either: the test's picture is then at fault, not the program.
export function reduceToColours(picture, colours) {
  const found = new Map();
  return new Picture(picture.width, picture.height, (x, y) => {
    const rgb = picture.at(x, y);
    const key = rgb.join();
    if (!found.has(key)) {
      const n = nearest(rgb, colours);
      if (colours.length > 1 && n.margin < 1e-6) throw new Error(`colour ${key} is a near tie between two colours`);
      found.set(key, n.rgb);
    }
    return found.get(key);
  });
}
