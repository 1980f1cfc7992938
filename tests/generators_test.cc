// The generators' random numbers and structures: the generator against values of
// the published algorithm computed apart, the distributions by chi-square on small
// ranges (fixed seeds: every run draws the same numbers, so nothing is flaky), the
// structures' properties, and the refusals of what cannot exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "decimals/decimal_order.h"
#include "decimals/exact_text.h"
#include "framework/reader.h"
#include "generators/generator.h"

namespace check {
namespace {

constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

// The chi-square statistic's bound at p = 0.001 for `freedom` degrees of freedom
// (Wilson-Hilferty): a fair distribution stays below it but once in a thousand seeds.
double chiSquareBound(std::size_t freedom) {
  // For 9 degrees of freedom the bracket is about 1.461, its cube about 3.118, and the bound about
  // 28.1. Zero degrees would divide by zero.
  const double k = static_cast<double>(freedom);
  // The point of the standard normal distribution that is exceeded with probability 0.001.
  // Changing the p-value means changing this number.
  const double z = 3.0902;
  return k * std::pow(1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k)), 3);
}

// Whether `counts` fit the expected shares (`expected` sums to the draws), by
// chi-square; every outcome must have been seen (none missing, none extra).
template <typename Key>
void expectFits(const std::map<Key, std::int64_t>& counts, const std::map<Key, double>& expected) {
  // Equal sizes, together with finding each expected key below, prove that both maps hold the same
  // keys. A failed ASSERT leaves only this function, and the calling test goes on.
  ASSERT_EQ(counts.size(), expected.size()) << "outcomes that cannot come, or missing ones";
  double statistic = 0;
  for (const auto& [key, share] : expected) {
    const auto found = counts.find(key);
    ASSERT_NE(found, counts.end());
    const double difference = static_cast<double>(found->second) - share;
    // The share is a divisor, so an outcome that cannot come must be left out of `expected`, not
    // entered with 0.
    statistic += difference * difference / share;
  }
  // The shares sum to the draws, which takes away one degree of freedom. At least two outcomes are
  // therefore needed for a usable bound.
  EXPECT_LT(statistic, chiSquareBound(expected.size() - 1));
}

// The keys must be distinct: a repeated key would collapse in the map but still count in the
// divisor, and the shares would no longer sum to the draws. For example, 70000 draws over 7 keys
// give 10000 each.
template <typename Key>
std::map<Key, double> evenly(const std::vector<Key>& keys, std::int64_t draws) {
  std::map<Key, double> expected;
  for (const Key& key : keys) expected[key] = static_cast<double>(draws) / static_cast<double>(keys.size());
  return expected;
}

// The map's key is whatever type `draw` returns, and expectFits needs the same type in its
// expected map. The call inside decltype is not evaluated, so it uses up no random number.
template <typename Draw>
auto countDraws(std::int64_t draws, Draw draw) {
  std::map<decltype(draw()), std::int64_t> counts;
  for (std::int64_t i = 0; i < draws; ++i) ++counts[draw()];
  return counts;
}

// Both ends are included, and lo > hi gives an empty list. `hi` must be below int64Max, as ++v
// would overflow after the last value; tests at that edge list their values by hand.
std::vector<std::int64_t> range(std::int64_t lo, std::int64_t hi) {
  std::vector<std::int64_t> values;
  for (std::int64_t v = lo; v <= hi; ++v) values.push_back(v);
  return values;
}

TEST(Random, TheAlgorithmsValuesComputedApart) {
  // xoshiro256** from states filled by SplitMix64, as an independent script of the
  // published algorithms gives them.
  Random zero(0);
  // The three checks read successive draws from one state, so their order matters.
  EXPECT_EQ(zero.next(), 0x99ec5f36cb75f2b4u);
  EXPECT_EQ(zero.next(), 0xbf6e1f784956452au);
  EXPECT_EQ(zero.next(), 0x1a5f849d4933e6e0u);
  Random other(12345);
  EXPECT_EQ(other.next(), 0xbe6a36374160d49bu);
  // The command line's seed: FNV-1a of "17" and a zero byte.
  const char* arguments[] = {"17"};
  // The array begins with the seed itself, with no program name in front, which is why the hash
  // covers just "17" and its zero byte.
  setGeneratorArguments(1, arguments);
  EXPECT_EQ(argumentsSeed(), 0x456561181819cb83u);
}

