#include "core/model/ciede2000_range.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace dotweaver {

namespace {

constexpr double kDegree = std::numbers::pi / 180;
// T over all hues lies in 0.36206 to 1.57247; its slope is at most
// 0.17 + 2 * 0.24 + 3 * 0.32 + 4 * 0.20 = 2.41 per radian.
constexpr double kLeastT = 0.362;
constexpr double kMostT = 1.573;
constexpr double kTSlope = 2.41;
// dtheta = 30 exp(-((h - 275) / 25)^2) degrees changes by at most
// 30 * 2 / 25 * max(x exp(-x^2)) = 1.0293 degrees per degree of mean hue,
// and jumps by under 3e-4 degrees where the mean hue wraps from 360 to 0.
constexpr double kThetaSlope = 1.03;
constexpr double kThetaWrap = 3e-4;
// Below by more than any rounding of Ciede2000 or of these bounds.
constexpr double kRelativeMargin = 1e-7;
constexpr double kAbsoluteMargin = 1e-7;

struct Span {
  double lo = 0;
  double hi = 0;
};

// ChromaWeight and LightnessWeight at steps of 1/16, for their bounds over a
// span by two look-ups: both are monotonic, W in C, S_L in |L - 50|.
constexpr double kStepsPerUnit = 16;
constexpr size_t kChromaSteps = 256 * 16;
constexpr size_t kLightnessSteps = 128 * 16;

struct WeightTables {
  std::array<double, kChromaSteps + 1> chroma{};
  std::array<double, kLightnessSteps + 1> lightness{};
};

const WeightTables& Weights() {
  static const WeightTables tables = [] {
    WeightTables t;
    for (size_t i = 0; i <= kChromaSteps; ++i)
      t.chroma[i] = ChromaWeight(static_cast<double>(i) / kStepsPerUnit);
    for (size_t i = 0; i <= kLightnessSteps; ++i)
      t.lightness[i] = LightnessWeight(50 + static_cast<double>(i) / kStepsPerUnit);
    return t;
  }();
  return tables;
}

// ChromaWeight over c0..c1 (0 <= c0 <= c1), widened past any rounding of
// the function itself.
Span ChromaWeightSpan(double c0, double c1) {
  const auto& table = Weights().chroma;
  const double lo = std::floor(c0 * kStepsPerUnit);
  const double hi = std::ceil(c1 * kStepsPerUnit);
  return {lo < kChromaSteps ? table[static_cast<size_t>(lo)] - 1e-12 : table.back() - 1e-12,
          hi < kChromaSteps ? table[static_cast<size_t>(hi)] + 1e-12 : 1.0};
}

Span SquareSpan(double x0, double x1) {
  if (x0 >= 0) return {x0 * x0, x1 * x1};
  if (x1 <= 0) return {x1 * x1, x0 * x0};
  return {0, std::max(x0 * x0, x1 * x1)};
}

// c * x for x in x0..x1.
Span ScaledSpan(double c, double x0, double x1) {
  return {std::min(c * x0, c * x1), std::max(c * x0, c * x1)};
}

// |x| for x in the span.
Span MagnitudeSpan(const Span& x) {
  if (x.lo >= 0) return x;
  if (x.hi <= 0) return {-x.hi, -x.lo};
  return {0, std::max(-x.lo, x.hi)};
}

// S_L over the mean lightnesses m0..m1: it grows with |m - 50|.
Span LightnessWeightSpan(double m0, double m1) {
  const auto& table = Weights().lightness;
  const double nearest = std::floor(std::fabs(std::clamp(50.0, m0, m1) - 50) * kStepsPerUnit);
  const double farthest =
      std::ceil(std::max(std::fabs(m0 - 50), std::fabs(m1 - 50)) * kStepsPerUnit);
  if (farthest >= kLightnessSteps) return {LightnessWeight(std::clamp(50.0, m0, m1)) - 1e-12, 2};
  return {table[static_cast<size_t>(nearest)] - 1e-12,
          table[static_cast<size_t>(farthest)] + 1e-12};
}

// sqrt(s alpha + beta) - sqrt(s gamma + delta) over s in s0..s1 (s being
// (1 + G)^2), given its values at the ends: its only turning point, if any,
// is where alpha / sqrt(s alpha + beta) = gamma / sqrt(s gamma + delta).
Span ChromaDifferenceSpan(double s0, double s1, double at_s0, double at_s1, double alpha,
                          double beta, double gamma, double delta) {
  Span span{std::min(at_s0, at_s1), std::max(at_s0, at_s1)};
  const double denominator = alpha * gamma * (alpha - gamma);
  if (denominator != 0) {
    const double s = (gamma * gamma * beta - alpha * alpha * delta) / denominator;
    if (s > s0 && s < s1) {
      const double at = std::sqrt(s * alpha + beta) - std::sqrt(s * gamma + delta);
      span.lo = std::min(span.lo, at);
      span.hi = std::max(span.hi, at);
    }
  }
  return span;
}

// x^2 + y^2 - r x y at its least over x0..x1, y0..y1 (all >= 0, r < 2): the
// form is convex, so the least is its vertex's clamp on one of the edges, or
// the origin.
double LeastOfForm(double x0, double x1, double y0, double y1, double r) {
  const auto q = [r](double x, double y) { return x * x + y * y - r * x * y; };
  return std::max(
      0.0,
      std::min({q(x0, std::clamp(r * x0 / 2, y0, y1)), q(x1, std::clamp(r * x1 / 2, y0, y1)),
                q(std::clamp(r * y0 / 2, x0, x1), y0), q(std::clamp(r * y1 / 2, x0, x1), y1)}));
}

// T at the mean hue whose cosine and sine are c and s.
double HueWeight(double c, double s) {
  const double c2h = 2 * c * c - 1;
  const double s2h = 2 * s * c;
  const double c3h = (4 * c * c - 3) * c;
  const double s3h = (3 - 4 * s * s) * s;
  const double c4h = 2 * c2h * c2h - 1;
  const double s4h = 2 * s2h * c2h;
  return 1 - 0.17 * (c * std::cos(30 * kDegree) + s * std::sin(30 * kDegree)) + 0.24 * c2h +
         0.32 * (c3h * std::cos(6 * kDegree) - s3h * std::sin(6 * kDegree)) -
         0.20 * (c4h * std::cos(63 * kDegree) + s4h * std::sin(63 * kDegree));
}

// An angle of at least asin(x), 0 <= x < 1: the most a point within x times
// its distance of a direction turns from it. The series of asin has every
// coefficient past the first at most 1/6.
double TurnBound(double x) { return x + x * x * x / (6 * (1 - x * x)); }

// sin x from above and below for 0 <= x <= pi / 3, by the series' first
// terms.
double SinAbove(double x) { return x - x * x * x / 6 + x * x * x * x * x / 120; }
double SinBelow(double x) { return x - x * x * x / 6; }

// dtheta over the mean hues whose direction has cosine `cosine` with the
// direction of 275 degrees, for cosines at steps of 1 / kCosineSteps * 2
// from -1: at most 30 exp(-(d / 25)^2) for the angle d between the
// directions (the formula's |h - 275| is never less), and at least that
// where d < 85 degrees (the hue then lies between 190 and 360, where the
// two agree), else 0.
constexpr size_t kCosineSteps = 4096;

struct ThetaTables {
  std::array<double, kCosineSteps + 1> most{};
  std::array<double, kCosineSteps + 1> least{};
};

const ThetaTables& Thetas() {
  static const ThetaTables tables = [] {
    ThetaTables t;
    for (size_t i = 0; i <= kCosineSteps; ++i) {
      const double cosine = std::clamp(2.0 * static_cast<double>(i) / kCosineSteps - 1, -1.0, 1.0);
      const double d = std::acos(cosine) / kDegree;
      const double theta = 30 * std::exp(-(d / 25) * (d / 25));
      t.most[i] = std::min(30.0, theta * (1 + 1e-9) + kThetaWrap);
      t.least[i] = d < 85 ? std::max(0.0, theta * (1 - 1e-9) - kThetaWrap) : 0;
    }
    return t;
  }();
  return tables;
}

// dtheta for a mean hue direction of cosine `cosine` with 275 degrees'.
Span ThetaSpan(double cosine) {
  const ThetaTables& t = Thetas();
  const double at = std::floor((cosine + 1) * (kCosineSteps / 2.0));
  // Two steps either way for the rounding of the cosine and of `at`: the
  // most grows with the cosine, the least too.
  const auto up = static_cast<size_t>(std::clamp(at + 2, 0.0, static_cast<double>(kCosineSteps)));
  const auto down = static_cast<size_t>(std::clamp(at - 1, 0.0, static_cast<double>(kCosineSteps)));
  return {t.least[down], t.most[up]};
}

struct HueTerms {
  Span t{kLeastT, kMostT};
  Span theta{0, 30};  // dtheta, degrees
  int turn_sign = 0;  // the sign of the hue difference, 0 when either
};

}  // namespace

