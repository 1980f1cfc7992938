#include "tests/live_walk.h"

#include <initializer_list>
#include <random>
#include <string_view>

namespace check::testing {
namespace {

// The walk's randomness, the same for every build that runs it.
class Random {
 public:
  explicit Random(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t below(std::uint64_t count) { return engine_() % count; }
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(high - low + 1)));
  }
  bool percent(std::uint64_t chance) { return below(100) < chance; }
  std::string_view pick(std::initializer_list<std::string_view> choices) {
    return choices.begin()[below(choices.size())];
  }

 private:
  std::mt19937_64 engine_;
};

// Bytes of a word: letters, digits, signs, UTF-8 sequences of two to four bytes,
// control bytes (byte 26 among them) and bytes past 127.
std::string wordBytes(Random& random, std::int64_t parts) {
  std::string word;
  for (std::int64_t i = 0; i < parts; ++i) {
    word += random.pick({"a",    "b",    "Q",    "x",    "0",    "7", "-",
                         ".",    "e",    "!",    "п",    "±",    "€", "\xF0\x9F\x98\x80",
                         "\x01", "\x1A", "\x7F", "\xFF", "\x80", "k"});
  }
  return word;
}

// A run of whitespace that a lenient separator passes.
std::string lenientWhitespace(Random& random) {
  std::string run;
  for (std::int64_t i = random.between(1, 3); i > 0; --i) {
    run += random.pick({" ", "\t", "\n", "\r\n", "\n\n", "\f", "\v", "  ", " \n ", "\r"});
  }
  return run;
}

class WalkMaker {
 public:
  explicit WalkMaker(std::uint64_t seed) : random_(seed) {}

  Walk make() {
    for (std::int64_t items = random_.between(3, 40); items > 0; --items) item();
    const std::uint64_t ending = random_.below(20);
    if (ending < 4) add({.call = Call::compareKept});
    if (ending < 10) add({.call = Call::end});
    if (ending == 10) add({.call = Call::atEnd});
    if (ending == 11) add({.call = Call::wrongValue, .text = "the walk's own reason"});
    if (ending == 12) add({.call = Call::wrongFormat, .text = "the walk's own format"});
    if (random_.percent(70)) walk_.output += lenientWhitespace(random_);
    if (random_.percent(10)) walk_.output += wordBytes(random_, 2);
    return std::move(walk_);
  }

 private:
  void add(Step step) {
    switch (step.call) {
      case Call::strict:
        strict_ = true;
        break;
      case Call::lenient:
        strict_ = false;
        break;
      case Call::position:
      case Call::wrongValue:
      case Call::wrongFormat:
      case Call::context:
      case Call::compareKept:
        break;
      case Call::space:
      case Call::newline:
        separatorLast_ = !strict_;
        lineStart_ = !strict_ || step.call == Call::newline;
        break;
      case Call::readLine:
        separatorLast_ = false;
        lineStart_ = true;
        break;
      default:
        separatorLast_ = false;
        lineStart_ = false;
    }
    walk_.steps.push_back(std::move(step));
  }

  // One thing the walk does: most fit the output, so that walks go deep.
  void item() {
    const std::uint64_t kind = random_.below(100);
    if (kind < 40) {
      token();
      separator(random_.percent(strict_ ? 99 : 85));
    } else if (kind < 50) {
      line();
    } else if (kind < 62) {
      separator(true);
    } else if (kind < 88) {
      query();
    } else if (kind < 93) {
      add({.call = random_.percent(50) ? Call::strict : Call::lenient});
    } else if (kind < 94) {
      add({.call = Call::context, .text = "case " + std::to_string(random_.between(1, 9))});
    } else {
      add({.call = Call::compareKept});
    }
  }

  // Whether a call is made not to fit the output: a few in a hundred items have one.
  bool fault() { return random_.below(1000) < 12; }

  // Whitespace in the output, passed by a call when `called`: strict, the one byte the
  // call asks for (now and then another run); lenient, any run and either call.
  void separator(bool called) {
    const bool asSpace = random_.percent(50);
    if (strict_ && !fault()) {
      walk_.output += asSpace ? " " : "\n";
    } else {
      walk_.output += lenientWhitespace(random_);
    }
    if (called) add({.call = asSpace ? Call::space : Call::newline});
  }

