#include "core/picture/wic/wic_decoder.h"

#include <wrl/client.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/picture/library/on_white.h"
#include "core/picture/picture_canvas.h"
#include "core/picture/wic/com_apartment.h"
#include "core/picture/wic/file_structure.h"
#include "core/picture/wic/wic_problem.h"

namespace dotweaver {
namespace {

using Microsoft::WRL::ComPtr;

constexpr Rgb kWhite{255, 255, 255};
// Every decoder's signature lies within the file's first bytes.
constexpr size_t kSignatureBytes = 4096;
// Rows copied out of the decoder at a time.
constexpr int32_t kBandRows = 32;

Error Damaged(const WicFormat& format, const std::string& problem) {
  return Error{format.damaged, format.name + " image is damaged: " + problem};
}

Error Damaged(const WicFormat& format, HRESULT result) {
  return Damaged(format, WicProblem(result));
}

// The whole of `source`, which must fit in limits.max_held_bytes.
Result<std::vector<uint8_t>> ReadWhole(ByteSource& source, const PictureLimits& limits,
                                       const WicFormat& format) {
  std::vector<uint8_t> data;
  std::array<uint8_t, 65536> chunk;
  uint64_t total = 0;
  while (const size_t got = source.Read(chunk)) {
    total += got;
    // Past the limit the rest is only counted, for the message.
    if (total <= limits.max_held_bytes) data.insert(data.end(), chunk.begin(), chunk.begin() + got);
  }
  if (total > limits.max_held_bytes) {
    return Error{ErrorCause::kPictureTooLarge,
                 "picture too large: " + std::to_string(total) + " bytes of " + format.name +
                     " data (at most " + std::to_string(limits.max_held_bytes) + " bytes)"};
  }
  return data;
}

ComPtr<IWICImagingFactory> MakeFactory() {
  ComPtr<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory)))) {
    return nullptr;
  }
  return factory;
}

ComPtr<IWICStream> MemoryStream(IWICImagingFactory& factory, std::vector<uint8_t>& data) {
  ComPtr<IWICStream> stream;
  if (FAILED(factory.CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(data.data(), static_cast<DWORD>(data.size())))) {
    return nullptr;
  }
  return stream;
}

// An unsigned number from a metadata query, or `otherwise`.
uint32_t Metadata(IWICMetadataQueryReader* reader, const wchar_t* name, uint32_t otherwise) {
  if (reader == nullptr) return otherwise;
  PROPVARIANT value;
  PropVariantInit(&value);
  uint32_t found = otherwise;
  if (SUCCEEDED(reader->GetMetadataByName(name, &value))) {
    if (value.vt == VT_UI2) found = value.uiVal;
    if (value.vt == VT_UI4) found = value.ulVal;
  }
  PropVariantClear(&value);
  return found;
}

// Where the first frame lies on the picture: a GIF's frame sits on its
// logical screen, every other format's frame is the picture.
struct Placement {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t left = 0;
  uint32_t top = 0;
};

Placement PlaceFrame(IWICBitmapDecoder& decoder, IWICBitmapFrameDecode& frame, UINT frame_width,
                     UINT frame_height) {
  Placement place{frame_width, frame_height, 0, 0};
  GUID container{};
  if (FAILED(decoder.GetContainerFormat(&container)) || container != GUID_ContainerFormatGif) {
    return place;
  }
  ComPtr<IWICMetadataQueryReader> screen;
  ComPtr<IWICMetadataQueryReader> descriptor;
  if (FAILED(decoder.GetMetadataQueryReader(&screen))) screen = nullptr;
  if (FAILED(frame.GetMetadataQueryReader(&descriptor))) descriptor = nullptr;
  place.width = Metadata(screen.Get(), L"/logscrdesc/Width", frame_width);
  place.height = Metadata(screen.Get(), L"/logscrdesc/Height", frame_height);
  place.left = Metadata(descriptor.Get(), L"/imgdesc/Left", 0);
  place.top = Metadata(descriptor.Get(), L"/imgdesc/Top", 0);
  return place;
}

