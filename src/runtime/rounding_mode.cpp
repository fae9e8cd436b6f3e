// The floating-point rounding mode, read and set for the C++ runtime. The runtime's number
// reading (std::from_chars) refers to fegetround and fesetround, which otherwise come from the C
// math library: defined here, in the program itself, they let the program start without loading
// libm (nothing else in it needs that library). They read and set the x87 control word and the
// SSE control register together, as the C library does on this processor.
#include <cfenv>

#if defined(__x86_64__)

namespace {

constexpr unsigned kRoundingBits = 0xC00;  // the modes' bits in the x87 control word
constexpr unsigned kSseRoundingShift = 3;  // the same bits sit 3 places higher in MXCSR
static_assert((FE_TONEAREST | FE_DOWNWARD | FE_UPWARD | FE_TOWARDZERO) == kRoundingBits);

unsigned short X87Control() {
  unsigned short control = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  return control;
}

}  // namespace

extern "C" int fegetround() noexcept { return X87Control() & kRoundingBits; }

extern "C" int fesetround(int mode) noexcept {
  if ((static_cast<unsigned>(mode) & ~kRoundingBits) != 0) {
    return 1;  // not one of FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO
  }
  const auto control =
      static_cast<unsigned short>((X87Control() & ~kRoundingBits) | static_cast<unsigned>(mode));
  __asm__ volatile("fldcw %0" : : "m"(control));
  unsigned sse = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(sse));
  sse = (sse & ~(kRoundingBits << kSseRoundingShift)) |
        (static_cast<unsigned>(mode) << kSseRoundingShift);
  __asm__ volatile("ldmxcsr %0" : : "m"(sse));
  return 0;
}

#endif
