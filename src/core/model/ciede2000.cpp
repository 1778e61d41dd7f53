#include "core/model/ciede2000.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace dotweaver {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr double k25To7 = 6103515625.0;  // 25^7
const double kCos30 = std::sqrt(3.0) / 2;
constexpr double kSin30 = 0.5;
const double kCos6 = std::cos(6 * kDegree);
const double kSin6 = std::sin(6 * kDegree);
const double kCos63 = std::cos(63 * kDegree);
const double kSin63 = std::sin(63 * kDegree);

// The sRGB transfer function undone, for every 8-bit channel value.
const std::array<double, 256>& LinearChannels() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> linear{};
    for (size_t v = 0; v < 256; ++v) {
      const double c = static_cast<double>(v) / 255;
      linear[v] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return linear;
  }();
  return table;
}

double LabF(double t) {
  constexpr double kDelta = 6.0 / 29;
  return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29;
}

double Pow7(double v) {
  const double v2 = v * v;
  return v2 * v2 * v2 * v;
}

}  // namespace

double ChromaWeight(double chroma) {
  const double c7 = Pow7(chroma);
  return std::sqrt(c7 / (c7 + k25To7));
}

double LightnessWeight(double mean_lightness) {
  const double d = (mean_lightness - 50) * (mean_lightness - 50);
  return 1 + 0.015 * d / std::sqrt(20 + d);
}

namespace {

// The hue angle in degrees, 0 to 360; 0 for a neutral colour.
double HueDegrees(double b, double a_prime) {
  if (b == 0 && a_prime == 0) return 0;
  const double h = std::atan2(b, a_prime) / kDegree;
  return h < 0 ? h + 360 : h;
}

}  // namespace

Lab LabOfRgb(Rgb rgb) {
  const auto& linear = LinearChannels();
  const double r = linear[rgb.r];
  const double g = linear[rgb.g];
  const double b = linear[rgb.b];
  // sRGB primaries to XYZ, each over the D65 white's own.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabF(x);
  const double fy = LabF(y);
  const double fz = LabF(z);
  return Lab{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

namespace {

// The formulas as published, step by step: for the pairs the shorter form
// below cannot tell apart (hues exactly opposite, or a neutral colour).
double TextbookCiede2000(const Lab& first, const Lab& second) {
  const double c1 = std::sqrt(first.a * first.a + first.b * first.b);
  const double c2 = std::sqrt(second.a * second.a + second.b * second.b);
  const double g = 0.5 * (1 - ChromaWeight((c1 + c2) / 2));
  const double a1 = (1 + g) * first.a;
  const double a2 = (1 + g) * second.a;
  const double c1p = std::sqrt(a1 * a1 + first.b * first.b);
  const double c2p = std::sqrt(a2 * a2 + second.b * second.b);
  const double h1 = HueDegrees(first.b, a1);
  const double h2 = HueDegrees(second.b, a2);

  const double dl = second.l - first.l;
  const double dc = c2p - c1p;
  const bool neutral = c1p * c2p == 0;
  double dh = 0;
  if (!neutral) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dhh = 2 * std::sqrt(c1p * c2p) * std::sin(dh / 2 * kDegree);

  const double mean_l = (first.l + second.l) / 2;
  const double mean_c = (c1p + c2p) / 2;
  double mean_h = h1 + h2;
  if (!neutral) {
    if (std::fabs(h1 - h2) <= 180) {
      mean_h /= 2;
    } else {
      mean_h = mean_h < 360 ? (mean_h + 360) / 2 : (mean_h - 360) / 2;
    }
  }
  const double t =
      1 - 0.17 * std::cos((mean_h - 30) * kDegree) + 0.24 * std::cos(2 * mean_h * kDegree) +
      0.32 * std::cos((3 * mean_h + 6) * kDegree) - 0.20 * std::cos((4 * mean_h - 63) * kDegree);
  const double dtheta = 30 * std::exp(-((mean_h - 275) / 25) * ((mean_h - 275) / 25));
  const double rc = 2 * ChromaWeight(mean_c);
  const double sl = LightnessWeight(mean_l);
  const double sc = 1 + 0.045 * mean_c;
  const double sh = 1 + 0.015 * mean_c * t;
  const double rt = -std::sin(2 * dtheta * kDegree) * rc;

  const double tl = dl / sl;
  const double tc = dc / sc;
  const double th = dhh / sh;
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

}  // namespace

double Ciede2000(const Lab& first, const Lab& second) {
  const double c1 = std::sqrt(first.a * first.a + first.b * first.b);
  const double c2 = std::sqrt(second.a * second.a + second.b * second.b);
  const double g = 0.5 * (1 - ChromaWeight((c1 + c2) / 2));
  const double a1 = (1 + g) * first.a;
  const double a2 = (1 + g) * second.a;
  const double c1p = std::sqrt(a1 * a1 + first.b * first.b);
  const double c2p = std::sqrt(a2 * a2 + second.b * second.b);
  // The turn from the first hue to the second, and the mean hue as the
  // direction halfway along the shorter arc: what the published steps
  // compute with angles, here from the a'b' vectors themselves.
  const double turn = a1 * second.b - first.b * a2;
  const double ux = (c1p > 0 ? a1 / c1p : 0) + (c2p > 0 ? a2 / c2p : 0);
  const double uy = (c1p > 0 ? first.b / c1p : 0) + (c2p > 0 ? second.b / c2p : 0);
  const double u = std::sqrt(ux * ux + uy * uy);
  if (c1p * c2p == 0 || std::fabs(turn) <= 1e-9 * c1p * c2p || u < 1e-6)
    return TextbookCiede2000(first, second);

  const double da = a2 - a1;
  const double db = second.b - first.b;
  const double dc = c2p - c1p;
  const double dhh = std::copysign(std::sqrt(std::max(0.0, da * da + db * db - dc * dc)), turn);

  const double c = ux / u;  // cos and sin of the mean hue
  const double s = uy / u;
  const double c2h = 2 * c * c - 1;
  const double s2h = 2 * s * c;
  const double c3h = (4 * c * c - 3) * c;
  const double s3h = (3 - 4 * s * s) * s;
  const double c4h = 2 * c2h * c2h - 1;
  const double s4h = 2 * s2h * c2h;
  const double t = 1 - 0.17 * (c * kCos30 + s * kSin30) + 0.24 * c2h +
                   0.32 * (c3h * kCos6 - s3h * kSin6) - 0.20 * (c4h * kCos63 + s4h * kSin63);
  double mean_h = std::atan2(uy, ux) / kDegree;
  if (mean_h < 0) mean_h += 360;
  const double dtheta = 30 * std::exp(-((mean_h - 275) / 25) * ((mean_h - 275) / 25));

  const double mean_c = (c1p + c2p) / 2;
  const double rc = 2 * ChromaWeight(mean_c);
  const double sl = LightnessWeight((first.l + second.l) / 2);
  const double sc = 1 + 0.045 * mean_c;
  const double sh = 1 + 0.015 * mean_c * t;
  const double rt = -std::sin(2 * dtheta * kDegree) * rc;
  const double tl = (second.l - first.l) / sl;
  const double tc = dc / sc;
  const double th = dhh / sh;
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

}  // namespace dotweaver
