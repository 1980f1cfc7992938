// The processor's block steps: which set of them this processor runs, asked once by
// each step that has faster forms, and the marks that compile a function for a set.
//
// The faster forms live in files of their own beside the portable one, named for the
// set (`packed_blocks-ssse3.cc`, `same_token_runs-avx2.cc`); the build compiles them
// on x86-64 only, and their callers pick them where `blockSteps()` allows. A function
// in them is marked `CHECK_TARGET_AVX2` or `CHECK_TARGET_SSSE3`, so that only it, and
// not an inline function that another file shares, holds those instructions.
#pragma once

#include <atomic>

#if defined(__x86_64__) && defined(__clang__)
#include <cpuid.h>
#endif

namespace check {

/// The sets of block steps, each one also running the sets before it.
enum class BlockSteps {
  portable,  ///< plain C++ with the compiler's own vectors (SSE2 on x86-64)
  ssse3,     ///< byte shuffles 16 bytes at a time
  avx2,      ///< AVX2, with the bit instructions its steps use: BMI, BMI2, POPCNT, LZCNT
};

/// Compiles a function for `BlockSteps::avx2`. REQUIRES: it runs only where
/// `blockSteps()` is `avx2`.
#define CHECK_TARGET_AVX2 [[gnu::target("avx2,bmi,bmi2,popcnt,lzcnt")]]

/// Compiles a function for `BlockSteps::ssse3`. REQUIRES: it runs only where
/// `blockSteps()` is `ssse3` or more.
#define CHECK_TARGET_SSSE3 [[gnu::target("ssse3")]]

/// The fastest set of block steps this processor runs (and its system saves the
/// registers of): every instruction set that `CHECK_TARGET_AVX2` or
/// `CHECK_TARGET_SSSE3` names. `portable` on every processor but x86-64.
inline BlockSteps blockSteps() {
#if defined(__x86_64__)
  __builtin_cpu_init();
#if defined(__clang__)
  // Clang's __builtin_cpu_supports does not know LZCNT, so its cpuid bit is read here:
  // one more cpuid, which costs about 11 us in a virtual machine (GCC's answer comes
  // from the runtime's start-up query). Every x86-64 processor has this leaf.
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  __cpuid(0x80000001u, eax, ebx, ecx, edx);
  const bool lzcnt = (ecx & bit_LZCNT) != 0;
#else
  const bool lzcnt = __builtin_cpu_supports("lzcnt") != 0;
#endif
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
      __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") && lzcnt) {
    return BlockSteps::avx2;
  }
  if (__builtin_cpu_supports("ssse3")) return BlockSteps::ssse3;
#endif
  return BlockSteps::portable;
}

/// Whether blockSteps() is `avx2`, asked on the first call and then remembered, so
/// that a check whose steps never need it never asks the processor.
inline bool runsAvx2Steps() {
  // 0 unknown, 1 yes, 2 no; relaxed, since every thread finds the same.
  static std::atomic<int> state{0};
  int known = state.load(std::memory_order_relaxed);
  if (known == 0) {
    known = blockSteps() == BlockSteps::avx2 ? 1 : 2;
    state.store(known, std::memory_order_relaxed);
  }
  return known == 1;
}

}  // namespace check