// The first frame of an initialised decoder, on white.
Result<Image> DecodeFirstFrame(IWICImagingFactory& factory, IWICBitmapDecoder& decoder,
                               const PictureLimits& limits, const WicFormat& format) {
  UINT frames = 0;
  if (HRESULT result = decoder.GetFrameCount(&frames); FAILED(result)) {
    return Damaged(format, result);
  }
  if (frames == 0) return Damaged(format, "no picture in the file");
  ComPtr<IWICBitmapFrameDecode> frame;
  if (HRESULT result = decoder.GetFrame(0, &frame); FAILED(result)) return Damaged(format, result);
  UINT frame_width = 0;
  UINT frame_height = 0;
  if (HRESULT result = frame->GetSize(&frame_width, &frame_height); FAILED(result)) {
    return Damaged(format, result);
  }
  const Placement place = PlaceFrame(decoder, *frame.Get(), frame_width, frame_height);
  for (const auto& [width, height] :
       {std::pair{place.width, place.height}, std::pair{frame_width, frame_height}}) {
    const Result<> size = CheckPictureSize(width, height, limits);
    if (!size) return size.error();
  }

  ComPtr<IWICFormatConverter> converter;
  if (HRESULT result = factory.CreateFormatConverter(&converter); FAILED(result)) {
    return Damaged(format, result);
  }
  // Straight (not premultiplied) alpha, as OnWhite takes it.
  if (HRESULT result =
          converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom);
      FAILED(result)) {
    return Damaged(format, result);
  }

  PictureCanvas canvas(static_cast<int32_t>(place.width), static_cast<int32_t>(place.height),
                       limits, kWhite);
  // The part of the frame that lands in the wanted part of the picture.
  const int64_t columns =
      std::min<int64_t>(frame_width, int64_t{canvas.wanted_width()} - place.left);
  const int64_t rows = std::min<int64_t>(frame_height, int64_t{canvas.wanted_height()} - place.top);
  if (columns <= 0 || rows <= 0) return std::move(canvas).Finish();
  const auto stride = static_cast<UINT>(columns * 4);
  std::vector<BYTE> band(size_t{stride} * kBandRows);
  std::vector<Rgb> colors(static_cast<size_t>(columns));
  for (int64_t first = 0; first < rows; first += kBandRows) {
    const auto count = static_cast<int32_t>(std::min<int64_t>(kBandRows, rows - first));
    const WICRect rect{0, static_cast<INT>(first), static_cast<INT>(columns), count};
    if (HRESULT result = converter->CopyPixels(
            &rect, stride, static_cast<UINT>(size_t{stride} * count), band.data());
        FAILED(result)) {
      return Damaged(format, result);
    }
    for (int32_t r = 0; r < count; ++r) {
      const BYTE* bgra = &band[size_t{stride} * static_cast<size_t>(r)];
      for (size_t x = 0; x < colors.size(); ++x, bgra += 4) {
        colors[x] = OnWhite(bgra[2], bgra[1], bgra[0], bgra[3]);
      }
      canvas.PutRow(static_cast<int32_t>(place.top + first + r), static_cast<int32_t>(place.left),
                    colors);
    }
  }
  return std::move(canvas).Finish();
}

// Decodes the whole of `data` with the system's decoder of `container`.
Result<Image> DecodeBytes(IWICImagingFactory& factory, std::vector<uint8_t>& data,
                          const PictureLimits& limits, const GUID& container,
                          const WicFormat& format) {
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory.CreateDecoder(container, nullptr, &decoder))) {
    return Error{ErrorCause::kFormatNotBuiltIn,
                 format.name + " pictures cannot be read: this system has no decoder for them"};
  }
  if (const std::optional<ClaimedSize> claimed = ClaimedSizeOf(container, data)) {
    const Result<> size = CheckPictureSize(claimed->width, claimed->height, limits);
    if (!size) return size.error();
  }
  const ComPtr<IWICStream> stream = MemoryStream(factory, data);
  if (!stream) return Damaged(format, E_OUTOFMEMORY);
  HRESULT result = decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand);
  Result<Image> picture = SUCCEEDED(result)
                              ? DecodeFirstFrame(factory, *decoder.Get(), limits, format)
                              : Result<Image>(Damaged(format, result));
  // A file cut short fails with whatever the decoder makes of it.
  if (!picture && picture.error().cause == format.damaged && EndsEarly(container, data)) {
    return Damaged(format, "premature end of data");
  }
  return picture;
}

