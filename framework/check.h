// Everything a checking body of its own needs, in one include.
//
// A custom checker is a function that reads the three streams and ends the check
// with finishCheck when it has a verdict, and a main of one line that picks the
// protocol it speaks:
//
//   #include "framework/check.h"
//
//   void compareLines() { ... check::finishCheck(check::ResultWrongAnswer, ...); ... }
//
//   int main(int argc, char** argv) { check::runCheck(argc, argv, compareLines); }
//
// runCheck speaks exactly the protocol of the check program: the same command line,
// verdict texts, colours, tone, result file and exit codes. runIcpcCheck, called the
// same way, speaks the ICPC output-validator protocol instead.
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
