// The readers, run through a body that reads what a script says, under each protocol
// and with the streams' buffers ending at every byte: one table row per case, with the
// verdict and its message.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// How a check runs: which protocol, and so which file is under judgement.
enum class Protocol { icpc, classic, input, answer };

// The verdict as the body's framework settles it; its message is the comment.
enum class Kind { ok, wrongAnswer, wrongFormat, failed };

// A row's verdict in a form that does not depend on the protocol. The comment is the bare message;
// delivered() adds the verdict's words, the line ending and the exit code that the row's protocol
// gives it, so the same Expected can stand in a row of a different protocol.
struct Expected {
  Kind kind;
  std::string comment;
};

// These four make the table rows short. The difference between wa and pe carries meaning: a
// well-formed token with a wrong value is wa, such as 11 for a range of [1, 10], while text that
// does not have the form asked for, such as "05" or "x" for an integer, or a missing token, is pe.
Expected ok(std::string comment) { return {Kind::ok, std::move(comment)}; }
Expected wa(std::string comment) { return {Kind::wrongAnswer, std::move(comment)}; }
Expected pe(std::string comment) { return {Kind::wrongFormat, std::move(comment)}; }
// For faults that are not the judged file's: a bad answer or input file of the jury, or bounds the
// body gives the wrong way round. Each protocol maps this kind to exit code 5.
Expected failed(std::string comment) { return {Kind::failed, std::move(comment)}; }

// One table row, filled by position as an aggregate, so the order of the fields matters to each
// table below. The last two have defaults and can be left out; a row that needs only the input
// must still write the answer before it, as the answer validator rows do with "", "3\n".
struct ReaderCase {
  // Becomes the last part of the GoogleTest test name through caseName(), so it must be made of
  // letters, digits and underscores and be unique within its table. Different tables may share a
  // name, as the two tables with a NegativeZero row do, because their suites differ.
  const char* name;
  Protocol protocol;
  std::string script;
  std::string judged;  // the output (icpc, classic), the input (input), the answer (answer)
  Expected expected;
  std::string answer = "";  // the jury's answer file, where it is one
  // Left empty, this is still a real, empty file: a step that reads it meets the end of the input
  // at once, which InputFaultFailsTheCheck relies on.
  std::string input = "";   // the jury's input file, where it is one
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReaderCase. It keeps the printed parameter down to the row's name; some rows carry hundreds of
// thousands of bytes.
void PrintTo(const ReaderCase& c, std::ostream* stream) { *stream << c.name; }

// What can be seen of one run from outside. run() fills it from the real program and delivered()
// from the table, and expectVerdictAt() compares the two field by field.
struct Outcome {
  int exitCode;
  std::string report;  // judgemessage.txt under the ICPC protocol, else standard error
};

// Runs `c` with the streams refilled `refillSize` bytes at a time; `live`: an ICPC
// case with the output read live, as an interactive body reads the team's.
Outcome run(const ReaderCase& c, std::size_t refillSize, bool live = false) {
  // Each run gets a directory of its own, so no file left by one refill size can be read by the
  // next. The files have fixed short names because they show up in the messages: a fault in the
  // answer ends in "(ans)" and one in the input in "(in)", and the tables spell these out.
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), c.input);
  writeFile(scratch.file("ans"), c.answer);
  writeFile(scratch.file("judged"), c.judged);
  // The ICPC feedback directory has to exist before the program starts, as the judge message goes
  // into it. The check is an EXPECT because GoogleTest's fatal ASSERT macros return without a
  // value and so cannot be used in a function that returns an Outcome.
  EXPECT_EQ(mkdir(scratch.file("fb").c_str(), 0700), 0);
  const std::string refill = std::to_string(refillSize);
  std::vector<std::string> arguments;
  // The judged file arrives on standard input in three of the four protocols; classic is the
  // exception and clears this name below.
  std::string standardInput = "judged";
  // The first argument is the program's own name, then come the mode and the refill size, and
  // after them the files in the order the protocol gives them. That order is part of what is
  // tested: ICPC takes input, answer and feedback directory, while classic puts the judged output
  // between the input and the answer.
  switch (c.protocol) {
    case Protocol::icpc:
      // Live reading is a mode of its own in the driver; the files and the expected verdict are
      // those of the plain ICPC run.
      arguments = {READER_DRIVER, live ? "live" : "icpc", refill, "in", "ans", "fb"};
      break;
    case Protocol::classic:
      // Here the output is a named file and not standard input, so the name set above is cleared
      // and the program gets no redirected file.
      arguments = {READER_DRIVER, "classic", refill, "in", "judged", "ans"};
      standardInput.clear();
      break;
    case Protocol::input:
      // The input is itself the file under judgement and comes on standard input, so no file is
      // named and the row's input and answer fields have no effect on the run.
      arguments = {READER_DRIVER, "input", refill};
      break;
    case Protocol::answer:
      // The answer under judgement comes on standard input from the judged field; only the input
      // is named as a file. The row's answer field plays no part.
      arguments = {READER_DRIVER, "answer", refill, "in"};
      break;
  }
  // The script travels in the environment variable READER_SCRIPT and not among the arguments,
  // which leaves the argument list exactly as the protocol defines it. The lambda captures a copy
  // of the string, so it does not depend on the row when it is called.
  const std::string script = c.script;
  ProgramCall call{READER_DRIVER, arguments, scratch.path(),
                   [script] { setenv("READER_SCRIPT", script.c_str(), 1); }};
  call.standardInputFile = standardInput;
  const ProgramRun result = runProgram(call);
  // Checked here and not through Outcome because it holds for every protocol and verdict: a report
  // belongs on standard error or in the feedback directory, and stray text on standard output
  // fails the row.
  EXPECT_EQ(result.standardOutput, "");
  Outcome outcome{result.exitCode, result.standardError};
  // Under ICPC the message is looked for in the feedback directory. The text from standard error
  // is cleared first, so that a message sent to the wrong place cannot pass for the right one.
  if (c.protocol == Protocol::icpc) {
    outcome.report.clear();
    readFile(scratch.file("fb/judgemessage.txt"), outcome.report);
  }
  return outcome;
}

