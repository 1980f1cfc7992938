// The bulk reads (readInts, readReals): a table of cases with their verdicts and
// messages, each read in bulk and one number at a time with the streams' buffers
// ending at every byte; and a differential of the two ways on files with faults put
// at random places, at refill sizes that put the buffer's end at every byte of a
// block step.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// Picks the driver's command line and where its report is found. `input` runs an input validator
// on standard input; `icpc` and `live` run the same ICPC check, `live` with the body marked
// interactive.
enum class Protocol { input, icpc, live };

// What one driver run is judged by. Two ways of reading agree only if both the exit code and the
// whole report match, so a fault found at another column or token counts as a difference even when
// both runs reject.
struct Outcome {
  int exitCode;
  std::string report;  // judgemessage.txt under the ICPC protocol, else standard error

  bool operator==(const Outcome&) const = default;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// `Outcome`; without it a failed comparison would print raw bytes instead of the exit code and
// message.
void PrintTo(const Outcome& o, std::ostream* stream) { *stream << o.exitCode << " " << o.report; }

// Runs `script` on `judged` (the input of a validator, or the output), read the way
// `way` says ("bulk" or "single"), the streams refilled `refillSize` bytes at a time.
Outcome run(const std::string& way, Protocol protocol, const std::string& script,
            const std::string& judged, std::size_t refillSize) {
  // Each run gets a directory of its own, so a judge message written by an earlier run can't be
  // taken for this one's.
  ScratchDirectory scratch;
  // The input and answer files stay empty because the ICPC scripts here read only the output
  // (stream O), which is `judged`.
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("ans"), "");
  writeFile(scratch.file("judged"), judged);
  // The feedback directory is made before the driver starts, since the judge message is read back
  // from inside it.
  EXPECT_EQ(mkdir(scratch.file("fb").c_str(), 0700), 0);
  const std::string refill = std::to_string(refillSize);
  // The first entry is the program's name, then come the driver's own three arguments: way,
  // protocol, refill size. What follows is the protocol's command line: nothing for an input
  // validator, and the input, answer and feedback directory for an ICPC check, as names relative
  // to the scratch directory.
  std::vector<std::string> arguments =
      protocol == Protocol::input
          ? std::vector<std::string>{RUNS_DRIVER, way, "input", refill}
          : std::vector<std::string>{RUNS_DRIVER, way, protocol == Protocol::live ? "live" : "icpc",
                                     refill, "in", "ans", "fb"};
  // The script goes through the environment because the driver looks for it in RUN_SCRIPT; the
  // final 1 makes setenv replace a value that is already there.
  ProgramCall call{RUNS_DRIVER, arguments, scratch.path(),
                   [script] { setenv("RUN_SCRIPT", script.c_str(), 1); }};
  call.standardInputFile = "judged";
  const ProgramRun result = runProgram(call);
  // Checked for every run and protocol: verdicts and messages go to standard error or the feedback
  // directory, and nothing may leak to standard output.
  EXPECT_EQ(result.standardOutput, "");
  Outcome outcome{result.exitCode, result.standardError};
  if (protocol != Protocol::input) {
    // Standard error is dropped before the judge message is read, so that the two texts are not
    // mixed in one report.
    outcome.report.clear();
    readFile(scratch.file("fb/judgemessage.txt"), outcome.report);
  }
  return outcome;
}

struct RunCase {
  const char* name;
  Protocol protocol;
  std::string script;
  std::string judged;
  int exitCode;
  std::string report;  // what the input validator or judge message says
};

// Shows a case by its name alone, which keeps long scripts and files out of the parameter's
// printed form.
void PrintTo(const RunCase& c, std::ostream* stream) { *stream << c.name; }

class Runs : public ::testing::TestWithParam<RunCase> {};