TEST(Random, UniformIntegersOnSmallRanges) {
  Random random(1);
  expectFits(countDraws(70000, [&] { return random.uniform(-3, 3); }), evenly(range(-3, 3), 70000));
  expectFits(countDraws(100000, [&] { return random.uniform(0, 9); }), evenly(range(0, 9), 100000));
  // A range of one value is valid and must return that value.
  EXPECT_EQ(random.uniform(5, 5), 5);
}

TEST(Random, NoBiasAtTheEdgesOfTheRange) {
  Random random(2);
  // A bound of 3 * 2^62: taking a draw modulo it would give the lowest third twice
  // as often as each of the others.
  const std::uint64_t bound = std::uint64_t{3} << 62;
  // Dividing by 2^62 tells which third a value lies in. The 2^64 possible draws make four such
  // blocks, and a plain modulo would fold the fourth onto the first.
  expectFits(countDraws(60000, [&] { return random.below(bound) / (std::uint64_t{1} << 62); }),
             evenly(std::vector<std::uint64_t>{0, 1, 2}, 60000));
  // The high word of a product with no rejection gives every third value (v mod 3 =
  // 0) two of the four draws in three.
  expectFits(countDraws(60000, [&] { return random.below(bound) % 3; }),
             evenly(std::vector<std::uint64_t>{0, 1, 2}, 60000));
  // At the top of the type hi + 1 does not fit in 64 signed bits, so an exclusive upper bound
  // would overflow here.
  expectFits(countDraws(30000, [&] { return random.uniform(int64Max - 2, int64Max); }),
             evenly(std::vector<std::int64_t>{int64Max - 2, int64Max - 1, int64Max}, 30000));
  // At the bottom, negating lo would overflow, so offsets from it must be added without that step.
  expectFits(countDraws(30000, [&] { return random.uniform(int64Min, int64Min + 2); }),
             evenly(std::vector<std::int64_t>{int64Min, int64Min + 1, int64Min + 2}, 30000));
  // The whole range: the top three bits of a draw, each of the eight equally often.
  expectFits(countDraws(80000, [&] {
               // The cast comes before the shift: on a signed value the shift would carry the sign
               // along and give -4 to 3 instead of 0 to 7. The range itself has 2^64 values, a
               // count that wraps to 0 in 64 bits.
               return static_cast<std::uint64_t>(random.uniform(int64Min, int64Max)) >> 61;
             }),
             evenly(std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 6, 7}, 80000));
  // From the least value to one less than the greatest: halves, negative and not.
  expectFits(countDraws(40000, [&] { return random.uniform(int64Min, int64Max - 1) < 0; }),
             evenly(std::vector<bool>{false, true}, 40000));
}

TEST(Random, RealsStayBelowTheirBound) {
  Random random(3);
  // Least and greatest start at the opposite ends of [0, 1], so the draws themselves must bring
  // them to where the checks below want them.
  double least = 1;
  double greatest = 0;
  for (int i = 0; i < 100000; ++i) {
    const double x = random.real();
    least = std::min(least, x);
    greatest = std::max(greatest, x);
    // Computing 1 + x * (hi - 1) would round up to hi for x above one half, so this range shows at
    // once whether the upper bound can come out.
    const double y = random.real(1.0, std::nextafter(1.0, 2.0));
    ASSERT_EQ(y, 1.0);  // [1, the next double) holds 1 alone
    ASSERT_LT(random.real(-1e300, 1e300), 1e300);
  }
  EXPECT_GE(least, 0.0);
  // The chance that 100000 fair draws all miss the lowest thousandth is 0.999^100000, about
  // e^-100. The check on the greatest value rests on the same reckoning.
  EXPECT_LT(least, 0.001);
  EXPECT_LT(greatest, 1.0);
  EXPECT_GT(greatest, 0.999);
}

