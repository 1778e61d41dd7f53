#pragma once

#include "core/picture/image.h"

// Colour difference as people see it: CIELAB from sRGB under D65, and the
// CIEDE2000 difference with kL = kC = kH = 1 (Sharma, Wu and Dalal, 2005).
namespace dotweaver {

struct Lab {
  double l = 0;
  double a = 0;
  double b = 0;
};

// An 8-bit sRGB colour in CIELAB, white being D65.
Lab LabOfRgb(Rgb rgb);

// CIEDE2000 between two colours. Symmetric in exact arithmetic; callers that
// compare differences keep the order of the arguments, so that equal
// differences are equal to the last bit.
double Ciede2000(const Lab& first, const Lab& second);

// S_L, CIEDE2000's weighting of a lightness difference at mean lightness L:
// 1 at L = 50, at most 1.7472 (L = 0 or 100). The lightness term alone,
// |L1 - L2| / S_L, is a lower bound of the difference that grows with
// |L1 - L2| for a fixed L1.
double LightnessWeight(double mean_lightness);

// sqrt(C^7 / (C^7 + 25^7)): how far chroma C is from neutral, 0 to 1, rising
// with C. G is (1 - it) / 2 at the mean chroma, and R_C twice it at the mean
// C'.
double ChromaWeight(double chroma);

}  // namespace dotweaver