// Small refills (where the block step never has room) and every refill size from a
// block's length to past the file's (where the buffer's first end falls at every byte
// the step reads), in bulk and one at a time: the case's verdict and message each time.
TEST_P(Runs, SameVerdictBothWaysAtEveryCut) {
  const RunCase& c = GetParam();
  const Outcome expected{c.exitCode, c.report};
  // 0 leaves the streams' own refill size in place, so the usual buffering is covered beside the
  // tiny ones.
  std::vector<std::size_t> refills = {1, 2, 3, 0};
  // For the 160 bytes of `twenty` and its line feed this adds sizes 64 to 161, 98 of them, and the
  // last takes in the whole file at once. A file shorter than 63 bytes adds none and is read at
  // the four sizes above only.
  for (std::size_t size = 64; size <= c.judged.size() + 1; ++size) refills.push_back(size);
  for (const std::size_t refill : refills) {
    // `way` is a std::string rather than a pointer because the trace below joins it to a literal
    // with +.
    for (const std::string way : {"bulk", "single"}) {
      SCOPED_TRACE(way + " at refill size " + std::to_string(refill));
      EXPECT_EQ(run(way, c.protocol, c.script, c.judged, refill), expected);
    }
  }
  // Reading the output live must not change the verdict or a byte of the message, so the ICPC
  // expectation is reused as it is. This runs once per case, in bulk at the streams' own refill
  // size.
  if (c.protocol == Protocol::icpc) {
    SCOPED_TRACE("bulk, live");
    EXPECT_EQ(run("bulk", Protocol::live, c.script, c.judged, 0), expected);
  }
}

// A line of `count` numbers from `first` on, one space between.
std::string numbers(int first, int count, int step = 1) {
  // No space or line feed follows the last number, and a count of 0 gives an empty line, so
  // callers add their own ends. numbers(1000013, 7) runs from 1000013 to 1000019.
  std::string line;
  for (int i = 0; i < count; ++i) {
    if (i > 0) line += ' ';
    line += std::to_string(first + i * step);
  }
  return line;
}

// These strings must stay above `runCases`: objects at namespace scope in one source file are
// initialized in order of definition, and the table copies from them.
const std::string twenty = numbers(1000000, 20);  // 20 numbers of 7 digits: 159 bytes
// The driver's own form of the values, "read 1000000,1000001,...,1000019". CountFromTheInput drops
// the first 5 characters, "read ", to put the count before them.
const std::string read20 = "read " + [] {
  std::string values;
  for (int i = 0; i < 20; ++i) values += (i ? "," : "") + std::to_string(1000000 + i);
  return values;
}();

// The run with its 13th number replaced by `token`.
std::string twentyWith(const std::string& token) {
  // The 12 numbers before the token take 12 * 7 + 11 = 95 bytes and the space is column 96, so the
  // token starts at column 97 whatever its length. `at13` relies on this.
  std::string line = numbers(1000000, 12) + " " + token + " " + numbers(1000013, 7);
  return line + "\n";
}

const std::string at13 = "input line 1, column 97, token 13: ";
// Fits only cases whose script gives exactly these bounds; each case adds the quoted token and the
// line feed.
const std::string intA = "expected an integer a in [-1000000000, 1000000000], found ";