DifferenceRange Ciede2000Bounds(const Lab& first, double first_chroma, const Lab& second,
                                double second_chroma) {
  // The steps of Ciede2000 up to R_T.
  const double g = 0.5 * (1 - ChromaWeight((first_chroma + second_chroma) / 2));
  const double a1 = (1 + g) * first.a;
  const double a2 = (1 + g) * second.a;
  const double c1p = std::sqrt(a1 * a1 + first.b * first.b);
  const double c2p = std::sqrt(a2 * a2 + second.b * second.b);
  const double turn = a1 * second.b - first.b * a2;
  const double ux = (c1p > 0 ? a1 / c1p : 0) + (c2p > 0 ? a2 / c2p : 0);
  const double uy = (c1p > 0 ? first.b / c1p : 0) + (c2p > 0 ? second.b / c2p : 0);
  const double u = std::sqrt(ux * ux + uy * uy);
  if (c1p * c2p == 0 || std::fabs(turn) <= 1e-9 * c1p * c2p || u < 1e-6) {
    const double difference = Ciede2000(first, second);
    return {difference, difference};
  }
  const double da = a2 - a1;
  const double db = second.b - first.b;
  const double dc = c2p - c1p;
  const double dhh = std::copysign(std::sqrt(std::max(0.0, da * da + db * db - dc * dc)), turn);
  const double c = ux / u;
  const double s = uy / u;
  const double t = HueWeight(c, s);
  const double mean_c = (c1p + c2p) / 2;
  const Span rc = ChromaWeightSpan(mean_c, mean_c);  // R_C / 2
  const double sl = LightnessWeight((first.l + second.l) / 2);
  const double sc = 1 + 0.045 * mean_c;
  const double sh = 1 + 0.015 * mean_c * t;
  const double tl = (second.l - first.l) / sl;
  const double tc = dc / sc;
  const double th = dhh / sh;
  const double sum = tl * tl + tc * tc + th * th;
  // R_T = -sin(2 dtheta) R_C.
  const Span theta = ThetaSpan(c * std::cos(275 * kDegree) + s * std::sin(275 * kDegree));
  const double rt_least = SinBelow(2 * theta.lo * kDegree) * 2 * rc.lo;
  const double rt_most =
      std::min(std::numbers::sqrt3 / 2, SinAbove(2 * theta.hi * kDegree)) * 2 * rc.hi;
  const double product = tc * th;
  const double least = sum - (product > 0 ? rt_most : rt_least) * product;
  const double most = sum - (product > 0 ? rt_least : rt_most) * product;
  return {std::max(0.0, std::sqrt(std::max(0.0, least)) * (1 - 1e-9) - 1e-12),
          std::sqrt(most) * (1 + 1e-9) + 1e-12};
}

