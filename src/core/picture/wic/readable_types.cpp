// The formats a Windows build reads: BMP through its own decoder, and each
// known format the system has a decoder for, with the decoder's file
// extensions.
#include <wrl/client.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "core/picture/picture_name_filters.h"
#include "core/picture/wic/com_apartment.h"
#include "core/picture/wic/wic_decoder.h"

namespace dotweaver {
namespace {

using Microsoft::WRL::ComPtr;

// The order the dialog lists them in; other decoders (camera raw formats
// with dozens of extensions) are read when given but not offered.
const GUID* const kOffered[] = {
    &GUID_ContainerFormatPng,  &GUID_ContainerFormatJpeg, &GUID_ContainerFormatGif,
    &GUID_ContainerFormatTiff, &GUID_ContainerFormatWebp, &GUID_ContainerFormatHeif,
    &GUID_ContainerFormatIco,  &GUID_ContainerFormatWmp,  &GUID_ContainerFormatDds};

// ".jpg,.JPEG;.jfif" as "*.jpg *.jpeg *.jfif": lower case, each once.
std::string Patterns(const std::wstring& extensions) {
  std::string patterns;
  std::string extension;
  const auto flush = [&] {
    if (extension.size() > 1 && extension[0] == '.' &&
        (" " + patterns + " ").find(" *" + extension + " ") == std::string::npos) {
      if (!patterns.empty()) patterns += ' ';
      patterns += '*' + extension;
    }
    extension.clear();
  };
  for (const wchar_t c : extensions) {
    if (c == L',' || c == L';' || c == L' ') {
      flush();
    } else if (c < 0x80) {
      extension += static_cast<char>(std::towlower(c));
    }
  }
  flush();
  return patterns;
}

std::wstring Extensions(IWICBitmapDecoderInfo& info) {
  UINT length = 0;
  if (FAILED(info.GetFileExtensions(0, nullptr, &length)) || length == 0) return {};
  std::wstring text(length, L'\0');
  if (FAILED(info.GetFileExtensions(length, text.data(), &length))) return {};
  text.resize(std::wcslen(text.c_str()));
  return text;
}

}  // namespace

std::vector<PictureNameFilter> ReadablePictureTypes() {
  std::vector<PictureNameFilter> types = {{"BMP", "*.bmp"}};
  const ComApartment apartment;
  ComPtr<IWICImagingFactory> factory;
  ComPtr<IEnumUnknown> decoders;
  if (!apartment.usable() ||
      FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&factory))) ||
      FAILED(factory->CreateComponentEnumerator(WICDecoder, WICComponentEnumerateDefault,
                                                &decoders))) {
    return types;
  }
  std::vector<std::pair<GUID, std::string>> found;
  ComPtr<IUnknown> component;
  while (decoders->Next(1, &component, nullptr) == S_OK) {
    ComPtr<IWICBitmapDecoderInfo> info;
    GUID container{};
    if (SUCCEEDED(component.As(&info)) && SUCCEEDED(info->GetContainerFormat(&container))) {
      found.emplace_back(container, Patterns(Extensions(*info.Get())));
    }
    component.Reset();
  }
  for (const GUID* offered : kOffered) {
    std::string patterns;
    for (const auto& [container, its_patterns] : found) {
      if (container == *offered && patterns.empty()) patterns = its_patterns;
    }
    if (!patterns.empty()) types.push_back({WicFormatName(*offered), patterns});
  }
  return types;
}

}  // namespace dotweaver