// clang-format off
const RunCase runCases[] = {
  {"StrictLine", Protocol::input, "I:ints:20:a:0:2000000 I:newline I:end", twenty + "\n",
   42, "valid: " + read20 + " at 2:1:20\n"},
  {"StrictRangeFault", Protocol::input, "I:ints:20:a:0:1000011", twenty + "\n",
   43, "invalid: input line 1, column 97, token 13: expected an integer a in [0, 1000011], found "
   "\"1000012\"\n"},
  // A negative number below a negative bound: the sign applied before the range test.
  {"StrictBelowNegativeBound", Protocol::input, "I:ints:20:a:-1000012:2000000",
   twentyWith("-1000013"), 43, "invalid: " + at13 + "expected an integer a in [-1000012, "
   "2000000], found \"-1000013\"\n"},
  {"StrictLeadingZero", Protocol::input, "I:ints:20:a:-1000000000:1000000000",
   twentyWith("0123"), 43, "invalid: " + at13 + intA + "\"0123\"\n"},
  {"StrictNegativeZero", Protocol::input, "I:ints:20:a:-1000000000:1000000000",
   twentyWith("-0"), 43, "invalid: " + at13 + intA + "\"-0\"\n"},
  {"StrictMinusAlone", Protocol::input, "I:ints:20:a:-1000000000:1000000000",
   twentyWith("-"), 43, "invalid: " + at13 + intA + "\"-\"\n"},
  {"StrictInnerMinus", Protocol::input, "I:ints:20:a:-1000000000:1000000000",
   twentyWith("12-3"), 43, "invalid: " + at13 + intA + "\"12-3\"\n"},
  {"StrictLetter", Protocol::input, "I:ints:20:a:-1000000000:1000000000",
   twentyWith("1x"), 43, "invalid: " + at13 + intA + "\"1x\"\n"},
  {"StrictPastSixtyFourBits", Protocol::input, "I:ints:20:a:-9223372036854775808:9223372036854775807", twentyWith("99999999999999999999"),
   43, "invalid: " + at13 + "expected an integer a, found \"99999999999999999999\"\n"},
  {"StrictLongInRange", Protocol::input, "I:ints:20:a:-9223372036854775808:2000000 I:newline I:end",
   twentyWith("-9223372036854775808"), 42, "valid: read " + [] {
     // The 13th value is the smallest 64-bit integer. Its magnitude is one more than the largest
     // positive one, so it can't be read as a positive number and then negated.
     std::string values;
     for (int i = 0; i < 12; ++i) values += std::to_string(1000000 + i) + ",";
     values += "-9223372036854775808";
     for (int i = 13; i < 20; ++i) values += "," + std::to_string(1000000 + i);
     return values;
   }() + " at 2:1:20\n"},
  {"StrictTwoSpaces", Protocol::input, "I:ints:20:a:0:2000000",
   numbers(1000000, 12) + "  " + numbers(1000012, 8) + "\n", 43,
   "invalid: input line 1, column 97, token 13: expected an integer a in [0, 2000000], found "
   "\" \"\n"},
  {"StrictTabForSpace", Protocol::input, "I:ints:20:a:0:2000000",
   numbers(1000000, 12) + "\t" + numbers(1000012, 8) + "\n", 43,
   "invalid: input line 1, column 96: expected a space, found \"\\x09\"\n"},
  {"StrictLineFeedInsideTheRun", Protocol::input, "I:ints:20:a:0:2000000",
   numbers(1000000, 12) + "\n" + numbers(1000012, 8) + "\n", 43,
   "invalid: input line 1, column 96: expected a space, found \"\\x0A\"\n"},
  {"StrictLeadingSpace", Protocol::input, "I:ints:20:a:0:2000000", " " + twenty + "\n", 43,
   "invalid: input line 1, column 1, token 1: expected an integer a in [0, 2000000], found "
   "\" \"\n"},
  {"StrictShortRun", Protocol::input, "I:ints:21:a:0:2000000", twenty + "\n", 43,
   "invalid: input line 1, column 160: expected a space, found \"\\x0A\"\n"},
  {"StrictRunThenNewlineMissing", Protocol::input, "I:ints:19:a:0:2000000 I:newline",
   twenty + "\n", 43, "invalid: input line 1, column 152: expected a line feed, found \" \"\n"},
  {"CountFromTheInput", Protocol::input, "I:int:n:1:100 I:newline I:ints:n:a:0:2000000 I:newline",
   "20\n" + twenty + "\n", 42, "valid: read 20," + read20.substr(5) + " at 3:1:21\n"},
  {"NoNumbers", Protocol::input, "I:ints:0:a:0:9 I:end", "", 42, "valid: read  at 1:1:0\n"},
  {"Distinct", Protocol::input, "I:ints:20:a:0:2000000:distinct", twentyWith("1000003"), 43,
   "invalid: input line 1, column 97, token 13: expected distinct integers a, found \"1000003\" "
   "a second time\n"},
  {"DistinctWideRange", Protocol::input, "I:ints:20:a:-9223372036854775807:9223372036854775807:distinct",
   twentyWith("1000003"), 43,
   "invalid: input line 1, column 97, token 13: expected distinct integers a, found \"1000003\" "
   "a second time\n"},
  {"NonDecreasing", Protocol::input, "I:ints:20:a:0:2000000:nondecreasing I:newline I:end",
   twentyWith("1000011"), 42, "valid: read " + [] {
     std::string values;
     // Only the 13th value differs: 1000000 + 12 - 1 = 1000011, equal to the one before it, which
     // a non-decreasing run allows and an increasing one does not.
     for (int i = 0; i < 20; ++i) values += (i ? "," : "") + std::to_string(1000000 + i - (i == 12));
     return values;
   }() + " at 2:1:20\n"},
  {"NotNonDecreasing", Protocol::input, "I:ints:20:a:0:2000000:nondecreasing",
   twentyWith("1000010"), 43, "invalid: input line 1, column 97, token 13: expected "
   "non-decreasing integers a, found \"1000010\" after \"1000011\"\n"},
  {"NotIncreasing", Protocol::input, "I:ints:20:a:0:2000000:increasing", twentyWith("1000011"),
   43, "invalid: input line 1, column 97, token 13: expected increasing integers a, found "
   "\"1000011\" after \"1000011\"\n"},
  {"Permutation", Protocol::icpc, "O:ints:30:p:1:30:permutation",
   "30 29 28 27 26 25 24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1\n", 42,
   "accepted: read 30,29,28,27,26,25,24,23,22,21,20,19,18,17,16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1 "
   "at 1:81:30\n"},
  {"PermutationRepeats", Protocol::icpc, "O:ints:30:p:1:30:permutation",
   "30 29 28 27 26 25 24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 30 1\n", 43,
   "wrong answer: output line 1, column 78, token 29: expected a permutation p of 1 to 30, found "
   "\"30\" a second time\n"},
  {"PermutationOutside", Protocol::icpc, "O:ints:30:p:0:100:permutation",
   "30 29 28 27 26 25 24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 0 1\n", 43,
   "wrong answer: output line 1, column 78, token 29: expected a permutation p of 1 to 30, found "
   "\"0\"\n"},
  {"LenientAnyWhitespace", Protocol::icpc, "O:ints:20:a:0:2000000",
   "\n  " + numbers(1000000, 5) + "\r\n\t" + numbers(1000005, 5) + "\f\v" + numbers(1000010, 10) +
   "\n\n", 42, "accepted: " + read20 + " at 3:122:20\n"},
  {"LenientPositionsAcrossLines", Protocol::icpc, "O:ints:20:a:0:1000015",
   "\n  " + numbers(1000000, 5) + "\r\n\t" + numbers(1000005, 5) + "\n" + numbers(1000010, 10) +
   "\n", 43, "wrong answer: output line 4, column 49, token 17: expected an integer a in [0, "
   "1000015], found \"1000016\"\n"},
  {"LenientMissing", Protocol::icpc, "O:ints:21:a:0:2000000", twenty + "\n \n", 43,
   "wrong output format: output line 3, column 1, token 21: expected an integer a in [0, 2000000], "
   "found the end of the output\n"},
  {"LenientByteTwentySixIsData", Protocol::icpc, "O:ints:20:a:0:2000000",
   numbers(1000000, 12) + " 5\x1A " + numbers(1000013, 7), 43,
   "wrong output format: " + std::string("output line 1, column 97, token 13: expected an integer "
   "a in [0, 2000000], found \"5\\x1A\"\n")},
  {"Reals", Protocol::input, "I:reals:12:x:-1:1 I:newline I:end",
   "0.5 -0.25 1 -1 0 0.125 .5 5e-1 -0.0 1e-9 0.99999999999 -1.000\n", 42, "valid: read 0.5,-0.25,1,"
   "-1,0,0.125,0.5,0.5,0,1e-9,0.99999999999,-1 at 2:1:12\n"},
  {"RealOutOfRange", Protocol::input, "I:reals:12:x:-1:1",
   "0.5 -0.25 1 -1 0 0.125 .5 5e-1 -0.0 1e-9 1.00000000001 -1.000\n", 43,
   "invalid: input line 1, column 42, token 11: expected a real x in [-1, 1], found "
   "\"1.00000000001\"\n"},
  {"RealStrictSeparator", Protocol::input, "I:reals:3:x:-1:1", "0.5  1 -1\n", 43,
   "invalid: input line 1, column 5, token 2: expected a real x in [-1, 1], found \" \"\n"},
};
// clang-format on

