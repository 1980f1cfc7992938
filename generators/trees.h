// Trees on n vertices (n >= 1), as a Graph of n - 1 edges (generators/graph.h). Laid
// out as built, edge i - 1 joins vertex i to its parent, a vertex below i (randomTree:
// the edges in the order the decoding makes them, parent first); shuffled (the
// default), the labels, the edges' order and each edge's ends are random.
//
//   randomTree(n)        uniform among the n^(n-2) labelled trees: a uniform Pruefer
//                        sequence decoded in O(n)
//   skewedTree(n, t)     the parent of vertex i is rng.skewed(0, i - 1, t): t = 0 a
//                        random recursive tree, large t a long one (towards a path),
//                        very negative t a bushy one (towards a star); O(n (|t| + 1))
//   pathTree(n)          0 - 1 - ... - n-1
//   starTree(n)          every vertex joined to 0
//   caterpillarTree(n, spine)  a path of `spine` vertices, every other vertex joined
//                        to a uniform vertex of it
//   karyTree(n, k)       the complete k-ary tree: vertex i's parent is (i - 1) / k
#pragma once

#include <cstdint>

#include "generators/graph.h"

namespace check {

Graph randomTree(std::int64_t n, Layout layout = Layout::shuffled);
Graph skewedTree(std::int64_t n, std::int64_t t, Layout layout = Layout::shuffled);
Graph pathTree(std::int64_t n, Layout layout = Layout::shuffled);
Graph starTree(std::int64_t n, Layout layout = Layout::shuffled);
Graph caterpillarTree(std::int64_t n, std::int64_t spine, Layout layout = Layout::shuffled);
Graph karyTree(std::int64_t n, std::int64_t k, Layout layout = Layout::shuffled);

}  // namespace check