// What the protocol of `c` makes of its expected verdict.
Outcome delivered(const ReaderCase& c) {
  // The three branches below index their tables with the numeric value of Kind: ok is 0,
  // wrongAnswer 1, wrongFormat 2, failed 3. Reordering or extending Kind means changing all six
  // arrays with it.
  const Expected& e = c.expected;
  const std::string comment = e.comment;
  switch (c.protocol) {
    case Protocol::icpc: {
      static const char* const texts[] = {"accepted", "wrong answer", "wrong output format",
                                          "judge error"};
      // Wrong answer and wrong format share exit code 43, so under ICPC only the text tells them
      // apart. wa("repeats") becomes code 43 with "wrong answer: repeats\n", and pe("repeats")
      // would be code 43 with "wrong output format: repeats\n".
      static const int codes[] = {42, 43, 43, 5};
      const auto k = static_cast<std::size_t>(e.kind);
      // Accepting without a comment leaves an empty report; every other case gives the verdict's
      // words, then ": " and the comment if there is one, then a line feed. ok("read 5") becomes
      // "accepted: read 5\n". The inner conditional yields a std::string, which is what makes the
      // + after the character pointer a concatenation.
      return {codes[k], comment.empty() && e.kind == Kind::ok
                            ? ""
                            : texts[k] + (comment.empty() ? "" : ": " + comment) + "\n"};
    }
    case Protocol::classic: {
      static const char* const texts[] = {"ok", "WA Неверный ответ", "PE Неверный формат вывода",
                                          "ОШИБКА"};
      // Unlike the other protocols, classic gives wrong format an exit code of its own, 2 beside 1
      // for a wrong answer, so swapping wa and pe in a classic row changes the code as well as the
      // text.
      static const int codes[] = {0, 1, 2, 5};
      const auto k = static_cast<std::size_t>(e.kind);
      // The classic line has one shape for all verdicts, with a space on both sides of the comment
      // and a carriage return before the line feed: ok("read 12,345,1") becomes "ok read 12,345,1
      // \r\n". Even an accepting run without a comment is expected to print its line. The explicit
      // std::string is needed because two character pointers cannot be added.
      return {codes[k], std::string(texts[k]) + " " + comment + " \r\n"};
    }
    case Protocol::input:
    case Protocol::answer: {
      // A validator has only valid and invalid: wrongAnswer and wrongFormat both map to "invalid"
      // and 43. In input and answer rows the choice between wa and pe therefore records the nature
      // of the fault for the reader, but the run compares the same for both.
      static const char* const texts[] = {"valid", "invalid", "invalid", "judge error"};
      static const int codes[] = {42, 43, 43, 5};
      const auto k = static_cast<std::size_t>(e.kind);
      return {codes[k], comment.empty() && e.kind == Kind::ok
                            ? ""
                            : texts[k] + (comment.empty() ? "" : ": " + comment) + "\n"};
    }
  }
  // Each enumerator returns inside the switch, so this line is reached only by a Protocol value
  // outside the enumeration; it gives the function a value on that path.
  return {};
}

// Runs `c` at each refill size of `refills` (0: the streams' own), and an ICPC case
// again with the output read live, expecting its verdict every time.
void expectVerdictAt(const ReaderCase& c, const std::vector<std::size_t>& refills) {
  // Worked out once, before the loops: the verdict must not depend on where a buffer ends or on
  // live reading, so one expectation serves every run of the row.
  const Outcome expected = delivered(c);
  // The plain pass comes first and the live pass second. Other protocols skip the second, since
  // run() only looks at live for ICPC and would repeat the same runs.
  for (const bool live : {false, true}) {
    if (live && c.protocol != Protocol::icpc) continue;
    for (const std::size_t refill : refills) {
      // Holds until the end of the iteration, so a failure below, or inside run(), names the
      // refill size and the mode. Without it a failing row would not show which of its many runs
      // went wrong.
      SCOPED_TRACE("refill size " + std::to_string(refill) + (live ? ", live" : ""));
      const Outcome outcome = run(c, refill, live);
      // Non-fatal checks let the loop go on, so one failing row shows all the sizes that fail. A
      // fault at a single size points at a buffer boundary, a fault at all of them at the reading
      // rule itself.
      EXPECT_EQ(outcome.exitCode, expected.exitCode);
      EXPECT_EQ(outcome.report, expected.report);
    }
  }
}

// An empty fixture: the rows share no state, as each run makes its own directory and starts its
// own program. It exists to tie VerdictAtEveryRefillSize to the tables instantiated for it near
// the end.
class Readers : public ::testing::TestWithParam<ReaderCase> {};

// Every case gives the same verdict whether the buffer ends at every byte, every
// second or third byte, or holds the whole file; and an ICPC case the same again when
// the output is read live, no byte before a call asks for it.
TEST_P(Readers, VerdictAtEveryRefillSize) { expectVerdictAt(GetParam(), {1, 2, 3, 0}); }

// Messages quote at most 24 bytes of a token and then add "...", which these long strings prove.
// They must stay above the tables that use them: the tables copy them during dynamic
// initialization, which within one source file follows the order of definition.
const std::string longDigits(1000, '7');
// Far longer than the small refill sizes and the quoted part of a message, so the token has to be
// followed across many refills. Its row still expects the exact count, 300000 bytes, next to a
// quotation of 24 letters.
const std::string longWord(300000, 'a');
// Past the bytes a check::String holds in itself.
const std::string fortyLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";

// clang-format off
const ReaderCase integerCases[] = {
  {"InRange", Protocol::icpc, "O:int:n:1:10", "5\n", ok("read 5")},
  {"AtTheEndWithoutLineFeed", Protocol::icpc, "O:int:n:1:10", "10", ok("read 10")},
  {"AboveTheRange", Protocol::icpc, "O:int:n:1:10", "11\n",
   wa("output line 1, column 1, token 1: expected an integer n in [1, 10], found \"11\"")},
  {"BelowTheRange", Protocol::icpc, "O:int:n:1:10", "-3",
   wa("output line 1, column 1, token 1: expected an integer n in [1, 10], found \"-3\"")},
  {"Zero", Protocol::icpc, "O:int:n:0:0", "0", ok("read 0")},
  {"LeadingZero", Protocol::icpc, "O:int:n:0:10", "05",
   pe("output line 1, column 1, token 1: expected an integer n in [0, 10], found \"05\"")},
  {"NegativeZero", Protocol::icpc, "O:int:n:-1:1", "-0",
   pe("output line 1, column 1, token 1: expected an integer n in [-1, 1], found \"-0\"")},
  {"PlusSign", Protocol::icpc, "O:int:n:0:10", "+5",
   pe("output line 1, column 1, token 1: expected an integer n in [0, 10], found \"+5\"")},
  {"MinusAlone", Protocol::icpc, "O:int:n", "-",
   pe("output line 1, column 1, token 1: expected an integer n, found \"-\"")},
  {"TrailingLetter", Protocol::icpc, "O:int:n", "12a",
   pe("output line 1, column 1, token 1: expected an integer n, found \"12a\"")},
  {"Missing", Protocol::icpc, "O:int:a O:int:b", "1 \n",
   pe("output line 2, column 1, token 2: expected an integer b, found the end of the output")},
  {"LargestAndSmallest", Protocol::icpc, "O:int:x O:int:y",
   "9223372036854775807 -9223372036854775808", ok("read 9223372036854775807,-9223372036854775808")},
  {"PastSixtyFourBits", Protocol::icpc, "O:int:x", "9223372036854775808",
   wa("output line 1, column 1, token 1: expected an integer x, found \"9223372036854775808\"")},
  {"BelowSixtyFourBits", Protocol::icpc, "O:int:x", "-9223372036854775809",
   wa("output line 1, column 1, token 1: expected an integer x, found \"-9223372036854775809\"")},
  {"ThousandDigits", Protocol::icpc, "O:int:x:0:9", longDigits,
   wa("output line 1, column 1, token 1: expected an integer x in [0, 9], found \"" +
      std::string(24, '7') + "\"...")},
  {"PositionsAcrossLines", Protocol::icpc, "O:int:a O:int:b O:int:c", "1\n 2\n\n  x",
   pe("output line 4, column 3, token 3: expected an integer c, found \"x\"")},
  {"EveryWhitespaceSeparates", Protocol::icpc, "O:int:a O:int:b O:int:c O:int:d",
   "\f1\v2\t3\r\n4 \f", ok("read 1,2,3,4")},
  {"UnnamedInMessage", Protocol::icpc, "O:int::1:2", "3",
   wa("output line 1, column 1, token 1: expected an integer in [1, 2], found \"3\"")},
};

