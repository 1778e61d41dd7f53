#include "core/model/ciede2000.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace dotweaver {
namespace {

struct ReferencePair {
  int number;
  Lab first;
  Lab second;
  double difference;
};

void PrintTo(const ReferencePair& pair, std::ostream* out) { *out << "pair " << pair.number; }

// The test data of Sharma, Wu and Dalal (2005), "The CIEDE2000 color-difference
// formula: implementation notes, supplementary test data, and mathematical
// observations", table 1: among them the pairs at the mean hue's discontinuity
// (9 to 16) and neutral colours (7, 8).
const ReferencePair kReferencePairs[] = {
    {1, {50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
    {2, {50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
    {3, {50, 2.8361, -74.0200}, {50, 0, -82.7485}, 3.4412},
    {4, {50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
    {5, {50, -1.1848, -84.8006}, {50, 0, -82.7485}, 1.0000},
    {6, {50, -0.9009, -85.5211}, {50, 0, -82.7485}, 1.0000},
    {7, {50, 0, 0}, {50, -1, 2}, 2.3669},
    {8, {50, -1, 2}, {50, 0, 0}, 2.3669},
    {9, {50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
    {10, {50, 2.49, -0.001}, {50, -2.49, 0.001}, 7.1792},
    {11, {50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
    {12, {50, 2.49, -0.001}, {50, -2.49, 0.0012}, 7.2195},
    {13, {50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
    {14, {50, -0.001, 2.49}, {50, 0.001, -2.49}, 4.8045},
    {15, {50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
    {16, {50, 2.5, 0}, {50, 0, -2.5}, 4.3065},
    {17, {50, 2.5, 0}, {73, 25, -18}, 27.1492},
    {18, {50, 2.5, 0}, {61, -5, 29}, 22.8977},
    {19, {50, 2.5, 0}, {56, -27, -3}, 31.9030},
    {20, {50, 2.5, 0}, {58, 24, 15}, 19.4535},
    {21, {50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
    {22, {50, 2.5, 0}, {50, 3.2972, 0}, 1.0000},
    {23, {50, 2.5, 0}, {50, 1.8634, 0.5757}, 1.0000},
    {24, {50, 2.5, 0}, {50, 3.2592, 0.3350}, 1.0000},
    {25, {60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {26, {63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {27, {61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {28, {35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {29, {22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {30, {36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {31, {90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {32, {90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {33, {6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {34, {2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

class Ciede2000ReferenceTest : public ::testing::TestWithParam<ReferencePair> {};

TEST_P(Ciede2000ReferenceTest, MatchesThePublishedDifferenceBothWays) {
  const ReferencePair& pair = GetParam();
  EXPECT_NEAR(Ciede2000(pair.first, pair.second), pair.difference, 5e-5);
  EXPECT_NEAR(Ciede2000(pair.second, pair.first), pair.difference, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(Sharma2005, Ciede2000ReferenceTest, ::testing::ValuesIn(kReferencePairs));

TEST(Ciede2000Test, LabOfSrgbUnderD65) {
  const Lab white = LabOfRgb({255, 255, 255});
  EXPECT_NEAR(white.l, 100, 1e-3);
  EXPECT_NEAR(white.a, 0, 1e-3);
  EXPECT_NEAR(white.b, 0, 1e-3);
  const Lab red = LabOfRgb({255, 0, 0});
  EXPECT_NEAR(red.l, 53.2408, 1e-3);
  EXPECT_NEAR(red.a, 80.0925, 1e-3);
  EXPECT_NEAR(red.b, 67.2032, 1e-3);
  const Lab black = LabOfRgb({0, 0, 0});
  EXPECT_EQ(black.l, 0);
}

}  // namespace
}  // namespace dotweaver