TEST(Random, DecimalsUniformOverTheirGrid) {
  Random random(4);
  const Decimal lo = decimal("-0.05");
  const Decimal hi = decimal("0.04");
  std::vector<std::string> grid;
  // The grid has ten steps of 0.01, from "-5e-2" to "4e-2", each expected 5000 times. Grid values
  // and draws both pass through exactText, so equal numbers get the same key however they were
  // spelled.
  for (int i = -5; i <= 4; ++i) grid.push_back(std::string(exactText(decimal(std::to_string(i) + "e-2")).view()));
  expectFits(countDraws(50000, [&] { return std::string(exactText(random.decimal(lo, hi, 2)).view()); }),
             evenly(grid, 50000));
  // Exact at 18 digits, where a double would round.
  const Decimal tiny = random.decimal("0.000000000000000001", "0.000000000000000003", 18);
  EXPECT_TRUE(tiny >= decimal("1e-18") && tiny <= decimal("3e-18"));
}

TEST(Random, SkewedIsTheLargestOrSmallestOfSeveralDraws) {
  Random random(5);
  // The largest of two draws of [0, 4]: v with probability (2v + 1) / 25.
  std::map<std::int64_t, double> largest;
  std::map<std::int64_t, double> smallest;
  for (std::int64_t v = 0; v < 5; ++v) {
    // Of the 25 ordered pairs of draws, 9 have 4 as their largest and one has 0, so 4 is expected
    // 18000 times and 0 only 2000 times.
    largest[v] = 50000.0 * static_cast<double>(2 * v + 1) / 25;
    // The smallest of two draws mirrors the largest: 0 gets the share of 4, 1 that of 3, and so
    // on.
    smallest[4 - v] = largest[v];
  }
  expectFits(countDraws(50000, [&] { return random.skewed(0, 4, 1); }), largest);
  expectFits(countDraws(50000, [&] { return random.skewed(0, 4, -1); }), smallest);
  // A skew of 0 must leave the plain uniform draw.
  expectFits(countDraws(50000, [&] { return random.skewed(0, 4, 0); }), evenly(range(0, 4), 50000));
}

TEST(Random, ChancesAndWeights) {
  Random random(6);
  expectFits(countDraws(40000, [&] { return random.chance(1, 4); }),
             std::map<bool, double>{{true, 10000}, {false, 30000}});
  const std::vector<std::uint64_t> weights = {1, 0, 2, 3, 4};
  // The weights sum to 10, so weight 1 stands for 4000 of 40000 draws. Index 1 has weight 0 and is
  // left out, so a single draw of it fails the size check in expectFits.
  std::map<std::size_t, double> expected = {{0, 4000}, {2, 8000}, {3, 12000}, {4, 16000}};
  expectFits(countDraws(40000, [&] { return random.index(weights); }), expected);
}

TEST(Random, ShufflesOfFourGiveAll24Orders) {
  Random random(7);
  std::vector<std::vector<int>> orders;
  std::vector<int> order = {0, 1, 2, 3};
  // next_permutation visits the whole set only when it starts from the sorted order, as it does
  // here. That gives 24 orders with 3000 draws expected for each.
  do orders.push_back(order);
  while (std::next_permutation(order.begin(), order.end()));
  expectFits(countDraws(72000, [&] {
               // Each draw starts again from the same order, so a shuffle that favours the
               // positions its items came from would show.
               std::vector<int> items = {0, 1, 2, 3};
               random.shuffle(items);
               return items;
             }),
             evenly(orders, 72000));
}