// Validators read strictly: each separator needs its own call and must be the exact byte. In "1
// 2\n" the space call takes column 2, so the integer b starts at column 3 and finds the second
// space. Whatever is left when the script ends is a fault too, which is why "4\n" fails without a
// newline call. Whitespace faults give line and column but no token number. Rows with O:strict or
// I:lenient switch a stream to the mode it does not start in.
const ReaderCase strictCases[] = {
  {"ValidLine", Protocol::input, "I:int:n:2:100000 I:newline", "4\n", ok("read 4")},
  {"NoFinalLineFeed", Protocol::input, "I:int:n:2:100000 I:newline", "4",
   pe("input line 1, column 2: expected a line feed, found the end of the input")},
  {"SpaceAtTheLineEnd", Protocol::input, "I:int:n:2:100000 I:newline", "4 \n",
   pe("input line 1, column 2: expected a line feed, found \" \"")},
  {"CarriageReturn", Protocol::input, "I:int:n:2:100000 I:newline", "4\r\n",
   pe("input line 1, column 2: expected a line feed, found \"\\x0D\"")},
  {"LeadingSpace", Protocol::input, "I:int:n:2:100000 I:newline", " 4\n",
   pe("input line 1, column 1, token 1: expected an integer n in [2, 100000], found \" \"")},
  {"BlankLineAtTheEnd", Protocol::input, "I:int:n:2:100000 I:newline", "4\n\n",
   pe("input line 2, column 1: expected the end of the input, found \"\\x0A\"")},
  {"EmptyFile", Protocol::input, "I:int:n:2:100000 I:newline", "",
   pe("input line 1, column 1, token 1: expected an integer n in [2, 100000], found the end of the input")},
  {"OutOfRangeIsInvalid", Protocol::input, "I:int:n:2:100000 I:newline", "1\n",
   wa("input line 1, column 1, token 1: expected an integer n in [2, 100000], found \"1\"")},
  {"OneSpaceBetween", Protocol::input, "I:int:a I:space I:int:b I:newline", "1 2\n", ok("read 1,2")},
  {"TwoSpacesBetween", Protocol::input, "I:int:a I:space I:int:b I:newline", "1  2\n",
   pe("input line 1, column 3, token 2: expected an integer b, found \" \"")},
  {"TabForSpace", Protocol::input, "I:int:a I:space I:int:b I:newline", "1\t2\n",
   pe("input line 1, column 2: expected a space, found \"\\x09\"")},
  {"ByteTwentySixIsData", Protocol::input, "I:int:n I:newline", "4\x1A\n",
   pe("input line 1, column 1, token 1: expected an integer n, found \"4\\x1A\"")},
  {"EndRuleWithoutEndCall", Protocol::input, "I:int:n", "4\n",
   pe("input line 1, column 2: expected the end of the input, found \"\\x0A\"")},
  {"LenientOnRequest", Protocol::input, "I:lenient I:int:a I:int:b", " 1\r\n\t2 \n\n", ok("read 1,2")},
  {"StrictOutputOnRequest", Protocol::icpc, "O:strict O:int:a O:newline", "1\n\n",
   pe("output line 2, column 1: expected the end of the output, found \"\\x0A\"")},
  {"AnswerValidator", Protocol::answer, "I:int:n A:int:len:0:100 A:newline", "7\n", ok("read 3,7"),
   "", "3\n"},
  {"AnswerValidatorStrict", Protocol::answer, "I:int:n A:int:len:0:100 A:newline", "7",
   pe("answer line 1, column 2: expected a line feed, found the end of the answer"), "", "3\n"},
  {"AnswerValidatorInputFault", Protocol::answer, "I:int:n:5:9", "7\n",
   failed("input line 1, column 1, token 1: expected an integer n in [5, 9], found \"3\" (in)"),
   "", "3\n"},
};

// Ranges are judged on the written value and not on a rounded double: 1.0000000000000000001 is
// outside [-1, 1] although the nearest double is 1, and 1e-4000 is kept although a double would
// underflow to zero. Bounds are inclusive, so 100.00 passes and 100.01 does not. Accepted values
// come back in a normal form, ".25" as 0.25 and "-1.000" as -1. The fixed form is narrower than
// the real one: it refuses exponents, leading zeros, a point without digits after it, and negative
// zero.
const ReaderCase realCases[] = {
  {"Plain", Protocol::icpc, "O:real:x O:real:y O:real:z", "0.5 .25 -3.", ok("read 0.5,0.25,-3")},
  {"TinyExponent", Protocol::icpc, "O:real:x", "1e-4000", ok("read 1e-4000")},
  {"NotAReal", Protocol::icpc, "O:real:x", "inf",
   pe("output line 1, column 1, token 1: expected a real x, found \"inf\"")},
  {"ExponentWithoutDigits", Protocol::icpc, "O:real:x", "1e",
   pe("output line 1, column 1, token 1: expected a real x, found \"1e\"")},
  {"JustAboveTheRange", Protocol::icpc, "O:real:x:-1:1", "1.0000000000000000001",
   wa("output line 1, column 1, token 1: expected a real x in [-1, 1], found \"1.0000000000000000001\"")},
  {"AtTheBound", Protocol::icpc, "O:real:x:-1:1", "-1.000", ok("read -1")},
  {"FixedForm", Protocol::input, "I:fixed:x:0:100:2 I:newline", "3.14\n", ok("read 3.14")},
  {"FixedFormTopBound", Protocol::input, "I:fixed:x:0:100:2 I:newline", "100.00\n", ok("read 100")},
  {"FixedTooManyDigits", Protocol::input, "I:fixed:x:0:100:2 I:newline", "3.141\n",
   pe("input line 1, column 1, token 1: expected a fixed-point real x in [0, 100] with at most 2 "
      "digits after the point, found \"3.141\"")},
  {"FixedNoExponent", Protocol::input, "I:fixed:x:0:100:2", "1e2",
   pe("input line 1, column 1, token 1: expected a fixed-point real x in [0, 100] with at most 2 "
      "digits after the point, found \"1e2\"")},
  {"FixedLeadingZero", Protocol::input, "I:fixed:x:0:100:2", "03.1",
   pe("input line 1, column 1, token 1: expected a fixed-point real x in [0, 100] with at most 2 "
      "digits after the point, found \"03.1\"")},
  {"FixedNegativeZero", Protocol::input, "I:fixed:x:-1:1:2", "-0.0",
   pe("input line 1, column 1, token 1: expected a fixed-point real x in [-1, 1] with at most 2 "
      "digits after the point, found \"-0.0\"")},
  {"FixedPointWithoutDigits", Protocol::input, "I:fixed:x:0:100:2", "3.",
   pe("input line 1, column 1, token 1: expected a fixed-point real x in [0, 100] with at most 2 "
      "digits after the point, found \"3.\"")},
  {"FixedAboveTheRange", Protocol::input, "I:fixed:x:0:100:2", "100.01",
   wa("input line 1, column 1, token 1: expected a fixed-point real x in [0, 100] with at most 2 "
      "digits after the point, found \"100.01\"")},
};

