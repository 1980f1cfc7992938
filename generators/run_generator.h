// The entry of a generator: the program that makes one test from its command line.
//
//   void makeTest() {
//     const std::int64_t n = check::arg<std::int64_t>("n", 2, 100000, 1000);
//     check::test.writeLine(n);
//     check::writeItemsLine(check::test, check::rng.permutation(n, 1), " ");
//   }
//   int main(int argc, char** argv) { check::runGenerator(argc, argv, makeTest); }
//
// runGenerator takes the arguments (generators/arguments.h), seeds `rng` from all of
// them (generators/random.h), runs the body, which writes the test through `test`
// (generators/test_output.h), refuses any named argument the body never asked for,
// and writes the test to standard output. Exit code 0: the test is written whole.
// Exit code 1: a fault (an argument, something that cannot exist, a failed write),
// one line `<program>: <message>` on standard error and no test on standard output.
#pragma once

namespace check {

/// A generator's body: reads its parameters and writes the test through `test`.
using GeneratorBody = void (*)();

/// Runs `body` as the whole generator and ends the process.
[[noreturn]] void runGenerator(int argc, char** argv, GeneratorBody body);

}  // namespace check
