// The passes of a multi-pass problem under the ICPC protocol, kept in the feedback
// directory, which persists between passes.
//
// A pass that asks for another writes `nextpass.in` (the next pass's input), and
// beside it, for itself, `check-state.bin` (what it kept for the next pass) and then
// `check-pass.txt`, its record: its number and the length and hash of the input it
// wrote, of the test's answer file and of the state. A run is pass k + 1 when that
// record says pass k, the run's input file is exactly the input pass k wrote and its
// answer file is the one pass k was given; any other run is pass 1, so that a
// directory left by an abandoned run of another test never passes its state on. A
// record that binds this run whose state is missing, cut or unreadable fails the
// check, and so does a record, input or answer that cannot be read: nothing is
// taken as no record but a record that is not there or not this test's. A test's
// final verdict removes all three files.
#pragma once

#include <cstdint>

namespace check {

/// The feedback files of the passes.
inline constexpr char nextPassFile[] = "nextpass.in";
inline constexpr char passRecordFile[] = "check-pass.txt";
inline constexpr char passStateFile[] = "check-state.bin";

/// The passes' own records, which nothing but a multi-pass body writes.
inline constexpr const char* passRecords[] = {passRecordFile, passStateFile};

/// Which pass this run is, by the record in `directory`, the input at `inputPath` and
/// the answer at `answerPath`: from 1, or 0 when it cannot be told because one of
/// them cannot be read (loadPass() then fails the check). A record of another test,
/// or none, makes it 1.
std::int64_t findPass(int directory, const char* inputPath, const char* answerPath);

/// Fails the check when findPass() could not read a file; from pass 2 on, loads the
/// state the last pass kept for the body from `directory`, failing the check when it
/// is missing, cannot be read, or is not the state the record names.
void loadPass(int directory);

/// Directs nextPassInput to nextpass.in in `directory`, created at its first flush.
void attachNextPassInput(int directory);

/// Completes the request for pass `pass` + 1: nextpass.in (empty when the body wrote
/// nothing), the state and the pass record. False when a file cannot be written.
bool writeNextPass(int directory, std::int64_t pass);

/// Removes nextpass.in, the pass record and the state; false when one stays.
bool removePassFiles(int directory);

}  // namespace check
