#include "support/picture_encoders.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "support/picture_encoder_parts.h"

namespace dotweaver::testing {
namespace {

using encoder_parts::ChannelsOf;
using encoder_parts::Check;

// ---------------------------------------------------------------------------
// PNG. libpng reports errors by longjmp: the protected functions hold no
// object with a destructor.

struct PngWrite {
  std::vector<uint8_t> out;
  std::vector<std::vector<png_byte>> rows;
  std::vector<png_bytep> row_pointers;
  png_structp png = nullptr;
  png_infop info = nullptr;
};

void PngOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngOnWarning(png_structp, png_const_charp) {}
void PngOnWrite(png_structp png, png_bytep data, size_t length) {
  auto* write = static_cast<PngWrite*>(png_get_io_ptr(png));
  write->out.insert(write->out.end(), data, data + length);
}
void PngOnFlush(png_structp) {}

bool WritePng(PngWrite& write, const PngPicture& p, std::vector<png_color>& palette) {
  if (setjmp(png_jmpbuf(write.png)) != 0) return false;
  png_set_write_fn(write.png, &write, PngOnWrite, PngOnFlush);
  png_set_IHDR(write.png, write.info, static_cast<png_uint_32>(p.width),
               static_cast<png_uint_32>(p.height), p.bit_depth, p.color_type,
               p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) {
    png_set_PLTE(write.png, write.info, palette.data(), static_cast<int>(palette.size()));
  }
  if (!p.palette_alpha.empty()) {
    png_set_tRNS(write.png, write.info, p.palette_alpha.data(),
                 static_cast<int>(p.palette_alpha.size()), nullptr);
  }
  png_write_info(write.png, write.info);
  if (p.interlaced) png_set_interlace_handling(write.png);
  png_write_image(write.png, write.row_pointers.data());
  png_write_end(write.png, nullptr);
  return true;
}

// ---------------------------------------------------------------------------
// JPEG.

struct JpegWrite {
  jpeg_compress_struct compress{};
  jpeg_error_mgr errors{};
  std::jmp_buf jump{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<JSAMPLE> samples;
  int components = 3;
};

[[noreturn]] void JpegOnError(j_common_ptr common) {
  std::longjmp(static_cast<JpegWrite*>(common->client_data)->jump, 1);
}

bool WriteJpeg(JpegWrite& write, const Image& image, const JpegOptions& options) {
  jpeg_compress_struct& c = write.compress;
  if (setjmp(write.jump) != 0) return false;
  c.err = jpeg_std_error(&write.errors);
  write.errors.error_exit = JpegOnError;
  jpeg_create_compress(&c);
  c.client_data = &write;
  jpeg_mem_dest(&c, &write.buffer, &write.size);
  c.image_width = static_cast<JDIMENSION>(image.width());
  c.image_height = static_cast<JDIMENSION>(image.height());
  c.input_components = write.components;
  c.in_color_space = options.colours == JpegColours::kGrey   ? JCS_GRAYSCALE
                     : options.colours == JpegColours::kCmyk ? JCS_CMYK
                                                             : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, options.quality, TRUE);
  if (options.progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = &write.samples[size_t{c.next_scanline} * static_cast<size_t>(image.width()) *
                                  static_cast<size_t>(write.components)];
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  return true;
}

// ---------------------------------------------------------------------------
// GIF.

int GifOnWrite(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngPicture& p) {
  PngWrite write;
  const int channels = ChannelsOf(p.color_type);
  const size_t row_bytes =
      (static_cast<size_t>(p.width) * static_cast<size_t>(channels * p.bit_depth) + 7) / 8;
  for (int32_t y = 0; y < p.height; ++y) {
    std::vector<png_byte> row(row_bytes, 0);
    for (int32_t i = 0; i < p.width * channels; ++i) {
      const uint16_t v = p.samples[static_cast<size_t>(y * p.width * channels + i)];
      const auto at = static_cast<size_t>(i);
      if (p.bit_depth == 16) {
        row[2 * at] = static_cast<png_byte>(v >> 8);
        row[2 * at + 1] = static_cast<png_byte>(v);
      } else if (p.bit_depth == 8) {
        row[at] = static_cast<png_byte>(v);
      } else {
        const size_t bit = at * static_cast<size_t>(p.bit_depth);
        row[bit / 8] |= static_cast<png_byte>(v << (8 - p.bit_depth - bit % 8));
      }
    }
    write.rows.push_back(std::move(row));
  }
  for (auto& row : write.rows) write.row_pointers.push_back(row.data());
  std::vector<png_color> palette;
  for (const Rgb& c : p.palette) palette.push_back(png_color{c.r, c.g, c.b});
  write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngOnError, PngOnWarning);
  Check(write.png != nullptr, "png");
  write.info = png_create_info_struct(write.png);
  const bool ok = write.info != nullptr && WritePng(write, p, palette);
  png_destroy_write_struct(&write.png, &write.info);
  Check(ok, "png");
  return write.out;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, const JpegOptions& options) {
  JpegWrite write;
  write.components = options.colours == JpegColours::kGrey   ? 1
                     : options.colours == JpegColours::kCmyk ? 4
                                                             : 3;
  for (const Rgb c : image.pixels()) {
    switch (options.colours) {
      case JpegColours::kGrey:
        write.samples.push_back(c.r);
        break;
      case JpegColours::kCmyk:
        // Inverted: 255 is no ink; no black.
        write.samples.insert(write.samples.end(), {c.r, c.g, c.b, 255});
        break;
      case JpegColours::kRgb:
        write.samples.insert(write.samples.end(), {c.r, c.g, c.b});
        break;
    }
  }
  const bool ok = WriteJpeg(write, image, options);
  jpeg_destroy_compress(&write.compress);
  std::vector<uint8_t> out(write.buffer, write.buffer + (ok ? write.size : 0));
  std::free(write.buffer);
  Check(ok, "jpeg");
  return out;
}

std::vector<uint8_t> EncodeGif(const GifPicture& p) {
  std::vector<uint8_t> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, GifOnWrite, &error);
  Check(gif != nullptr, "gif");
  std::vector<GifColorType> colors;
  for (const Rgb& c : p.palette) colors.push_back(GifColorType{c.r, c.g, c.b});
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colors.size()), colors.data());
  bool ok = map != nullptr;
  EGifSetGifVersion(gif, true);
  ok = ok && EGifPutScreenDesc(gif, p.screen_width, p.screen_height, 8, 0,
                               p.local_palette ? nullptr : map) == GIF_OK;
  const int frames = p.second_frame ? 2 : 1;
  for (int frame = 0; ok && frame < frames; ++frame) {
    if (p.transparent >= 0) {
      GraphicsControlBlock control{};
      control.TransparentColor = p.transparent;
      GifByteType extension[4];
      const size_t length = EGifGCBToExtension(&control, extension);
      ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
           GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, p.left, p.top, p.width, p.height, p.interlaced,
                                p.local_palette ? map : nullptr) == GIF_OK;
    // Interlaced rows go out pass by pass.
    std::vector<int32_t> order;
    if (p.interlaced) {
      constexpr std::pair<int32_t, int32_t> kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
      for (const auto& [start, step] : kPasses)
        for (int32_t y = start; y < p.height; y += step) order.push_back(y);
    } else {
      for (int32_t y = 0; y < p.height; ++y) order.push_back(y);
    }
    std::vector<GifPixelType> line(static_cast<size_t>(p.width));
    for (const int32_t y : order) {
      if (!ok) break;
      for (int32_t x = 0; x < p.width; ++x) {
        line[static_cast<size_t>(x)] =
            frame == 0 ? p.indices[static_cast<size_t>(y * p.width + x)] : 0;
      }
      ok = EGifPutLine(gif, line.data(), p.width) == GIF_OK;
    }
  }
  ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
  GifFreeMapObject(map);
  Check(ok, "gif");
  return out;
}

