// A build without the picture libraries reads BMP only.
#include "core/picture/picture_name_filters.h"

namespace dotweaver {

std::vector<PictureNameFilter> ReadablePictureTypes() { return {{"BMP", "*.bmp"}}; }

}  // namespace dotweaver
