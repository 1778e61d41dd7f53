// The shared picture encoders in a Windows build, where Debian has no
// libpng, libjpeg, giflib or libwebp: PNG and GIF are written here byte by
// byte (PNG with stored deflate blocks, GIF with LZW codes that never grow),
// so that every variant the tests name can be made; JPEG and TIFF come from
// the Windows Imaging Component's encoders. WIC has neither a progressive
// JPEG nor a WebP encoder: asking for one throws.
#include <windows.h>
// After windows.h, which they need.
#include <wincodec.h>
#include <wrl/client.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/picture/wic/com_apartment.h"
#include "support/picture_encoder_parts.h"
#include "support/picture_encoders.h"
#include "support/wic_encoders.h"

namespace dotweaver::testing {
namespace {

using encoder_parts::ChannelsOf;
using encoder_parts::Check;
using encoder_parts::PutChunk;
using encoder_parts::PutU32Be;
using Microsoft::WRL::ComPtr;

// ---------------------------------------------------------------------------
// PNG.

// A zlib stream of stored (uncompressed) deflate blocks.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out = {0x78, 0x01};
  size_t at = 0;
  do {
    const size_t length = std::min<size_t>(65535, data.size() - at);
    const bool last = at + length == data.size();
    out.push_back(last ? 1 : 0);
    out.insert(out.end(), {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                           static_cast<uint8_t>(~length), static_cast<uint8_t>(~length >> 8)});
    out.insert(out.end(), data.begin() + static_cast<ptrdiff_t>(at),
               data.begin() + static_cast<ptrdiff_t>(at + length));
    at += length;
  } while (at < data.size());
  uint32_t a = 1;
  uint32_t b = 0;
  for (const uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutU32Be(out, b << 16 | a);
  return out;
}

// One filtered row (filter type 0) of the pixels at columns first, first +
// step, ... of picture row y.
void PutRow(std::vector<uint8_t>& out, const PngPicture& p, int32_t y, int32_t first,
            int32_t step) {
  const int channels = ChannelsOf(p.color_type);
  out.push_back(0);
  uint32_t bits = 0;
  int pending = 0;
  for (int32_t x = first; x < p.width; x += step) {
    for (int c = 0; c < channels; ++c) {
      const uint16_t v = p.samples[static_cast<size_t>((y * p.width + x) * channels + c)];
      if (p.bit_depth == 16) {
        out.insert(out.end(), {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)});
        continue;
      }
      bits = bits << p.bit_depth | v;
      pending += p.bit_depth;
      if (pending == 8) {
        out.push_back(static_cast<uint8_t>(bits));
        bits = 0;
        pending = 0;
      }
    }
  }
  if (pending > 0) out.push_back(static_cast<uint8_t>(bits << (8 - pending)));
}

// ---------------------------------------------------------------------------
// GIF.

// Appends codes of `width` bits, least significant first, and the data
// sub-blocks they make.
class GifCodes {
 public:
  explicit GifCodes(int width) : width_(width) {}
  void Put(uint32_t code) {
    bits_ |= code << pending_;
    pending_ += width_;
    while (pending_ >= 8) {
      bytes_.push_back(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      pending_ -= 8;
    }
  }
  void Finish(std::vector<uint8_t>& out) {
    if (pending_ > 0) bytes_.push_back(static_cast<uint8_t>(bits_));
    for (size_t at = 0; at < bytes_.size(); at += 255) {
      const size_t length = std::min<size_t>(255, bytes_.size() - at);
      out.push_back(static_cast<uint8_t>(length));
      out.insert(out.end(), bytes_.begin() + static_cast<ptrdiff_t>(at),
                 bytes_.begin() + static_cast<ptrdiff_t>(at + length));
    }
    out.push_back(0);
  }

 private:
  int width_;
  uint32_t bits_ = 0;
  int pending_ = 0;
  std::vector<uint8_t> bytes_;
};

int Log2(size_t n) {
  int bits = 0;
  while ((size_t{1} << bits) < n) ++bits;
  return bits;
}

void PutU16Le(std::vector<uint8_t>& out, int32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutPalette(std::vector<uint8_t>& out, const std::vector<Rgb>& palette) {
  for (const Rgb& c : palette) out.insert(out.end(), {c.r, c.g, c.b});
}

// ---------------------------------------------------------------------------
// WIC's encoders.

std::vector<uint8_t> EncodeWithWic(const GUID& container, const WICPixelFormatGUID& pixel_format,
                                   int32_t width, int32_t height, size_t bytes_per_pixel,
                                   const std::vector<std::vector<uint8_t>>& pages,
                                   float quality = 0) {
  const ComApartment apartment;
  Check(apartment.usable(), "COM");
  ComPtr<IWICImagingFactory> factory;
  Check(SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_PPV_ARGS(&factory))),
        "imaging factory");
  ComPtr<IStream> stream;
  Check(SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)), "stream");
  ComPtr<IWICBitmapEncoder> encoder;
  Check(SUCCEEDED(factory->CreateEncoder(container, nullptr, &encoder)), "no encoder");
  Check(SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)), "encoder");
  const UINT stride = static_cast<UINT>(static_cast<size_t>(width) * bytes_per_pixel);
  for (const std::vector<uint8_t>& pixels : pages) {
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    Check(SUCCEEDED(encoder->CreateNewFrame(&frame, &options)), "frame");
    if (quality > 0) {
      PROPBAG2 option{};
      option.pstrName = const_cast<LPOLESTR>(L"ImageQuality");
      VARIANT value;
      VariantInit(&value);
      value.vt = VT_R4;
      value.fltVal = quality;
      Check(SUCCEEDED(options->Write(1, &option, &value)), "quality");
    }
    Check(SUCCEEDED(frame->Initialize(options.Get())), "frame options");
    Check(SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))), "size");
    WICPixelFormatGUID format = pixel_format;
    Check(SUCCEEDED(frame->SetPixelFormat(&format)) && format == pixel_format, "pixel format");
    Check(SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), stride,
                                       static_cast<UINT>(pixels.size()),
                                       const_cast<BYTE*>(pixels.data()))),
          "pixels");
    Check(SUCCEEDED(frame->Commit()), "frame commit");
  }
  Check(SUCCEEDED(encoder->Commit()), "commit");
  STATSTG stat{};
  Check(SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME)), "stream size");
  std::vector<uint8_t> out(static_cast<size_t>(stat.cbSize.QuadPart));
  Check(SUCCEEDED(stream->Seek({}, STREAM_SEEK_SET, nullptr)), "stream seek");
  ULONG read = 0;
  Check(SUCCEEDED(stream->Read(out.data(), static_cast<ULONG>(out.size()), &read)) &&
            read == out.size(),
        "stream read");
  return out;
}

