/*
 * Writes exact bytes to a scratch file, reads them back through the fixture's stream and compares,
 * which fixes where a stream ends, what counts as a blank and how failures surface. Most tests
 * load the stream with openWith and drain it with readAll. Those that need the last flag false or
 * an absent file call Controls::open themselves and close the stream afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/char_stream.h"
#include "framework/controls.h"
#include "platform/files.h"
#include "tests/char_stream_fixture.h"
#include "tests/support/test_files.h"

namespace check {
namespace {

using CharStreamTest = testing::CharStreamFixture;

TEST_F(CharStreamTest, EmptyFileIsOpenAndAtItsEnd) {
  openWith("");
  EXPECT_TRUE(stream->isOpen());
  EXPECT_TRUE(stream->atEnd());
  EXPECT_EQ(stream->size(), 0);
}

TEST_F(CharStreamTest, ByteTwentySixEndsTheStream) {
  // Split because C and D are hex digits and would join the \x1a escape. The size still counts all
  // five bytes, though reading stops after two.
  openWith(
      "AB\x1a"
      "CD");
  EXPECT_EQ(readAll(), "AB");
  EXPECT_EQ(stream->size(), 5);
}

TEST_F(CharStreamTest, DeliversEveryOtherByteValue) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    if (byte != 26) all.push_back(static_cast<char>(byte));
  }
  openWith(all);
  EXPECT_EQ(stream->currentChar(), '\0');
  EXPECT_EQ(readAll(), all);
}

TEST_F(CharStreamTest, AtEndAfterBlanksSkipsOnlyBlanks) {
  openWith("\r\n");
  EXPECT_FALSE(stream->atEnd());
  EXPECT_TRUE(stream->atEndAfterBlanks());

  openWith("\t\f");
  EXPECT_FALSE(stream->atEndAfterBlanks());
  // The tab has been consumed by the failed check, leaving the stream on the form feed.
  EXPECT_EQ(stream->currentChar(), '\f');

  openWith(" \x1a");
  EXPECT_TRUE(stream->atEndAfterBlanks());
}

TEST_F(CharStreamTest, SkipCharsStopsAtTheFirstByteOutsideTheSet) {
  openWith("aabab-c");
  stream->skipChars(makeCharSet("ab"));
  EXPECT_EQ(readAll(), "-c");
}

TEST_F(CharStreamTest, RefillsOfOneByteDeliverTheSameBytes) {
  openWith("x y\r\n\x1az", 1);
  EXPECT_EQ(readAll(), "x y\r\n");
}

TEST_F(CharStreamTest, PlainBytesGoOnPastByte26) {
  testing::writeFile(scratch.file("f"), std::string("1\x1a junk\x1a", 8));
  // With false as the last argument, byte 26 is data, both mid-file and as the final byte.
  Controls::open(*stream, scratch.file("f").c_str(), RoleOutput, false);
  EXPECT_EQ(readAll(), std::string("1\x1a junk\x1a", 8));
  Controls::close(*stream);
}

TEST_F(CharStreamTest, MissingFileIsEmptyAndSaysWhy) {
  EXPECT_EQ(Controls::open(*stream, scratch.file("absent").c_str(), RoleAnswer, true),
            platform::OpenFailure::Missing);
  EXPECT_FALSE(stream->isOpen());
  EXPECT_TRUE(stream->atEnd());
  EXPECT_EQ(stream->size(), 0);
  Controls::close(*stream);
}

TEST_F(CharStreamTest, NeverOpenedStreamClosesSafely) {
  CharStream& never = *stream;
  Controls::close(never);
  EXPECT_FALSE(never.isOpen());
}

using CharStreamDeathTest = CharStreamTest;

TEST_F(CharStreamDeathTest, ReadingPastTheEndFailsTheCheck) {
  openWith("", RoleAnswer);
  const std::string name = scratch.file("f");
  // The exit happens in a child process, so this stream can be reopened below. The answer role
  // puts the file name in the message; the output role omits it.
  EXPECT_EXIT(stream->readChar(), ::testing::ExitedWithCode(5),
              "^ОШИБКА Чтение после конца файла \\(" + name + "\\) \r\n$");
  openWith("", RoleOutput);
  EXPECT_EXIT(stream->currentChar(), ::testing::ExitedWithCode(5),
              "^ОШИБКА Чтение после конца файла \r\n$");
}

}  // namespace
}  // namespace check
