// The token validator on files larger than its buffers, where most bytes pass in bulk
// steps: the token and line a message names, and the column of a whitespace
// difference, must be those of the one difference planted deep in the files, at every
// refill size.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/tokens_run.h"

namespace check::testing {
namespace {

// Builds pairs of large files in memory that agree or hold one planted difference, and checks the
// verdict and the exact message for each pair. The builders number tokens from 1 and put a fixed
// count on each line, so the line a message must name follows from the token number by arithmetic.
// Finished texts go to expectVerdict, which repeats the run once for each refill size in this list
// and expects the same result from all of them.
const std::vector<std::size_t> refillSizes = {0, 1, 7, 4097, 65536};

// The tests plant differences at fixed numbers up to 31234, and OutputEndsEarly spells out token
// 40000 in its message, so a change here must keep both in step.
constexpr std::size_t tokenCount = 40000;  // about 300 KiB a file

// Token i (from 1): integers and, every tenth, a word of mixed case.
std::string token(std::size_t i) {
  // Token 10 is "Wordbbbb": 10 % 7 + 1 gives four copies, and 10 % 6 picks the letter at index 4.
  if (i % 10 == 0) return "Word" + std::string(i % 7 + 1, "xYzAbC"[i % 6]);
  // 100003 is prime and larger than tokenCount, so no two integer tokens are equal. A validator
  // that skipped or repeated one would therefore not go unnoticed.
  return std::to_string(i * 7919 % 100003);
}

// Digits pass through unchanged, so under case_sensitive the integer tokens still match and only
// the words differ.
std::string swapCase(std::string text) {
  for (char& byte : text) {
    if (byte >= 'a' && byte <= 'z')
      byte = static_cast<char>(byte - 32);
    else if (byte >= 'A' && byte <= 'Z')
      byte = static_cast<char>(byte + 32);
  }
  return text;
}

// Every token from 1 to `tokenCount`, token `changed` replaced by `replacement`.
std::string oneALine(std::size_t changed = 0, const std::string& replacement = "") {
  std::string text;
  // Counting starts at 1, so the default `changed` of 0 matches no token and the file stays
  // unaltered. Each token ends its own line, which makes the line number equal to the token
  // number.
  for (std::size_t i = 1; i <= tokenCount; ++i)
    text += (i == changed ? replacement : token(i)) + "\n";
  return text;
}

std::string hundredALine(std::size_t changed = 0, const std::string& replacement = "") {
  std::string text;
  for (std::size_t i = 1; i <= tokenCount; ++i) {
    // The replacement goes in as given, without the case swap, so the text a test passes is the
    // text the message must show.
    text += i == changed ? replacement : swapCase(token(i));
    text += i % 100 == 0 ? "\n" : " ";
  }
  return text;
}

// An empty comment stands for acceptance: exit code 42 and no message. Any other comment must be
// matched in full, with exit code 43. The output comes before the answer, and swapping them would
// exchange "expected" and "found".
void expectVerdict(const std::string& output, const std::string& answer,
                   const std::vector<std::string>& flags, const std::string& comment) {
  for (const std::size_t refill : refillSizes) {
    // EXPECT failures do not end the loop, so the trace is what tells which refill size a failure
    // belongs to.
    SCOPED_TRACE("refill size " + std::to_string(refill));
    const ValidatorRun run = runValidator(output, answer, flags, refill);
    if (comment.empty()) {
      EXPECT_EQ(run.exitCode, 42);
      EXPECT_FALSE(run.hasMessage) << run.message;
    } else {
      EXPECT_EQ(run.exitCode, 43);
      EXPECT_EQ(run.message, rejectedMessage(comment));
    }
  }
}

TEST(TokenBulk, IdenticalFiles) {
  expectVerdict(oneALine(), oneALine(), {}, "");
  expectVerdict(oneALine(), oneALine(), {"space_change_sensitive", "case_sensitive"}, "");
}

TEST(TokenBulk, OneTokenDiffers) {
  expectVerdict(oneALine(31234, "x"), oneALine(), {},
                "token 31234, output line 31234: expected \"" + token(31234) + "\", found \"x\"");
}

TEST(TokenBulk, OutputEndsEarly) {
  const std::string answer = oneALine();
  expectVerdict(answer.substr(0, answer.size() - token(tokenCount).size() - 1), answer, {},
                "token 40000, output line 40000: expected \"" + token(tokenCount) +
                    "\", found the end of the output");
}

TEST(TokenBulk, OtherLayoutAndCase) {
  expectVerdict(hundredALine(), oneALine(), {}, "");
  expectVerdict(hundredALine(29999, "y"), oneALine(), {},
                "token 29999, output line 300: expected \"" + token(29999) + "\", found \"y\"");
  // Tokens 1 to 9 are digits and survive the swap, so token 10, "Wordbbbb" against "wORDBBBB", is
  // the first to differ.
  expectVerdict(hundredALine(), oneALine(), {"case_sensitive"},
                "token 10, output line 1: expected \"" + token(10) + "\", found \"" +
                    swapCase(token(10)) + "\"");
}

TEST(TokenBulk, CarriageReturnsInTheOutput) {
  std::string output;
  // The carriage return counts as whitespace, not as part of the token, and lines are counted by
  // line feeds alone.
  for (std::size_t i = 1; i <= tokenCount; ++i) output += (i == 25000 ? "z" : token(i)) + "\r\n";
  expectVerdict(output, oneALine(), {},
                "token 25000, output line 25000: expected \"" + token(25000) + "\", found \"z\"");
}

TEST(TokenBulk, NumbersWrittenOtherwiseAmongEqualTokens) {
  // Every seventh token differs in how its number is written, so that the bulk step
  // stops there and the pairs around it go in other steps; the whitespace must still
  // match byte for byte, and the one difference be found where it is.
  std::string answer;
  std::string output;
  std::string changed;
  for (std::size_t i = 1; i <= tokenCount; ++i) {
    const std::string number = std::to_string(i % 1000) + ".5";
    const std::string separator = i % 10 == 0 ? "\r\n" : " ";
    answer += number + separator;
    // An added zero keeps the value, which a tolerance of 0 still accepts. Token 30001 is not a
    // multiple of seven, so its tab is the only difference at that place.
    output += (i % 7 == 0 ? number + "0" : number) + (i == 30001 ? "\t" : separator);
  }
  const std::vector<std::string> flags = {"space_change_sensitive", "float_tolerance", "0"};
  // Puts a space back where the only tab is, giving whitespace equal to the answer's. Acceptance
  // here shows that the tab alone causes the rejection below.
  expectVerdict(output.substr(0, output.find('\t')) + " " + output.substr(output.find('\t') + 1),
                answer, flags, "");
  // The distance from the last line feed to the tab is the column counted from 1. Token 30001 is
  // "1.5", so the tab is in column 4.
  expectVerdict(output, answer, flags,
                "whitespace after token 30001, output line 3001, column " +
                    std::to_string(output.find('\t') - output.rfind('\n', output.find('\t'))) +
                    ": expected \" \", found \"\\x09\"");
}

TEST(TokenBulk, WhitespaceDiffersDeep) {
  // The extra space comes before the line feed, so the first differing byte follows the token
  // directly: "Wordzz" has 6 bytes, which gives column 7.
  expectVerdict(oneALine(20000, token(20000) + " "), oneALine(), {"space_change_sensitive"},
                "whitespace after token 20000, output line 20000, column " +
                    std::to_string(token(20000).size() + 1) +
                    ": expected \"\\x0A\", found \" \\x0A\"");
}

TEST(TokenBulk, LongTokens) {
  const std::string text(300000, 'q');
  expectVerdict("1 " + text + " 2", "1 " + text + "\n2", {}, "");
  std::string changed = text;
  changed.back() = 'r';
  const std::string cut = "\"" + std::string(24, 'q') + "\"...";
  // Differing only in their last byte: shown around it, with its place.
  expectVerdict("1 " + changed, "1 " + text, {},
                "token 2, output line 1, byte 300000 of the token: expected \"...qqqqqqqqq\", "
                "found \"...qqqqqqqqr\"");
  // The difference is in the first byte, so the excerpt starts at the beginning of the token and
  // no byte position is given.
  expectVerdict("1 r", "1 " + text, {},
                "token 2, output line 1: expected " + cut + ", found \"r\"");
}

TEST(TokenBulk, LongWhitespace) {
  const std::string spaces(300000, ' ');
  expectVerdict("1" + spaces + "\n2", "1 2", {}, "");
  expectVerdict(spaces + "1" + spaces + "2" + spaces, spaces + "1" + spaces + "2" + spaces,
                {"space_change_sensitive"}, "");
  const std::string cut = "\"" + std::string(24, ' ') + "\"...";
  // The digit takes column 1 and the shared spaces columns 2 to 300001, so the extra space is in
  // column 300002. Both excerpts show the same 24 spaces, and only the column tells where the runs
  // part.
  expectVerdict(
      "1" + spaces + " 2", "1" + spaces + "2", {"space_change_sensitive"},
      "whitespace after token 1, output line 1, column 300002: expected " + cut + ", found " + cut);
}

TEST(TokenBulk, LongNumbers) {
  // The token has 200003 bytes and exceeds 1 by 10^-200001, far less than a double can tell apart
  // from 1.
  const std::string nearOne = "1." + std::string(200000, '0') + "1";
  const std::vector<std::string> tolerance = {"float_absolute_tolerance", "1e-10"};
  expectVerdict("1", nearOne, tolerance, "");
  expectVerdict(nearOne + "0", nearOne, tolerance, "");
  expectVerdict("1.1", nearOne, tolerance,
                "token 1, output line 1: expected the number \"1.0000000000000000000000\"..., "
                "found \"1.1\", difference 0.1, absolute tolerance 1e-10");
  const std::string notNumber = nearOne + "x";
  // The answer is not a number here, so the tokens are compared as text and differ at byte 200004,
  // the "x". With the files swapped below, the answer is a number and the output is faulted for
  // not being one.
  expectVerdict(nearOne, notNumber, tolerance,
                "token 1, output line 1, byte 200004 of the token: expected \"...00000001x\", "
                "found \"...00000001\"");
  expectVerdict(notNumber, nearOne, tolerance,
                "token 1, output line 1: expected the number \"1.0000000000000000000000\"..., "
                "found \"1.0000000000000000000000\"..., not a number");
}

TEST(TokenBulk, Numbers) {
  std::string answer;
  std::string output;
  for (std::size_t i = 1; i <= 20000; ++i) {
    const std::string value = std::to_string(i) + "." + std::to_string(i % 997);
    answer += value + "\n";
    // The suffix "000001" adds at most 1e-7, within the tolerance, while "01" after 17777.828 adds
    // 1e-5, beyond it. 17777 is not divisible by three, so the first branch does not take it.
    output += (i % 3 == 0 ? value + "000001" : i == 17777 ? value + "01" : value) + "\n";
  }
  const std::string value = "17777." + std::to_string(17777 % 997);
  expectVerdict(output, answer, {"float_absolute_tolerance", "1e-6"},
                "token 17777, output line 17777: expected the number \"" + value + "\", found \"" +
                    value + "01\", difference 1e-05, absolute tolerance 1e-06");
}

TEST(TokenBulk, FloatsOfEveryForm) {
  // The answer's floats one a line; the output's the same values written otherwise
  // (exponents, zeros, signs, far digits), three a line between spaces and tabs, lines
  // ended by CR LF: the float step passes them, and stops at the one pair it cannot.
  const auto answerToken = [](std::size_t i) {
    std::string token = i % 5 == 0 ? "-" : "";
    return token + std::to_string(i % 1000) + ".25";
  };
  const auto outputToken = [](std::size_t i, const std::string& replacement) {
    if (!replacement.empty()) return replacement;
    const std::string sign = i % 5 == 0 ? "-" : i % 7 == 0 ? "+" : "";
    const std::string whole = std::to_string(i % 1000);
    // With whole = 7 the forms are -7.25, 7.2500, 725e-2, 7.25E+00 and 7.250000001. Only the last
    // changes the value, by 1e-9, which is within 1e-6.
    switch (i % 5) {
      case 0:
        return sign + whole + ".25";
      case 1:
        return sign + whole + ".2500";
      case 2:
        return sign + whole + "25e-2";
      case 3:
        return sign + whole + ".25E+00";
      default:
        return sign + whole + ".250000001";
    }
  };
  const auto files = [&](std::size_t changed, const std::string& replacement) {
    std::string answer;
    std::string output;
    for (std::size_t i = 1; i <= tokenCount; ++i) {
      answer += answerToken(i) + "\n";
      output += outputToken(i, i == changed ? replacement : "");
      output += i % 3 == 0 ? "\r\n" : i % 3 == 1 ? " " : "\t";
    }
    // The output comes first, and both the structured binding and the std::tie calls below rely on
    // that order. Both members are strings, so the compiler would not notice a swap.
    return std::pair{output, answer};
  };
  const std::vector<std::string> tolerance = {"float_absolute_tolerance", "1e-6"};
  auto [output, answer] = files(0, "");
  expectVerdict(output, answer, tolerance, "");
  std::tie(output, answer) = files(23456, "456.25001");
  expectVerdict(output, answer, tolerance,
                "token 23456, output line 7819: expected the number \"456.25\", found "
                "\"456.25001\", difference 1e-05, absolute tolerance 1e-06");
  std::tie(output, answer) = files(30001, "1.2x");
  expectVerdict(output, answer, tolerance,
                "token 30001, output line 10001: expected the number \"1.25\", found \"1.2x\", "
                "not a number");
}

}  // namespace
}  // namespace check::testing
