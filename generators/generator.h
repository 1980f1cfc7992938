// Everything a generator's body needs, in one include (framework/check.h includes it
// too): the entry, its arguments, the random numbers and the test's writer, and the
// trees, graphs and points made of them.
#pragma once

#include "generators/arguments.h"        // arg, argAt, argReal, argWord
#include "generators/generator_fault.h"  // generatorFault: stop with a message
#include "generators/graph.h"            // Graph, writeEdges, writeParents
#include "generators/graphs.h"           // simpleGraph, connectedGraph, ...
#include "generators/points.h"           // distinctPoints, convexPolygon, ...
#include "generators/random.h"           // rng: uniform, shuffle, distinct, ...
#include "generators/run_generator.h"    // runGenerator
#include "generators/test_output.h"      // test, writeItems, fixed
#include "generators/trees.h"            // randomTree, skewedTree, ...