  // A call that reads no token: a question, the position, or one of the stream's own
  // (of which readChar and skipChars move on, seldom).
  void query() {
    const std::uint64_t which = random_.below(16);
    if (which < 2) return add({.call = Call::atEnd});
    if (which < 4) return add({.call = Call::atEndOfFile});
    if (which < 6) return add({.call = Call::atNewline});
    if (which < 8 && !separatorLast_) return add({.call = Call::position});
    if (which < 10) return add({.call = Call::currentChar});
    if (which < 12) return add({.call = Call::streamAtEnd});
    if (which < 13) return add({.call = Call::readChar});
    if (which < 14) {
      return add({.call = Call::skipChars,
                  .text = std::string(random_.pick({" \n", "\r\n\t ", "ab7", "-0123456789"}))});
    }
    if (which < 15) return add({.call = Call::atEndAfterBlanks});
    add({.call = Call::atNewline});
  }

  // A line and its end, at the start of a line: its bytes hold spaces and tabs, and
  // carriage returns where the reader is lenient, but never start with whitespace.
  void line() {
    if (!lineStart_) {
      walk_.output += strict_ ? "\n" : lenientWhitespace(random_);
      add({.call = Call::newline});
    }
    std::string text = wordBytes(random_, random_.between(1, 4));
    for (std::int64_t parts = random_.between(0, 5); parts > 0; --parts) {
      if (random_.percent(30)) {
        text += strict_ ? random_.pick({" ", "\t", "  "}) : random_.pick({" ", "\t", "\r", "  "});
      } else {
        text += wordBytes(random_, random_.between(1, 4));
      }
    }
    if (random_.percent(3)) {
      text += std::string(static_cast<std::size_t>(random_.between(5000, 140000)), 'l');
    }
    const auto length = static_cast<std::int64_t>(text.size());
    walk_.output += text;
    walk_.output += strict_ || random_.percent(60) ? "\n" : "\r\n";
    add({.call = Call::readLine,
         .min = fault() ? length + 1 : random_.between(0, length),
         .max = length + random_.between(0, 3)});
  }

  void token() {
    const std::uint64_t kind = random_.below(100);
    if (kind < 30) return integer();
    if (kind < 50) return real();
    if (kind < 80) return word();
    if (kind < 95) return literal();
    longToken();
  }

  void integer() {
    std::int64_t value = random_.between(-999, 9999);
    if (random_.percent(10))
      value = static_cast<std::int64_t>(random_.below(~std::uint64_t{0} >> 1));
    std::string text = std::to_string(value);
    const bool malformed = fault();
    if (malformed && random_.percent(50)) text.insert(0, random_.pick({"0", "+", "-0", "1"}));
    if (malformed) text += "x";
    walk_.output += text;
    if (random_.percent(20)) return add({.call = Call::readIntAnyValue});
    std::int64_t min = value - random_.between(0, 50);
    std::int64_t max = value + random_.between(0, 50);
    if (fault()) min = value + 1;
    if (min > max) max = min;
    add({.call = Call::readInt, .min = min, .max = max});
  }

  // A real in fixed form (a sign, at most three digits, then at most two after a
  // point), now and then with an exponent or none at all.
  void real() {
    std::string text(random_.pick({"", "-"}));
    text += std::to_string(random_.between(1, 999));
    const std::int64_t fraction = random_.between(0, 2);
    if (fraction > 0) {
      text += '.';
      text += std::to_string(random_.between(0, 9));
      if (fraction > 1) text += std::to_string(random_.between(1, 9));
    }
    const bool exponent = random_.percent(20);
    if (exponent) {
      text += random_.pick({"e", "E"});
      text += random_.pick({"-", "+", ""});
      text += std::to_string(random_.below(3));
    }
    if (fault()) text = random_.pick({".5", "5.", "-0", "1e", "inf", "0.000"});
    walk_.output += text;
    const std::string low(fault() ? "1000" : random_.pick({"-1e6", "-1000", "-999.99"}));
    const std::string high(random_.pick({"1e6", "1000", "999.99"}));
    const std::uint64_t call = random_.below(exponent ? 3 : 4);
    if (call == 0) return add({.call = Call::readReal});
    if (call == 1) return add({.call = Call::readRealInRange, .low = low, .high = high});
    if (call == 2) return add({.call = Call::readRealInTextRange, .low = low, .high = high});
    add({.call = Call::readFixed,
         .low = low,
         .high = high,
         .fraction = static_cast<int>(fraction + random_.between(fault() ? -1 : 0, 1))});
  }

