#include "core/picture/picture_name_filters.h"

namespace dotweaver {

std::vector<PictureNameFilter> PictureNameFilters() {
  std::vector<PictureNameFilter> filters = ReadablePictureTypes();
  if (filters.size() > 1) {
    std::string every_pattern;
    for (const PictureNameFilter& type : filters) {
      if (!every_pattern.empty()) every_pattern += ' ';
      every_pattern += type.patterns;
    }
    filters.push_back({"Все рисунки", every_pattern});
  }
  filters.push_back({"Все файлы", "*"});
  return filters;
}

}  // namespace dotweaver
