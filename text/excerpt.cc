#include "text/excerpt.h"

namespace check {

void Excerpt::take(std::string_view piece) {
  const std::size_t room = capacity - size;
  const std::size_t kept = piece.size() < room ? piece.size() : room;
  for (std::size_t i = 0; i < kept; ++i) bytes[size + i] = piece[i];
  size = static_cast<std::uint8_t>(size + kept);
  if (kept < piece.size()) cut = true;
}

void appendExcerpt(ByteString& text, const Excerpt& excerpt) {
  constexpr char hexDigits[] = "0123456789ABCDEF";
  text.append('"');
  std::size_t shown = 0;
  bool cut = excerpt.cut;
  for (const char byte : excerpt.view()) {
    const auto value = static_cast<unsigned char>(byte);
    const bool plain = value >= ' ' && value <= '~' && byte != '\\';
    const std::size_t width = plain ? 1 : byte == '\\' ? 2 : 4;
    if (shown + width > excerptTextLimit) {
      cut = true;
      break;
    }
    shown += width;
    if (plain) {
      text.append(byte);
    } else if (byte == '\\') {
      text.append("\\\\");
    } else {
      text.append("\\x");
      text.append(hexDigits[value >> 4]);
      text.append(hexDigits[value & 0xF]);
    }
  }
  text.append('"');
  if (cut) text.append("...");
}

void appendQuoted(ByteString& text, std::string_view bytes) {
  Excerpt excerpt;
  excerpt.take(bytes);
  appendExcerpt(text, excerpt);
}

}  // namespace check
