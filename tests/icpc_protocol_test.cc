// The ICPC output-validator protocol's envelope, around the character comparison:
// the command line, the feedback directory, standard input, and the order in which
// errors are found.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/test_files.h"

namespace check::testing {
namespace {

// What the validator's standard input is.
enum class Input { File, Pipe, Closed, Directory, ReadError };

// The tables below fill these fields by position, and `console` and `judgeMessage` are both
// strings, so swapping the two still compiles and merely moves the expected text to the wrong
// channel.
struct EnvelopeCase {
  const char* name;
  std::vector<std::string> parameters;  // after the program's own path
  Input input;
  // Written to the file `out` in every case, but under Closed, Directory and ReadError standard
  // input is something else, so those rows leave it empty.
  std::string output;  // the team's output, by file or pipe
  // 42 for an accepted output, 43 for a wrong answer, 5 for a failed check.
  int exitCode;
  // Standard error, a pipe here: only a line that judgemessage.txt could not take.
  std::string console;
  std::string judgeMessage;  // feedback/judgemessage.txt afterwards; "" none
};

// A row that expects this text back says that the run ended before it touched the feedback
// directory. Any other row requires the old text to be gone.
constexpr char earlier[] = "earlier\n";  // feedback an earlier run left behind

void PrintTo(const EnvelopeCase& c, std::ostream* stream) { *stream << c.name; }
// Becomes the last part of the test's name, as in
// StandardInput/IcpcEnvelope.GivesTheVerdict/PipeAccepted, so names must be unique within a table
// and free of spaces and punctuation.
std::string caseName(const ::testing::TestParamInfo<EnvelopeCase>& info) { return info.param.name; }

class IcpcEnvelope : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(IcpcEnvelope, GivesTheVerdict) {
  const EnvelopeCase& c = GetParam();
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "input\n");
  writeFile(scratch.file("ans"), "1\n");
  writeFile(scratch.file("out"), c.output);
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  // Both files are planted before every run, so an accepted case proves that old feedback is
  // removed and not just that none is written.
  writeFile(scratch.file("feedback/judgemessage.txt"), earlier);
  writeFile(scratch.file("feedback/score.txt"), earlier);
  // The "0" stands ahead of the validator's own parameters and does not count as one: `in` and
  // `ans` after it still give the usage error.
  ProgramCall call{.program = ICPC_COMPARE, .arguments = {ICPC_COMPARE, "0"}};
  call.arguments.insert(call.arguments.end(), c.parameters.begin(), c.parameters.end());
  // The program to run is named separately, so this changes just the name it sees for itself,
  // which the usage line repeats as "usage: validator".
  call.arguments[0] = "validator";
  call.workingDirectory = scratch.path();
  switch (c.input) {
    case Input::File:
      call.standardInputFile = "out";
      break;
    case Input::Pipe:
      call.standardInputPipe = c.output;
      break;
    case Input::Closed:
      // With descriptor 0 free, the next open returns 0, so a file the validator opens first could
      // pass for standard input. The Closed row expects a failure all the same.
      call.inChild = [] { close(STDIN_FILENO); };
      break;
    case Input::Directory:
      // A directory opens for reading without an error and fails at the first read, yet the
      // expected message is that standard input cannot be opened, not that it cannot be read.
      call.standardInputFile = "feedback";
      break;
    case Input::ReadError:
      // A terminal's master side with no one on the other side: reads fail with EIO.
      call.inChild = [] {
        int master = -1;
        int slave = -1;
        // No row expects 124, so a terminal that cannot be made shows up as a wrong exit code
        // instead of a misleading pass.
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) _exit(124);
        close(slave);
        dup2(master, STDIN_FILENO);
      };
      break;
  }

