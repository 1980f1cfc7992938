// A body that makes the walk of the seed in its input (tests/live_walk.h) over the
// output, under the ICPC protocol: built as it reads a file, and (LIVE) as an
// interactive body, which reads the output live, as a team's. Each call's result goes
// to standard error as a line of its own, for the tests to compare; every word and
// line read is kept in what the reader returned and compared, at the walk's
// compareKept steps and before it accepts, with the copy made when it was read.
#include <unistd.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/check.h"
#include "tests/live_walk.h"

namespace {

using check::testing::Call;
using check::testing::Step;

using Word = decltype(check::output.readWord(std::string_view(), 0, 0));
using Line = decltype(check::output.readLine(std::string_view(), 0, 0));

// Adds the newline to a copy of the message and writes it straight to descriptor 2. One write may
// take only part of a long line, so the loop drops what was taken and goes on with the rest; a
// result of zero or less ends it, and the rest of that line is lost without a report.
void trace(const check::Message& line) {
  std::string text(line.view());
  text += '\n';
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t count = write(2, rest.data(), rest.size());
    if (count <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(count));
  }
}

// Entry i of a copies vector belongs to entry i of its words or lines, so both must be appended
// together. The copies own their bytes, which is what lets a change in the reader's value show up.
struct Kept {
  std::vector<Word> words;
  std::vector<Line> lines;
  std::vector<std::string> wordCopies;
  std::vector<std::string> lineCopies;

  // Words and lines are numbered apart, each from 1. Both messages start with "kept ", which the
  // test looks for in the trace, so the wording must stay in step with it.
  void compare() const {
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (std::string_view(words[i]) != wordCopies[i]) {
        check::failCheck("kept word ", i + 1, " changed: ", check::quoted(wordCopies[i]),
                         " became ", check::quoted(std::string_view(words[i])));
      }
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (std::string_view(lines[i]) != lineCopies[i]) {
        check::failCheck("kept line ", i + 1, " changed: ", check::quoted(lineCopies[i]),
                         " became ", check::quoted(std::string_view(lines[i])));
      }
    }
  }
};

// A negative value would turn into a huge length. The walk goes no lower than 0, as when a
// one-byte word gets a maximum of its length less one.
std::size_t length(std::int64_t value) { return static_cast<std::size_t>(value); }

// Makes the walk again from the seed and uses its steps alone; the bytes to read come through the
// reader and the stream.
void walk() {
  const std::int64_t seed = check::input.readInt("seed", 0, INT64_MAX);
  const check::testing::Walk walk = check::testing::makeWalk(static_cast<std::uint64_t>(seed));
  check::Reader& reader = check::output;
  check::CharStream& stream = check::outputStream;
  Kept kept;
  // A list builds each Context in place and never moves it when more are added.
  std::list<check::Context> contexts;  // in scope until the walk ends
  std::size_t index = 0;
  for (const Step& step : walk.steps) {
    // Begun before the call and traced after the switch, so a call that does not return leaves no
    // line. Steps count from 1, and one without a result shows just its number and name.
    check::Message line = check::message(++index, " ", check::testing::callName(step.call), ":");
    const auto put = [&line](const auto&... parts) { line.addAll(" ", parts...); };
    // The size is in bytes, so a lone euro sign counts as 3.
    const auto putWord = [&line](std::string_view word) {
      line.addAll(" ", word.size(), " ", check::quoted(word));
    };
    const auto putChar = [&line](char byte) {
      line.addAll(" ", check::quoted(std::string_view(&byte, 1)));
    };
    switch (step.call) {
      case Call::space:
        reader.space();
        break;
      case Call::newline:
        reader.newline();
        break;
      case Call::end:
        reader.end();
        break;
      case Call::atEnd:
        put(reader.atEnd() ? 1 : 0);
        break;
      case Call::atEndOfFile:
        put(reader.atEndOfFile() ? 1 : 0);
        break;
      case Call::atNewline:
        put(reader.atNewline() ? 1 : 0);
        break;
      case Call::readInt:
        put(reader.readInt("n", step.min, step.max));
        break;
      case Call::readIntAnyValue:
        put(reader.readInt("n"));
        break;
      case Call::readReal:
        put(reader.readReal("x"));
        break;
      case Call::readRealInRange:
        put(reader.readReal("x", check::decimal(step.low), check::decimal(step.high)));
        break;
      case Call::readRealInTextRange:
        put(reader.readReal("x", step.low, step.high));
        break;
      case Call::readFixed:
        put(reader.readFixed("x", step.low, step.high, step.fraction));
        break;
      case Call::readWord:
      case Call::readWordOfBytes: {
        Word word = step.call == Call::readWord
                        ? reader.readWord("w", length(step.min), length(step.max))
                        : reader.readWord("w", length(step.min), length(step.max),
                                          check::makeCharSet(step.text));
        // The copy has to be taken before the word is moved into the vector below, and the trace
        // shows the copy.
        kept.wordCopies.emplace_back(std::string_view(word));
        putWord(kept.wordCopies.back());
        kept.words.push_back(std::move(word));
        break;
      }
      case Call::expect:
        reader.expect(step.text);
        break;
      case Call::expectAnyCase:
        reader.expectAnyCase(step.text);
        break;
      case Call::readOneOf:
      case Call::readOneOfAnyCase: {
        // The walk joins two words without spaces by one space: "ab kx" is cut at 2 into "ab" and
        // "kx". With no space at all, npos + 1 wraps to 0 and both choices would be the whole
        // text.
        const std::size_t space = step.text.find(' ');
        const std::string_view words(step.text);
        put(reader.readOneOf("v", {words.substr(0, space), words.substr(space + 1)},
                             step.call == Call::readOneOf ? check::Case::exact : check::Case::any));
        break;
      }
      case Call::readLine: {
        Line read = reader.readLine("s", length(step.min), length(step.max));
        kept.lineCopies.emplace_back(std::string_view(read));
        putWord(kept.lineCopies.back());
        kept.lines.push_back(std::move(read));
        break;
      }
      case Call::position: {
        const check::Position at = reader.position();
        put(at.line, ".", at.column, ".", at.token);
        break;
      }
      case Call::wrongValue:
        reader.wrongValue(step.text);
        break;
      case Call::wrongFormat:
        reader.wrongFormat(step.text);
        break;
      case Call::context:
        contexts.emplace_back(step.text);
        break;
      case Call::strict:
        reader.setWhitespace(check::Whitespace::strict);
        break;
      case Call::lenient:
        reader.setWhitespace(check::Whitespace::lenient);
        break;
      case Call::readChar:
        putChar(stream.readChar());
        break;
      case Call::currentChar:
        putChar(stream.currentChar());
        break;
      case Call::skipChars:
        stream.skipChars(check::makeCharSet(step.text));
        break;
      case Call::streamAtEnd:
        put(stream.atEnd() ? 1 : 0);
        break;
      case Call::atEndAfterBlanks:
        put(stream.atEndAfterBlanks() ? 1 : 0);
        break;
      case Call::compareKept:
        kept.compare();
        break;
    }
    trace(line);
  }
  // Catches changes made by reads after the last compareKept step, or in a walk that has none.
  kept.compare();
  check::finishCheck(check::ResultOk, check::message("walked ", index, " steps"));
}

}  // namespace

int main(int argc, char** argv) {
#if defined(LIVE)
  // Both builds run the same function, so their traces can be compared line by line.
  check::runIcpcCheck(argc, argv, {.check = walk, .interactive = true});
#else
  check::runIcpcCheck(argc, argv, walk);
#endif
}
