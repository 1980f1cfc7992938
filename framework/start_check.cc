/*
 * Reads the command line and opens the streams. A wrong parameter count ends the check before the
 * result file globals or any stream are touched. Otherwise the result file is recorded first, then
 * the streams open.
 */
#include "framework/start_check.h"

#include "framework/char_stream.h"
#include "framework/finish_check.h"
#include "framework/texts.h"
#include "platform/command_line.h"

namespace check {

ByteString resultFileName;
const char* resultFilePath = "";

void startCheck() {
  const int count = parameterCount();
  if (count != 3 && count != 4) {
    // Only a backslash separates directories here, so a path such as C:\JUDGE\CHECK.EXE
    // shows as CHECK.EXE.
    const ByteString path(programPath());
    // A view into `path`, which must therefore outlive it.
    std::string_view program = path;
    const std::size_t separator = program.rfind('\\');
    if (separator != std::string_view::npos) program.remove_prefix(separator + 1);
    finishCheck(ResultCheckFailed,
                ByteString(texts::usageIntro) + "\r\n" + program + texts::usageParameters);
  }
  if (count == 4) {
    // The pointer keeps the whole path, while `resultFileName` may be cut.
    resultFilePath = parameter(4);
    resultFileName = ByteString(resultFilePath);
  } else {
    resultFilePath = "";
    resultFileName.clear();
  }
  inputStream.open(parameter(1), RoleInput);
  outputStream.open(parameter(2), RoleOutput);
  answerStream.open(parameter(3), RoleAnswer);
}

}  // namespace check
