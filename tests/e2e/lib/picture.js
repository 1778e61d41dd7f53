// Pictures as the tests make them: an RGB pixel grid, its 24-bit BMP file and
// its reduction to the 216 web-safe colours.
import { PICTURE_WINDOW } from "./geometry.js";

export class Picture {
  // pixel(x, y) gives [r, g, b], channels 0..255.
  constructor(width, height, pixel) {
    this.width = width;
    this.height = height;
    this.rgb = new Uint8Array(width * height * 3);
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) this.rgb.set(pixel(x, y), (y * width + x) * 3);
    }
  }

  at(x, y) {
    const i = (y * this.width + x) * 3;
    return [this.rgb[i], this.rgb[i + 1], this.rgb[i + 2]];
  }

  // Uncompressed 24-bit bottom-up BMP with a BITMAPINFOHEADER.
  bmp() {
    const stride = Math.ceil((this.width * 3) / 4) * 4;
    const size = 54 + stride * this.height;
    const out = Buffer.alloc(size);
    out.write("BM", 0, "latin1");
    out.writeUInt32LE(size, 2);
    out.writeUInt32LE(54, 10);
    out.writeUInt32LE(40, 14);
    out.writeInt32LE(this.width, 18);
    out.writeInt32LE(this.height, 22);
    out.writeUInt16LE(1, 26);
    out.writeUInt16LE(24, 28);
    out.writeUInt32LE(stride * this.height, 34);
    out.writeInt32LE(3780, 38);  // 96 dpi
    out.writeInt32LE(3780, 42);
    for (let y = 0; y < this.height; ++y) {
      const row = 54 + (this.height - 1 - y) * stride;
      for (let x = 0; x < this.width; ++x) {
        const [r, g, b] = this.at(x, y);
        out[row + x * 3] = b;
        out[row + x * 3 + 1] = g;
        out[row + x * 3 + 2] = r;
      }
    }
    return out;
  }

  // Reads a 24-bit uncompressed BMP (bottom-up or top-down), enough for the
  // bundled sample and the files written above.
  static fromBmp(buf) {
    if (buf.toString("latin1", 0, 2) !== "BM") throw new Error("not a BMP file");
    const offset = buf.readUInt32LE(10);
    const width = buf.readInt32LE(18);
    const rawHeight = buf.readInt32LE(22);
    const bits = buf.readUInt16LE(28);
    const compression = buf.readUInt32LE(30);
    if (bits !== 24 || compression !== 0) throw new Error(`only 24-bit BI_RGB is read here, not ${bits}-bit`);
    const height = Math.abs(rawHeight);
    const stride = Math.ceil((width * 3) / 4) * 4;
    return new Picture(width, height, (x, y) => {
      const row = rawHeight > 0 ? height - 1 - y : y;
      const i = offset + row * stride + x * 3;
      return [buf[i + 2], buf[i + 1], buf[i]];
    });
  }
}

export const level = (channel) => Math.floor((channel + 25) / 51) + 1;
export const levelValue = (l) => (l - 1) * 51;
export const reduceChannel = (channel) => levelValue(level(channel));
export const paletteIndex = ([r, g, b]) => (level(r) - 1) * 36 + (level(g) - 1) * 6 + level(b);

// The picture as a pass paints it: cropped to the picture window's largest
// size, each channel reduced to the nearest web-safe value.
export function preview(picture) {
  const width = Math.min(picture.width, PICTURE_WINDOW.maxWidth);
  const height = Math.min(picture.height, PICTURE_WINDOW.maxHeight);
  return new Picture(width, height, (x, y) => picture.at(x, y).map(reduceChannel));
}

// `picture` as a brush of `brush` x `brush` pixels paints it: each pixel a
// square of that many.
export const enlarged = (picture, brush) =>
  new Picture(picture.width * brush, picture.height * brush,
              (x, y) => picture.at(Math.floor(x / brush), Math.floor(y / brush)));
