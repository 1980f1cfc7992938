// The stream's bulk operations over its buffer: the buffered bytes, advancing within
// them, and skipping runs of a set across refills.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/char_stream.h"
#include "framework/controls.h"
#include "tests/char_stream_fixture.h"
#include "tests/support/test_files.h"

namespace check {
namespace {

using CharStreamBuffer = testing::CharStreamFixture;

// With a refill size of 4 the first buffer holds only "abcd", so `skipBuffered(2)` stays inside
// it, and `readAll` has to refill to reach "ef".
TEST_F(CharStreamBuffer, BufferedBytesBeginWithTheLookahead) {
  openWith("abcdef", 4);
  EXPECT_EQ(stream->bufferedBytes(), "abcd");
  stream->skipBuffered(2);
  EXPECT_EQ(stream->currentChar(), 'c');
  EXPECT_EQ(stream->bufferedBytes(), "cd");
  EXPECT_EQ(readAll(), "cdef");
  EXPECT_EQ(stream->bufferedBytes(), "");
}

TEST_F(CharStreamBuffer, AdvancingOntoAByteTwentySixEndsTheStream) {
  // The literal is split because `c` and `d` are hex digits and would otherwise be taken into the
  // `\x1a` escape.
  openWith(
      "ab\x1a"
      "cd",
      0);
  EXPECT_EQ(stream->bufferedBytes(), std::string("ab\x1a"
                                                 "cd"));
  // The buffered view still shows byte 26 and what follows it; the stream ends only once that byte
  // becomes the current one.
  stream->skipBuffered(2);
  EXPECT_TRUE(stream->atEnd());
}

TEST_F(CharStreamBuffer, MissingFileHasNoBufferedBytes) {
  Controls::open(*stream, scratch.file("absent").c_str(), RoleAnswer, true);
  EXPECT_EQ(stream->bufferedBytes(), "");
}

TEST_F(CharStreamBuffer, SkipCharsCrossesRefillsAndStopsAtTheEnd) {
  for (const std::size_t refill : {1, 2, 3, 5, 0}) {
    SCOPED_TRACE("refill size " + std::to_string(refill));
    // The run to skip is eight bytes long: size 2 ends it exactly on a refill boundary, size 3 in
    // the middle of the third buffer.
    openWith("abbabaab-ab", refill);
    stream->skipChars(makeCharSet("ab"));
    EXPECT_EQ(readAll(), "-ab");
    // A byte 26 ends the stream even when the set holds it.
    openWith(
        "ababab\x1a"
        "ab-",
        refill);
    stream->skipChars(makeCharSet("ab\x1a"));
    EXPECT_TRUE(stream->atEnd());
  }
}

TEST_F(CharStreamBuffer, BlanksAreSkippedBlockByBlockAcrossRefills) {
  const std::string blanks = std::string(100, ' ') + "\t\r\n" + std::string(200, '\n');
  for (const std::size_t refill : {1, 64, 65, 100, 0}) {
    SCOPED_TRACE("refill size " + std::to_string(refill));
    openWith(blanks + "\f" + blanks, refill);
    // A false result still consumes the 303 blanks before the form feed, which is why the next
    // `readChar` returns '\f'.
    EXPECT_FALSE(stream->atEndAfterBlanks());
    EXPECT_EQ(stream->readChar(), '\f');
    EXPECT_TRUE(stream->atEndAfterBlanks());
    openWith(blanks +
                 "\x1a"
                 "x",
             refill);
    EXPECT_TRUE(stream->atEndAfterBlanks());
  }
}

}  // namespace
}  // namespace check