std::vector<uint8_t> Bgr(const Image& image) {
  std::vector<uint8_t> pixels;
  for (const Rgb c : image.pixels()) pixels.insert(pixels.end(), {c.b, c.g, c.r});
  return pixels;
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngPicture& p) {
  std::vector<uint8_t> raw;
  if (p.interlaced) {
    // Adam7: each pass's first column and row, and its steps.
    constexpr std::array<std::array<int32_t, 4>, 7> kPasses = {{{0, 0, 8, 8},
                                                                {4, 0, 8, 8},
                                                                {0, 4, 4, 8},
                                                                {2, 0, 4, 4},
                                                                {0, 2, 2, 4},
                                                                {1, 0, 2, 2},
                                                                {0, 1, 1, 2}}};
    for (const auto& [x0, y0, dx, dy] : kPasses) {
      if (x0 >= p.width) continue;
      for (int32_t y = y0; y < p.height; y += dy) PutRow(raw, p, y, x0, dx);
    }
  } else {
    for (int32_t y = 0; y < p.height; ++y) PutRow(raw, p, y, 0, 1);
  }
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32Be(header, static_cast<uint32_t>(p.width));
  PutU32Be(header, static_cast<uint32_t>(p.height));
  header.insert(header.end(),
                {static_cast<uint8_t>(p.bit_depth), static_cast<uint8_t>(p.color_type), 0, 0,
                 static_cast<uint8_t>(p.interlaced ? 1 : 0)});
  PutChunk(out, "IHDR", header);
  if (!p.palette.empty()) {
    std::vector<uint8_t> palette;
    PutPalette(palette, p.palette);
    PutChunk(out, "PLTE", palette);
  }
  if (!p.palette_alpha.empty()) PutChunk(out, "tRNS", p.palette_alpha);
  PutChunk(out, "IDAT", Stored(raw));
  PutChunk(out, "IEND", {});
  return out;
}

