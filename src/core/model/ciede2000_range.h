#pragma once

#include "core/model/ciede2000.h"

// Bounds of CIEDE2000 between any colour of a box of CIELAB and one other
// colour, without visiting the box's colours: what lets a search set a
// colour aside for a whole box at once. CIEDE2000 is no distance (no
// triangle inequality, a jump where two hues turn opposite), so the bounds
// follow the formula step by step, each quantity as the interval it keeps
// over the box, never a property of a metric.
namespace dotweaver {

// Every colour with l0 <= L <= l1, a0 <= a <= a1 and b0 <= b <= b1.
struct LabBox {
  double l0 = 0;
  double l1 = 0;
  double a0 = 0;
  double a1 = 0;
  double b0 = 0;
  double b1 = 0;
};

struct DifferenceRange {
  double least = 0;
  double most = 0;
};

// Bounds of Ciede2000(first, second), `*_chroma` being each colour's
// sqrt(a^2 + b^2), for a fraction of its cost: every term as Ciede2000
// computes it but the rotation R_T, whose mean hue angle and its
// trigonometry are left out for the range the mean hue's direction allows
// (a few hundredths of it in the blue hues, next to nothing elsewhere).
// Where the hues are neutral or opposite, the difference itself.
DifferenceRange Ciede2000Bounds(const Lab& first, double first_chroma, const Lab& second,
                                double second_chroma);

// Bounds of Ciede2000(p, colour) over the p of one box, `chroma` being the
// colour's sqrt(a^2 + b^2). Both hold with a margin well beyond the
// rounding of Ciede2000 itself, so a colour whose least exceeds another's
// most is further from every point of the box, to the last bit.
class BoxDifferences {
 public:
  explicit BoxDifferences(const LabBox& box);

  const LabBox& box() const { return box_; }

  // A lower bound that costs a few products: the lightness term and the
  // a-b distance under the largest S_C and the most negative rotation.
  double RoughLeast(const Lab& colour, double chroma) const;
  DifferenceRange Range(const Lab& colour, double chroma) const;

 private:
  LabBox box_;
  Lab centre_;
  double half_a_ = 0;
  double half_b_ = 0;
  double largest_a_ = 0;  // the largest |a| in the box
  double least_chroma_ = 0;
  double most_chroma_ = 0;
  double least_a2_ = 0;  // a^2 and b^2 over the box
  double most_a2_ = 0;
  double least_b2_ = 0;
  double most_b2_ = 0;
};

}  // namespace dotweaver
