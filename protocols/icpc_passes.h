// The passes of a multi-pass problem under the ICPC protocol, kept in the feedback
// directory, which persists between passes.
//
// A pass that asks for another writes `nextpass.in` (the next pass's input), and
// beside it, for itself, `check-pass.txt` (its number and the length and hash of the
// input it wrote) and `check-state.bin` (what it kept for the next pass). A run is
// pass k + 1 when that record says pass k and the run's input file is exactly the
// input pass k wrote; any other run is pass 1, so that a directory left by an
// abandoned run of another test never passes its state on. A test's final verdict
// removes all three.
#pragma once

#include <cstdint>

namespace check {

/// The feedback files of the passes.
inline constexpr char nextPassFile[] = "nextpass.in";
inline constexpr char passRecordFile[] = "check-pass.txt";
inline constexpr char passStateFile[] = "check-state.bin";

/// Which pass this run is, by the record in `directory` and the input at `inputPath`;
/// from pass 2 on, the state the last pass kept is loaded for the body. Fails the
/// check when the state cannot be read.
std::int64_t findPass(int directory, const char* inputPath);

/// Directs nextPassInput to nextpass.in in `directory`, created at its first flush.
void attachNextPassInput(int directory);

/// Completes the request for pass `pass` + 1: nextpass.in (empty when the body wrote
/// nothing), the pass record and the state. False when a file cannot be written.
bool writeNextPass(int directory, std::int64_t pass);

/// Removes nextpass.in, the pass record and the state; false when one stays.
bool removePassFiles(int directory);

}  // namespace check