std::vector<uint8_t> EncodeJpeg(const Image& image, const JpegOptions& options) {
  Check(!options.progressive, "WIC has no progressive JPEG encoder");
  const float quality = static_cast<float>(options.quality) / 100.0f;
  switch (options.colours) {
    case JpegColours::kGrey: {
      std::vector<uint8_t> grey;
      for (const Rgb c : image.pixels()) grey.push_back(c.r);
      return EncodeWithWic(GUID_ContainerFormatJpeg, GUID_WICPixelFormat8bppGray, image.width(),
                           image.height(), 1, {grey}, quality);
    }
    case JpegColours::kCmyk: {
      // No ink where the picture is white: C = 255 - R and so on.
      std::vector<uint8_t> cmyk;
      for (const Rgb c : image.pixels()) {
        cmyk.insert(cmyk.end(), {static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g),
                                 static_cast<uint8_t>(255 - c.b), 0});
      }
      return EncodeWithWic(GUID_ContainerFormatJpeg, GUID_WICPixelFormat32bppCMYK, image.width(),
                           image.height(), 4, {cmyk}, quality);
    }
    case JpegColours::kRgb:
      break;
  }
  return EncodeWithWic(GUID_ContainerFormatJpeg, GUID_WICPixelFormat24bppBGR, image.width(),
                       image.height(), 3, {Bgr(image)}, quality);
}

std::vector<uint8_t> EncodeGif(const GifPicture& p) {
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  const int table_bits = std::max(1, Log2(p.palette.size()));
  PutU16Le(out, p.screen_width);
  PutU16Le(out, p.screen_height);
  out.insert(out.end(),
             {static_cast<uint8_t>((p.local_palette ? 0 : 0x80) | 0x70 | (table_bits - 1)), 0, 0});
  if (!p.local_palette) PutPalette(out, p.palette);
  const int frames = p.second_frame ? 2 : 1;
  for (int frame = 0; frame < frames; ++frame) {
    if (p.transparent >= 0) {
      out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(p.transparent), 0});
    }
    out.push_back(0x2C);
    PutU16Le(out, p.left);
    PutU16Le(out, p.top);
    PutU16Le(out, p.width);
    PutU16Le(out, p.height);
    out.push_back(static_cast<uint8_t>((p.local_palette ? 0x80 | (table_bits - 1) : 0) |
                                       (p.interlaced ? 0x40 : 0)));
    if (p.local_palette) PutPalette(out, p.palette);
    std::vector<int32_t> order;
    if (p.interlaced) {
      constexpr std::pair<int32_t, int32_t> kPasses[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
      for (const auto& [start, step] : kPasses)
        for (int32_t y = start; y < p.height; y += step) order.push_back(y);
    } else {
      for (int32_t y = 0; y < p.height; ++y) order.push_back(y);
    }
    // Every pixel its own code; a clear code before the table would make
    // the codes a bit wider keeps their width fixed.
    const int minimum = std::max(2, table_bits);
    const uint32_t clear = 1u << minimum;
    out.push_back(static_cast<uint8_t>(minimum));
    GifCodes codes(minimum + 1);
    uint32_t since_clear = clear;
    for (const int32_t y : order) {
      for (int32_t x = 0; x < p.width; ++x) {
        if (since_clear >= clear - 2) {
          codes.Put(clear);
          since_clear = 0;
        }
        codes.Put(frame == 0 ? p.indices[static_cast<size_t>(y * p.width + x)] : 0);
        ++since_clear;
      }
    }
    codes.Put(clear + 1);
    codes.Finish(out);
  }
  out.push_back(0x3B);
  return out;
}

std::vector<uint8_t> EncodeWebp(const Image&, bool, const std::vector<uint8_t>&) {
  throw std::runtime_error("cannot encode: WIC has no WebP encoder");
}

std::vector<uint8_t> WebpClaiming(uint32_t, uint32_t) {
  throw std::runtime_error("cannot encode: WIC has no WebP encoder");
}

std::vector<uint8_t> EncodeTiff(const Image& image, int pages) {
  std::vector<std::vector<uint8_t>> pixels = {Bgr(image)};
  for (int page = 1; page < pages; ++page)
    pixels.push_back(Bgr(Image(image.width(), image.height())));
  return EncodeWithWic(GUID_ContainerFormatTiff, GUID_WICPixelFormat24bppBGR, image.width(),
                       image.height(), 3, pixels);
}

}  // namespace dotweaver::testing
