#include "platform/tone.h"

#include "platform/console.h"

namespace check::platform {

// A terminal's bell has its own pitch and length, so the requested ones only say
// that a tone is wanted; the bell goes through the console to keep its place among
// the text around it.
void playTone(unsigned frequencyHz, unsigned milliseconds) {
  if (frequencyHz == 0 || milliseconds == 0) return;
  if (consoleIsTerminal()) ringConsoleBell();
}

}  // namespace check::platform
