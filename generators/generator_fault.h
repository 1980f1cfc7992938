// The one way a generator stops on a fault: a bad argument, a request for what cannot
// exist (a simple graph with more edges than vertex pairs), a failed write. It writes
// one line, `<program>: <message>`, on standard error and ends the process with exit
// code 1; nothing of the test is written to standard output.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace check {

/// Ends the generator: `message` on standard error, exit code 1, no test written.
[[noreturn]] void generatorFault(std::string_view message);

/// A fault's text, built from parts: text as given, integers in decimal.
class FaultText {
 public:
  FaultText& add(std::string_view text) {
    text_.append(text);
    return *this;
  }
  FaultText& add(const char* text) { return add(std::string_view(text)); }
  FaultText& add(const std::string& text) { return add(std::string_view(text)); }
  FaultText& add(char byte) {
    text_.push_back(byte);
    return *this;
  }
  template <std::integral Integer>
    requires(!std::same_as<Integer, char> && !std::same_as<Integer, bool>)
  FaultText& add(Integer value) {
    if constexpr (std::is_signed_v<Integer>) {
      return addSigned(static_cast<std::int64_t>(value));
    } else {
      return addUnsigned(static_cast<std::uint64_t>(value));
    }
  }
  const std::string& text() const { return text_; }

 private:
  FaultText& addSigned(std::int64_t value);
  FaultText& addUnsigned(std::uint64_t value);
  std::string text_;
};

/// Ends the generator with the parts joined as its message.
template <typename... Parts>
[[noreturn]] void generatorFault(const Parts&... parts) {
  FaultText text;
  (text.add(parts), ...);
  generatorFault(std::string_view(text.text()));
}

}  // namespace check
