#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "text/byte_string.h"
#include "text/cp866.h"

namespace check {
namespace {

TEST(ByteString, ConcatenationKeepsTheFirst255Bytes) {
  const std::string longText(300, 'x');
  EXPECT_EQ(ByteString(longText).size(), 255u);

  ByteString text(std::string(250, 'a'));
  text = text + "bcdefgh";
  EXPECT_EQ(text.size(), 255u);
  // 250 + 7 is 257, so g and h are dropped.
  EXPECT_EQ(text.view().substr(248), "aabcdef");
  text = text + 'z';
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.view().back(), 'f');
}

TEST(ByteString, HoldsEveryByteValue) {
  std::string all;
  // Stops at 254 because 255 bytes fill the string; 0xff is tried below.
  for (int byte = 0; byte < 255; ++byte) all.push_back(static_cast<char>(byte));
  EXPECT_EQ(ByteString(all).view(), all);
  EXPECT_EQ((ByteString() + '\0' + '\xff').view(), std::string_view("\0\xff", 2));
}

TEST(Cp866, EncodesRussianAtCompileTime) {
  constexpr auto text = cp866("Ёж ok №");
  static_assert(text.view() == "\xf0\xa6 ok \xfc");
  EXPECT_EQ(cp866("Неверный").view(), "\x8d\xa5\xa2\xa5\xe0\xad\xeb\xa9");
}

// A code page text is chosen by its type: it becomes a ByteString, never a string,
// which every call that takes a comment reads as UTF-8.
TEST(Cp866, PassesAsAByteStringOnly) {
  using Text = decltype(cp866("ответ"));
  static_assert(!std::is_convertible_v<Text, std::string_view>);
  static_assert(std::is_convertible_v<Text, ByteString>);
  EXPECT_EQ((ByteString("x: ") + cp866("ответ")).view(), "x: \xae\xe2\xa2\xa5\xe2");
}

}  // namespace
}  // namespace check