TEST(Random, DistinctValuesEveryOrderedChoiceEquallyLikely) {
  Random random(8);
  // Both ways: a partial shuffle of a range at most twice k (3 of [1, 5]), Floyd's
  // sampling of a wider one (2 of [0, 9]).
  for (const auto& [count, top] : std::vector<std::pair<std::int64_t, std::int64_t>>{{3, 5}, {2, 9}}) {
    const std::int64_t k = count;
    const std::int64_t hi = top;
    std::vector<std::vector<std::int64_t>> choices;
    for (std::int64_t a = 0; a <= hi; ++a) {
      for (std::int64_t b = 0; b <= hi; ++b) {
        for (std::int64_t c = 0; c <= hi; ++c) {
          const std::vector<std::int64_t> choice = k == 3 ? std::vector<std::int64_t>{a, b, c} : std::vector<std::int64_t>{a, b};
          // Choices with a repeated value are dropped, and for k = 3 those with a 0 too, since
          // that range starts at 1. This leaves 5 * 4 * 3 = 60 choices for k = 3 and 10 * 9 = 90
          // for k = 2.
          if (a == b || (k == 3 && (a == c || b == c || a == 0 || b == 0 || c == 0))) continue;
          // For k = 2 the third loop has no meaning. Without this line each pair would be listed
          // ten times, and the shares would come out wrong.
          if (k == 2 && c != 0) continue;
          choices.push_back(choice);
        }
      }
    }
    const std::int64_t lo = k == 3 ? 1 : 0;
    // 500 draws are expected for each choice, which makes 30000 and 45000 draws. The order of the
    // values counts, so distinct must not return them sorted.
    expectFits(countDraws(static_cast<std::int64_t>(choices.size()) * 500, [&] { return random.distinct(k, lo, hi); }),
               evenly(choices, static_cast<std::int64_t>(choices.size()) * 500));
  }
}

TEST(Random, DistinctValuesOfAnEnormousRangeInLinearMemory) {
  Random random(9);
  const std::vector<std::int64_t> values = random.distinctSorted(100000, 1, 1000000000000000000);
  ASSERT_EQ(values.size(), 100000u);
  // Looking at neighbours finds any repeat only because the values are sorted; so do front and
  // back as the least and greatest.
  EXPECT_TRUE(std::adjacent_find(values.begin(), values.end()) == values.end());
  EXPECT_GE(values.front(), 1);
  EXPECT_LE(values.back(), 1000000000000000000);
  // Whole 64-bit range and a range exactly full.
  EXPECT_EQ(random.distinct(3, int64Min, int64Max).size(), 3u);
  // Four values from a range of four leave no choice but the order, so the result is sorted before
  // it is compared.
  std::vector<std::int64_t> all = random.distinct(4, int64Max - 3, int64Max);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (std::vector<std::int64_t>{int64Max - 3, int64Max - 2, int64Max - 1, int64Max}));
}

TEST(Random, PartitionsUniformAmongCompositions) {
  Random random(10);
  for (const std::int64_t least : {std::int64_t{1}, std::int64_t{0}}) {
    std::vector<std::vector<std::int64_t>> compositions;
    for (std::int64_t a = least; a <= 5; ++a) {
      // The first two parts fix the third as 5 - a - b. With a least part of 1, a = 2 and b = 3
      // would leave 0 and is skipped below.
      for (std::int64_t b = least; a + b <= 5; ++b) {
        if (5 - a - b >= least) compositions.push_back({a, b, 5 - a - b});
      }
    }
    // Cutting 5 into 3 parts can be done in C(4, 2) = 6 ways with parts of at least 1, and in C(7,
    // 2) = 21 ways when 0 is allowed. This checks the listing before it serves as the expected
    // answer.
    EXPECT_EQ(compositions.size(), least == 1 ? 6u : 21u);
    expectFits(countDraws(21000, [&] { return random.partition(5, 3, least); }), evenly(compositions, 21000));
  }
}

// A tree's edges as a sorted set of sorted pairs.
std::vector<std::pair<std::int64_t, std::int64_t>> edgeSet(const Graph& graph) {
  std::vector<std::pair<std::int64_t, std::int64_t>> edges;
  // Putting the smaller end first makes 2-1 and 1-2 the same edge, and sorting then removes the
  // order of the edges. Repeated edges stay, so the size is still the number of edges.
  for (const Edge& edge : graph.edges) edges.emplace_back(std::min(edge.from, edge.to), std::max(edge.from, edge.to));
  std::sort(edges.begin(), edges.end());
  return edges;
}

