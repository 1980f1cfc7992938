/*
 * Draws sets of integer points from the shared `rng`: distinct points of a box, strictly convex
 * polygons, and sets with no three on a line. Each public generator checks its arguments and
 * faults before its first draw; convexPolygon can also fault later, when its attempts run out. The
 * points depend on the order of the draws, so adding or moving one changes what a seed gives.
 */
#include "generators/points.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "generators/generator_fault.h"
#include "generators/random.h"

namespace check {

namespace {

__extension__ typedef __int128 Int128;

// Both factors must be below the modulus, hence below 2^64, so that the product fits 128 bits.
Uint128 multiplyModulo(Uint128 x, Uint128 y, std::uint64_t modulus) { return x * y % modulus; }

Uint128 powerModulo(Uint128 base, std::uint64_t exponent, std::uint64_t modulus) {
  Uint128 result = 1;
  base %= modulus;
  while (exponent > 0) {
    if ((exponent & 1) != 0) result = multiplyModulo(result, base, modulus);
    base = multiplyModulo(base, base, modulus);
    exponent >>= 1;
  }
  return result;
}

// Miller-Rabin with the first twelve primes as bases: exact for every 64-bit value.
bool isPrime(std::uint64_t value) {
  static constexpr std::uint64_t bases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
  if (value < 2) return false;
  for (const std::uint64_t base : bases) {
    // Past this loop the value is odd and at least 41, so the halving below starts from an even
    // number.
    if (value % base == 0) return value == base;
  }
  std::uint64_t odd = value - 1;
  int twos = 0;
  while ((odd & 1) == 0) {
    odd >>= 1;
    ++twos;
  }
  for (const std::uint64_t base : bases) {
    Uint128 x = powerModulo(base, odd, value);
    if (x == 1 || x == value - 1) continue;
    bool composite = true;
    // The base passes if a squaring reaches value - 1. For 41, 40 = 5 * 2^3: base 2 gives 2^5 =
    // 32, then 32^2 mod 41 = 40, which passes.
    for (int i = 1; i < twos && composite; ++i) {
      x = multiplyModulo(x, x, value);
      composite = x != value - 1;
    }
    if (composite) return false;
  }
  return true;
}

// Which half of the plane a nonzero vector points into: 0 from angle 0 (included) to
// pi (excluded), 1 for the rest.
int halfPlane(const Point& v) { return v.y > 0 || (v.y == 0 && v.x > 0) ? 0 : 1; }

Int128 crossProduct(const Point& a, const Point& b) {
  return static_cast<Int128>(a.x) * b.y - static_cast<Int128>(a.y) * b.x;
}

// One coordinate's side vectors: n distinct values of [0, c], the least and the
// greatest the ends of two chains that the others join at random; the vectors of
// both chains (one forwards, one backwards) sum to zero.
std::vector<std::int64_t> chainVectors(std::int64_t n, std::int64_t c) {
  // Distinct values leave no difference of 0, so no side is the zero vector, which halfPlane could
  // not place. Values 0, 2, 5, 7 with 2 in the first chain and 5 in the second give 2, -5, 5, -2.
  const std::vector<std::int64_t> values = rng.distinctSorted(n, 0, c);
  std::vector<std::int64_t> vectors;
  vectors.reserve(static_cast<std::size_t>(n));
  std::int64_t first = values.front();
  std::int64_t second = values.front();
  for (std::size_t i = 1; i + 1 < values.size(); ++i) {
    if ((rng.next() >> 63) != 0) {
      vectors.push_back(values[i] - first);
      first = values[i];
    } else {
      vectors.push_back(second - values[i]);
      second = values[i];
    }
  }
  vectors.push_back(values.back() - first);
  vectors.push_back(second - values.back());
  return vectors;
}

}  // namespace

std::vector<Point> distinctPoints(std::int64_t n, std::int64_t x0, std::int64_t x1, std::int64_t y0,
                                  std::int64_t y1) {
  if (x0 > x1 || y0 > y1) generatorFault("distinctPoints: the box is empty");
  // Subtracting unsigned avoids signed overflow on a wide box, and adding 1 in 128 bits keeps a
  // width of 2^64 from wrapping to 0.
  const Uint128 width = static_cast<Uint128>(static_cast<std::uint64_t>(x1) - static_cast<std::uint64_t>(x0)) + 1;
  const Uint128 height = static_cast<Uint128>(static_cast<std::uint64_t>(y1) - static_cast<std::uint64_t>(y0)) + 1;
  // Up to 2^128 cells, which overflows: a box wider than 2^62 counts as huge.
  const Uint128 limit = Uint128{1} << 62;
  const bool huge = width > limit || height > limit || width * height > limit;
  const Uint128 cells = huge ? limit : width * height;
  if (n < 0 || (!huge && static_cast<Uint128>(n) > cells)) {
    generatorFault("distinctPoints: ", n, " distinct points do not fit the box");
  }
  std::vector<Point> points(static_cast<std::size_t>(n));
  if (!huge) {
    const std::vector<std::int64_t> chosen = rng.distinct(n, 0, static_cast<std::int64_t>(cells) - 1);
    const auto rows = static_cast<std::int64_t>(height);
    for (std::size_t i = 0; i < points.size(); ++i) {
      // With x0 = 10, y0 = 20 and 3 rows, cell 7 is the point (12, 21).
      points[i] = {x0 + chosen[i] / rows, y0 + chosen[i] % rows};
    }
    return points;
  }
  // A box of 2^62 cells or more: a repeat among n points is so unlikely that drawing
  // again until there is none ends at once.
  const auto lessPoint = [](const Point& a, const Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
  const auto samePoint = [](const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; };
  std::size_t have = 0;
  while (have < points.size()) {
    // Only the places after the distinct prefix are drawn again. The braces fix that x is drawn
    // before y; as plain function arguments their order would be the compiler's choice.
    for (std::size_t i = have; i < points.size(); ++i) points[i] = {rng.uniform(x0, x1), rng.uniform(y0, y1)};
    std::sort(points.begin(), points.end(), lessPoint);
    have = static_cast<std::size_t>(std::unique(points.begin(), points.end(), samePoint) - points.begin());
  }
  rng.shuffle(points);
  return points;
}

std::vector<Point> convexPolygon(std::int64_t n, std::int64_t c) {
  if (n < 3) generatorFault("convexPolygon: a polygon of ", n, " vertices does not exist");
  if (c < 1 || c > (std::int64_t{1} << 40) || n - 1 > c) {
    generatorFault("convexPolygon: ", n, " vertices do not fit the grid [0, ", c, "]^2 (c in [n - 1, 2^40])");
  }
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::vector<std::int64_t> dx = chainVectors(n, c);
    std::vector<std::int64_t> dy = chainVectors(n, c);
    rng.shuffle(dy);
    std::vector<Point> sides(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < sides.size(); ++i) sides[i] = {dx[i], dy[i]};
    // The half is compared first because the cross product orders directions only when they lie
    // less than half a turn apart, as two of the same half do.
    std::sort(sides.begin(), sides.end(), [](const Point& a, const Point& b) {
      const int ha = halfPlane(a);
      const int hb = halfPlane(b);
      return ha != hb ? ha < hb : crossProduct(a, b) > 0;
    });
    // Sides in one direction make one side: a vertex between them would be no corner.
    std::vector<Point> merged;
    for (const Point& side : sides) {
      if (!merged.empty() && halfPlane(merged.back()) == halfPlane(side) && crossProduct(merged.back(), side) == 0) {
        merged.back().x += side.x;
        merged.back().y += side.y;
      } else {
        merged.push_back(side);
      }
    }
    // The last side need not be compared with the first: the sides sum to zero and none is
    // horizontal, so the sorted list starts in one half and ends in the other.
    if (merged.size() != sides.size()) continue;
    std::vector<Point> polygon(merged.size());
    Point at;
    Point least;
    // Walks the sides from (0, 0), storing the vertex before each step; the last side leads back
    // to the start and adds no vertex.
    for (std::size_t i = 0; i < merged.size(); ++i) {
      polygon[i] = at;
      least = {std::min(least.x, at.x), std::min(least.y, at.y)};
      at = {at.x + merged[i].x, at.y + merged[i].y};
    }
    for (Point& point : polygon) point = {point.x - least.x, point.y - least.y};
    return polygon;
  }
  generatorFault("convexPolygon: no convex polygon of ", n, " vertices came of 1000 draws on [0, ", c,
                 "]^2: a larger grid makes one likelier");
}

std::vector<Point> noThreeCollinear(std::int64_t n, std::int64_t c) {
  if (n < 0 || c < 0 || c >= std::numeric_limits<std::int64_t>::max()) {
    generatorFault("noThreeCollinear: ", n, " points in [0, ", c, "]^2 do not exist");
  }
  // Coordinates run up to p - 1, so p may be c + 1 at most. For c = 9 the search passes 10, 9 and
  // 8 and stops at 7.
  auto prime = static_cast<std::uint64_t>(c) + 1;
  while (prime >= 2 && !isPrime(prime)) --prime;
  if (n > 2 && (prime < 2 || static_cast<std::uint64_t>(n) > prime)) {
    generatorFault("noThreeCollinear: ", n, " points of [0, ", c,
                   "]^2 with no three on a line: this construction makes at most ", prime < 2 ? 0 : prime);
  }
  if (n <= 2) return distinctPoints(n, 0, c, 0, c);
  // Modulo p the line through x1 and x2 on the parabola has slope x1 + x2, so a third point on it
  // would need x3 = x2; distinct x rule that out.
  const std::vector<std::int64_t> xs = rng.distinct(n, 0, static_cast<std::int64_t>(prime) - 1);
  const std::uint64_t symmetry = rng.below(8);
  std::vector<Point> points(xs.size());
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const auto x = static_cast<std::uint64_t>(xs[i]);
    Point point{xs[i], static_cast<std::int64_t>(multiplyModulo(x, x, prime))};
    // Mirrors about c, not p - 1, so the result still lies in [0, c]: with c = 9 and p = 7, x = 3
    // gives (3, 2), and symmetry 3 makes it (6, 7).
    if ((symmetry & 1) != 0) point.x = c - point.x;
    if ((symmetry & 2) != 0) point.y = c - point.y;
    if ((symmetry & 4) != 0) std::swap(point.x, point.y);
    points[i] = point;
  }
  return points;
}

Writer& writePoints(Writer& writer, const std::vector<Point>& points) {
  for (const Point& point : points) writer.writeLine(point.x, ' ', point.y);
  return writer;
}

}  // namespace check