  const ProgramRun run = runProgram(call);

  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.standardError, c.console);
  EXPECT_EQ(run.standardOutput, "");
  std::string judgeMessage;
  // The result is not needed: a missing file leaves the string empty, and the directory listing
  // below tells a missing file from an empty one.
  readFile(scratch.file("feedback/judgemessage.txt"), judgeMessage);
  EXPECT_EQ(judgeMessage, c.judgeMessage);
  // Nothing but judgemessage.txt is ever created; score.txt comes only with a grade.
  std::set<std::string> expected;
  // Three outcomes follow: "" expects an empty directory, `earlier` expects both planted files,
  // and a new message, as in PipeRejected, expects judgemessage.txt alone.
  if (!c.judgeMessage.empty()) expected.insert("judgemessage.txt");
  if (c.judgeMessage == earlier) expected.insert("score.txt");
  EXPECT_EQ(directoryEntries(scratch.file("feedback")), expected);
  // Catches stray files in the working directory, and a `none` directory created for a row that
  // names a missing one.
  EXPECT_EQ(directoryEntries(scratch.path()),
            (std::set<std::string>{"in", "ans", "out", "feedback"}));
}

// With fewer than three parameters there is no feedback directory to write to, so this text is
// expected on standard error.
const std::string usage =
    "judge error: usage: validator <input file> <answer file> <feedback dir> [<arguments>] < "
    "<output file>\n";

// A failed check with `comment`: its line in judgemessage.txt, or on standard error.
std::string failedLine(const std::string& comment) { return "judge error: " + comment + "\n"; }

const std::vector<std::string> standard = {"in", "ans", "feedback"};

// The output "1" lacks the answer's line feed and is still accepted. For /proc/self/mem the open
// succeeds and the read at offset 0 fails, which reaches the read error rather than the open
// error.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, IcpcEnvelope,
    ::testing::Values(
        EnvelopeCase{"NoParameters", {}, Input::File, "1", 5, usage, earlier},
        EnvelopeCase{"TwoParameters", {"in", "ans"}, Input::File, "1", 5, usage, earlier},
        EnvelopeCase{"ArgumentToABodyThatTakesNone",
                     {"in", "ans", "feedback", "case_sensitive"},
                     Input::File,
                     "1",
                     5,
                     "",
                     failedLine("unknown argument case_sensitive")},
        EnvelopeCase{"FeedbackDirectoryWithSeparator",
                     {"in", "ans", "feedback/"},
                     Input::File,
                     "1",
                     42,
                     "",
                     ""},
        EnvelopeCase{"FeedbackDirectoryWithoutSeparator", standard, Input::File, "1", 42,
                     "", ""},
        EnvelopeCase{"MissingFeedbackDirectory",
                     {"in", "ans", "none/"},
                     Input::File,
                     "1",
                     5,
                     failedLine("cannot write to the feedback directory none/"),
                     earlier},
        EnvelopeCase{"FileAsFeedbackDirectory",
                     {"in", "ans", "out"},
                     Input::File,
                     "1",
                     5,
                     failedLine("cannot write to the feedback directory out"),
                     earlier},
        EnvelopeCase{"MissingInput",
                     {"none", "ans", "feedback"},
                     Input::File,
                     "1",
                     5,
                     "",
                     failedLine("cannot open the input file none: no such file")},
        EnvelopeCase{"InputReadError",
                     {"/proc/self/mem", "ans", "feedback"},
                     Input::File,
                     "1",
                     5,
                     "",
                     failedLine("cannot read the file (/proc/self/mem)")},
        EnvelopeCase{"DirectoryAsAnswer",
                     {"in", "feedback", "feedback"},
                     Input::File,
                     "1",
                     5,
                     "",
                     failedLine("cannot open the answer file feedback: a directory")}),
    caseName);

