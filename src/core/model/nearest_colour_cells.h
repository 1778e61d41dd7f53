#pragma once

#include <cstdint>
#include <vector>

#include "core/model/ciede2000.h"
#include "core/model/ciede2000_range.h"

namespace dotweaver {

// Finds which of many colours is nearest by CIEDE2000 (ties to the first)
// while comparing with only a few: CIELAB is cut into cubes, each holding
// the colours that can be nearest to some point inside it, proven by
// BoxDifferences (a colour whose least difference over the cube exceeds
// another's most is never nearest there), with that least. A cube of more
// than a few is cut in eight, down to cubes of kFinestSide; a cube is only
// filled when a point inside it is first asked for, from the colours of the
// cube it was cut from.
//
// The answer is the one a comparison with every colour gives: the colours a
// cube keeps are compared exactly, by Ciede2000(point, colour), and any
// colour it dropped is further for certain.
class NearestColourCells {
 public:
  // The colours by position - 1.
  explicit NearestColourCells(std::vector<Lab> labs);

  // The 1-based position of the colour nearest `lab`.
  int32_t Nearest(const Lab& lab);

  static constexpr int kLevels = 4;
  static constexpr double kCoarsestSide = 32;  // then 16, 8, 4
  static constexpr double kFinestSide = kCoarsestSide / (1 << (kLevels - 1));
  // A cube holding at most this many colours is not cut further.
  static constexpr size_t kFewEnough = 4;

 private:
  struct Entry {
    double least = 0;  // the least difference over the cube
    int32_t position = 0;
  };
  struct Candidate {
    Lab lab;
    double chroma = 0;
  };
  struct Span {
    uint32_t begin = 0;
    uint32_t end = 0;
  };

  int32_t Resolve(const Lab& lab);
  int32_t Fill(const LabBox& box, Span parent);
  int32_t Compare(const Lab& lab, Span span);
  int32_t CompareAll(const Lab& lab);

  std::vector<Lab> labs_;
  std::vector<Candidate> candidates_;
  std::vector<Entry> entries_;  // every cube's colours, ascending least
  std::vector<Span> spans_;     // by cube; 0: every colour, in order
  // The cube filled for each cell at each level (-1: not yet); at the
  // finest, the cube a point there ends in, whatever its level.
  std::vector<std::vector<int32_t>> cells_;
  std::vector<Entry> scratch_;  // a cube being filled
  std::vector<Entry> near_;     // the colours a point may be nearest to
};

}  // namespace dotweaver
