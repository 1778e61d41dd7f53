#include "core/picture/wic/wic_problem.h"

#include <wincodec.h>

#include <cstdio>

namespace dotweaver {

std::string WicProblem(HRESULT result) {
  switch (result) {
    case WINCODEC_ERR_STREAMREAD:
    case WINCODEC_ERR_STREAMNOTAVAILABLE:
    case HRESULT_FROM_WIN32(ERROR_HANDLE_EOF):
      return "premature end of data";
    case WINCODEC_ERR_BADHEADER:
    case WINCODEC_ERR_UNKNOWNIMAGEFORMAT:
      return "bad header";
    case WINCODEC_ERR_BADIMAGE:
      return "bad image data";
    case WINCODEC_ERR_BADSTREAMDATA:
      return "bad data";
    case WINCODEC_ERR_BADMETADATAHEADER:
      return "bad metadata";
    case WINCODEC_ERR_FRAMEMISSING:
      return "no picture in the file";
    case WINCODEC_ERR_UNSUPPORTEDVERSION:
      return "unsupported version";
    case WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT:
      return "unsupported pixel format";
    case WINCODEC_ERR_IMAGESIZEOUTOFRANGE:
      return "picture size out of range";
    case E_OUTOFMEMORY:
      return "out of memory";
    // What wine's decoders give for anything their libraries refuse.
    case E_FAIL:
      return "unreadable data";
    default:
      break;
  }
  char code[32];
  std::snprintf(code, sizeof code, "error 0x%08lX", static_cast<unsigned long>(result));
  return code;
}

}  // namespace dotweaver