// In a word, a byte outside the allowed set is a format fault, while a wrong length is a wrong
// answer that states the length found. A lenient line drops the carriage return before its line
// feed and does not count it: "ab\r\n" is 2 bytes. A strict line refuses it. Past the last line a
// lenient read gives an empty line, accepted if the minimum is 0, while a strict one reports the
// end of the file. Values in quotes were printed when read; those without quotes were kept and
// printed by O:kept at the end.
const ReaderCase wordCases[] = {
  {"AllowedBytes", Protocol::icpc, "O:word:w:1:5:abc", "abca", ok("read \"abca\"")},
  {"ByteNotAllowed", Protocol::icpc, "O:word:w:1:5:abc", "abda",
   pe("output line 1, column 1, token 1: expected a word w of allowed bytes, not \"d\", found \"abda\"")},
  {"TooLong", Protocol::icpc, "O:word:w:1:5", "abcdef",
   wa("output line 1, column 1, token 1: expected a word w of 1 to 5 bytes, 6 bytes, found \"abcdef\"")},
  {"HugeTokenIsBounded", Protocol::icpc, "O:word:w:1:5", longWord,
   wa("output line 1, column 1, token 1: expected a word w of 1 to 5 bytes, 300000 bytes, found \"" +
      std::string(24, 'a') + "\"...")},
  {"Literal", Protocol::icpc, "O:expect:YES", "YES\n", ok("read ")},
  {"LiteralInOtherCase", Protocol::icpc, "O:expect:YES", "yes",
   wa("output line 1, column 1, token 1: expected \"YES\", found \"yes\"")},
  {"LiteralAnyCase", Protocol::icpc, "O:anycase:yes", "YeS", ok("read ")},
  {"LiteralMissing", Protocol::icpc, "O:expect:YES", " \n",
   pe("output line 2, column 1, token 1: expected \"YES\", found the end of the output")},
  {"Lines", Protocol::icpc, "O:line:s:0:10 O:line:t:0:10", "hi there\nnext", ok("read \"hi there\",\"next\"")},
  {"LineLenientCarriageReturn", Protocol::icpc, "O:line:s:0:10", "ab\r\n", ok("read \"ab\"")},
  {"LineKeptPastItsLineFeed", Protocol::icpc, "O:line:s:0:5 O:line:t:0:5", "ab\ncd",
   ok("read \"ab\",\"cd\"")},
  {"CarriageReturnNotCountedInALongLine", Protocol::icpc, "O:line:s:0:1", "ab\r\n",
   wa("output line 1, column 1: expected a line s of 0 to 1 bytes, 2 bytes, found \"ab\"")},
  {"LineTooLong", Protocol::icpc, "O:line:s:0:10", "hello world\n",
   wa("output line 1, column 1: expected a line s of 0 to 10 bytes, 11 bytes, found \"hello world\"")},
  {"LineStrictCarriageReturn", Protocol::input, "I:line:s:0:10", "ab\r\n",
   pe("input line 1, column 1: expected a line s with no carriage return, found \"ab\\x0D\"")},
  {"LineStrictNoLineFeed", Protocol::input, "I:line:s:0:10", "ab",
   pe("input line 1, column 3: expected a line feed, found the end of the input")},
  {"AtNewlineAndAtEnd", Protocol::icpc, "O:int:a O:atnewline O:int:b O:atnewline O:int:c O:atend",
   "1 2 \n3", ok("read 1,0,2,1,3,1")},
  // A word or line kept by the body stays as read, whatever the reads after it refill.
  {"KeptWordsUnchangedByLaterReads", Protocol::icpc,
   "O:keepword:k:1:1 O:int:y O:keepword:w:1:50 O:word:v:1:50 O:newline O:line:s:0:50 O:kept",
   "! 777\n" + fortyLetters + " next\nthe rest\n",
   ok("read 777,\"next\",\"the rest\",!," + fortyLetters)},
  {"KeptLinesUnchangedByLaterReads", Protocol::icpc,
   "O:keepline:s:0:50 O:keepline:t:0:50 O:word:w:1:9 O:kept", "first line\r\n" + fortyLetters +
   "\nlast", ok("read \"last\",first line," + fortyLetters)},
  {"KeptWordsInTheJurysFiles", Protocol::icpc,
   "A:keepword:a:1:50 I:keepword:i:1:50 A:int:n I:newline I:keepline:j:0:50 O:int:p O:kept", "9",
   ok("read 5,9,ans,in," + fortyLetters), "ans 5", "in\n" + fortyLetters + "\n"},
  // At the end, a word's or line's fault keeps its name and lengths.
  {"WordAtTheEnd", Protocol::icpc, "O:int:n O:word:verdict:1:3", "1\n",
   pe("output line 2, column 1, token 2: expected a word verdict of 1 to 3 bytes, found the end of the output")},
  {"WordStrictBeforeWhitespace", Protocol::input, "I:word:w:1:3", " ab",
   pe("input line 1, column 1, token 1: expected a word w of 1 to 3 bytes, found \" \"")},
  {"LineStrictAtTheEnd", Protocol::input, "I:line:s:0:10 I:line:t:0:10", "ab\n",
   pe("input line 2, column 1: expected a line t of 0 to 10 bytes, found the end of the input")},
  {"LineLenientAtTheEndIsEmpty", Protocol::icpc, "O:line:s:0:10 O:line:t:0:10", "ab\n",
   ok("read \"ab\",\"\"")},
  {"LineLenientAtTheEndTooShort", Protocol::icpc, "O:line:s:0:10 O:line:t:1:10", "ab\n",
   wa("output line 2, column 1: expected a line t of 1 to 10 bytes, 0 bytes, found the end of the output")},
};

// One of several words: which one, from 0; any other token is a wrong answer that
// lists the words allowed.
const ReaderCase oneOfCases[] = {
  {"Exact", Protocol::icpc, "O:oneof:verdict:YES,NO O:oneof:verdict:YES,NO", "NO\nYES\n",
   ok("read 1,0")},
  {"AnyCase", Protocol::icpc, "O:oneofany:verdict:YES,NO O:oneofany:d:up,down,left", "yEs DOWN",
   ok("read 0,1")},
  {"OtherCaseWhenExact", Protocol::icpc, "O:oneof:verdict:YES,NO", "yes",
   wa("output line 1, column 1, token 1: expected a word verdict, one of \"YES\", \"NO\", found \"yes\"")},
  {"OtherWordInAnyCase", Protocol::icpc, "O:oneofany:verdict:YES,NO", "MAYBE",
   wa("output line 1, column 1, token 1: expected a word verdict, one of \"YES\", \"NO\" in any case, "
      "found \"MAYBE\"")},
  {"LongerThanEveryWord", Protocol::icpc, "O:oneof:v:YES,NO", "YESYESYES" + fortyLetters,
   wa("output line 1, column 1, token 1: expected a word v, one of \"YES\", \"NO\", found \"YESYESYES"
      "abcdefghijklmno\"...")},
  {"AtTheEnd", Protocol::icpc, "O:oneof:verdict:YES,NO", " \n",
   pe("output line 2, column 1, token 1: expected a word verdict, one of \"YES\", \"NO\", found the end "
      "of the output")},
  {"InTheJurysAnswer", Protocol::icpc, "A:oneof:verdict:YES,NO", "", failed(
   "answer line 1, column 1, token 1: expected a word verdict, one of \"YES\", \"NO\", found \"no\" (ans)"),
   "no"},
};

