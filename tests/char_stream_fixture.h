// A stream opened on a scratch file, for the stream's unit tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/char_stream.h"
#include "framework/controls.h"
#include "tests/support/refill_size.h"
#include "tests/support/test_files.h"

namespace check::testing {

class CharStreamFixture : public ::testing::Test {
 protected:
  // A stream is large (its buffer is inline), so tests keep theirs on the heap.
  std::unique_ptr<CharStream> stream = std::make_unique<CharStream>();
  ScratchDirectory scratch;

  /// Opens the stream in `role` on a file holding `contents`.
  CharStream& openWith(const std::string& contents, StreamRole role = RoleAnswer) {
    writeFile(scratch.file("f"), contents);
    testing::setRefillSize(0);
    Controls::open(*stream, scratch.file("f").c_str(), role, true);
    return *stream;
  }
  /// The same as an answer whose buffer is refilled `refillSize` bytes at a time.
  CharStream& openWith(const std::string& contents, std::size_t refillSize) {
    writeFile(scratch.file("f"), contents);
    testing::setRefillSize(refillSize);
    Controls::open(*stream, scratch.file("f").c_str(), RoleAnswer, true);
    return *stream;
  }
  /// Reads the stream to its end.
  std::string readAll() {
    std::string bytes;
    while (!stream->atEnd()) bytes.push_back(stream->readChar());
    return bytes;
  }
};

}  // namespace check::testing