  void word() {
    const std::string text = wordBytes(random_, random_.between(1, 8));
    walk_.output += text;
    const auto length = static_cast<std::int64_t>(text.size());
    const std::int64_t min = fault() ? length + 1 : random_.between(1, length);
    const std::int64_t max = fault() ? length - 1 : length + random_.between(0, 5);
    if (random_.percent(70)) return add({.call = Call::readWord, .min = min, .max = max});
    std::string allowed = text + std::string(random_.pick({"", "z", "\x02"}));
    if (fault()) allowed.erase(0, 1);
    add({.call = Call::readWordOfBytes, .min = min, .max = max, .text = allowed});
  }

  void literal() {
    std::string text = wordBytes(random_, random_.between(1, 4));
    walk_.output += text;
    if (fault()) text += "a";
    const bool anyCase = random_.percent(50);
    if (anyCase) {
      for (char& byte : text) {
        if (byte >= 'a' && byte <= 'z' && random_.percent(50))
          byte = static_cast<char>(byte - 'a' + 'A');
      }
    }
    if (random_.percent(30)) {
      // Among other words, wherever it stands.
      std::string words = wordBytes(random_, 2);
      if (random_.percent(50))
        words = text + " " + words;
      else
        words += " " + text;
      return add({.call = anyCase ? Call::readOneOfAnyCase : Call::readOneOf, .text = words});
    }
    add({.call = anyCase ? Call::expectAnyCase : Call::expect, .text = text});
  }

  // A token past every refill: digits or letters, read as a word that is kept, or as
  // one too long, or as an integer too large.
  void longToken() {
    const auto length = random_.between(5000, 140000);
    const bool digits = random_.percent(40);
    walk_.output += std::string(static_cast<std::size_t>(length), digits ? '9' : 'w');
    if (digits && random_.percent(20)) return add({.call = Call::readInt, .min = 0, .max = 9});
    add({.call = Call::readWord, .min = 1, .max = random_.percent(80) ? 200000 : 100});
  }

  Random random_;
  Walk walk_;
  bool strict_ = false;
  bool separatorLast_ = false;  // a lenient separator is the last call that read
  bool lineStart_ = true;       // a line read now reads from the start of the next one
};

}  // namespace

Walk makeWalk(std::uint64_t seed) { return WalkMaker(seed).make(); }

const char* callName(Call call) {
  switch (call) {
    case Call::space:
      return "space";
    case Call::newline:
      return "newline";
    case Call::end:
      return "end";
    case Call::atEnd:
      return "atEnd";
    case Call::atEndOfFile:
      return "atEndOfFile";
    case Call::atNewline:
      return "atNewline";
    case Call::readInt:
      return "readInt";
    case Call::readIntAnyValue:
      return "readInt (any)";
    case Call::readReal:
      return "readReal";
    case Call::readRealInRange:
      return "readReal (range)";
    case Call::readRealInTextRange:
      return "readReal (text range)";
    case Call::readFixed:
      return "readFixed";
    case Call::readWord:
      return "readWord";
    case Call::readWordOfBytes:
      return "readWord (bytes)";
    case Call::expect:
      return "expect";
    case Call::expectAnyCase:
      return "expectAnyCase";
    case Call::readOneOf:
      return "readOneOf";
    case Call::readOneOfAnyCase:
      return "readOneOf (any case)";
    case Call::readLine:
      return "readLine";
    case Call::position:
      return "position";
    case Call::wrongValue:
      return "wrongValue";
    case Call::wrongFormat:
      return "wrongFormat";
    case Call::context:
      return "context";
    case Call::strict:
      return "strict";
    case Call::lenient:
      return "lenient";
    case Call::readChar:
      return "readChar";
    case Call::currentChar:
      return "currentChar";
    case Call::skipChars:
      return "skipChars";
    case Call::streamAtEnd:
      return "stream atEnd";
    case Call::atEndAfterBlanks:
      return "atEndAfterBlanks";
    case Call::compareKept:
      return "compareKept";
  }
  return "?";
}

}  // namespace check::testing
