#include <gtest/gtest.h>

#include <string>

#include "tests/support/cms_report.h"
#include "text/cms_line.h"

namespace check {
namespace {

// No byte of a file, shown in a comment, makes CMS reject the line.
TEST(CmsLine, EveryCp866ByteIsALineCmsAccepts) {
  for (int byte = 0; byte < 256; ++byte) {
    const char text = static_cast<char>(byte);
    const std::string line(CmsLine().appendCp866({&text, 1}).view());
    EXPECT_TRUE(testing::cmsAcceptsMessages(line)) << "byte " << byte << ": " << line;
  }
}

// Nor does any one- or two-byte sequence in a UTF-8 comment, valid or not.
TEST(CmsLine, EveryShortUtf8SequenceIsALineCmsAccepts) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const char text[2] = {static_cast<char>(first), static_cast<char>(second)};
      const std::string line(CmsLine().appendUtf8({text, 2}).view());
      ASSERT_TRUE(testing::cmsAcceptsMessages(line)) << first << " " << second << ": " << line;
    }
  }
}

// What does not fit is dropped a whole character's escapes at a time.
TEST(CmsLine, IsCutAtAWholePiece) {
  std::string plusMinus;
  for (int i = 0; i < 300; ++i) plusMinus += "±";
  CmsLine line;
  line.appendUtf8("ab");
  line.appendUtf8(plusMinus);
  line.appendUtf8("c");
  std::string expected = "ab";
  while (expected.size() + 8 <= CmsLine::capacity) expected += "\\xC2\\xB1";
  EXPECT_EQ(line.view(), expected);
}

}  // namespace
}  // namespace check
