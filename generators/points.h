// Points with integer coordinates.
//
//   distinctPoints(n, x0, x1, y0, y1)  n distinct points of the box [x0, x1] x [y0, y1],
//                        uniform among such sets, in random order: cell numbers by
//                        rng.distinct where the box has fewer than 2^63 cells, else
//                        uniform points redrawn on a repeat
//   convexPolygon(n, c)  the vertices of a strictly convex polygon with n vertices in
//                        [0, c] x [0, c], counter-clockwise from the lowest-leftmost:
//                        Valtr's construction on the grid (random x and y values split
//                        into two chains each, paired at random, sorted by angle);
//                        parallel sides are merged, and a draw with fewer than n
//                        vertices is made again, up to 1000 times, then a fault (c too
//                        small for n)
//   noThreeCollinear(n, c)  n points of [0, c] x [0, c], no three on a line: x distinct
//                        in [0, p) and y = x^2 mod p for the largest prime p <= c + 1
//                        (a parabola over the field of p elements), then a random
//                        symmetry of the square; n <= p
#pragma once

#include <cstdint>
#include <vector>

#include "framework/writer.h"

namespace check {

struct Point {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

std::vector<Point> distinctPoints(std::int64_t n, std::int64_t x0, std::int64_t x1, std::int64_t y0,
                                  std::int64_t y1);
std::vector<Point> convexPolygon(std::int64_t n, std::int64_t c);
std::vector<Point> noThreeCollinear(std::int64_t n, std::int64_t c);

/// Writes one line a point, "x y".
Writer& writePoints(Writer& writer, const std::vector<Point>& points);

}  // namespace check