std::vector<uint8_t> EncodeWebp(const Image& image, bool lossless,
                                const std::vector<uint8_t>& alpha) {
  std::vector<uint8_t> rgba;
  for (size_t i = 0; i < image.pixels().size(); ++i) {
    const Rgb c = image.pixels()[i];
    rgba.insert(rgba.end(), {c.r, c.g, c.b, alpha.empty() ? uint8_t{255} : alpha[i]});
  }
  uint8_t* encoded = nullptr;
  const int stride = image.width() * 4;
  const size_t size =
      lossless
          ? WebPEncodeLosslessRGBA(rgba.data(), image.width(), image.height(), stride, &encoded)
          : WebPEncodeRGBA(rgba.data(), image.width(), image.height(), stride, 100, &encoded);
  std::vector<uint8_t> out(encoded, encoded + size);
  WebPFree(encoded);
  Check(size != 0, "webp");
  return out;
}

std::vector<uint8_t> WebpClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> out = EncodeWebp(Image(1, 1), true);
  // A lossless stream: the signature byte, then 14 bits of width - 1 and 14
  // of height - 1 before the alpha and version bits.
  const uint32_t bits = (width - 1) | (height - 1) << 14;
  const size_t at = 21;
  const uint32_t kept = static_cast<uint32_t>(out[at + 3]) << 24 & 0xF0000000u;
  const uint32_t word = bits | kept;
  for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(word >> (8 * i));
  return out;
}

}  // namespace dotweaver::testing
