#include "fuzz/icpc_fuzz_input.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace check::fuzz {
namespace {

// The fuzz bytes, one at a time; zeros past their end.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  bool done() const { return at_ >= size_; }
  std::string_view rest() const {
    return {reinterpret_cast<const char*>(data_ + at_), size_ - std::min(at_, size_)};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr std::string_view separator = "|@|";
constexpr std::size_t refillSizes[8] = {0, 1, 2, 3, 5, 16, 64, 4096};
// Lengths of identical tokens ahead of the rest, just short of the streams' first refill
// (4 KiB), their buffer (128 KiB) and the two together, so that what follows straddles them.
constexpr std::size_t paddings[4] = {0, 4090, 131066, 135160};
constexpr std::string_view whitespace = " \n\r\t\f\v";
constexpr long farShift = 999999999999999900;
// Token bytes: letters of both cases at the ends of the alphabet, the bytes next to
// them, number characters, and bytes that are whitespace elsewhere but not here.
constexpr char wordByteList[] = "aAzZeE@`[{.+-0x19\0\x85\xa0\x1a\xc0\xe0\xff\x7f";
constexpr std::string_view wordBytes(wordByteList, sizeof wordByteList - 1);
constexpr std::string_view notNumbers[] = {
    "inf",      "nan", "1e", ".",   "0x1F", "--1",  "1e+", "+", "1.5.2", "1e1000000000000000000",
    "Infinity", "-",   "e5", "1,5", "0.5f", "1e0.5"};

std::string zeros(std::size_t count) { return std::string(count, '0'); }

std::uint64_t powerOfTen(int exponent) {
  std::uint64_t power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// The decimal value (negative ? -1 : 1) * digits * 10^-scale as a token, in the form that
// `style` picks:
//   bits 0-1  0 plain, 1 an exponent after the first digit, 2 an exponent after the
//             last digit, 3 an exponent after the middle digit
//   bit 2     'E' rather than 'e'
//   bit 3     '+' before a positive significand and a nonnegative exponent
//   bit 4     two leading zeros in the exponent; with bit 5, zeros up to 20 digits
//   bit 5     two trailing zeros in the fraction
//   bit 6     two leading zeros in the integer part
//   bit 7     no lone 0 before the point, a point after an integer
// `digits` is a nonnegative integer without leading zeros ("0" for zero).
std::string render(bool negative, std::string digits, long scale, std::uint8_t style) {
  int form = style & 3;
  if (form == 0 && (scale > 60 || scale < -40)) form = 1;
  const bool plus = (style & 8) != 0;
  std::string text = negative ? "-" : (plus ? "+" : "");
  std::string whole;
  std::string fraction;
  long exponent = 0;
  if (form == 0) {
    if (scale <= 0) {
      whole = digits + zeros(static_cast<std::size_t>(-scale));
    } else {
      const auto places = static_cast<std::size_t>(scale);
      if (digits.size() <= places) digits.insert(0, zeros(places + 1 - digits.size()));
      whole = digits.substr(0, digits.size() - places);
      fraction = digits.substr(digits.size() - places);
    }
  } else {
    const std::size_t point = form == 1 ? 1 : (form == 2 ? digits.size() : (digits.size() + 1) / 2);
    whole = digits.substr(0, point);
    fraction = digits.substr(point);
    exponent = static_cast<long>(fraction.size()) - scale;
  }
  if ((style & 32) != 0) fraction += "00";
  if ((style & 64) != 0) whole.insert(0, "00");
  if ((style & 128) != 0 && whole == "0" && !fraction.empty()) whole.clear();
  text += whole;
  if (!fraction.empty()) {
    text += "." + fraction;
  } else if ((style & 128) != 0) {
    text += ".";
  }
  if (form != 0) {
    text += (style & 4) != 0 ? 'E' : 'e';
    if (exponent < 0) {
      text += '-';
    } else if (plus) {
      text += '+';
    }
    std::string written = std::to_string(std::labs(exponent));
    if ((style & 16) != 0) {
      written.insert(0,
                     (style & 32) != 0 && written.size() < 20 ? zeros(20 - written.size()) : "00");
    }
    text += written;
  }
  return text;
}

// A signed integer at a decimal scale: mantissa * 10^-scale.
struct Scaled {
  std::int64_t mantissa = 0;
  int scale = 0;
};

std::string render(const Scaled& value, long shift, std::uint8_t style) {
  const auto magnitude =
      static_cast<std::uint64_t>(value.mantissa < 0 ? -value.mantissa : value.mantissa);
  return render(value.mantissa < 0, std::to_string(magnitude), value.scale - shift, style);
}

Scaled rescaled(const Scaled& value, int scale) {
  return {value.mantissa * static_cast<std::int64_t>(powerOfTen(scale - value.scale)), scale};
}

struct Tolerance {
  bool set = false;
  Scaled value;  // digits at most 255, scale 0-6
};

struct Builder {
  explicit Builder(IcpcFuzzCase& built) : check(built) {}

  IcpcFuzzCase& check;
  long shift = 0;
  Tolerance absolute;
  Tolerance relative;
  std::string answerSpace;  // the whitespace before the next token in each file
  std::string outputSpace;
  bool started = false;

  void token(const std::string& answer, const std::string& output) {
    if (started && answerSpace.empty() && outputSpace.empty()) answerSpace = outputSpace = " ";
    check.answer += answerSpace + answer;
    check.output += outputSpace + output;
    answerSpace.clear();
    outputSpace.clear();
    started = true;
  }
};

void word(Reader& reader, Builder& builder) {
  const std::size_t length = 1 + reader.next() % 12;
  std::string answer;
  for (std::size_t i = 0; i < length; ++i) answer += wordBytes[reader.next() % wordBytes.size()];
  std::string output = answer;
  const std::uint8_t change = reader.next();
  switch (change % 8) {
    case 5:
      for (char& byte : output) {
        if (byte >= 'a' && byte <= 'z') {
          byte = static_cast<char>(byte - 'a' + 'A');
        } else if (byte >= 'A' && byte <= 'Z') {
          byte = static_cast<char>(byte - 'A' + 'a');
        }
      }
      break;
    case 6:
      output[(change / 8) % output.size()] = wordBytes[reader.next() % wordBytes.size()];
      break;
    case 7:
      output += wordBytes[reader.next() % wordBytes.size()];
      break;
    default:
      break;
  }
  builder.token(answer, output);
}

// The answer's value and the output's at the relation the parameters pick.
void number(Reader& reader, Builder& builder) {
  const std::uint8_t relation = reader.next();
  const std::uint8_t size = reader.next();
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = bits << 8 | reader.next();
  const std::uint8_t answerStyle = reader.next();
  const std::uint8_t outputStyle = reader.next();

  const int digitCount = size / 10 % 10;
  auto magnitude = static_cast<std::int64_t>(bits % powerOfTen(digitCount));
  const Scaled answer{(relation & 8) != 0 ? -magnitude : magnitude, size % 10};
  const int finer = (relation >> 5) & 3;
  const bool againstRelative =
      !builder.absolute.set || ((relation & 16) != 0 && builder.relative.set);
  const std::int64_t unit = (relation & 7) == 3 ? 1 : ((relation & 7) == 4 ? -1 : 0);
  const std::int64_t direction = (relation & 7) == 1 || (relation & 7) == 3 ? 1 : -1;

  std::string answerText = render(answer, builder.shift, answerStyle);
  std::string outputText;
  switch (relation & 7) {
    case 0:
      outputText = render(answer, builder.shift, outputStyle);
      break;
    case 1:
    case 2:
    case 3:
    case 4: {
      // Exactly at a tolerance's bound, or one unit of a chosen digit past it.
      Scaled output;
      if (againstRelative) {
        const Tolerance& tolerance = builder.relative;
        output = rescaled(answer, answer.scale + tolerance.value.scale + finer);
        output.mantissa += direction * tolerance.value.mantissa * magnitude *
                           static_cast<std::int64_t>(powerOfTen(finer));
      } else {
        const Tolerance& tolerance = builder.absolute;
        output = rescaled(answer, std::max(answer.scale, tolerance.value.scale) + finer);
        output.mantissa += direction * rescaled(tolerance.value, output.scale).mantissa;
      }
      output.mantissa += unit;
      outputText = render(output, builder.shift, outputStyle);
      break;
    }
    case 5: {
      const Scaled output{static_cast<std::int8_t>(bits >> 24), answer.scale + finer};
      const Scaled both = rescaled(answer, output.scale);
      outputText =
          render({both.mantissa + output.mantissa, output.scale}, builder.shift, outputStyle);
      break;
    }
    case 6: {
      // The answer's digits continued past the 100th significant one, so that rounding
      // half to even decides.
      constexpr std::string_view tails[] = {"5", "50", "51", "4",  "6", "49",
                                            "9", "15", "25", "05", "1"};
      const std::string_view tail = tails[(bits >> 8) % std::size(tails)];
      std::string digits = std::to_string(magnitude == 0 ? 1 : magnitude);
      const std::size_t length = 97 + (bits >> 16) % 4;
      const std::size_t added = length - std::min(length, digits.size()) + tail.size();
      digits += zeros(length - std::min(length, digits.size()));
      digits += tail;
      const Scaled kept{magnitude == 0 ? 1 : answer.mantissa, answer.scale};
      std::string rounded =
          render(answer.mantissa < 0, digits, kept.scale + static_cast<long>(added) - builder.shift,
                 outputStyle);
      answerText = render(kept, builder.shift, answerStyle);
      outputText = std::move(rounded);
      if ((relation & 128) != 0) std::swap(answerText, outputText);
      break;
    }
    default: {
      std::string notNumber(notNumbers[(bits >> 8) % std::size(notNumbers)]);
      if ((relation & 128) != 0) {
        answerText = notNumber;
        if ((bits & 1) != 0) {
          outputText = notNumber;
          if (!outputText.empty() && outputText[0] >= 'a')
            outputText[0] = static_cast<char>(outputText[0] - 32);
        } else {
          outputText = render(answer, builder.shift, outputStyle);
        }
      } else {
        outputText = (bits & 1) != 0 ? render(answer, builder.shift, outputStyle) + "x" : notNumber;
      }
      break;
    }
  }
  builder.token(answerText, outputText);
}

// Whitespace before the next token (or at the end), the same in both files or not.
void space(Reader& reader, Builder& builder) {
  const std::uint8_t shape = reader.next();
  std::string run;
  for (int i = 0; i <= shape % 3; ++i) run += whitespace[reader.next() % whitespace.size()];
  std::string changed = run;
  switch ((shape >> 2) % 8) {
    case 0:
      changed[0] = whitespace[(whitespace.find(run[0]) + 1 + (shape >> 5) % 5) % 6];
      break;
    case 1:
      changed += run.back();
      break;
    case 2:
      changed.pop_back();
      break;
    case 3:
      changed = "\r\n";
      break;
    default:
      break;
  }
  builder.answerSpace += run;
  builder.outputSpace += changed;
}

// A token in one file only.
void oneSided(Reader& reader, Builder& builder) {
  const std::uint8_t which = reader.next();
  const std::string token = (which & 2) != 0 ? "7" : "x";
  std::string& file = (which & 1) != 0 ? builder.check.answer : builder.check.output;
  file += " " + token;
}

// The flags, with each tolerance's value; the values also guide the numbers.
void flags(Reader& reader, Builder& builder) {
  const std::uint8_t choice = reader.next();
  const std::uint8_t extra = reader.next();
  // Two values move everything to the far ends of the exponents, where the largest
  // written exponent has 18 digits and a little more makes 19.
  const std::uint8_t move = reader.next();
  builder.shift = static_cast<std::int8_t>(move) / 2;
  if (move == 0x7F || move == 0x80) builder.shift = move == 0x7F ? farShift : -farShift;
  Tolerance read[2];
  std::uint8_t styles[2];
  for (int i = 0; i < 2; ++i) {
    const std::uint8_t digits = reader.next();
    styles[i] = reader.next();
    read[i].value = {digits, styles[i] % 7};
  }
  std::vector<std::vector<std::string>> groups;
  if ((choice & 1) != 0) groups.push_back({"case_sensitive"});
  if ((choice & 2) != 0) groups.push_back({"space_change_sensitive"});
  const auto absolute = [&](bool negativeZero) {
    builder.absolute = read[0];
    builder.absolute.set = true;
    std::string text = render(read[0].value, builder.shift, styles[0]);
    if (negativeZero && read[0].value.mantissa == 0) text.insert(0, "-");
    groups.push_back({"float_absolute_tolerance", text});
  };
  const auto relative = [&] {
    builder.relative = read[1];
    builder.relative.set = true;
    groups.push_back({"float_relative_tolerance", render(read[1].value, 0, styles[1])});
  };
  const auto both = [&] {
    builder.absolute = read[0];
    builder.absolute.set = true;
    builder.relative = read[0];
    builder.relative.set = builder.shift == 0;
    groups.push_back({"float_tolerance", render(read[0].value, builder.shift, styles[0])});
  };
  switch ((choice >> 2) & 7) {
    case 1:
      absolute(false);
      break;
    case 2:
      relative();
      break;
    case 3:
      absolute(false);
      relative();
      break;
    case 4:
      both();
      break;
    case 5:
      relative();
      absolute(false);
      break;
    case 6:
      absolute(true);
      break;
    case 7:
      builder.shift = 0;
      both();
      break;
    default:
      break;
  }
  if ((choice & 128) != 0 && (extra & 64) != 0) {
    static const std::vector<std::string> extras[] = {
        {"case_sensitive"},
        {"space_change_sensitive"},
        {"float_tolerance"},
        {"float_relative_tolerance", "0.5"},
        {"float_absolute_tolerance", "x"},
        {"float_tolerance", "-0"},
        {"Case_sensitive"},
        {"float_absolute_tolerance", "-1e-3"},
        {""},
        {"float_absolute_tolerance", "1e1000000000000000000"},
        {"float_relative_tolerance"},
        {"float_absolute_tolerance", "1e-999999999999999999"},
    };
    const std::vector<std::string>& added = extras[extra % std::size(extras)];
    groups.insert((extra & 128) != 0 ? groups.begin() : groups.end(), added);
  }
  if (!groups.empty()) {
    const std::size_t turn = static_cast<std::size_t>((choice >> 5) & 3) % groups.size();
    std::rotate(groups.begin(), groups.begin() + static_cast<std::ptrdiff_t>(turn), groups.end());
  }
  for (const std::vector<std::string>& group : groups) {
    builder.check.flags.insert(builder.check.flags.end(), group.begin(), group.end());
  }
}

void structured(Reader& reader, IcpcFuzzCase& check) {
  Builder builder(check);
  flags(reader, builder);
  while (!reader.done()) {
    switch (reader.next() % 8) {
      case 0:
      case 1:
        word(reader, builder);
        break;
      case 5:
        space(reader, builder);
        break;
      case 6:
        oneSided(reader, builder);
        break;
      default:
        number(reader, builder);
        break;
    }
  }
  if (builder.answerSpace.empty() && builder.outputSpace.empty()) {
    builder.answerSpace = builder.outputSpace = "\n";
  }
  check.answer += builder.answerSpace;
  check.output += builder.outputSpace;
}

void raw(std::string_view rest, IcpcFuzzCase& check) {
  std::vector<std::string> segments;
  for (;;) {
    const std::size_t end = rest.find(separator);
    segments.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + separator.size());
  }
  check.answer = segments[0];
  if (segments.size() > 1) check.output = segments[1];
  for (std::size_t i = 2; i < segments.size(); ++i) check.flags.push_back(segments[i]);
}

}  // namespace

IcpcFuzzCase decodeIcpcFuzzCase(const std::uint8_t* data, std::size_t size) {
  Reader reader(data, size);
  IcpcFuzzCase check;
  const std::uint8_t mode = reader.next();
  check.outputThroughPipe = (mode & 2) != 0;
  check.staleFeedback = (mode & 4) != 0;
  check.refillSize = refillSizes[(mode >> 3) & 7];
  if ((mode & 1) != 0) {
    raw(reader.rest(), check);
  } else {
    structured(reader, check);
  }
  // A byte a refill over a padding would be slow for no gain: the small refills already
  // put buffer edges everywhere.
  const std::size_t padding = paddings[mode >> 6];
  if (padding > 0 && (check.refillSize == 0 || check.refillSize >= 64)) {
    std::string answer;
    std::string output;
    if (check.refillSize == 4096) {
      // Short numbers, one a line in the answer; the output's line ends are sometimes
      // CR LF and sometimes spaces, so that the runs of whitespace never line up.
      for (int i = 0; answer.size() < padding; ++i) {
        const std::string number = std::to_string(i % 1000);
        answer += number + "\n";
        output += number + (i % 3 == 0 ? "\r\n" : " ");
      }
    } else {
      while (answer.size() < padding) {
        answer += std::string(63, 'x') + (answer.size() % 1024 == 0 ? '\n' : ' ');
      }
      answer.resize(padding - 1);
      answer += ' ';
      output = answer;
    }
    check.answer.insert(0, answer);
    check.output.insert(0, output);
  }
  return check;
}

}  // namespace check::fuzz
