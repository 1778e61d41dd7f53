// The formats a build with the picture libraries reads.
#include "core/picture/picture_name_filters.h"

namespace dotweaver {

std::vector<PictureNameFilter> ReadablePictureTypes() {
  return {{"BMP", "*.bmp"},
          {"PNG", "*.png"},
          {"JPEG", "*.jpg *.jpeg"},
          {"GIF", "*.gif"},
          {"WebP", "*.webp"}};
}

}  // namespace dotweaver
