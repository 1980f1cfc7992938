/*
 * Builds trees as edge lists over vertices numbered from 0. Each builder checks its vertex count
 * first, because the sizes computed after it rely on n being at least 1. Except in randomTree, a
 * tree is just a rule giving each vertex a lower-numbered parent, so n - 1 edges reach vertex 0
 * without a cycle. Any shuffling comes last, on the finished tree.
 */
#include "generators/trees.h"

#include <vector>

#include "generators/generator_fault.h"
#include "generators/random.h"

namespace check {

namespace {

void needTreeVertices(const char* what, std::int64_t n) {
  if (n < 1) generatorFault(what, ": a tree on ", n, " vertices does not exist");
  if (n > (std::int64_t{1} << 40)) generatorFault(what, ": ", n, " vertices are too many");
}

Graph treeLaidOut(Graph tree, Layout layout) {
  if (layout == Layout::shuffled) shuffleGraph(tree, false);
  return tree;
}

// A tree from each vertex's parent: vertex i joined to parent(i), for i from 1.
template <typename Parent>
Graph treeFromParents(std::int64_t n, Parent parent) {
  Graph tree;
  tree.vertices = n;
  tree.edges.resize(static_cast<std::size_t>(n - 1));
  // Parents are asked for in increasing i, once each, so a rule that draws from `rng` consumes it
  // in a fixed order.
  for (std::int64_t i = 1; i < n; ++i) tree.edges[static_cast<std::size_t>(i - 1)] = {parent(i), i};
  return tree;
}

}  // namespace

Graph randomTree(std::int64_t n, Layout layout) {
  needTreeVertices("randomTree", n);
  Graph tree;
  tree.vertices = n;
  // With one vertex, size - 2 below would wrap around to a huge length.
  if (n == 1) return tree;
  const auto size = static_cast<std::size_t>(n);
  std::vector<std::int64_t> code(size - 2);
  // A vertex's degree is one more than its occurrences in the code, so the n - 2 entries leave at
  // least two leaves.
  std::vector<std::int64_t> degree(size, 1);
  for (std::int64_t& value : code) {
    value = static_cast<std::int64_t>(rng.below(size));
    ++degree[static_cast<std::size_t>(value)];
  }
  // The decoding in one pass: `next` is the least leaf not yet used, `leaf` the leaf
  // to join now (a vertex that has just become a leaf below `next`, or `next`).
  tree.edges.reserve(size - 1);
  std::size_t next = 0;
  while (degree[next] != 1) ++next;
  std::size_t leaf = next;
  // For n = 4 and code 3, 0 the edges are 3-1, 0-2 and then 3-0.
  for (const std::int64_t value : code) {
    const auto parent = static_cast<std::size_t>(value);
    tree.edges.push_back({value, static_cast<std::int64_t>(leaf)});
    if (--degree[parent] == 1 && parent < next) {
      leaf = parent;
    } else {
      // A parent above `next` that became a leaf is found later by this scan.
      do ++next;
      while (degree[next] != 1);
      leaf = next;
    }
  }
  // The least leaf goes first, so vertex n - 1 is never removed and takes the last edge.
  tree.edges.push_back({n - 1, static_cast<std::int64_t>(leaf)});
  return treeLaidOut(std::move(tree), layout);
}

Graph skewedTree(std::int64_t n, std::int64_t t, Layout layout) {
  needTreeVertices("skewedTree", n);
  return treeLaidOut(treeFromParents(n, [t](std::int64_t i) { return rng.skewed(0, i - 1, t); }), layout);
}

Graph pathTree(std::int64_t n, Layout layout) {
  needTreeVertices("pathTree", n);
  return treeLaidOut(treeFromParents(n, [](std::int64_t i) { return i - 1; }), layout);
}

Graph starTree(std::int64_t n, Layout layout) {
  needTreeVertices("starTree", n);
  return treeLaidOut(treeFromParents(n, [](std::int64_t) { return std::int64_t{0}; }), layout);
}

Graph caterpillarTree(std::int64_t n, std::int64_t spine, Layout layout) {
  needTreeVertices("caterpillarTree", n);
  if (spine < 1 || spine > n) {
    generatorFault("caterpillarTree: a spine of ", spine, " vertices in a tree of ", n, " does not exist");
  }
  return treeLaidOut(treeFromParents(n, [spine](std::int64_t i) {
                   return i < spine ? i - 1 : static_cast<std::int64_t>(rng.below(static_cast<std::uint64_t>(spine)));
                 }),
                 layout);
}

Graph karyTree(std::int64_t n, std::int64_t k, Layout layout) {
  needTreeVertices("karyTree", n);
  if (k < 1) generatorFault("karyTree: a ", k, "-ary tree does not exist");
  // With k = 2, vertices 1 and 2 get parent 0, 3 and 4 get parent 1.
  return treeLaidOut(treeFromParents(n, [k](std::int64_t i) { return (i - 1) / k; }), layout);
}

}  // namespace check
