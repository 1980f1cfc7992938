#include "tests/support/reset_check.h"

#include <memory>

#include "framework/char_stream.h"
#include "framework/controls.h"
#include "framework/texts.h"

namespace check::testing {

void resetCheck() {
  for (CharStream* stream : {&inputStream, &outputStream, &answerStream}) {
    Controls::close(*stream);
    // Rebuilt in place: a stream's buffer is too large to copy through the stack.
    std::destroy_at(stream);
    std::construct_at(stream);
  }
  useTexts(russianTexts);
}

}  // namespace check::testing