BoxDifferences::BoxDifferences(const LabBox& box) : box_(box) {
  centre_ = {(box.l0 + box.l1) / 2, (box.a0 + box.a1) / 2, (box.b0 + box.b1) / 2};
  half_a_ = (box.a1 - box.a0) / 2;
  half_b_ = (box.b1 - box.b0) / 2;
  largest_a_ = std::max(std::fabs(box.a0), std::fabs(box.a1));
  const Span a2 = SquareSpan(box.a0, box.a1);
  const Span b2 = SquareSpan(box.b0, box.b1);
  least_a2_ = a2.lo;
  most_a2_ = a2.hi;
  least_b2_ = b2.lo;
  most_b2_ = b2.hi;
  least_chroma_ = std::sqrt(a2.lo + b2.lo);
  most_chroma_ = std::sqrt(a2.hi + b2.hi);
}

double BoxDifferences::RoughLeast(const Lab& colour, double chroma) const {
  // dE^2 >= tl^2 + (1 - R / 2)(tc^2 + th^2), R = sqrt 3 ChromaWeight(mean
  // C') the most |R_T| can be, and tc^2 + th^2 is at least the a'b'
  // distance (at least the ab one) over S_C; the mean C' is at most 1.5
  // times the mean chroma.
  const double dl = std::max({0.0, box_.l0 - colour.l, colour.l - box_.l1});
  const Span sl = LightnessWeightSpan((box_.l0 + colour.l) / 2, (box_.l1 + colour.l) / 2);
  const double tl = dl / sl.hi;
  const double da = std::max({0.0, box_.a0 - colour.a, colour.a - box_.a1});
  const double db = std::max({0.0, box_.b0 - colour.b, colour.b - box_.b1});
  const double most_mean_c = 0.75 * (most_chroma_ + chroma);
  const double sc = 1 + 0.045 * most_mean_c;
  const double keep = 1 - std::numbers::sqrt3 / 2 * ChromaWeightSpan(0, most_mean_c).hi;
  const double least = std::sqrt(tl * tl + keep * (da * da + db * db) / (sc * sc));
  return std::max(0.0, least * (1 - kRelativeMargin) - kAbsoluteMargin);
}

