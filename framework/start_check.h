// startCheck: validates the command line and opens the three streams.
#pragma once

#include "framework/byte_string.h"

namespace check {

/// The result file's name as given (cut to 255 bytes for comments), or empty when
/// the verdict goes to the console.
extern ByteString resultFileName;

/// The result file's full path; meaningful only while resultFileName is not empty.
extern const char* resultFilePath;

/// Fails the check with the usage text unless there are three or four parameters;
/// records the result file name; opens the input, output and answer streams in that
/// order.
void startCheck();

}  // namespace check