std::string caseName(const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; }

// `caseName` makes each row's name part of its test's name, so names in the table must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Runs, ::testing::ValuesIn(runCases), caseName);

// A file of `count` integers of 1 to 12 digits, some negative, with one fault or odd
// token put at a random place, and the script that reads it.
struct Mutant {
  Protocol protocol;
  std::string script;
  std::string judged;
};

Mutant mutant(std::mt19937_64& random, int kind) {
  // Even kinds become input validators with strict whitespace, odd kinds ICPC checks that take any
  // whitespace between numbers; 40 kinds give 20 of each.
  const bool strict = kind % 2 == 0;
  const int count = 40 + static_cast<int>(random() % 40);
  std::vector<std::string> tokens;
  for (int i = 0; i < count; ++i) {
    const int digits = 1 + static_cast<int>(random() % 12);
    std::string token = random() % 8 == 0 ? "-" : "";
    // The first digit is 1 to 9, so leading zeros come only from the odd tokens below.
    token += static_cast<char>('1' + random() % 9);
    for (int d = 1; d < digits; ++d) token += static_cast<char>('0' + random() % 10);
    // Replaces the sign along with the digits, so "-0" can't arise here. Several zeros in one file
    // are likely, and they break the `distinct` order.
    if (random() % 16 == 0) token = "0";
    tokens.push_back(token);
  }
  // Not each of these is a fault: "0" is plain, and "9223372036854775807" is the largest 64-bit
  // integer, valid in the wide range, while "-9223372036854775809" is one below the smallest. The
  // empty entry stands for a separator fault instead of a token.
  static const char* const odd[] = {"-0", "007", "-", "1-2", "x", "12345678901234567", "+5",
                                    "9223372036854775807", "-9223372036854775809", "1\x1A", "",
                                    "99999999999999999999", "0"};
  const std::size_t at = random() % tokens.size();
  const std::string oddToken = odd[random() % std::size(odd)];
  if (!oddToken.empty()) tokens[at] = oddToken;
  std::string text;
  static const char* const separators[] = {" ", "\n", "\t", "  ", "\r\n", " \n "};
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (i > 0) {
      // A strict file has single spaces, except before token `at` when the odd token is empty;
      // there any separator may be drawn, the single space included. With `at` 0 no separator
      // precedes the token, so the file stays as it was. A lenient file draws every separator.
      text += strict && !(oddToken.empty() && i == at) ? " " : separators[random() % std::size(separators)];
    }
    text += tokens[i];
  }
  text += "\n";
  // "any" is listed twice and so is drawn two times in five. Random numbers soon break the sorted
  // orders, and such a run often stops before it gets to the odd token.
  static const char* const orders[] = {"any", "distinct", "nondecreasing", "increasing", "any"};
  const std::string order = orders[random() % std::size(orders)];
  // The narrow range, drawn one time in three, holds at most 9 digits, so the tokens of 10 to 12
  // digits fall outside it. The leading colon joins the range to the name in the script.
  const std::string range = random() % 3 == 0 ? ":-999999999:999999999" : ":-9223372036854775808:9223372036854775807";
  // Half the time the run is one number short of the file, say 39 of 40. The step after the run
  // then meets the last separator or number, which shows where each way left the reader.
  const std::string reads = std::to_string(count - static_cast<int>(random() % 2));
  if (strict) {
    return {Protocol::input, "I:ints:" + reads + ":a" + range + ":" + order + " I:newline I:end",
            text};
  }
  return {Protocol::icpc, "O:ints:" + reads + ":a" + range + ":" + order + " O:end", text};
}