// A Context puts its text in front of every fault a reader gives inside it; bounds
// the wrong way round are the body's own fault, whatever the stream holds.
const ReaderCase contextAndBodyCases[] = {
  {"ContextInFront", Protocol::icpc, "O:context:case_3 O:int:a O:int:n:1:5", "1\n7",
   wa("case 3: output line 2, column 1, token 2: expected an integer n in [1, 5], found \"7\"")},
  {"ContextsNested", Protocol::icpc, "O:context:case_3 O:int:a O:context:query_2 O:wrong:repeats", "1",
   wa("case 3: query 2: output line 1, column 1, token 1: repeats")},
  {"ContextEnded", Protocol::icpc, "O:context:case_1 O:int:a O:endcontext O:int:n:1:5", "1 7",
   wa("output line 1, column 3, token 2: expected an integer n in [1, 5], found \"7\"")},
  {"ContextOnAJuryFault", Protocol::icpc, "O:context:case_2 A:int:n:1:5", "", failed(
   "case 2: answer line 1, column 1, token 1: expected an integer n in [1, 5], found \"9\" (ans)"), "9"},
  {"ContextOnAWhitespaceFault", Protocol::input, "I:context:test_1 I:int:a I:newline", "1 \n",
   pe("test 1: input line 1, column 2: expected a line feed, found \" \"")},
  {"ContextUnderClassic", Protocol::classic, "O:context:тест_4 O:int:n:1:5", "6",
   wa("тест 4: output line 1, column 1, token 1: expected an integer n in [1, 5], found \"6\"")},
  {"WrongFormatInTheOutput", Protocol::icpc, "O:int:a O:wrongformat:not_sorted", "7",
   pe("output line 1, column 1, token 1: not_sorted")},
  {"WrongFormatInTheAnswer", Protocol::icpc, "A:int:a A:wrongformat:odd", "", failed(
   "answer line 1, column 1, token 1: odd (ans)"), "7"},
  {"WrongFormatUnderClassic", Protocol::classic, "O:int:a O:wrongformat:odd", "7",
   pe("output line 1, column 1, token 1: odd")},
  {"IntegerBoundsReversed", Protocol::icpc, "O:int:x:3:1", "2", failed(
   "output line 1, column 1, token 1: the checker's bounds for an integer x are the wrong way round: "
   "min 3 is above max 1")},
  {"IntegerBoundsReversedMalformedToken", Protocol::icpc, "O:int:x:3:1", "abc", failed(
   "output line 1, column 1, token 1: the checker's bounds for an integer x are the wrong way round: "
   "min 3 is above max 1")},
  {"IntegerBoundsReversedAtTheEnd", Protocol::input, "I:int:x:3:1", "", failed(
   "input line 1, column 1, token 1: the checker's bounds for an integer x are the wrong way round: "
   "min 3 is above max 1")},
  {"RealBoundsReversed", Protocol::icpc, "O:real:x:1:-0.5", "0", failed(
   "output line 1, column 1, token 1: the checker's bounds for a real x are the wrong way round: "
   "min 1 is above max -0.5")},
  {"FixedBoundsReversed", Protocol::input, "I:fixed:x:2.5:1:2", "2.00", failed(
   "input line 1, column 1, token 1: the checker's bounds for a fixed-point real x are the wrong way "
   "round: min 2.5 is above max 1")},
  {"WordLengthsReversed", Protocol::icpc, "O:word:w:5:2", "abc", failed(
   "output line 1, column 1, token 1: the checker's bounds for a word w are the wrong way round: "
   "min length 5 is above max length 2")},
  {"LineLengthsReversed", Protocol::input, "I:line:s:5:2", "ab\r\n", failed(
   "input line 1, column 1: the checker's bounds for a line s are the wrong way round: "
   "min length 5 is above max length 2")},
  {"BoundsReversedInContext", Protocol::classic, "O:context:case_1 O:int:x:3:1", "2", failed(
   "case 1: output line 1, column 1, token 1: the checker's bounds for an integer x are the wrong way "
   "round: min 3 is above max 1")},
  {"BoundsInRangeAreRead", Protocol::icpc, "O:int:x:1:1 O:word:w:2:2 O:line:s:0:0", "1 ab\n\n",
   ok("read 1,\"ab\",\"\"")},
};

// A lenient separator passes all the whitespace there is, also on a live stream
// whose bytes arrive one by one: whatever call comes next, a line, a question, the
// stream's own byte or a strict read, starts after it.
const ReaderCase separatorCases[] = {
  {"NewlineThenLine", Protocol::icpc, "O:int:n O:newline O:line:s:0:10", "3 \nhello\n",
   ok("read 3,\"hello\"")},
  {"NewlineThenLineAfterCarriageReturn", Protocol::icpc, "O:int:n O:newline O:line:s:0:10",
   "3\r\nhello\r\n", ok("read 3,\"hello\"")},
  {"NewlineThenLineAfterBlankLine", Protocol::icpc, "O:int:n O:newline O:line:s:0:10",
   "3\n\nhello\n", ok("read 3,\"hello\"")},
  {"SpaceThenLine", Protocol::icpc, "O:word:w:1:5 O:space O:line:s:0:10", "ab  cd ef\n",
   ok("read \"ab\",\"cd ef\"")},
  {"NewlineThenLineTooLong", Protocol::icpc, "O:int:n O:newline O:line:s:0:2", "3 \n\nhello\n",
   wa("output line 3, column 1: expected a line s of 0 to 2 bytes, 5 bytes, found \"hello\"")},
  {"NewlineThenAtEndOfFile", Protocol::icpc, "O:int:n O:newline O:atendoffile", "3 \n \r\n",
   ok("read 3,1")},
  {"NewlineThenAtNewline", Protocol::icpc, "O:int:n O:newline O:atnewline O:int:m", "3 \n\n 4",
   ok("read 3,0,4")},
  {"SpaceThenTheStreamsByte", Protocol::icpc, "O:int:n O:space O:char O:atend", "3  \t x",
   ok("read 3,\"x\",1")},
  {"SpaceThenStrict", Protocol::icpc, "O:int:n O:space O:strict O:int:m O:newline", "3 \n 4\n",
   ok("read 3,4")},
  {"SpaceThenStrictFault", Protocol::icpc, "O:int:n O:space O:strict O:space", "3 \n 4",
   pe("output line 2, column 2: expected a space, found \"4\"")},
  {"SpaceThenStrictTokenFault", Protocol::icpc, "O:int:n O:space O:strict O:int:m", "3 \n x",
   pe("output line 2, column 2, token 2: expected an integer m, found \"x\"")},
};

const ReaderCase faultCases[] = {
  {"AnswerFaultFailsTheCheck", Protocol::icpc, "A:int:n:1:10", "", failed(
   "answer line 1, column 1, token 1: expected an integer n in [1, 10], found \"x\" (ans)"), "x"},
  {"InputFaultFailsTheCheck", Protocol::icpc, "I:int:n:1:10", "", failed(
   "input line 1, column 1, token 1: expected an integer n in [1, 10], found the end of the input (in)")},
  {"WrongValueInTheOutput", Protocol::icpc, "O:int:a O:wrong:repeats", "7",
   wa("output line 1, column 1, token 1: repeats")},
  {"WrongValueInTheAnswer", Protocol::icpc, "A:int:a A:wrong:shorter", "", failed(
   "answer line 1, column 1, token 1: shorter (ans)"), "7"},
  {"ExtraToken", Protocol::icpc, "O:int:a", "1 2",
   pe("output line 1, column 3, token 2: expected the end of the output, found \"2\"")},
  {"WhitespaceAfterTheLastToken", Protocol::icpc, "O:int:a", "1 \f\v\n", ok("read 1")},
  {"MessageInUtf8", Protocol::icpc, "O:int:a O:wrong:±п", "7",
   wa("output line 1, column 1, token 1: ±п")},
  {"ClassicWrongAnswer", Protocol::classic, "O:int:n:1:10", "11",
   wa("output line 1, column 1, token 1: expected an integer n in [1, 10], found \"11\"")},
  {"ClassicWrongFormat", Protocol::classic, "O:int:n:1:10", "x",
   pe("output line 1, column 1, token 1: expected an integer n in [1, 10], found \"x\"")},
  {"ClassicAnswerFault", Protocol::classic, "A:int:n:1:10", "", failed(
   "answer line 1, column 1, token 1: expected an integer n in [1, 10], found \"x\" (ans)"), "x"},
  {"ClassicMessageInCodePage", Protocol::classic, "O:int:a O:wrong:±п", "7",
   wa("output line 1, column 1, token 1: ?п")},
  {"ClassicExtraToken", Protocol::classic, "O:int:a", "1 2",
   pe("output line 1, column 3, token 2: expected the end of the output, found \"2\"")},
};
// clang-format on

