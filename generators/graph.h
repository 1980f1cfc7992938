// Graph: what the generators of trees and graphs make, and how it is written.
//
// Vertices are 0 to vertices - 1; an edge joins `from` and `to` (directed from `from`
// to `to` where the graph is directed); weights, where given, are one an edge, in the
// edges' order. Writing adds `base` (0 or 1, usually 1) to every vertex.
//
//   check::Graph tree = check::randomTree(n);
//   check::test.writeLine(n);
//   check::writeEdges(check::test, tree, 1);        // n - 1 lines "u v"
//   check::writeParents(check::test, tree, 1);      // "p2 ... pn" of the tree rooted at 1
#pragma once

#include <cstdint>
#include <vector>

#include "framework/writer.h"

namespace check {

struct Edge {
  std::int64_t from = 0;
  std::int64_t to = 0;
};

struct Graph {
  std::int64_t vertices = 0;
  std::vector<Edge> edges;
  std::vector<std::int64_t> weights;  ///< empty, or one an edge
};

/// How a generated tree or graph is laid out before it is returned.
enum class Layout : std::uint8_t {
  shuffled,  ///< vertices relabelled at random, edges in random order, each edge's ends
             ///< in random order (undirected graphs only)
  asBuilt,   ///< as the construction makes it (documented with each)
};

/// Relabels the vertices by a random permutation, shuffles the edges (with their
/// weights) and, unless `directed`, swaps each edge's ends with probability 1/2.
void shuffleGraph(Graph& graph, bool directed);

/// Gives every edge a weight, uniform in [lo, hi].
void addWeights(Graph& graph, std::int64_t lo, std::int64_t hi);

/// Writes one line an edge, "u v" or "u v w", vertices plus `base`.
Writer& writeEdges(Writer& writer, const Graph& graph, std::int64_t base = 1);

/// The parent of every vertex of a tree rooted at `root` (the root's is -1).
/// REQUIRES: the graph is a tree (else a fault).
std::vector<std::int64_t> treeParents(const Graph& tree, std::int64_t root = 0);

/// Writes the parents of vertices 1 to n - 1 of the tree rooted at vertex 0 on one
/// line, each plus `base` ("p2 ... pn" for base 1).
Writer& writeParents(Writer& writer, const Graph& tree, std::int64_t base = 1);

}  // namespace check
