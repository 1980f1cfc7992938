// Controls: what the protocols and the framework do to the objects a body uses, and a
// body may not: opening and closing the three streams, preparing the readers for a
// check and applying their end rule, attaching and closing the writers.
//
// The body's side of each object (framework/char_stream.h, reader.h, writer.h) keeps
// these calls private and names `Controls` its friend; this header, which is not
// installed and which the one-file form keeps in its source, is the one place that
// reaches them. A body that calls one (`check::outputStream.close()`,
// `check::Reader mine(check::outputStream)`, `check::team.close()`) does not compile.
//
// Layer 4 of the framework, the readers' and controls' (framework/check.h lists the layers).
#pragma once

#include <string_view>

#include "framework/char_stream.h"
#include "framework/reader.h"
#include "framework/writer.h"

namespace check {

struct Controls {
  // Streams (see framework/char_stream.h for what each does).
  static platform::OpenFailure open(CharStream& stream, const char* path, StreamRole role,
                                    bool endsAtByte26) {
    return stream.open(path, role, endsAtByte26);
  }
  static bool openDescriptor(CharStream& stream, int descriptor, StreamRole role,
                             std::string_view streamName, bool endsAtByte26, bool live = false) {
    return stream.openDescriptor(descriptor, role, streamName, endsAtByte26, live);
  }
  static void openEmpty(CharStream& stream, StreamRole role, std::string_view streamName) {
    stream.openEmpty(role, streamName);
  }
  static void callBeforeWaiting(CharStream& stream, void (*beforeWait)()) {
    stream.callBeforeWaiting(beforeWait);
  }
  static void close(CharStream& stream) { stream.close(); }
  static void markUnopened(CharStream& stream) { stream.markUnopened(); }
  /// A reader's step left to finish when more of a live stream arrives (a lenient
  /// separator's whitespace).
  static void passOnArrival(CharStream& stream, void (*pass)(void* owner), void* owner) {
    stream.passOnArrival(pass, owner);
  }

  // Readers (see framework/reader.h).
  /// A reader of `stream`: only the framework's three exist.
  static Reader reader(CharStream& stream) { return Reader(stream); }
  static void prepare(Reader& reader, Whitespace mode, bool judged) {
    reader.prepare(mode, judged);
  }

  // Writers (see framework/writer.h).
  static void attach(Writer& writer, WriterTarget target) { writer.attach(target); }
  static void close(Writer& writer) { writer.close(); }
  static void abandon(Writer& writer) { writer.abandon(); }
};

/// Prepares the three readers for a check in which `judged` is the file under
/// judgement, read with `mode`; the other two are the jury's, lenient.
void prepareReaders(StreamRole judged, Whitespace mode);

/// Applies the end rule to the file under judgement when a check accepts: when its
/// reader was used or is strict, end() must hold. An output never read through its
/// reader keeps the framework's own rule (only blanks may follow).
void endReaders();

}  // namespace check
