// The entry points: a whole check around a checking body, under one of the
// protocols a judge may speak.
//
// The classic protocol (runCheck):  <program> <input> <output> <answer> [<result file>]
// with the verdict on the console or in the result file and the result number as the
// exit code. The ICPC output-validator protocol (runIcpcCheck):
// <program> <input> <answer> <feedback dir> [<arguments>...] < <output>, with exit
// code 42 (accepted), 43 (rejected) or 5 (failed check) and the verdict in the
// feedback directory's judgemessage.txt. The CMS checker protocol (runCmsCheck):
// <program> <input> <answer> <output> [<arguments>...], with the outcome (the share
// of the test's points) on standard output, the contestant's and the jury's lines
// on standard error, and exit code 0 (5: failed check); an interactive body runs there
// as a communication manager: <program> <fifo from the user> <fifo to the user>
// [<arguments>...] < <input>. A body runs unchanged under each.
//
// Layer 1 of the framework, the basis (framework/check.h lists the layers).
#pragma once

#include <cstdint>

namespace check {

/// A checking body: reads the three streams and ends the check with finishCheck
/// when it finds a fault; returning means the output is accepted so far.
using CheckingBody = void (*)();

/// The arguments that follow a protocol's own parameters on the command line.
struct Arguments {
  int count = 0;                  ///< how many there are
  char* const* values = nullptr;  ///< values[0] to values[count - 1]
};

/// How a body scores its accepts (see framework/score.h).
enum class Scoring : std::uint8_t {
  none,        ///< only where it gives a score: a grade k as score.txt k, say
  score,       ///< every accept carries a score: score.txt, full marks 100
  multiplier,  ///< every accept carries a share: score_multiplier.txt, full marks 1
};

/// A checking body that takes arguments, or does more than read the team's output as
/// a file. `takeArguments` runs first, before the three streams are opened: it
/// records what the arguments ask for, or ends the check with
/// finishCheck(ResultCheckFailed, ...) on one it does not accept. Then `check` runs
/// as a plain body does. Under the classic protocol there are no arguments.
///
///   check::runIcpcCheck(argc, argv, {.check = play, .interactive = true});
struct BodyWithArguments {
  void (*takeArguments)(Arguments arguments) = nullptr;
  CheckingBody check = nullptr;
  /// Talks to the team's running program (framework/team.h): `check::output` is what
  /// the team writes, read live, and `check::team` writes to it. Only a protocol that
  /// runs the team beside the check can run such a body; any other fails the check at
  /// its start.
  bool interactive = false;
  /// Reads the answer file. A protocol that gives the check no answer (a CMS manager)
  /// fails the check at its start for such a body; any other body finds the answer
  /// stream empty there.
  bool needsAnswer = false;
  /// May ask for further passes (framework/passes.h).
  bool multiPass = false;
  /// How its accepts are scored.
  Scoring scoring = Scoring::none;
};

/// The arguments of a body that has none of its own but runs where the default output
/// validator's flags may be passed: package tools check the jury's answers with the
/// problem's output validator and pass it `case_sensitive` and
/// `space_change_sensitive`. Takes those two and fails the check on any other
/// argument, naming it. `space_change_sensitive` makes the file under judgement's
/// whitespace strict (framework/reader.h): every space, line feed and the end exactly
/// where the body reads them with space(), newline() and end(). `case_sensitive` is
/// the body's to heed: caseSensitive() tells whether it was given. Use:
///   check::runIcpcCheck(argc, argv, {check::takeDefaultValidatorFlags, body});
void takeDefaultValidatorFlags(Arguments arguments);

/// Whether takeDefaultValidatorFlags took `case_sensitive`: the body's words are then
/// to be compared byte for byte (expect), else with ASCII letters in either case
/// (expectAnyCase).
bool caseSensitive();

/// Whether takeDefaultValidatorFlags took `space_change_sensitive`, which has made the
/// file under judgement's whitespace strict.
bool spaceChangeSensitive();

/// Runs `body` under the classic protocol: the platform, the command line (three or
/// four parameters), the three streams, the body, then finishCheck(ResultOk, "").
/// Never returns.
[[noreturn]] void runCheck(int argc, char** argv, CheckingBody body);
/// The same for a body that takes arguments; it is given none.
[[noreturn]] void runCheck(int argc, char** argv, BodyWithArguments body);

/// Runs `body` under the ICPC output-validator protocol; any argument after the
/// feedback directory fails the check, naming it (`--constraints_file PATH` is the
/// framework's: see framework/constraints.h). Never returns.
[[noreturn]] void runIcpcCheck(int argc, char** argv, CheckingBody body);
/// The same for a body that takes the arguments after the feedback directory.
[[noreturn]] void runIcpcCheck(int argc, char** argv, BodyWithArguments body);

/// Runs `body` under the CMS checker protocol: the outcome 1.0 for an accept, 0.0 for
/// a wrong answer or format, k / 100 for a grade k from 0 to 100 (a grade past 100,
/// or a negative one, fails the check), a score multiplier m as m (a score in points
/// fails the check); any argument after the output fails the check, naming it, but a
/// last `batch` or `outputonly`, which CMS passes for the kind of test in a task of
/// both kinds (`--constraints_file PATH` is the framework's). Never returns.
[[noreturn]] void runCmsCheck(int argc, char** argv, CheckingBody body);
/// The same for a body that takes the arguments after the output, all of them. An
/// interactive body runs as a communication manager: the arguments are those after
/// the two FIFOs, the input is standard input, the team's output is read from the
/// first FIFO and `check::team` writes to the second, and there is no answer (a body
/// that needs it fails the check at the start).
[[noreturn]] void runCmsCheck(int argc, char** argv, BodyWithArguments body);

/// Runs `body` as an input validator: <program> [<arguments>...] < <input>, the input
/// read from standard input through `check::input`, strictly unless the body says
/// otherwise. Exit code 42 when the body returns (valid), 43 on a fault in the input
/// or a wrong answer or format (invalid, with one line on standard error saying where
/// and why), 5 when the check fails (a bad argument, say). `--constraints_file PATH`
/// among the arguments is the framework's. Never returns.
[[noreturn]] void runInputValidator(int argc, char** argv, CheckingBody body);
/// The same for a body that takes arguments.
[[noreturn]] void runInputValidator(int argc, char** argv, BodyWithArguments body);

/// Runs `body` as an answer validator: <program> <input> [<arguments>...] < <answer>,
/// the answer under judgement read from standard input (strictly unless the body says
/// otherwise), the input from its file as the jury's (a fault there fails the check).
/// Exit codes as for an input validator. Never returns.
[[noreturn]] void runAnswerValidator(int argc, char** argv, CheckingBody body);
/// The same for a body that takes arguments.
[[noreturn]] void runAnswerValidator(int argc, char** argv, BodyWithArguments body);

}  // namespace check
