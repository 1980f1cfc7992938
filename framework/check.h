// Everything a checking body of its own needs, in one include.
//
// A custom checker is a function that reads the three streams and ends the check
// with finishCheck when it has a verdict, and a main of one line that picks the
// protocol it speaks:
//
//   #include "check.h"    // this header, by the name it has in every form
//
//   void compareLines() { ... check::finishCheck(check::ResultWrongAnswer, ...); ... }
//
//   int main(int argc, char** argv) { check::runCheck(argc, argv, compareLines); }
//
// runCheck speaks exactly the protocol of the check program: the same command line,
// verdict texts, colours, tone, result file and exit codes. runIcpcCheck, called the
// same way, speaks the ICPC output-validator protocol instead.
//
// What these headers offer is what a body may use: the readers and the stream calls
// that read, writing to the team and the next pass, the verdict calls, scores, passes
// and arguments. Opening, closing and preparing the streams and readers, attaching
// writers, delivering and settling verdicts are the protocols' and the framework's,
// behind headers that are not installed (framework/controls.h, delivery.h,
// protocol.h): a body that calls one does not compile.
//
// The framework's layers, from the bottom; each file includes only files of its own
// layer and of those below (its file-top comment says which):
//  1. the basis: result numbers, the body's shape and entry points (run_check.h; the
//     protocols define the entry points), the active texts, the byte blocks;
//  2. the verdict: messages (and read_string, the value a reader returns, built as
//     one), scores, settling, the console report, the delivery and the end steps
//     (delivery.h), finishCheck, which reaches the layers above only through the end
//     steps the protocol seam registered;
//  3. the streams and the writers: char_stream, refill_size, writer, constraints;
//  4. the readers, the team and the passes, and the controls (controls.h) of the
//     streams, readers and writers, which the body's side of each keeps private;
//  5. the protocol seam (protocol.h): a check's start, and its end steps, which close
//     the team's input, apply the readers' end rule and close the three streams;
//  6. this header, the body's one include.
// Below the framework: the platform, text handling, tokens and decimals; above it:
// the protocols (protocols/), the bodies and the programs.
//
// Layer 6 of the framework, the body's one include.
#pragma once

#include "decimals/decimal.h"        // Decimal, an exact decimal number
#include "decimals/decimal_order.h"  // compareDecimals, <, ==, toDouble
#include "decimals/tolerance.h"      // withinAbsolute, withinRelative, withinTolerance
#include "framework/char_stream.h"    // inputStream, outputStream, answerStream
#include "framework/finish_check.h"   // finishCheck, the one way a check ends
#include "framework/message.h"        // wrongAnswer(...), wrongFormat(...), failCheck(...)
#include "framework/passes.h"         // passNumber, nextPass, keepForNextPass, passState
#include "framework/read_string.h"    // String, the words and lines a body keeps
#include "framework/reader.h"         // input, output, answer: readInt, readReal, ...
#include "framework/result_number.h"  // ResultOk ... ResultPartial
#include "framework/run_check.h"      // runCheck, runIcpcCheck, runInputValidator, ...
#include "framework/score.h"          // acceptWithScore, acceptWithScoreMultiplier, teamMessage
#include "framework/writer.h"         // team, nextPassInput: what a body writes
#include "text/byte_string.h"         // ByteString, the 255-byte text type
#include "text/cp866.h"               // cp866("..."), texts in the checker's code page