TEST(Trees, EveryLabelledTreeOnFiveVerticesAboutEquallyOften) {
  // The structures draw from the shared `rng`, not from a local Random, so the seed is set here to
  // make the test repeatable.
  rng.setSeed(11);
  for (const Layout layout : {Layout::asBuilt, Layout::shuffled}) {
    const auto counts = countDraws(125 * 400, [&] { return edgeSet(randomTree(5, layout)); });
    std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> trees;
    for (const auto& [tree, count] : counts) trees.push_back(tree);
    // The expected trees are taken from those that came, so expectFits alone could not notice a
    // missing one. This count does: 5^3 = 125 trees, about 400 draws each.
    EXPECT_EQ(trees.size(), 125u);  // n^(n-2)
    expectFits(counts, evenly(trees, 125 * 400));
  }
}

// Whether the graph's edges join all its vertices (by union-find).
bool connected(const Graph& graph) {
  std::vector<std::int64_t> leader(static_cast<std::size_t>(graph.vertices));
  for (std::size_t v = 0; v < leader.size(); ++v) leader[v] = static_cast<std::int64_t>(v);
  // Each step points v at its grandparent and moves there, so paths get shorter as they are
  // walked. A vertex that is its own leader ends the walk.
  const auto find = [&](std::int64_t v) {
    while (leader[static_cast<std::size_t>(v)] != v) v = leader[static_cast<std::size_t>(v)] = leader[static_cast<std::size_t>(leader[static_cast<std::size_t>(v)])];
    return v;
  };
  std::int64_t parts = graph.vertices;
  for (const Edge& edge : graph.edges) {
    const std::int64_t a = find(edge.from);
    const std::int64_t b = find(edge.to);
    if (a != b) {
      leader[static_cast<std::size_t>(a)] = b;
      // Only an edge between two different parts lowers the count; one that closes a cycle or
      // repeats changes nothing.
      --parts;
    }
  }
  // Zero vertices leave zero parts, so the empty graph counts as connected here.
  return parts <= 1;
}

TEST(Trees, ShapesAndParents) {
  rng.setSeed(12);
  for (const Graph& tree : {randomTree(1000), skewedTree(1000, 3), skewedTree(1000, -3), pathTree(1000),
                            starTree(1000), caterpillarTree(1000, 10), karyTree(1000, 3)}) {
    // 999 edges on 1000 vertices do not make a tree by themselves; together with being connected
    // they do.
    EXPECT_EQ(tree.edges.size(), 999u);
    EXPECT_TRUE(connected(tree));
  }
  // Elongation: the depth of vertex n - 1 in the tree as built.
  const auto depth = [](const Graph& tree) {
    const std::vector<std::int64_t> parent = treeParents(tree, 0);
    std::int64_t d = 0;
    // The walk goes up from the last vertex and counts steps until it meets the root, vertex 0,
    // whose own parent is -1 and must not be used as an index.
    for (std::int64_t v = tree.vertices - 1; v != 0; v = parent[static_cast<std::size_t>(v)]) ++d;
    return d;
  };
  // The layout must be asBuilt: shuffled labels would make vertex n - 1 an arbitrary one. A strong
  // positive skew comes close to a path, whose depth would be 1999, and a negative one close to a
  // star of depth 1.
  EXPECT_GT(depth(skewedTree(2000, 1000, Layout::asBuilt)), 1000);
  EXPECT_LT(depth(skewedTree(2000, -1000, Layout::asBuilt)), 3);
  EXPECT_EQ(depth(pathTree(50, Layout::asBuilt)), 49);
  // In a binary tree filled level by level the parent of v is (v - 1) / 2, rounded down: 3 and 4
  // hang from 1, 5 and 6 from 2.
  EXPECT_EQ(treeParents(karyTree(7, 2, Layout::asBuilt), 0), (std::vector<std::int64_t>{-1, 0, 0, 1, 1, 2, 2}));
}

TEST(Graphs, SimpleGraphsUniformAmongEdgeSets) {
  rng.setSeed(13);
  // 3 of the 6 pairs of 4 vertices: the 20 edge sets.
  const auto counts = countDraws(20000, [] { return edgeSet(simpleGraph(4, 3)); });
  std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> sets;
  for (const auto& [set, count] : counts) sets.push_back(set);
  // As with the trees, the sets come from the draws themselves, so this count is what shows a
  // missing one: C(6, 3) = 20, with 1000 draws expected for each.
  EXPECT_EQ(sets.size(), 20u);
  expectFits(counts, evenly(sets, 20000));
}

