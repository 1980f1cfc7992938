#!/bin/bash
# A body's surface against the installed package and its one-file form: every
# misuse of a protocol's control (opening, closing and preparing streams and readers,
# attaching and closing writers, delivering and settling verdicts) is a compile
# error, for the reason the table says, with warnings on; a body that reads rightly
# compiles, and so does every example.
#
# usage: surface_test.sh SOURCE-DIR BUILD-DIR CXX [CXX-FLAGS]
set -eu
source_dir=$1 build_dir=$2 cxx=$3 cxx_flags=${4:-}
. "$(dirname "$0")/lib.sh"
need cmake cmake

prefix=$work/prefix
quietly "cmake --install into $prefix" cmake --install "$build_dir" --prefix "$prefix"

# The two forms a body is built against: the installed headers, and the one-file
# header beside its source (in a subfolder or flat, as the kit lays it out).
installed=$prefix/include/check
kit_source=$(find "$prefix/share" -name check_framework.cc | head -1)
[ -n "$kit_source" ] || { echo "FAIL: no one-file form installed" >&2; exit 1; }
kit=$(dirname "$kit_source")
include_of() {  # DIRECTORY: how a body includes the framework from it
  if [ -f "$1/framework/check.h" ]; then echo '"framework/check.h"'; else echo '"check.h"'; fi
}

# Compiles SOURCE against FORM's directory, warnings as errors; its messages in $work/log.
compiles() {  # DIRECTORY SOURCE
  # shellcheck disable=SC2086
  "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Wconversion -Werror $cxx_flags \
    -I "$1" "$2" >"$work/log" 2>&1
}

# A body with CODE in its check function (and TOP before it), built in both forms:
# it must not compile, and the compiler must say why as REASON (an extended regular
# expression) does; a row named "right" must compile.
row() {  # NAME REASON CODE [TOP]
  local name=$1 reason=$2 code=$3 top=${4:-}
  for form in "$installed" "$kit"; do
    {
      echo "#include $(include_of "$form")"
      echo "$top"
      echo "void body() { $code; }"
      echo "int main(int argc, char** argv) { check::runIcpcCheck(argc, argv, body); }"
    } >"$work/row.cc"
    local where=installed
    [ "$form" = "$kit" ] && where=one-file
    if [ "$name" = right ]; then
      compiles "$form" "$work/row.cc" || { cat "$work/log" >&2; fail "$where: a right body does not compile"; }
    elif compiles "$form" "$work/row.cc"; then
      fail "$where: $name compiles"
    elif ! grep -Eq "$reason" "$work/log"; then
      cat "$work/log" >&2
      fail "$where: $name fails to compile for another reason than /$reason/"
    fi
  done
}

private='private'
undeclared='not declared|not a member|no member named|undeclared'
unreachable='incomplete|not been declared|not a member|no member named|undeclared'
no_header='No such file|file not found'

row right "" 'const std::int64_t n = check::input.readInt("n", 1, 10);
  check::output.setWhitespace(check::Whitespace::strict);
  for (std::int64_t i = 0; i < n; ++i) check::output.readInt("x", 1, n);
  check::output.newline();
  if (check::answerStream.atEnd() || check::answerStream.readChar() == 0) return;
  if (check::nextPassInput.attached()) check::nextPassInput.writeLine(n);
  if (check::team.attached()) check::team.writeLine(n).flush();
  check::teamMessage("n = ", n);
  if (n == 2) check::wrongAnswer(check::cp866("ответ неверен"));
  if (n == 3) check::finishCheck(check::ResultWrongAnswer, check::cp866("ответ неверен"));
  check::output.wrongValue("wrong")'
row "a reader of one's own" "$private" 'check::Reader mine(check::outputStream); mine.readInt("n")'
row "a stream opened" "$private" 'check::outputStream.open("out", check::RoleOutput, false)'
row "a stream attached" "$private" 'check::outputStream.openDescriptor(0, check::RoleOutput, "out", false)'
row "a stream made empty" "$private" 'check::answerStream.openEmpty(check::RoleAnswer, "")'
row "a stream's wait" "$private" 'check::outputStream.callBeforeWaiting(nullptr)'
row "a stream closed" "$private" 'check::outputStream.close()'
row "a stream's error reported" "$private" 'check::outputStream.reportError(check::ResultOk, "")'
row "a reader prepared" "$private" 'check::output.prepare(check::Whitespace::lenient, false)'
row "a writer attached" "$private" 'check::team.attach({})'
row "a writer closed" "$private" 'check::team.close()'
row "a writer abandoned" "$private" 'check::nextPassInput.abandon()'
row "the readers prepared" "$undeclared" 'check::prepareReaders(check::RoleOutput, check::Whitespace::lenient)'
row "the readers' end rule" "$undeclared" 'check::endReaders()'
row "a delivery set" "$undeclared" 'check::setDelivery(nullptr)'
row "a verdict delivered" "$undeclared" 'check::deliverVerdict({})'
row "an accept settled" "$undeclared" 'check::finishAccepting({}, true, check::message(""))'
row "a code page text as a string" 'conversion|convert' \
  'const std::string_view text = check::cp866("ответ"); check::wrongAnswer(text)'
row "the controls" "$unreachable" 'check::Controls::close(check::outputStream)'
row "the controls' header" "$no_header" '' '#include "framework/controls.h"'
row "the protocol's header" "$no_header" '' '#include "framework/protocol.h"'

# Every example's source compiles in both forms.
shopt -s nullglob
for example in "$source_dir"/examples/*/; do
  for source in "$example"*.cc; do
    for form in "$installed" "$kit"; do
      compiles "$form" "$source" || { cat "$work/log" >&2; fail "$source does not compile against $form"; }
    done
  done
done

finish