// Bulk and one at a time agree on every verdict and message, and on where the reader
// stands after the run, wherever the buffers end.
TEST(RunsDifferential, BulkAgreesWithOneAtATime) {
  // The fixed seed and plain remainders give the same files on every platform, which the
  // standard's distributions would not promise. Refill sizes below come from the same generator,
  // so adding or removing a draw changes every later file.
  std::mt19937_64 random(24);
  for (int kind = 0; kind < 40; ++kind) {
    const Mutant m = mutant(random, kind);
    SCOPED_TRACE(m.script + "\n" + m.judged);
    // The expected outcome is what reading one at a time gives, not a verdict written down here; a
    // fault common to both ways would have to be caught by the table above.
    const Outcome single = run("single", m.protocol, m.script, m.judged, 0);
    // The streams' own size, single bytes, two sizes from 64 to 127 and one from 100 to 399. Draws
    // inside the braces are made from left to right, which keeps them repeatable.
    for (const std::size_t refill :
         {std::size_t{0}, std::size_t{1}, std::size_t{64 + random() % 64},
          std::size_t{64 + random() % 64}, std::size_t{100 + random() % 300}}) {
      SCOPED_TRACE("refill size " + std::to_string(refill));
      EXPECT_EQ(run("bulk", m.protocol, m.script, m.judged, refill), single);
    }
  }
}

}  // namespace
}  // namespace check::testing