TEST(Graphs, EachKindHoldsWhatItPromises) {
  rng.setSeed(14);
  // Pairs are stored with the smaller end first, so an edge given in both directions counts as
  // repeated. That suits undirected graphs only, and the arcs below are checked in another way.
  const auto simple = [](const Graph& graph) {
    std::set<std::pair<std::int64_t, std::int64_t>> seen;
    for (const Edge& edge : graph.edges) {
      if (edge.from == edge.to || edge.from < 0 || edge.to >= graph.vertices) return false;
      if (!seen.insert({std::min(edge.from, edge.to), std::max(edge.from, edge.to)}).second) return false;
    }
    return true;
  };
  // The pairs cover the limits: a lone vertex, a tree with just enough edges (10, 9), the complete
  // graph (10, 45), and a large sparse graph.
  for (const auto& [n, m] : std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 0}, {2, 1}, {10, 9}, {10, 45}, {1000, 5000}}) {
    const Graph graph = connectedGraph(n, m);
    EXPECT_EQ(graph.edges.size(), static_cast<std::size_t>(m));
    EXPECT_TRUE(simple(graph)) << n << " " << m;
    EXPECT_TRUE(connected(graph)) << n << " " << m;
  }
  // 4950 = 100 * 99 / 2, so each pair must appear exactly once.
  EXPECT_TRUE(simple(simpleGraph(100, 4950)));
  // Acyclic: every arc goes forward in some order (peel vertices with no arc in).
  const Graph dag = acyclicGraph(200, 3000);
  std::vector<std::int64_t> into(200, 0);
  for (const Edge& edge : dag.edges) ++into[static_cast<std::size_t>(edge.to)];
  std::vector<std::int64_t> ready;
  for (std::int64_t v = 0; v < 200; ++v) {
    if (into[static_cast<std::size_t>(v)] == 0) ready.push_back(v);
  }
  std::size_t peeled = 0;
  while (!ready.empty()) {
    const std::int64_t v = ready.back();
    ready.pop_back();
    ++peeled;
    for (const Edge& edge : dag.edges) {
      // The count falls only for arcs leaving v, because && stops at the first test. It reaches 0
      // on the last arc in, so a vertex becomes ready just once.
      if (edge.from == v && --into[static_cast<std::size_t>(edge.to)] == 0) ready.push_back(edge.to);
    }
  }
  // A vertex on a cycle keeps an arc in that is never peeled away, so any cycle would leave fewer
  // than 200.
  EXPECT_EQ(peeled, 200u);
  const Graph sides = bipartiteGraph(3, 4, 12);
  EXPECT_TRUE(simple(sides));
  // The sides are told apart by number: 0 to 2 on the left, 3 to 6 on the right. With 12 = 3 * 4
  // edges each left vertex meets each right one.
  for (const Edge& edge : sides.edges) EXPECT_TRUE(edge.from < 3 && edge.to >= 3);
  const Graph arcs = directedGraph(5, 20);
  std::set<std::pair<std::int64_t, std::int64_t>> distinctArcs;
  for (const Edge& edge : arcs.edges) {
    EXPECT_NE(edge.from, edge.to);
    // The ends keep their order here, since 0 to 1 and 1 to 0 are different arcs. The 20 asked for
    // are the 5 * 4 that exist.
    distinctArcs.insert({edge.from, edge.to});
  }
  EXPECT_EQ(distinctArcs.size(), 20u);
  // Three vertices have 3 pairs and 3 loops, so 6 edges fit only when loops are allowed.
  const Graph loops = simpleGraph(3, 6, {.loops = true});
  EXPECT_EQ(edgeSet(loops).size(), 6u);
}

