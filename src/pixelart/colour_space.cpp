/*
 * Converts colours between sRGB bytes, linear light, Oklab and CIELAB, and measures the CIEDE2000
 * difference of two CIELAB colours. Linear light is the hub that the byte conversions pass
 * through. Decoding a byte reads one table and encoding searches another; both are built on first
 * use and stay unchanged afterwards. Only the encoding to bytes clamps, so the float conversions
 * can carry colours outside the sRGB gamut.
 */
#include "pixelart/colour_space.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velmora::pixelart {
namespace {

const std::array<float, 256>& LinearTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> t{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      // The curve is a straight line near black: bytes 0 to 10 take the first branch, since 10 /
      // 255 is about 0.039 and 11 / 255 about 0.043.
      t[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return t;
  }();
  return table;
}

}  // namespace

float SrgbToLinear(uint8_t value) { return LinearTable()[value]; }
const float* SrgbToLinearTable() { return LinearTable().data(); }

namespace {

// This pair works in double and serves to build ByteBounds. The branches of the two functions
// meet, as 0.0031308 * 12.92 is about 0.04045.
double LinearToSrgbValue(double l) { return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055; }
double SrgbToLinearValue(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// bounds[b] is the linear value at which the nearest sRGB byte turns from
// b - 1 to b (the value of byte b - 0.5), so a lookup is a binary search.
const std::array<float, 256>& ByteBounds() {
  static const std::array<float, 256> bounds = [] {
    std::array<float, 256> t{};
    // Lies below every value that is looked up, so the search in LinearToSrgb never stops at the
    // first entry and its result never drops below 0.
    t[0] = -1.0f;
    for (int b = 1; b < 256; ++b) {
      float bound = static_cast<float>(SrgbToLinearValue((b - 0.5) / 255.0));
      // The float nearest the bound may round either way: settle it by the
      // exact formula, so the lookup agrees with it everywhere.
      while (std::lround(LinearToSrgbValue(bound) * 255.0) < b) bound = std::nextafter(bound, 2.0f);
      // Steps down while the next smaller float still rounds to b, which leaves the smallest float
      // that encodes to b.
      while (std::lround(LinearToSrgbValue(std::nextafter(bound, -1.0f)) * 255.0) >= b)
        bound = std::nextafter(bound, -1.0f);
      t[b] = bound;
    }
    return t;
  }();
  return bounds;
}

}  // namespace

uint8_t LinearToSrgb(float linear) {
  // Written as a negated test so that NaN also ends here instead of reaching the search.
  if (!(linear > 0.0f)) return 0;
  if (linear >= 1.0f) return 255;
  const std::array<float, 256>& bounds = ByteBounds();
  // Finds the first bound above the value; the entry before it is the byte. For 0.5 that is
  // bounds[189], so the result is 188.
  const auto it = std::upper_bound(bounds.begin(), bounds.end(), linear);
  return static_cast<uint8_t>((it - bounds.begin()) - 1);
}

// The weights in each of the first three rows add up to about 1, so white gives l = m = s = 1 and
// a result near (1, 0, 0). The cube root also accepts negative input, which out-of-gamut colours
// can produce.
Vec3 LinearToOklab(Vec3 c) {
  const float l = std::cbrt(0.4122214708f * c.x + 0.5363325363f * c.y + 0.0514459929f * c.z);
  const float m = std::cbrt(0.2119034982f * c.x + 0.6806995451f * c.y + 0.1073969566f * c.z);
  const float s = std::cbrt(0.0883024619f * c.x + 0.2817188376f * c.y + 0.6299787005f * c.z);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

// Runs the steps of LinearToOklab backwards, with cubes undoing the cube roots.
Vec3 OklabToLinear(Vec3 lab) {
  const float l = lab.x + 0.3963377774f * lab.y + 0.2158037573f * lab.z;
  const float m = lab.x - 0.1055613458f * lab.y - 0.0638541728f * lab.z;
  const float s = lab.x - 0.0894841775f * lab.y - 1.2914855480f * lab.z;
  const float l3 = l * l * l;
  const float m3 = m * m * m;
  const float s3 = s * s * s;
  return {4.0767416621f * l3 - 3.3077115913f * m3 + 0.2309699292f * s3,
          -1.2684380046f * l3 + 2.6097574011f * m3 - 0.3413193965f * s3,
          -0.0041960863f * l3 - 0.7034186147f * m3 + 1.7076147010f * s3};
}

Vec3 SrgbBytesToOklab(uint8_t r, uint8_t g, uint8_t b) {
  return LinearToOklab({SrgbToLinear(r), SrgbToLinear(g), SrgbToLinear(b)});
}

Vec3 SrgbBytesToLab(uint8_t r, uint8_t g, uint8_t b) {
  const double lr = SrgbToLinear(r);
  const double lg = SrgbToLinear(g);
  const double lb = SrgbToLinear(b);
  // Dividing by the white point's X and Z (its Y is 1) turns white into x = y = z = 1, hence L =
  // 100 and a = b = 0.
  const double x = (0.4124564 * lr + 0.3575761 * lg + 0.1804375 * lb) / 0.95047;
  const double y = 0.2126729 * lr + 0.7151522 * lg + 0.0721750 * lb;
  const double z = (0.0193339 * lr + 0.1191920 * lg + 0.9503041 * lb) / 1.08883;
  constexpr double kDelta = 6.0 / 29.0;
  const auto f = [](double t) {
    // Both branches give 6/29 at the switch, so the curve has no jump. For black, f is 4/29 and L
    // becomes 116 * 4/29 - 16 = 0.
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3.0 * kDelta * kDelta) + 4.0 / 29.0;
  };
  const double fx = f(x);
  const double fy = f(y);
  const double fz = f(z);
  return {static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
          static_cast<float>(200.0 * (fy - fz))};
}

Vec3 LabToLinear(Vec3 lab) {
  constexpr double kDelta = 6.0 / 29.0;
  // Inverts f of SrgbBytesToLab; the test uses kDelta itself, not its cube, because t is already a
  // value of f.
  const auto finv = [](double t) { return t > kDelta ? t * t * t : 3.0 * kDelta * kDelta * (t - 4.0 / 29.0); };
  const double fy = (lab.x + 16.0) / 116.0;
  const double x = finv(fy + lab.y / 500.0) * 0.95047;
  const double y = finv(fy);
  const double z = finv(fy - lab.z / 200.0) * 1.08883;
  return {static_cast<float>(3.2404542 * x - 1.5371385 * y - 0.4985314 * z),
          static_cast<float>(-0.9692660 * x + 1.8760108 * y + 0.0415560 * z),
          static_cast<float>(0.0556434 * x - 0.2040259 * y + 1.0572252 * z)};
}

Rgb8 LabToSrgbBytes(Vec3 lab) {
  const Vec3 l = LabToLinear(lab);
  return {LinearToSrgb(l.x), LinearToSrgb(l.y), LinearToSrgb(l.z)};
}

double DeltaE2000(Vec3 lab1, Vec3 lab2) {
  constexpr double kPi = std::numbers::pi;
  const auto radians = [](double degrees) { return degrees * kPi / 180.0; };
  const auto degrees = [](double rad) { return rad * 180.0 / kPi; };
  const double l1 = lab1.x, a1 = lab1.y, b1 = lab1.z;
  const double l2 = lab2.x, a2 = lab2.y, b2 = lab2.z;

  const double c1 = std::hypot(a1, b1);
  const double c2 = std::hypot(a2, b2);
  const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
  // Stretches a for colours of low chroma: g is near 0.5 for greys and fades towards 0 for vivid
  // colours.
  const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
  const double a1p = (1.0 + g) * a1;
  const double a2p = (1.0 + g) * a2;
  const double c1p = std::hypot(a1p, b1);
  const double c2p = std::hypot(a2p, b2);
  const auto hue = [&](double b, double ap) {
    // A grey has no hue; 0 lets the mean hue below take over the other colour's hue.
    if (b == 0.0 && ap == 0.0) return 0.0;
    const double h = degrees(std::atan2(b, ap));
    return h < 0.0 ? h + 360.0 : h;
  };
  const double h1p = hue(b1, a1p);
  const double h2p = hue(b2, a2p);

  const double dLp = l2 - l1;
  const double dCp = c2p - c1p;
  double dhp = 0.0;
  if (c1p * c2p != 0.0) {
    dhp = h2p - h1p;
    // Takes the short way round the circle: from 350 to 10 degrees the difference is -340, which
    // becomes 20.
    if (dhp > 180.0) dhp -= 360.0;
    if (dhp < -180.0) dhp += 360.0;
  }
  // Turns the angle into a distance comparable with the chroma difference; it is 0 when either
  // colour is grey.
  const double dHp = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(dhp / 2.0));