// Integers of every length a number's one-step read takes (up to 15 digits), its
// neighbours (16 digits and more), and faults next to them, each run with the buffer
// ending at every byte of the file, so that each token's end and the byte after it,
// and the 16 bytes read after its sign, fall on both sides of every cut.
const std::string shortLengths =
    "1 -12 123 -1234 12345 -123456 1234567 -12345678 123456789 -1234567890 12345678901 "
    "-123456789012 1234567890123 -12345678901234 123456789012345 -123456789012345\n";
// The same sixteen values as shortLengths, with commas for separators, so the two must be changed
// together. They have 1 to 15 digits with alternating signs; since that leaves the 15-digit value
// positive, a negative one of the same length is added at the end.
const std::string shortLengthsRead =
    "read 1,-12,123,-1234,12345,-123456,1234567,-12345678,123456789,-1234567890,12345678901,"
    "-123456789012,1234567890123,-12345678901234,123456789012345,-123456789012345";
// One read for each value of shortLengths, named a to p, with the separators spelled out because
// the strict stream does not skip them. A value added to shortLengths needs a step here and in the
// lenient script, or the end rule reports it as left over.
const std::string sixteenReads = "I:int:a I:space I:int:b I:space I:int:c I:space I:int:d I:space "
    "I:int:e I:space I:int:f I:space I:int:g I:space I:int:h I:space I:int:i I:space I:int:j "
    "I:space I:int:k I:space I:int:l I:space I:int:m I:space I:int:n I:space I:int:o I:space "
    "I:int:p I:newline";
// The same sixteen reads without separator steps: a lenient integer read passes the whitespace
// before its token by itself, and the end rule tolerates the final line feed.
const std::string sixteenLenientReads = "O:int:a O:int:b O:int:c O:int:d O:int:e O:int:f O:int:g "
    "O:int:h O:int:i O:int:j O:int:k O:int:l O:int:m O:int:n O:int:o O:int:p";

// clang-format off
const ReaderCase cutIntegerCases[] = {
  {"StrictEveryLength", Protocol::input, sixteenReads, shortLengths, ok(shortLengthsRead)},
  {"LenientEveryLength", Protocol::icpc, sixteenLenientReads, shortLengths, ok(shortLengthsRead)},
  {"LenientRunsOfWhitespace", Protocol::icpc, "O:int:a O:int:b O:int:c O:int:d O:int:e",
   " \n 12  -3\t4\r\n\n5 \f 0 ", ok("read 12,-3,4,5,0")},
  {"SixteenDigitsAndMore", Protocol::input,
   "I:int:a I:space I:int:b I:space I:int:c I:space I:int:d I:newline",
   "1234567890123456 -1234567890123456 9223372036854775807 -9223372036854775808\n",
   ok("read 1234567890123456,-1234567890123456,9223372036854775807,-9223372036854775808")},
  {"RangeFaultAfterTheFastest", Protocol::input,
   "I:int:a:-9:9 I:space I:int:b:0:999999999999999 I:newline", "-9 1000000000000000\n",
   wa("input line 1, column 4, token 2: expected an integer b in [0, 999999999999999], found "
      "\"1000000000000000\"")},
  {"FifteenDigitsOutOfRange", Protocol::icpc, "O:int:a O:int:b:-100:100", "7\n-123456789012345 ",
   wa("output line 2, column 1, token 2: expected an integer b in [-100, 100], found "
      "\"-123456789012345\"")},
  {"LetterAfterDigits", Protocol::input, "I:int:a I:space I:int:b I:newline", "12 345678901x\n",
   pe("input line 1, column 4, token 2: expected an integer b, found \"345678901x\"")},
  {"LeadingZeroAmongDigits", Protocol::icpc, "O:int:a O:int:b", "0 0123456789",
   pe("output line 1, column 3, token 2: expected an integer b, found \"0123456789\"")},
  {"NegativeZero", Protocol::icpc, "O:int:a O:int:b", "5 -0 ",
   pe("output line 1, column 3, token 2: expected an integer b, found \"-0\"")},
  {"MinusThenSpace", Protocol::input, "I:int:a I:space I:int:b I:newline", "5 - 3\n",
   pe("input line 1, column 3, token 2: expected an integer b, found \"-\"")},
  {"DoubledMinus", Protocol::icpc, "O:int:a", "--5",
   pe("output line 1, column 1, token 1: expected an integer a, found \"--5\"")},
  {"PointAmongDigits", Protocol::input, "I:int:a I:space I:int:b I:newline", "7 12.5\n",
   pe("input line 1, column 3, token 2: expected an integer b, found \"12.5\"")},
  {"MinusAmongDigits", Protocol::icpc, "O:int:a", "3-4",
   pe("output line 1, column 1, token 1: expected an integer a, found \"3-4\"")},
  {"SlashAmongDigits", Protocol::icpc, "O:int:a O:int:b", "1 -1/2 ",
   pe("output line 1, column 3, token 2: expected an integer b, found \"-1/2\"")},
  {"ByteTwentySixAfterDigitsEndsTheClassicOutput", Protocol::classic, "O:int:a O:int:b O:atend",
   "12 345\x1A 6", ok("read 12,345,1")},
  {"ByteTwentySixAfterDigitsIsDataElsewhere", Protocol::icpc, "O:int:a O:int:b", "12 345\x1A 6",
   pe("output line 1, column 4, token 2: expected an integer b, found \"345\\x1A\"")},
  {"TokenAtTheVeryEnd", Protocol::input, "I:int:a I:space I:int:b I:newline", "7 -123456789",
   pe("input line 1, column 13: expected a line feed, found the end of the input")},
  {"SpaceMissingAfterAToken", Protocol::input, "I:int:a I:space I:int:b", "7\n8",
   pe("input line 1, column 2: expected a space, found \"\\x0A\"")},
};
// clang-format on

// Reals read where the buffer's end falls at every byte of the 32 that the one-load
// step of readReal reads from a token's first byte (the buffer then holds 16 bytes or
// more from the token on): the tokens of its common shape on both sides of its limits
// (a token of 31 bytes and of 32, 19 significant digits and 20, an exponent of 8 digits
// and of 9), the token's end at each whitespace byte and at byte 26, faults of the
// grammar and the range after the step has read a token, under both whitespace modes.
const std::string realRun = "-48198.30166\n332371.1179 -0.6252516638\t1.234567890e+05\r\n"
                            "-6.252516638E-07\f1e00000001\v0.000\n-0\n+7.5\n";
// Tokens after a fault, so that the step has its 16 bytes there.
const std::string realTail = "\n0.25 0.5 0.75 1.25 1.5 1.75\n";
// 31, 32 and 33 bytes, each with at most 19 significant digits.
const std::string longReal = "0.000000000000000123456789012345";
// `call` `count` times, as a script.
std::string realCutsScript(std::size_t count, std::string_view call) {
  // Starts with one copy and adds count - 1 more, each after a space: a count of 3 with "O:real:x"
  // gives "O:real:x O:real:x O:real:x". A count of 0 would still give one copy. The call may hold
  // several steps, such as a read and its separator. No space is left at the end, so a caller that
  // adds more steps supplies its own.
  std::string script(call);
  for (std::size_t i = 1; i < count; ++i) {
    script.push_back(' ');
    script.append(call);
  }
  return script;
}