// The 300001 bytes of PipePastOneBuffer exceed Linux's default pipe capacity of 65536, so the
// output cannot arrive in one piece. In the rejected case's message the team's character comes
// before the answer's.
INSTANTIATE_TEST_SUITE_P(
    StandardInput, IcpcEnvelope,
    ::testing::Values(
        EnvelopeCase{"RegularFile", standard, Input::File, "1\n", 42, "", ""},
        EnvelopeCase{"PipeAccepted", standard, Input::Pipe, "1\n", 42, "", ""},
        EnvelopeCase{"PipeRejected", standard, Input::Pipe, "2\n", 43, "",
                     "wrong answer: 2 вместо 1\n"},
        EnvelopeCase{"PipePastOneBuffer", standard, Input::Pipe, "1" + std::string(300000, ' '), 42,
                     "", ""},
        EnvelopeCase{"Closed", standard, Input::Closed, "", 5,
                     "",
                     failedLine("cannot open the standard input")},
        EnvelopeCase{"Directory", standard, Input::Directory, "", 5,
                     "",
                     failedLine("cannot open the standard input")},
        EnvelopeCase{"ReadError", standard, Input::ReadError, "", 5,
                     "",
                     failedLine("cannot read the file (standard input)")}),
    caseName);

// The first error found is the one reported: the parameters, the arguments, the
// feedback directory, the input, the answer, standard input.
INSTANTIATE_TEST_SUITE_P(
    ErrorOrder, IcpcEnvelope,
    ::testing::Values(
        EnvelopeCase{"ParametersBeforeAll", {"none"}, Input::Closed, "", 5, usage, earlier},
        EnvelopeCase{"ArgumentsBeforeTheDirectory",
                     {"none", "none", "none/", "extra"},
                     Input::Closed,
                     "",
                     5,
                     failedLine("unknown argument extra"),
                     earlier},
        EnvelopeCase{"DirectoryBeforeTheInput",
                     {"none", "none", "none/"},
                     Input::Closed,
                     "",
                     5,
                     failedLine("cannot write to the feedback directory none/"),
                     earlier},
        EnvelopeCase{"InputBeforeTheAnswer",
                     {"none", "none", "feedback"},
                     Input::Closed,
                     "",
                     5,
                     "",
                     failedLine("cannot open the input file none: no such file")},
        EnvelopeCase{"AnswerBeforeStandardInput",
                     {"in", "none", "feedback"},
                     Input::Closed,
                     "",
                     5,
                     "",
                     failedLine("cannot open the answer file none: no such file")}),
    caseName);

// A judge may hand over a non-blocking pipe whose writer is slow: the validator waits
// for the output instead of taking an empty read as its end.
TEST(IcpcStandardInput, NonBlockingPipeIsWaitedFor) {
  // The output arrives as "1" and then "2\n", making "12" against the answer "1 2", which this
  // comparison accepts. Stopping at the first empty read would lose one or both digits and the
  // verdict with them.
  ScratchDirectory scratch;
  writeFile(scratch.file("in"), "");
  writeFile(scratch.file("ans"), "1 2\n");
  ASSERT_EQ(mkdir(scratch.file("feedback").c_str(), 0755), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    close(ends[0]);
    // Leaves the pipe empty while the validator starts; the second pause empties it again in the
    // middle of the output.
    usleep(200000);
    (void)!write(ends[1], "1", 1);
    usleep(200000);
    (void)!write(ends[1], "2\n", 2);
    // Ends the forked copy without running the test program's exit handlers, and closes the last
    // write end, which gives the validator its end of file.
    _exit(0);
  }
  // Must come before the run: while this process holds a write end, the pipe never reports its end
  // and the validator would wait forever.
  close(ends[1]);
  const int readEnd = ends[0];
  const ProgramRun run =
      runProgram({.program = ICPC_COMPARE,
                  .arguments = {"validator", "0", "in", "ans", "feedback"},
                  .workingDirectory = scratch.path(),
                  .inChild = [readEnd] {
                    dup2(readEnd, STDIN_FILENO);
                    // Set after dup2, so it applies to the pipe and not to the former standard
                    // input. The write end has flags of its own, so the writer still blocks.
                    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
                  }});
  // Closed after the run because the child duplicates this descriptor.
  close(readEnd);
  waitpid(writer, nullptr, 0);
  EXPECT_EQ(run.exitCode, 42);
  EXPECT_EQ(run.standardError, "");
}

}  // namespace
}  // namespace check::testing