  const double lMean = (l1 + l2) / 2.0;
  const double cpMean = (c1p + c2p) / 2.0;
  double hpMean = h1p + h2p;
  if (c1p * c2p != 0.0) {
    // Averages across the 0 degree seam: 340 and 10 give (350 + 360) / 2 = 355, and 350 and 30
    // give (380 - 360) / 2 = 10. With a grey the sum is left unhalved, as it already equals the
    // other hue.
    if (std::fabs(h1p - h2p) > 180.0) hpMean += (h1p + h2p < 360.0) ? 360.0 : -360.0;
    hpMean /= 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(radians(hpMean - 30.0)) + 0.24 * std::cos(radians(2.0 * hpMean)) +
                   0.32 * std::cos(radians(3.0 * hpMean + 6.0)) - 0.20 * std::cos(radians(4.0 * hpMean - 63.0));
  // A bell curve around hue 275, in the blues, so the rotation term rt matters mainly for vivid
  // blues.
  const double dTheta = 30.0 * std::exp(-std::pow((hpMean - 275.0) / 25.0, 2.0));
  const double cpMean7 = std::pow(cpMean, 7.0);
  const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
  const double lMean50 = (lMean - 50.0) * (lMean - 50.0);
  const double sl = 1.0 + 0.015 * lMean50 / std::sqrt(20.0 + lMean50);
  const double sc = 1.0 + 0.045 * cpMean;
  const double sh = 1.0 + 0.015 * cpMean * t;
  const double rt = -std::sin(radians(2.0 * dTheta)) * rc;
  const double tl = dLp / sl;
  const double tc = dCp / sc;
  const double th = dHp / sh;
  // The last term can be negative, but rt stays between -2 and 2, so the sum under the root cannot
  // fall below 0 beyond rounding.
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

}  // namespace velmora::pixelart
