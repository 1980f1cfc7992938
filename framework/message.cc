#include "framework/message.h"

#include "decimals/exact_text.h"
#include "text/excerpt.h"
#include "text/glyphs.h"
#include "text/utf8.h"

namespace check {

Message& Message::add(std::string_view utf8) {
  text_.append(utf8.substr(0, utf8Prefix(utf8, capacity - text_.size())));
  return *this;
}

Message& Message::add(const ByteString& cp866) {
  for (const char byte : cp866.view()) {
    // Bytes below 0x80 are the same character in both encodings, control bytes
    // included: they are shown, as in any message, where the message is delivered.
    const auto code = static_cast<unsigned char>(byte);
    const std::string_view character = code < 0x80 ? std::string_view(&byte, 1) : glyph(code);
    if (character.size() > capacity - text_.size()) break;
    text_.append(character);
  }
  return *this;
}

Message& Message::add(const Decimal& value) {
  // A number is whole or not at all.
  const ExactText text = exactText(value);
  // With 250 of 255 bytes used, a six-byte number is skipped, yet a shorter part added later can
  // still go in.
  if (text.size <= capacity - text_.size()) text_.append(text.view());
  return *this;
}

Message& Message::add(Quoted bytes) {
  ByteString quotedText;
  appendQuoted(quotedText, bytes.bytes);
  return add(quotedText.view());
}

Message& Message::addSigned(std::int64_t value) {
  ByteString digits;
  appendDecimal(digits, value);
  return add(digits.view());
}

Message& Message::addUnsigned(std::uint64_t value) {
  ByteString digits;
  appendDigits(digits, value);
  return add(digits.view());
}

}  // namespace check