DifferenceRange BoxDifferences::Range(const Lab& colour, double chroma) const {
  // Lightness: L' is the box's, the other end fixed.
  const Span dl = MagnitudeSpan({colour.l - box_.l1, colour.l - box_.l0});
  const Span sl = LightnessWeightSpan((box_.l0 + colour.l) / 2, (box_.l1 + colour.l) / 2);
  const Span tl{dl.lo / sl.hi, dl.hi / sl.lo};

  // k = 1 + G, falling with the mean chroma; a' = k a for both colours, and
  // s = k^2.
  const Span w = ChromaWeightSpan((least_chroma_ + chroma) / 2, (most_chroma_ + chroma) / 2);
  const double k0 = 1.5 - 0.5 * w.hi;
  const double k1 = 1.5 - 0.5 * w.lo;
  const double s0 = k0 * k0;
  const double s1 = k1 * k1;
  const double aj2 = colour.a * colour.a;
  const double bj2 = colour.b * colour.b;
  // C2' at either end of s; C1' at either end of s at the box's least and
  // most a^2, b^2. The chroma difference is taken at one s for both.
  const double other0 = std::sqrt(s0 * aj2 + bj2), other1 = std::sqrt(s1 * aj2 + bj2);
  const double least0 = std::sqrt(s0 * least_a2_ + least_b2_);
  const double least1 = std::sqrt(s1 * least_a2_ + least_b2_);
  const double most0 = std::sqrt(s0 * most_a2_ + most_b2_);
  const double most1 = std::sqrt(s1 * most_a2_ + most_b2_);
  const Span dc{
      ChromaDifferenceSpan(s0, s1, other0 - most0, other1 - most1, aj2, bj2, most_a2_, most_b2_).lo,
      ChromaDifferenceSpan(s0, s1, other0 - least0, other1 - least1, aj2, bj2, least_a2_, least_b2_)
          .hi};
  const Span mean_c{(least0 + other0) / 2, (most1 + other1) / 2};
  const Span sc{1 + 0.045 * mean_c.lo, 1 + 0.045 * mean_c.hi};
  const Span dc_size = MagnitudeSpan(dc);
  const Span tc{dc_size.lo / sc.hi, dc_size.hi / sc.lo};
  const int chroma_sign = dc.lo > 0 ? 1 : dc.hi < 0 ? -1 : 0;

  // The hue difference dH' = 2 sqrt(C1' C2') sin(dh / 2): from the cross
  // product k (a b2 - a2 b) = C1' C2' sin dh, and from the chord, dH'^2 =
  // |a'b' difference|^2 - dC'^2.
  const Span ab = ScaledSpan(colour.b, box_.a0, box_.a1);
  const Span ba = ScaledSpan(colour.a, box_.b0, box_.b1);
  const Span cross{ab.lo - ba.hi, ab.hi - ba.lo};
  const Span cross_size = MagnitudeSpan(cross);
  const Span aa = ScaledSpan(colour.a, box_.a0, box_.a1);
  const Span bb = ScaledSpan(colour.b, box_.b0, box_.b1);
  const double least_dot = std::min(s0 * aa.lo, s1 * aa.lo) + bb.lo;
  const Span product{least0 * other0, most1 * other1};
  const Span da2 = SquareSpan(colour.a - box_.a1, colour.a - box_.a0);
  const Span db2 = SquareSpan(colour.b - box_.b1, colour.b - box_.b0);
  const Span chord2{s0 * da2.lo + db2.lo, s1 * da2.hi + db2.hi};
  Span dh{std::sqrt(std::max(0.0, chord2.lo - dc_size.hi * dc_size.hi)),
          std::sqrt(std::max(0.0, chord2.hi - dc_size.lo * dc_size.lo))};
  if (product.hi > 0) dh.lo = std::max(dh.lo, k0 * cross_size.lo / std::sqrt(product.hi));
  if (product.lo > 0 && least_dot > 0) {
    // |dH'| = |cross| / (sqrt(C1' C2') cos(dh / 2)), cos dh >= least dot / most product.
    const double half_cos = std::sqrt((1 + std::min(1.0, least_dot / product.hi)) / 2);
    dh.hi = std::min(dh.hi, k1 * cross_size.hi / (std::sqrt(product.lo) * half_cos));
  }
  dh.lo = std::min(dh.lo, dh.hi);

  // T and dtheta at the mean hue: from the box's centre at the middle k, the
  // a'b' directions turn by at most TurnBound of how far the box reaches
  // over its distance from neutral, and the mean hue by half their sum, as
  // long as the two hues never come opposite (where the mean hue jumps).
  HueTerms hue;
  const double kc = (k0 + k1) / 2;
  const double dk = (k1 - k0) / 2;
  const double v1a = kc * centre_.a, v1b = centre_.b;
  const double v2a = kc * colour.a, v2b = colour.b;
  const double n1 = std::sqrt(v1a * v1a + v1b * v1b);
  const double n2 = std::sqrt(v2a * v2a + v2b * v2b);
  const double reach_a = dk * largest_a_ + kc * half_a_;
  const double reach1 = std::sqrt(reach_a * reach_a + half_b_ * half_b_);
  const double reach2 = dk * std::fabs(colour.a);
  if (reach1 < 0.9 * n1 && reach2 < 0.9 * n2) {
    const double turn = TurnBound(reach1 / n1) + TurnBound(reach2 / n2);
    const double u1a = v1a / n1, u1b = v1b / n1, u2a = v2a / n2, u2b = v2b / n2;
    // The hues lie less than pi - 1e-6 - turn apart if the cosine of the
    // angle between them exceeds -cos(turn + 1e-6), which is at most
    // -1 + (turn + 1e-6)^2 / 2.
    const double apart_cos = u1a * u2a + u1b * u2b;
    if (apart_cos > -1 + (turn + 1e-6) * (turn + 1e-6) / 2) {
      const double ua = u1a + u2a, ub = u1b + u2b;
      const double u = std::sqrt(ua * ua + ub * ub);
      const double spread = turn / 2 + 1e-9;  // of the mean hue, radians
      const double t = HueWeight(ua / u, ub / u);
      hue.t = {std::max(kLeastT, t - kTSlope * spread), std::min(kMostT, t + kTSlope * spread)};
      // Further than 110 degrees from 275 (cosine below -0.342), dtheta is
      // below 30 exp(-(105 / 25)^2) < 1e-6 degrees while the mean hue stays
      // within 5 degrees.
      const double blue_cos = (ua * std::cos(275 * kDegree) + ub * std::sin(275 * kDegree)) / u;
      if (blue_cos < -0.342 && spread < 5 * kDegree) {
        hue.theta = {0, 1e-6 + kThetaWrap};
      } else {
        double mean_h = std::atan2(ub, ua) / kDegree;
        if (mean_h < 0) mean_h += 360;
        const double theta = 30 * std::exp(-((mean_h - 275) / 25) * ((mean_h - 275) / 25));
        const double theta_spread = kThetaSlope * spread / kDegree + kThetaWrap;
        hue.theta = {std::max(0.0, theta - theta_spread), std::min(30.0, theta + theta_spread)};
      }
      hue.turn_sign = cross.lo > 0 ? 1 : cross.hi < 0 ? -1 : 0;
    }
  }
  const Span sh{1 + 0.015 * mean_c.lo * hue.t.lo, 1 + 0.015 * mean_c.hi * hue.t.hi};
  const Span th{dh.lo / sh.hi, dh.hi / sh.lo};
  // |R_T| = sin(2 dtheta) R_C, R_C = 2 ChromaWeight(mean C'); R_T <= 0.
  const Span rc = ChromaWeightSpan(mean_c.lo, mean_c.hi);
  const Span rt{
      SinBelow(2 * hue.theta.lo * kDegree) * 2 * rc.lo,
      std::min(std::numbers::sqrt3 / 2, SinAbove(2 * hue.theta.hi * kDegree)) * 2 * rc.hi};

  // tc^2 + th^2 + R_T tc th: the rotation adds when the chroma and hue
  // differences have opposite signs and takes away when they share one.
  const int sign = chroma_sign * hue.turn_sign;
  double q_least = 0, q_most = 0;
  if (sign < 0) {
    q_least = tc.lo * tc.lo + th.lo * th.lo + rt.lo * tc.lo * th.lo;
    q_most = tc.hi * tc.hi + th.hi * th.hi + rt.hi * tc.hi * th.hi;
  } else {
    q_least = LeastOfForm(tc.lo, tc.hi, th.lo, th.hi, rt.hi);
    q_most = sign > 0 ? tc.hi * tc.hi + th.hi * th.hi - rt.lo * tc.lo * th.lo
                      : tc.hi * tc.hi + th.hi * th.hi + rt.hi * tc.hi * th.hi;
  }
  const double least = std::sqrt(tl.lo * tl.lo + q_least);
  const double most = std::sqrt(tl.hi * tl.hi + q_most);
  return {std::max(0.0, least * (1 - kRelativeMargin) - kAbsoluteMargin),
          most * (1 + kRelativeMargin) + kAbsoluteMargin};
}

}  // namespace dotweaver
