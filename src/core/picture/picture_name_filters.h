#pragma once

#include <string>
#include <vector>

// The file dialog's list of picture types, the same in every front end.
// Texts are UTF-8.
namespace dotweaver {

// One entry of the list: its name and the file-name patterns it shows,
// separated by single spaces ("*.jpg *.jpeg").
struct PictureNameFilter {
  std::string name;
  std::string patterns;
  friend bool operator==(const PictureNameFilter&, const PictureNameFilter&) = default;
};

// The formats this build reads, BMP first: all five with the picture
// libraries, on Windows those the system has decoders for, BMP alone in a
// build with neither.
std::vector<PictureNameFilter> ReadablePictureTypes();

// BMP first (the default), each other format this build reads, all of them
// together when there are several, and all files ("*").
std::vector<PictureNameFilter> PictureNameFilters();

}  // namespace dotweaver
