// Times reading and comparing float tokens the way a tolerance check does, against a
// loop that only converts both tokens with strtod and compares the doubles, in the
// same run. The pairs: answers of 10 significant digits, outputs of 6 to 17
// significant digits (some in exponent form) close to them, tolerance 1e-6 both
// absolute and relative.
//
// Usage: decimal_bench [pairs]   (10^7 unless given)
//        decimal_bench --tokens FILE...   (reading alone, on every token of the files)
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "decimals/decimal.h"
#include "decimals/float_token.h"
#include "decimals/short_float.h"
#include "decimals/tolerance.h"

namespace {

struct Pairs {
  std::string bytes;                 // every token, back to back
  std::vector<std::size_t> offsets;  // output, answer, output, answer, ...; then the end

  std::string_view token(std::size_t i) const {
    return std::string_view(bytes).substr(offsets[i], offsets[i + 1] - offsets[i]);
  }
};

// `fewest` to `fewest + spread - 1` significant digits in the outputs.
Pairs makePairs(std::size_t count, int fewest, int spread) {
  Pairs pairs;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  char text[64];
  for (std::size_t i = 0; i < count; ++i) {
    const double magnitude = std::pow(10.0, unit(random) * 12.0 - 6.0);
    const double answer = (random() % 8 == 0 ? -1 : 1) * magnitude;
    // Mostly within the tolerance, a few percent outside.
    const double error = (unit(random) - 0.5) * 2.2e-6 * (random() % 2 ? 1.0 : magnitude);
    const double output = answer + error;
    const int digits = fewest + static_cast<int>(random() % static_cast<unsigned>(spread));
    std::snprintf(text, sizeof text, "%.10g", answer);
    const std::string answerText = text;
    if (random() % 4 == 0) {
      std::snprintf(text, sizeof text, "%.*e", digits - 1, output);
    } else {
      std::snprintf(text, sizeof text, "%.*g", digits, output);
    }
    pairs.offsets.push_back(pairs.bytes.size());
    pairs.bytes += text;
    pairs.offsets.push_back(pairs.bytes.size());
    pairs.bytes += answerText;
  }
  pairs.offsets.push_back(pairs.bytes.size());
  // Room for the one-step reader, which reads 32 bytes from a token's start.
  pairs.bytes.append(check::shortFloatBytes, ' ');
  return pairs;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Exact decimal reading and comparison, each token in one call.
std::size_t runDecimal(const Pairs& pairs, const check::Tolerance& tolerance) {
  std::size_t accepted = 0;
  const std::size_t count = (pairs.offsets.size() - 1) / 2;
  for (std::size_t i = 0; i < count; ++i) {
    check::Decimal output;
    check::Decimal answer;
    if (check::parseFloat(pairs.token(2 * i), output) != check::FloatStatus::number) continue;
    if (check::parseFloat(pairs.token(2 * i + 1), answer) != check::FloatStatus::number) continue;
    if (check::withinTolerance(output, answer, tolerance)) ++accepted;
  }
  return accepted;
}

// The same through the one-step reader of the common shape, parseFloat behind it, and
// the quick test of the tolerance, withinTolerance behind it.
std::size_t runShort(const Pairs& pairs, const check::Tolerance& tolerance) {
  const check::ToleranceFilter filter = check::makeToleranceFilter(tolerance);
  std::size_t accepted = 0;
  const std::size_t count = (pairs.offsets.size() - 1) / 2;
  const auto read = [](std::string_view token, check::Decimal& value) {
    return check::readShortFloat(token.data(), token.size(), value) ||
           check::parseFloat(token, value) == check::FloatStatus::number;
  };
  for (std::size_t i = 0; i < count; ++i) {
    check::Decimal output;
    check::Decimal answer;
    if (!read(pairs.token(2 * i), output) || !read(pairs.token(2 * i + 1), answer)) continue;
    const check::Closeness closeness = check::quickTolerance(output, answer, filter);
    if (closeness == check::Closeness::within ||
        (closeness == check::Closeness::undecided &&
         check::withinTolerance(output, answer, tolerance))) {
      ++accepted;
    }
  }
  return accepted;
}

// Reading alone, each token once: the one-call reader, and the one-step reader with the
// one-call reader behind it (the sums of the significands keep the work from being
// dropped).
std::uint64_t readAll(const Pairs& pairs, bool oneStep) {
  std::uint64_t sum = 0;
  const std::size_t tokens = pairs.offsets.size() - 1;
  for (std::size_t i = 0; i < tokens; ++i) {
    check::Decimal value;
    const std::string_view token = pairs.token(i);
    if ((oneStep && check::readShortFloat(token.data(), token.size(), value)) ||
        check::parseFloat(token, value) == check::FloatStatus::number) {
      sum += value.small + static_cast<std::uint64_t>(value.exponent);
    }
  }
  return sum;
}

// The same through the streaming reader, each token fed as one piece.
std::size_t runStreaming(const Pairs& pairs, const check::Tolerance& tolerance) {
  std::size_t accepted = 0;
  const std::size_t count = (pairs.offsets.size() - 1) / 2;
  check::FloatToken reader;
  for (std::size_t i = 0; i < count; ++i) {
    check::Decimal output;
    check::Decimal answer;
    reader.start();
    reader.feed(pairs.token(2 * i));
    if (reader.finish(output) != check::FloatStatus::number) continue;
    reader.start();
    reader.feed(pairs.token(2 * i + 1));
    if (reader.finish(answer) != check::FloatStatus::number) continue;
    if (check::withinTolerance(output, answer, tolerance)) ++accepted;
  }
  return accepted;
}

// The reference: strtod on both (tokens copied out to be NUL-terminated, as a reader
// of buffers would have to), then the double comparison.
std::size_t runStrtod(const Pairs& pairs) {
  std::size_t accepted = 0;
  const std::size_t count = (pairs.offsets.size() - 1) / 2;
  char text[64];
  const auto convert = [&](std::string_view token) {
    token.copy(text, sizeof text - 1);
    text[token.size()] = '\0';
    return std::strtod(text, nullptr);
  };
  for (std::size_t i = 0; i < count; ++i) {
    const double output = convert(pairs.token(2 * i));
    const double answer = convert(pairs.token(2 * i + 1));
    const double difference = std::fabs(output - answer);
    if (difference <= 1e-6 || difference <= 1e-6 * std::fabs(answer)) ++accepted;
  }
  return accepted;
}

// Times the three loops on the pairs, best of five rounds each, taking turns so that
// all meet the same machine, and prints the figures.
void measure(const char* title, const Pairs& pairs, const check::Tolerance& tolerance) {
  double bestDecimal = 1e9, bestStreaming = 1e9, bestStrtod = 1e9, bestShort = 1e9;
  double bestReadCall = 1e9, bestReadStep = 1e9;
  std::size_t acceptedDecimal = 0, acceptedStreaming = 0, acceptedStrtod = 0, acceptedShort = 0;
  std::uint64_t sums = 0;
  for (int round = 0; round < 5; ++round) {
    auto start = std::chrono::steady_clock::now();
    acceptedDecimal = runDecimal(pairs, tolerance);
    bestDecimal = std::min(bestDecimal, seconds(start));
    start = std::chrono::steady_clock::now();
    acceptedShort = runShort(pairs, tolerance);
    bestShort = std::min(bestShort, seconds(start));
    start = std::chrono::steady_clock::now();
    sums += readAll(pairs, false);
    bestReadCall = std::min(bestReadCall, seconds(start));
    start = std::chrono::steady_clock::now();
    sums += readAll(pairs, true);
    bestReadStep = std::min(bestReadStep, seconds(start));
    start = std::chrono::steady_clock::now();
    acceptedStreaming = runStreaming(pairs, tolerance);
    bestStreaming = std::min(bestStreaming, seconds(start));
    start = std::chrono::steady_clock::now();
    acceptedStrtod = runStrtod(pairs);
    bestStrtod = std::min(bestStrtod, seconds(start));
  }
  const auto count = static_cast<double>((pairs.offsets.size() - 1) / 2);
  std::printf("%s: %.0f pairs, %.1f bytes a pair\n", title, count,
              static_cast<double>(pairs.bytes.size()) / count);
  std::printf("  exact, one call a token: %8.1f ms  %6.1f ns a pair  accepted %zu\n",
              bestDecimal * 1e3, bestDecimal / count * 1e9, acceptedDecimal);
  std::printf("  exact, one step, quick:  %8.1f ms  %6.1f ns a pair  accepted %zu\n",
              bestShort * 1e3, bestShort / count * 1e9, acceptedShort);
  std::printf("  exact, streaming reader: %8.1f ms  %6.1f ns a pair  accepted %zu\n",
              bestStreaming * 1e3, bestStreaming / count * 1e9, acceptedStreaming);
  std::printf("  strtod and doubles:      %8.1f ms  %6.1f ns a pair  accepted %zu\n",
              bestStrtod * 1e3, bestStrtod / count * 1e9, acceptedStrtod);
  std::printf("  ratio exact / strtod: one call %.2f, one step and quick %.2f, streaming %.2f\n",
              bestDecimal / bestStrtod, bestShort / bestStrtod, bestStreaming / bestStrtod);
  std::printf("  reading alone, a token: one call %.1f ns, one step %.1f ns (checksum %llu)\n",
              bestReadCall / (2 * count) * 1e9, bestReadStep / (2 * count) * 1e9,
              static_cast<unsigned long long>(sums % 1000));
}

// Reading alone on every token of the files (whitespace between them): parseFloat and
// the one-step reader (parseFloat behind it), ns a token, best of five rounds each.
int measureFiles(int count, char** paths) {
  Pairs tokens;
  for (int i = 0; i < count; ++i) {
    std::FILE* file = std::fopen(paths[i], "rb");
    if (file == nullptr) {
      std::fprintf(stderr, "decimal_bench: cannot open %s\n", paths[i]);
      return 1;
    }
    char block[1 << 16];
    std::size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) tokens.bytes.append(block, got);
    std::fclose(file);
    tokens.bytes += '\n';
  }
  for (std::size_t i = 0; i < tokens.bytes.size();) {
    while (i < tokens.bytes.size() && std::isspace(static_cast<unsigned char>(tokens.bytes[i])))
      ++i;
    if (i == tokens.bytes.size()) break;
    tokens.offsets.push_back(i);
    while (i < tokens.bytes.size() && !std::isspace(static_cast<unsigned char>(tokens.bytes[i])))
      ++i;
    tokens.offsets.push_back(i);
  }
  tokens.bytes.append(check::shortFloatBytes, ' ');
  const std::size_t tokenCount = tokens.offsets.size() / 2;
  const auto token = [&](std::size_t i) {
    return std::string_view(tokens.bytes)
        .substr(tokens.offsets[2 * i], tokens.offsets[2 * i + 1] - tokens.offsets[2 * i]);
  };
  double bestCall = 1e9, bestStep = 1e9;
  std::uint64_t sums = 0;
  std::size_t inOneStep = 0;
  for (int round = 0; round < 5; ++round) {
    auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < tokenCount; ++i) {
      check::Decimal value;
      if (check::parseFloat(token(i), value) == check::FloatStatus::number) sums += value.small;
    }
    bestCall = std::min(bestCall, seconds(start));
    start = std::chrono::steady_clock::now();
    inOneStep = 0;
    for (std::size_t i = 0; i < tokenCount; ++i) {
      check::Decimal value;
      const std::string_view text = token(i);
      if (check::readShortFloat(text.data(), text.size(), value)) {
        ++inOneStep;
        sums += value.small;
      } else if (check::parseFloat(text, value) == check::FloatStatus::number) {
        sums += value.small;
      }
    }
    bestStep = std::min(bestStep, seconds(start));
  }
  const auto n = static_cast<double>(tokenCount);
  std::printf("%zu tokens, %.1f bytes a token, %zu read in one step (checksum %llu)\n", tokenCount,
              static_cast<double>(tokens.bytes.size()) / n, inOneStep,
              static_cast<unsigned long long>(sums % 1000));
  std::printf("  reading alone, a token: one call %.1f ns, one step %.1f ns\n", bestCall / n * 1e9,
              bestStep / n * 1e9);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string_view(argv[1]) == "--tokens") return measureFiles(argc - 2, argv + 2);
  const std::size_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
  check::Tolerance tolerance;
  tolerance.hasAbsolute = tolerance.hasRelative = true;
  if (check::parseFloat("1e-6", tolerance.absolute) != check::FloatStatus::number) return 1;
  tolerance.relative = tolerance.absolute;
  measure("outputs of 6-17 digits", makePairs(count, 6, 12), tolerance);
  // Longer than 19 digits (the wider integers) and than 38 (digit by digit), a tenth as
  // many pairs.
  measure("outputs of 20-25 digits", makePairs(count / 10, 20, 6), tolerance);
  measure("outputs of 40-45 digits", makePairs(count / 10, 40, 6), tolerance);
  return 0;
}