TEST(Points, DistinctConvexAndNoThreeOnALine) {
  rng.setSeed(15);
  const auto crossOf = [](const Point& a, const Point& b, const Point& c) {
    // Positive when a, b, c turn left, zero when they lie on one line. Coordinates here go up to
    // 100000, so the products stay near 10^10, far inside 64 bits.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  // The box has 10 * 5 = 50 cells, so 50 distinct points must fill it completely.
  std::vector<Point> box = distinctPoints(50, 0, 9, 0, 4);
  std::set<std::pair<std::int64_t, std::int64_t>> cells;
  for (const Point& p : box) {
    EXPECT_TRUE(p.x >= 0 && p.x <= 9 && p.y >= 0 && p.y <= 4);
    cells.insert({p.x, p.y});
  }
  EXPECT_EQ(cells.size(), 50u);
  EXPECT_EQ(distinctPoints(10, int64Min, int64Max, int64Min, int64Max).size(), 10u);
  for (const auto& [n, c] : std::vector<std::pair<std::int64_t, std::int64_t>>{{3, 2}, {20, 100}, {200, 100000}}) {
    const std::vector<Point> polygon = convexPolygon(n, c);
    ASSERT_EQ(polygon.size(), static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const Point& a = polygon[i];
      EXPECT_TRUE(a.x >= 0 && a.x <= c && a.y >= 0 && a.y <= c);
      // The indices wrap round, so the corners at the seam between last and first are checked too.
      // Demanding more than 0 fixes the direction as counterclockwise and refuses three neighbours
      // on one line.
      EXPECT_GT(crossOf(a, polygon[(i + 1) % polygon.size()], polygon[(i + 2) % polygon.size()]), 0)
          << "not strictly convex at " << i;
    }
  }
  const std::vector<Point> spread = noThreeCollinear(60, 100);
  for (std::size_t i = 0; i < spread.size(); ++i) {
    EXPECT_TRUE(spread[i].x >= 0 && spread[i].x <= 100 && spread[i].y >= 0 && spread[i].y <= 100);
    for (std::size_t j = i + 1; j < spread.size(); ++j) {
      // Starting j after i and k after j looks at each triple once: 60 points make 34220 of them.
      for (std::size_t k = j + 1; k < spread.size(); ++k) ASSERT_NE(crossOf(spread[i], spread[j], spread[k]), 0);
    }
  }
}

TEST(Refusals, WhatCannotExistStopsWithAMessage) {
  // Each refusal ends the generator with exit code 1 and its line on standard error.
  struct Case {
    void (*make)();
    // EXPECT_EXIT matches this as a regular expression, so brackets and the caret are escaped to
    // stand for themselves.
    const char* message;
  };
  const Case cases[] = {
      {[] { simpleGraph(4, 7); }, "simpleGraph: 7 edges do not fit 4 vertices \\(at most 6\\)"},
      {[] { connectedGraph(5, 3); }, "connectedGraph: 3 edges cannot join 5 vertices \\(at least 4\\)"},
      {[] { connectedGraph(0, 0); }, "connectedGraph: a connected graph on 0 vertices does not exist"},
      {[] { rng.distinct(11, 1, 10); }, "distinct: 11 distinct values of \\[1, 10\\] do not exist"},
      {[] { rng.uniform(2, 1); }, "uniform: the range \\[2, 1\\] is empty"},
      {[] { rng.partition(2, 3, 1); }, "partition: 2 is no sum of 3 parts of at least 1"},
      {[] { randomTree(0); }, "randomTree: a tree on 0 vertices does not exist"},
      {[] { bipartiteGraph(2, 2, 5); }, "bipartiteGraph: 5 edges do not fit sides of 2 and 2 vertices"},
      {[] { convexPolygon(50, 10); }, "convexPolygon: 50 vertices do not fit the grid"},
      {[] { convexPolygon(40, 60); }, "convexPolygon: no convex polygon of 40 vertices came of 1000 draws"},
      {[] { noThreeCollinear(12, 9); }, "noThreeCollinear: 12 points of \\[0, 9\\]\\^2 with no three on a line"},
      {[] { distinctPoints(7, 0, 1, 0, 2); }, "distinctPoints: 7 distinct points do not fit the box"},
      {[] { rng.decimal("0.5", "1", 0); }, "decimal: a bound is not a multiple of 10\\^-0"},
  };
  // Each case runs in a child process, so its exit does not end the test program, and random
  // numbers drawn there do not move the parent's `rng`.
  for (const Case& c : cases) EXPECT_EXIT(c.make(), ::testing::ExitedWithCode(1), c.message);
}

}  // namespace
}  // namespace check
