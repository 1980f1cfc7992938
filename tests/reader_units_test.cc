// The pieces under the readers and messages: UTF-8 decoding and its code page form,
// messages cut at a character boundary, exact decimal texts, exact comparisons and
// the nearest double.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "decimals/decimal_order.h"
#include "decimals/exact_text.h"
#include "decimals/float_token.h"
#include "framework/byte_blocks.h"
#include "framework/constraints.h"
#include "framework/message.h"
#include "framework/reader.h"
#include "text/glyphs.h"
#include "text/utf8.h"
#include "tests/support/test_files.h"

namespace check {
namespace {

Decimal value(std::string_view text) {
  Decimal result;
  EXPECT_EQ(parseFloat(text, result), FloatStatus::number) << text;
  return result;
}

TEST(Utf8, CodePageFormKeepsWhatTheCodePageHolds) {
  // Cyrillic and the code page's own signs map to their bytes; anything else, and
  // bytes that are no UTF-8 (a stray continuation, an overlong slash, a surrogate, a
  // sequence cut short), become '?'.
  EXPECT_EQ(cp866FromUtf8("Жж Ёё №°").view(), "\x86\xA6 \xF0\xF1 \xFC\xF8");
  EXPECT_EQ(cp866FromUtf8("±€😀").view(), "???");
  EXPECT_EQ(cp866FromUtf8("a\x80" "b\xC0\xAF" "c\xED\xA0\x80" "d\xE2\x82").view(),
            "a?b??c???d??");
}

TEST(Utf8, PrefixEndsAtACharacterBoundary) {
  EXPECT_EQ(utf8Prefix("abЖ", 3), 2u);
  EXPECT_EQ(utf8Prefix("abЖ", 4), 4u);
  EXPECT_EQ(utf8Prefix("😀", 3), 0u);
  EXPECT_EQ(utf8Prefix("a\xFF" "b", 2), 2u);
}

TEST(Utf8, ShownTextHasNoControlCharacter) {
  Utf8Text text;
  text.appendUtf8Shown("a\nb\r\x1B[31m\xC2\x9B" "c\xFF±", LineBreaks::Shown);
  EXPECT_EQ(text.view(), "a◙b♪←[31m?c?±");
}

TEST(Message, PartsAndTheirBound) {
  EXPECT_EQ(message("p[", 3, "] = ", -7, ", ", std::uint64_t{18446744073709551615u}).view(),
            "p[3] = -7, 18446744073709551615");
  EXPECT_EQ(message(value("-0.00125"), " ", quoted("a\"\\\n")).view(), "-0.00125 \"a\"\\\\\\x0A\"");
  // A message is cut at 255 bytes, never inside a character; a number is whole or
  // left out.
  const std::string letters(253, 'x');
  EXPECT_EQ(message(letters, "ЖЖ").view(), letters + "Ж");
  EXPECT_EQ(message(letters, value("1234")).view(), letters);
}

TEST(ExactText, EveryDigitInAFormThatReadsBack) {
  const std::pair<const char*, const char*> cases[] = {
      {"0", "0"},           {"-0.0", "0"},         {"1.50", "1.5"},
      {"120000", "120000"}, {"-0.000125", "-0.000125"},
      {"1e20", "100000000000000000000"},
      {"1e21", "1e+21"},    {"1.25e-40", "1.25e-40"},
      {"0.0000001", "0.0000001"}, {"0.00000001", "1e-8"},
      {"12.5e-3", "0.0125"},
      {"3.14159265358979323846264338327950288419716939937510",
       "3.1415926535897932384626433832795028841971693993751"},
  };
  for (const auto& [written, shown] : cases) {
    EXPECT_EQ(exactText(value(written)).view(), shown) << written;
    // It reads back to the same value.
    EXPECT_TRUE(sameDecimal(value(exactText(value(written)).view()), value(written))) << written;
  }
}

TEST(CompareDecimals, ExactAtAnyDistance) {
  const std::tuple<const char*, const char*, int> cases[] = {
      {"0", "-0", 0},         {"1.5", "1.50", 0},    {"-1", "0", -1},
      {"0", "1e-4000", -1},   {"-1e-4000", "0", -1}, {"1e4000", "9e3999", 1},
      {"-2", "-10", 1},       {"0.1", "0.10000000000000000000000000000001", -1},
      {"123456789012345678901234567890", "123456789012345678901234567891", -1},
  };
  for (const auto& [x, y, sign] : cases) {
    EXPECT_EQ(compareDecimals(value(x), value(y)), sign) << x << " " << y;
    EXPECT_EQ(compareDecimals(value(y), value(x)), -sign) << y << " " << x;
  }
  EXPECT_TRUE(value("2") > value("1.99999999999999999999"));
}

TEST(ToDouble, Nearest) {
  EXPECT_EQ(toDouble(value("0.1")), 0.1);
  EXPECT_EQ(toDouble(value("-2.5e-3")), -0.0025);
  EXPECT_EQ(toDouble(value("0")), 0.0);
  EXPECT_TRUE(std::isinf(toDouble(value("1e400"))));
  EXPECT_TRUE(std::signbit(toDouble(value("-1e-400"))));
}

// A String is a value: copies and moves keep the bytes, held in the String itself or
// allocated, and it compares and converts as a text does.
TEST(String, AValueOfItsOwn) {
  const std::string longText(String::inlineCapacity + 9, 'x');
  for (const std::string& text : {std::string("YES"), std::string(), longText}) {
    SCOPED_TRACE(text.size());
    String original(text);
    const String copy = original;
    String assigned("other");
    assigned = copy;
    String moved = std::move(original);
    String moveAssigned("other, long enough to be allocated and then freed");
    moveAssigned = std::move(moved);
    const String* const values[] = {&copy, &assigned, &moveAssigned};
    for (const String* value : values) {
      EXPECT_EQ(value->view(), text);
      EXPECT_EQ(value->size(), text.size());
      EXPECT_EQ(value->empty(), text.empty());
    }
    // The moved-from Strings are empty, and can be given bytes again.
    EXPECT_TRUE(original.empty());
    EXPECT_TRUE(moved.empty());
    moved = copy;
    EXPECT_EQ(moved, copy);
    // Converts to a std::string in every spelling.
    const std::string converted = copy;
    const std::string constructed(copy);
    EXPECT_EQ(converted, text);
    EXPECT_EQ(constructed, text);
    EXPECT_EQ(std::string(String(text)), text);
  }
}

TEST(String, ComparesWithTexts) {
  const String yes("YES");
  EXPECT_TRUE(yes == "YES");
  EXPECT_TRUE("YES" == yes);
  EXPECT_TRUE(yes != "yes");
  EXPECT_TRUE(yes == std::string("YES"));
  EXPECT_TRUE(yes == std::string_view("YES"));
  EXPECT_TRUE(yes == String("YES"));
  EXPECT_TRUE(yes < "YESS");
  EXPECT_TRUE(String("NO") < yes);
  EXPECT_EQ(yes[1], 'E');
  EXPECT_EQ(std::string(yes.begin(), yes.end()), "YES");
  // Kept in containers, sorted as texts.
  std::vector<String> words;
  for (const char* word : {"b", "a", "c"}) words.emplace_back(word);
  std::map<String, int> counts;
  for (const String& word : words) ++counts[word];
  EXPECT_EQ(counts.begin()->first, "a");
  EXPECT_EQ(message(quoted(words[0]), " ", words[1]).view(), "\"b\" a");
}

TEST(Whitespace, TheReadersAndTheBlockScansAgree) {
  char bytes[16] = {};
  for (int byte = 0; byte < 256; ++byte) {
    bytes[0] = static_cast<char>(byte);
    EXPECT_EQ(isWhitespace(bytes[0]), (whitespaceMask16(bytes) & 1) != 0) << byte;
  }
}

TEST(Constraints, ANameWithWhitespaceIsOneEntry) {
  testing::ScratchDirectory scratch;
  std::string path = scratch.file("constraints");
  std::string flag = "--constraints_file";
  char* values[] = {flag.data(), path.data()};
  EXPECT_EQ(takeConstraintsFile({2, values}).count, 0);
  recordIntegerConstraint(RoleInput, "a b", 3, 1, 9);
  recordIntegerConstraint(RoleInput, "a b", 7, 1, 9);
  ASSERT_TRUE(writeConstraints());
  std::string written;
  ASSERT_TRUE(testing::readFile(path, written));
  EXPECT_EQ(written, "a_b a_b 0 0 3 7 1 9\n");
  takeConstraintsFile({0, nullptr});
}

}  // namespace
}  // namespace check