// The container of the first of the system's decoders, the bitmap decoder
// excepted, whose signature `head` starts with.
std::optional<GUID> RecognisingContainer(IWICImagingFactory& factory, std::vector<uint8_t>& head) {
  const ComPtr<IWICStream> stream = MemoryStream(factory, head);
  ComPtr<IEnumUnknown> decoders;
  if (!stream || FAILED(factory.CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault,
                                                          &decoders))) {
    return std::nullopt;
  }
  ComPtr<IUnknown> component;
  while (decoders->Next(1, &component, nullptr) == S_OK) {
    ComPtr<IWICBitmapDecoderInfo> info;
    GUID container{};
    BOOL matches = FALSE;
    if (SUCCEEDED(component.As(&info)) && SUCCEEDED(info->GetContainerFormat(&container)) &&
        container != GUID_ContainerFormatBmp &&
        SUCCEEDED(info->MatchesPattern(stream.Get(), &matches)) && matches) {
      return container;
    }
    component.Reset();
  }
  return std::nullopt;
}

}  // namespace

std::string WicFormatName(const GUID& container) {
  static const std::pair<GUID, const char*> kNames[] = {
      {GUID_ContainerFormatBmp, "BMP"},     {GUID_ContainerFormatPng, "PNG"},
      {GUID_ContainerFormatIco, "ICO"},     {GUID_ContainerFormatJpeg, "JPEG"},
      {GUID_ContainerFormatTiff, "TIFF"},   {GUID_ContainerFormatGif, "GIF"},
      {GUID_ContainerFormatWmp, "JPEG XR"}, {GUID_ContainerFormatDds, "DDS"},
      {GUID_ContainerFormatHeif, "HEIF"},   {GUID_ContainerFormatWebp, "WebP"},
      {GUID_ContainerFormatAdng, "DNG"}};
  for (const auto& [guid, name] : kNames) {
    if (guid == container) return name;
  }
  return "picture";
}

Result<Image> DecodeWithWic(ByteSource& source, const PictureLimits& limits, const GUID& container,
                            const WicFormat& format) {
  const ComApartment apartment;
  const ComPtr<IWICImagingFactory> factory = apartment.usable() ? MakeFactory() : nullptr;
  if (!factory) {
    return Error{ErrorCause::kFormatNotBuiltIn,
                 format.name + " pictures cannot be read: this system has no decoder for them"};
  }
  Result<std::vector<uint8_t>> data = ReadWhole(source, limits, format);
  if (!data) return data.error();
  return DecodeBytes(*factory.Get(), *data, limits, container, format);
}

std::optional<Result<Image>> DecodeWithRecognisingWic(ByteSource& source,
                                                      const PictureLimits& limits) {
  const ComApartment apartment;
  const ComPtr<IWICImagingFactory> factory = apartment.usable() ? MakeFactory() : nullptr;
  if (!factory) return std::nullopt;
  std::vector<uint8_t> head(kSignatureBytes);
  head.resize(source.Read(head));
  source.Seek(0);
  const std::optional<GUID> container = RecognisingContainer(*factory.Get(), head);
  if (!container) return std::nullopt;
  const WicFormat format{WicFormatName(*container), ErrorCause::kPictureDamaged};
  Result<std::vector<uint8_t>> data = ReadWhole(source, limits, format);
  if (!data) return data.error();
  return DecodeBytes(*factory.Get(), *data, limits, *container, format);
}

}  // namespace dotweaver
