// What the fuzz targets share: a scratch directory for each check's files, their own
// messages on the real standard error, whole-file writes and directory listings.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace check::fuzz {

/// Keeps the real standard error for the target's messages and sanitizer reports and
/// makes a scratch directory, removed at exit and when an assertion fails. `target`
/// names the messages. Call once, before any check.
void setUpHarness(std::string_view target);

/// Gives one check standard input `input` (closed here) and, on standard output and
/// error, emptied memory files; the real streams are kept aside.
void takeOverStandardStreams(int input);

/// Puts the real standard input, output and error back.
void giveBackStandardStreams();

/// What the last check wrote on standard output and on standard error.
std::string capturedOutput();
std::string capturedError();

/// Runs one whole check, `entry` called with `arguments` as its command line, and
/// returns its exit code, which the exit hook hands back in place of ending the
/// process.
int runToItsEnd(std::vector<std::string>& arguments, void (*entry)(int argc, char** argv));

/// The path of `name` in the scratch directory.
std::string scratchFile(std::string_view name);

/// The scratch directory made by setUpHarness.
const std::string& scratchDirectory();

/// The target's real standard error.
int reportDescriptor();

/// Writes `what` (and `detail`, escaped) to the real standard error and aborts, so
/// that the fuzzer keeps the input.
[[noreturn]] void fail(std::string_view what, std::string_view detail = {});

/// fail(what, detail) unless `condition` holds.
void require(bool condition, std::string_view what, std::string_view detail = {});

/// `bytes` with every byte outside printable ASCII, a backslash and a quote as \xHH.
std::string escaped(std::string_view bytes);

/// Writes `bytes` to `path`, replacing what was there; fails the target when it cannot.
void writeWhole(const std::string& path, std::string_view bytes);

/// The names in the directory at `path` (not "." and ".."); fails the target when
/// there is no directory to list.
std::set<std::string> entriesOf(const std::string& path);

/// Whether `text` is valid UTF-8 whose only control character (C0, DEL or C1) is one
/// line feed at its end.
bool safeLine(std::string_view text);

/// The descriptor that the next open would return.
int lowestFreeDescriptor();

}  // namespace check::fuzz