// clang-format off
const ReaderCase realCutCases[] = {
  {"CommonShapes", Protocol::icpc, realCutsScript(9, "O:real:x"), realRun,
   ok("read -48198.30166,332371.1179,-0.6252516638,123456.789,-0.0000006252516638,10,0,0,7.5")},
  {"ThirtyOneToThirtyThreeBytes", Protocol::icpc, "O:real:x O:real:y O:real:z",
   longReal.substr(0, 31) + "\n-" + longReal.substr(0, 31) + " " + longReal + "7\n",
   ok("read 1.2345678901234e-16,-1.2345678901234e-16,1.234567890123457e-16")},
  {"TwentySignificantDigits", Protocol::icpc, "O:real:x O:real:y",
   "12345678901234567891\n-0.0001234567890123456789e-3\n",
   ok("read 12345678901234567891,-0.0000001234567890123456789")},
  {"NineExponentDigits", Protocol::icpc, "O:real:x O:real:y", "2e-000000001\n-2.5e+000000007",
   ok("read 0.2,-25000000")},
  {"ByteTwentySixIsDataInIcpc", Protocol::icpc, realCutsScript(4, "O:real:x"),
   realRun.substr(0, 39) + "1.5\x1a" + realTail,
   pe("output line 2, column 27, token 4: expected a real x, found \"1.5\\x1A\"")},
  {"ByteTwentySixEndsTheClassicOutput", Protocol::classic,
   realCutsScript(4, "O:real:x") + " O:end", realRun.substr(0, 39) + "1.5\x1a" + realTail,
   ok("read -48198.30166,332371.1179,-0.6252516638,1.5")},
  {"NotARealAfterCommonOnes", Protocol::icpc, realCutsScript(4, "O:real:x"),
   realRun.substr(0, 39) + "1.5.5" + realTail,
   pe("output line 2, column 27, token 4: expected a real x, found \"1.5.5\"")},
  {"OutOfRangeAfterCommonOnes", Protocol::icpc, realCutsScript(4, "O:real:x:-400000:400000"),
   realRun.substr(0, 39) + "400000.0000001" + realTail,
   wa("output line 2, column 27, token 4: expected a real x in [-400000, 400000], found "
      "\"400000.0000001\"")},
  {"FixedForms", Protocol::input,
   realCutsScript(3, "I:fixed:x:-100000:400000:10 I:space") +
       " I:fixed:x:-100000:400000:10 I:newline",
   "-48198.30166 332371.1179 -0.6252516638 0\n",
   ok("read -48198.30166,332371.1179,-0.6252516638,0")},
  {"FixedNegativeZeroAfterCommonOnes", Protocol::input,
   realCutsScript(3, "I:fixed:x:-100000:400000:10 I:space"),
   "-48198.30166 332371.1179 -0.0000 " + realTail,
   pe("input line 1, column 26, token 3: expected a fixed-point real x in [-100000, 400000] with "
      "at most 10 digits after the point, found \"-0.0000\"")},
  {"FixedTooManyDigitsAfterCommonOnes", Protocol::input,
   realCutsScript(3, "I:fixed:x:-100000:400000:4 I:space"),
   "-48198.3016 332371.1179 -0.62525 " + realTail,
   pe("input line 1, column 25, token 3: expected a fixed-point real x in [-100000, 400000] with "
      "at most 4 digits after the point, found \"-0.62525\"")},
  {"StrictLines", Protocol::input,
   "I:real:x I:newline I:real:x I:space I:real:x:-1:1 I:newline I:end",
   "-48198.30166\n332371.1179 -0.6252516638\n",
   ok("read -48198.30166,332371.1179,-0.6252516638")},
  {"StrictTabIsNoSpace", Protocol::input, "I:real:x I:newline I:real:x I:space I:real:x",
   "-48198.30166\n332371.1179\t-0.6252516638\n",
   pe("input line 2, column 12: expected a space, found \"\\x09\"")},
};
// clang-format on

class RealCuts : public ::testing::TestWithParam<ReaderCase> {};

// The one-load step for reals reads 32 bytes from a token's first: every refill size
// from 16 to past the file's end puts the buffer's end at each of them; an ICPC case
// again with the output read live.
TEST_P(RealCuts, VerdictWhereverTheBufferEnds) {
  const ReaderCase& c = GetParam();
  // 0 leaves the streams their own buffer size. The three smallest sizes keep fewer than 16 bytes
  // in the buffer, so they exercise the reading that goes without the one-load step.
  std::vector<std::size_t> refills = {1, 2, 3, 0};
  for (std::size_t size = 16; size <= c.judged.size() + 33; ++size) refills.push_back(size);
  expectVerdictAt(c, refills);
}

// Gives GoogleTest the row's name in place of its index, so a single row can be selected by name
// and keeps that name when rows are added before it.
std::string caseName(const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; }

// Full test names take the form Integers/Readers.VerdictAtEveryRefillSize/InRange. A new table
// runs only once it has a line like these, and its prefix must be unique among the instantiations
// of the same fixture.
INSTANTIATE_TEST_SUITE_P(Integers, Readers, ::testing::ValuesIn(integerCases), caseName);
INSTANTIATE_TEST_SUITE_P(StrictWhitespace, Readers, ::testing::ValuesIn(strictCases), caseName);
INSTANTIATE_TEST_SUITE_P(Reals, Readers, ::testing::ValuesIn(realCases), caseName);
INSTANTIATE_TEST_SUITE_P(Reals, RealCuts, ::testing::ValuesIn(realCutCases), caseName);
INSTANTIATE_TEST_SUITE_P(WordsAndLines, Readers, ::testing::ValuesIn(wordCases), caseName);
INSTANTIATE_TEST_SUITE_P(LenientSeparators, Readers, ::testing::ValuesIn(separatorCases), caseName);
INSTANTIATE_TEST_SUITE_P(Faults, Readers, ::testing::ValuesIn(faultCases), caseName);
INSTANTIATE_TEST_SUITE_P(OneOf, Readers, ::testing::ValuesIn(oneOfCases), caseName);
INSTANTIATE_TEST_SUITE_P(ContextsAndBodyFaults, Readers, ::testing::ValuesIn(contextAndBodyCases),
                         caseName);

// A fixture of its own, because a TEST_P runs for every table instantiated with its fixture. Were
// this one merged with Readers, each table, the one with the 300000-byte word included, would be
// run at every size up to its file's length.
class ReadersAtEveryCut : public ::testing::TestWithParam<ReaderCase> {};

// As VerdictAtEveryRefillSize, the buffer ending after every byte of the file in turn.
TEST_P(ReadersAtEveryCut, VerdictWhereverTheBufferEnds) {
  const ReaderCase& c = GetParam();
  std::vector<std::size_t> refills;
  // The last size is one more than the file, so the whole of it fits with room left, and the size
  // before it ends the buffer exactly at the file's end. For "--5" the sizes are 1 to 4. The 159
  // bytes of shortLengths give 160 sizes, and 320 runs for the lenient ICPC row with its live
  // pass.
  for (std::size_t refill = 1; refill <= c.judged.size() + 1; ++refill) refills.push_back(refill);
  expectVerdictAt(c, refills);
}

INSTANTIATE_TEST_SUITE_P(ShortIntegers, ReadersAtEveryCut, ::testing::ValuesIn(cutIntegerCases),
                         caseName);

// A validator run with arguments of its own: its exit code, standard error and the
// constraints file it wrote ("" when none).
struct ValidatorRun {
  int exitCode;
  std::string standardError;
  std::string constraints;
};

