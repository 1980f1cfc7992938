// How the token validator's fuzz target turns fuzz bytes into one check: the answer,
// the output, the flags and how the output arrives.
//
// Input layout (see fuzz/corpus-icpc/ for examples):
//   byte 0  bit 0     raw: the rest is the answer, the output and then one flag each,
//                     separated by "|@|"; otherwise the rest is structured, below
//           bit 1     the output arrives through a pipe rather than a file
//           bit 2     a judgemessage.txt and a score.txt are in the feedback directory
//                     beforehand
//           bits 3-5  the streams' refill size: 0 their own, else 1, 2, 3, 5, 16, 64, 4096
//           bits 6-7  identical tokens ahead of both files: none, or about 4 KiB, 128 KiB,
//                     132 KiB (at the streams' own refill size and 64: tokens of 63 bytes
//                     just short of those sizes; at 4096: short numbers, one a line in
//                     the answer, with other line ends in the output)
//   structured:
//   byte 1  bit 0 case_sensitive, bit 1 space_change_sensitive; bits 2-4 the tolerances:
//           0 none, 1 absolute, 2 relative, 3 absolute and relative, 4 float_tolerance,
//           5 relative and absolute, 6 absolute written as -0 when zero, 7 float_tolerance
//           with no move (byte 3 ignored); bits 5-6 rotate the flags' order; bit 7 with
//           bit 6 of byte 2: one more argument, picked by byte 2, that may make the flags
//           invalid
//   byte 3  how far every answer and output number and the absolute tolerance are moved
//           by a power of ten (-64 .. 63; 0x7F and 0x80: +-999999999999999900), so that
//           exponents vary while each case keeps its relation to its tolerance
//   bytes 4-7  the absolute then the relative tolerance: a byte of digits, a byte of
//           scale and form
//   then tokens, each from an operation byte and its parameters: words (ASCII letters
//   of both cases, high bytes, NUL and the other non-whitespace bytes), numbers (the
//   answer's value and the output's at a chosen relation to it: the same value written
//   another way, exactly at a tolerance's bound, one unit past it, rounded at the 100th
//   digit, not a number), whitespace runs (the same in both files or not), and a token
//   in one file only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace check::fuzz {

struct IcpcFuzzCase {
  std::string answer;
  std::string output;
  std::vector<std::string> flags;
  bool outputThroughPipe = false;
  bool staleFeedback = false;
  std::size_t refillSize = 0;  // 0: the streams' own
};

/// The check that `data` describes; every input describes one.
IcpcFuzzCase decodeIcpcFuzzCase(const std::uint8_t* data, std::size_t size);

}  // namespace check::fuzz
