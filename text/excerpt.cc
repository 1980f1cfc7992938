/*
 * Collects a bounded sample of streamed bytes and renders it for a message. `take` fills the
 * buffer from the front, while `keepLast` slides it along; around a difference, the agreed bytes
 * go through `keepLast` first and the rest through `take`. `escapedWidth` serves both the
 * rendering and the test of what it would show, so its widths must match what `appendExcerpt`
 * writes.
 */
#include "text/excerpt.h"

namespace check {

void Excerpt::take(std::string_view piece) {
  const std::size_t room = capacity - size;
  const std::size_t kept = piece.size() < room ? piece.size() : room;
  for (std::size_t i = 0; i < kept; ++i) bytes[size + i] = piece[i];
  size = static_cast<std::uint8_t>(size + kept);
  if (kept < piece.size()) cut = true;
}

// Treats the kept bytes and `piece` as one sequence and copies its tail. With 6 bytes kept and a
// piece of 5, the total is 11, so copying starts at index 3: three old bytes, then all five new
// ones. `cutBefore` is not reset by later calls.
void Excerpt::keepLast(std::string_view piece) {
  const std::size_t total = size + piece.size();
  const std::size_t kept = total < context ? total : context;
  if (kept < total) cutBefore = true;
  char last[context];
  for (std::size_t i = 0; i < kept; ++i) {
    const std::size_t from = total - kept + i;
    last[i] = from < size ? bytes[from] : piece[from - size];
  }
  for (std::size_t i = 0; i < kept; ++i) bytes[i] = last[i];
  size = static_cast<std::uint8_t>(kept);
}

namespace {

bool plainByte(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value >= ' ' && value <= '~' && byte != '\\';
}

// The characters `byte` takes in a message.
std::size_t escapedWidth(char byte) { return plainByte(byte) ? 1 : byte == '\\' ? 2 : 4; }

}  // namespace

// Leaves no room for a leading `...`, as an excerpt from the token's start has none. Sixteen
// control bytes take 64 characters and pass; seventeen take 68 and do not.
bool showsFirstBytes(const Excerpt& head, std::size_t count) {
  if (count > head.size) count = head.size;
  std::size_t width = 0;
  for (std::size_t i = 0; i < count; ++i) width += escapedWidth(head.bytes[i]);
  return width <= excerptTextLimit;
}

void appendExcerpt(ByteString& text, const Excerpt& excerpt) {
  constexpr char hexDigits[] = "0123456789ABCDEF";
  constexpr char ellipsis[] = "...";
  text.append('"');
  std::size_t shown = 0;
  if (excerpt.cutBefore) {
    text.append(ellipsis);
    shown = sizeof ellipsis - 1;
  }
  bool cut = excerpt.cut;
  for (const char byte : excerpt.view()) {
    const auto value = static_cast<unsigned char>(byte);
    const bool plain = plainByte(byte);
    const std::size_t width = escapedWidth(byte);
    // Checked before anything is appended, so an escape is never split. After a leading `...`,
    // fifteen `\xHH` escapes reach 63 characters and a sixteenth is left out, which counts as a
    // cut even if the excerpt held the whole token.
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
  if (cut) text.append(ellipsis);
}

void appendQuoted(ByteString& text, std::string_view bytes) {
  Excerpt excerpt;
  excerpt.take(bytes);
  appendExcerpt(text, excerpt);
}

}  // namespace check