// The counterpart of run() for tests of the command line itself: the caller writes out the mode,
// the refill size and the file names, and can leave one out or name a file that does not exist.
// The judged text goes to standard input, so this suits the icpc, input and answer modes, not
// classic. The files it creates are called "in", "ans" and "fb", and the arguments have to use
// those names.
ValidatorRun runWithArguments(const std::string& script, const std::string& judged,
                              std::vector<std::string> arguments, const std::string& input = "") {
  ScratchDirectory scratch;
  writeFile(scratch.file("judged"), judged);
  writeFile(scratch.file("in"), input);
  writeFile(scratch.file("ans"), "");
  EXPECT_EQ(mkdir(scratch.file("fb").c_str(), 0700), 0);
  // The program's own name goes first, as in run(). The vector is taken by value, so the insertion
  // changes a copy and the caller's list, const in the tests below, stays as it was.
  arguments.insert(arguments.begin(), READER_DRIVER);
  ProgramCall call{READER_DRIVER, arguments, scratch.path(),
                   [script] { setenv("READER_SCRIPT", script.c_str(), 1); }};
  call.standardInputFile = "judged";
  const ProgramRun result = runProgram(call);
  // Under ICPC the message goes to the feedback directory, so the ICPC calls below check the exit
  // code and the constraints and leave standardError alone.
  ValidatorRun run{result.exitCode, result.standardError, ""};
  // "c" has to match the name the tests pass after --constraints_file. The result of the read is
  // not checked, since several tests expect a run that stops before there is such a file.
  readFile(scratch.file("c"), run.constraints);
  return run;
}

TEST(Constraints, OneLineForEveryNamedValue) {
  const ValidatorRun run = runWithArguments(
      "I:int:n:2:100000 I:newline I:int:a:1:9 I:space I:int:a:1:9 I:newline I:real:x:0:1 "
      "I:newline I:int::0:5",
      "4\n1 5\n0.5\n3", {"input", "0", "--constraints_file", "c"});
  // The last value, 3, has no line feed after it and the script asks for none, so the strict end
  // rule is met and the input is valid.
  EXPECT_EQ(run.exitCode, 42);
  // After the names come two flags, whether the lower and the upper bound were reached, then the
  // smallest and largest value read, then the bounds. The two reads of a, 1 and 5 in [1, 9], merge
  // into one line: 1 meets the lower bound, 9 is not reached, so "1 0 1 5 1 9". The unnamed
  // integer has nothing to be listed under and leaves no line.
  EXPECT_EQ(run.constraints, "n n 0 0 4 4 2 100000\na a 1 0 1 5 1 9\nx x 0 0 0.5 0.5 0 1\n");
}

TEST(Constraints, AValueOutOfRangeIsNotRecorded) {
  // 1 lies below [2, 9]. Had it been recorded before the range check, the file would show a value
  // that contradicts its own bounds; the expected text is empty instead.
  const ValidatorRun invalid =
      runWithArguments("I:int:n:2:9", "1", {"input", "0", "--constraints_file", "c"});
  EXPECT_EQ(invalid.exitCode, 43);
  EXPECT_EQ(invalid.constraints, "");
  // The same script with a value in range shows that the empty file above comes from the fault. 9
  // is the upper bound, so the second flag is 1.
  const ValidatorRun valid = runWithArguments("I:int:n:2:9", "9", {"input", "0", "--constraints_file", "c"});
  EXPECT_EQ(valid.constraints, "n n 0 1 9 9 2 9\n");
}

TEST(Constraints, TheFlagAmongTheArguments) {
  // The flag is the framework's wherever it stands; what is left is the body's.
  const ValidatorRun noValue = runWithArguments("", "", {"input", "0", "--constraints_file"});
  // Exit code 5 marks a fault in the call, not a verdict on the data, although the empty script
  // would have nothing to object to in the empty input.
  EXPECT_EQ(noValue.exitCode, 5);
  EXPECT_EQ(noValue.standardError, "judge error: argument --constraints_file has no value\n");
  const ValidatorRun other =
      runWithArguments("", "", {"input", "0", "--constraints_file", "c", "extra"});
  // The flag and its value are taken out of the list first, so the complaint names "extra" and not
  // the flag or "c".
  EXPECT_EQ(other.exitCode, 5);
  EXPECT_EQ(other.standardError, "judge error: unknown argument extra\n");
  // An output validator accepts it too.
  const ValidatorRun output = runWithArguments(
      "O:int:k:1:3", "2", {"icpc", "0", "in", "ans", "fb", "--constraints_file", "c"});
  EXPECT_EQ(output.exitCode, 42);
  // Values of the judged output are listed under "output:" and the name. 2 lies strictly inside
  // [1, 3], so both flags are 0.
  EXPECT_EQ(output.constraints, "output:k k 0 0 2 2 1 3\n");
}

// A value of the file under judgement is keyed by its stream: never merged with the
// input's value of the same name, which the input validator records for the same test.
TEST(Constraints, EachStreamKeepsItsOwnValues) {
  const std::vector<std::string> flag = {"--constraints_file", "c"};
  // Both the input and the output hold a value named n, with different bounds, and the output
  // reads its n twice, first as an integer and then as a real.
  const ValidatorRun output =
      runWithArguments("I:int:n:1:10 O:int:n:1:100 O:real:n:0:1000", "70 3.5",
                       {"icpc", "0", "in", "ans", "fb", flag[0], flag[1]}, "5");
  EXPECT_EQ(output.exitCode, 42);
  // The input's n keeps its bare name and its own bounds, 1 to 10. For the output the expected
  // line holds only the later, real read, 3.5 in [0, 1000]: the integer 70 read before it under
  // the same name is not merged in, or the largest value would be 70.
  EXPECT_EQ(output.constraints, "n n 0 0 5 5 1 10\noutput:n n 0 0 3.5 3.5 0 1000\n");
  const ValidatorRun answer =
      runWithArguments("I:int:n:1:10 A:int:n:1:100 A:space A:int:n:1:100 A:newline", "7 100\n",
                       {"answer", "0", "in", flag[0], flag[1]}, "5");
  EXPECT_EQ(answer.exitCode, 42);
  // Here both reads of the answer's n are integers with the same bounds, so they merge: smallest
  // 7, largest 100, and the upper flag is 1 because 100 is the bound. The input's 5 stays on its
  // own line.
  EXPECT_EQ(answer.constraints, "n n 0 0 5 5 1 10\nanswer:n n 0 1 7 100 1 100\n");
}

// The framework's own faults, said in English: a call without the input file, a
// missing input file, a constraints file that cannot be written, a grade.
TEST(ValidatorFaults, FailTheCheckInEnglish) {
  // The line is the whole of standard error, final line feed included, so any further output from
  // the program also fails the row.
  struct FaultCase {
    const char* script;
    std::vector<std::string> arguments;
    std::string line;
  };
  // Each row stops at a different stage: the argument count, opening the input, writing the
  // constraints, and the verdict itself. The usage line contains READER_DRIVER because
  // runWithArguments() passes that path as the program's name. The grade row needs a script, since
  // it is the body that gives the grade.
  const FaultCase cases[] = {
      {"", {"answer", "0"},
       std::string("judge error: usage: ") + READER_DRIVER +
           " <input file> [<arguments>] < <answer file>\n"},
      {"", {"answer", "0", "none"}, "judge error: cannot open the input file none: no such file\n"},
      {"", {"input", "0", "--constraints_file", "none/c"},
       "judge error: cannot write the constraints file none/c\n"},
      {"I:grade:3", {"input", "0"},
       "judge error: a validator gives no grade: partially correct, grade 3\n"},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.line);
    const ValidatorRun run = runWithArguments(c.script, "", c.arguments);
    // All four must be 5 and not 43: an invalid verdict would blame the judged file for a fault in
    // the call or in the body.
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(run.standardError, c.line);
  }
}

}  // namespace
}  // namespace check::testing
