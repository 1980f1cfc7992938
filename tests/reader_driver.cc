// A body that reads what a script says, for the readers' tests, with a smaller refill
// size so that the streams' buffers end wherever a test likes:
//     reader_driver <protocol> <refill size> <the protocol's command line...>
// <protocol> is classic, icpc, live (icpc with the body interactive: the output read
// live, as a team's), input (an input validator) or answer (an answer validator);
// refill size 0 keeps the streams' own. The script is the environment
// variable READER_SCRIPT: steps separated by spaces, each a stream (I, O or A), a
// colon and a reader's call with its arguments after colons:
//     O:int:n:1:10  O:int:n  O:real:x  O:real:x:-1:1  O:fixed:x:0:1:2
//     O:word:w:1:5  O:word:w:1:5:abc  O:expect:YES  O:anycase:yes  O:line:s:0:9
//     O:space  O:newline  O:end  O:atend  O:atendoffile  O:atnewline  O:strict
//     O:lenient  O:wrong:why  O:wrongformat:why  O:oneof:v:YES,NO  O:oneofany:v:YES,NO
//     O:keepword:w:1:5  O:keepline:s:0:9  O:kept  O:context:case_3  O:endcontext
//     O:char (the stream's own readChar)
// keepword and keepline read as word and line do but keep the value, and kept puts
// every value kept so far, as it is then, whole and unquoted; context opens a Context
// of its text (an underscore for each space) until endcontext or the script's end.
// When the script ends, the body accepts with "read " and every value read, comma
// separated (atend, atendoffile and atnewline read 1 or 0, oneof the index), for the
// tests to compare.
#include <cstdlib>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/check.h"
#include "tests/support/refill_size.h"

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

std::int64_t number(std::string_view text) { return std::strtoll(std::string(text).c_str(), nullptr, 10); }

check::Reader& readerOf(std::string_view stream) {
  if (stream == "I") return check::input;
  if (stream == "A") return check::answer;
  return check::output;
}

check::CharStream& streamOf(std::string_view stream) {
  if (stream == "I") return check::inputStream;
  if (stream == "A") return check::answerStream;
  return check::outputStream;
}

void runScript() {
  const char* script = std::getenv("READER_SCRIPT");
  check::Message values;
  values.add("read ");
  bool first = true;
  const auto put = [&](const auto& value) {
    if (!first) values.add(",");
    first = false;
    values.add(value);
  };
  std::vector<check::String> kept;
  std::list<check::Context> contexts;
  for (const std::string_view step : split(script == nullptr ? "" : script, ' ')) {
    if (step.empty()) continue;
    const std::vector<std::string_view> a = split(step, ':');
    check::Reader& reader = readerOf(a[0]);
    const std::string_view call = a.size() > 1 ? a[1] : "";
    const auto arg = [&](std::size_t i) { return i < a.size() ? a[i] : std::string_view(); };
    if (call == "int" && a.size() == 3) put(reader.readInt(arg(2)));
    if (call == "int" && a.size() == 5) put(reader.readInt(arg(2), number(arg(3)), number(arg(4))));
    if (call == "real" && a.size() == 3) put(reader.readReal(arg(2)));
    if (call == "real" && a.size() == 5) put(reader.readReal(arg(2), arg(3), arg(4)));
    if (call == "fixed") put(reader.readFixed(arg(2), arg(3), arg(4), static_cast<int>(number(arg(5)))));
    if (call == "word" && a.size() == 5) {
      put(check::quoted(reader.readWord(arg(2), static_cast<std::size_t>(number(arg(3))),
                                        static_cast<std::size_t>(number(arg(4))))));
    }
    if (call == "word" && a.size() == 6) {
      put(check::quoted(reader.readWord(arg(2), static_cast<std::size_t>(number(arg(3))),
                                        static_cast<std::size_t>(number(arg(4))),
                                        check::makeCharSet(arg(5)))));
    }
    if (call == "expect") reader.expect(arg(2));
    if (call == "anycase") reader.expectAnyCase(arg(2));
    if (call == "line") {
      put(check::quoted(reader.readLine(arg(2), static_cast<std::size_t>(number(arg(3))),
                                        static_cast<std::size_t>(number(arg(4))))));
    }
    if (call == "space") reader.space();
    if (call == "newline") reader.newline();
    if (call == "end") reader.end();
    if (call == "atend") put(reader.atEnd() ? 1 : 0);
    if (call == "atendoffile") put(reader.atEndOfFile() ? 1 : 0);
    if (call == "atnewline") put(reader.atNewline() ? 1 : 0);
    if (call == "char") {
      const char byte = streamOf(a[0]).readChar();
      put(check::quoted(std::string_view(&byte, 1)));
    }
    if (call == "strict") reader.setWhitespace(check::Whitespace::strict);
    if (call == "lenient") reader.setWhitespace(check::Whitespace::lenient);
    if (call == "wrong") reader.wrongValue(arg(2));
    if (call == "wrongformat") reader.wrongFormat(arg(2));
    if (call == "oneof" || call == "oneofany") {
      const std::vector<std::string_view> w = split(arg(3), ',');
      const check::Case letters = call == "oneof" ? check::Case::exact : check::Case::any;
      put(w.size() == 2 ? reader.readOneOf(arg(2), {w[0], w[1]}, letters)
                        : reader.readOneOf(arg(2), {w[0], w[1], w[2]}, letters));
    }
    if (call == "keepword") {
      kept.push_back(reader.readWord(arg(2), static_cast<std::size_t>(number(arg(3))),
                                     static_cast<std::size_t>(number(arg(4)))));
    }
    if (call == "keepline") {
      kept.push_back(reader.readLine(arg(2), static_cast<std::size_t>(number(arg(3))),
                                     static_cast<std::size_t>(number(arg(4)))));
    }
    if (call == "kept") {
      for (const check::String& value : kept) put(value);
    }
    if (call == "context") {
      std::string text(arg(2));
      for (char& byte : text) byte = byte == '_' ? ' ' : byte;
      contexts.emplace_back(text);
    }
    // Contexts end innermost first, as scopes do.
    if (call == "endcontext") contexts.pop_back();
    if (call == "grade") check::finishWithGrade(number(arg(2)), "");
  }
  while (!contexts.empty()) contexts.pop_back();
  check::finishCheck(check::ResultOk, values);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 100;
  const std::string_view protocol = argv[1];
  check::testing::setRefillSize(static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10)));
  argv[2] = argv[0];
  if (protocol == "classic") check::runCheck(argc - 2, argv + 2, runScript);
  if (protocol == "input") check::runInputValidator(argc - 2, argv + 2, runScript);
  if (protocol == "answer") check::runAnswerValidator(argc - 2, argv + 2, runScript);
  if (protocol == "live") {
    check::runIcpcCheck(argc - 2, argv + 2, {.check = runScript, .interactive = true});
  }
  check::runIcpcCheck(argc - 2, argv + 2, runScript);
}
