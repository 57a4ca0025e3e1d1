#include "crossdate/verdict.h"

namespace rwm {

Verdict verdictOf(const LagSearch& search, double minimumT) {
  const ShiftResult& zero = search.atShift(0);
  Verdict verdict;
  const ShiftResult* better = nullptr;
  if (zero.tried()) {
    const int lags = static_cast<int>(search.shifts.size()) / 2;
    // -1, +1, -2, +2, ...: a later shift must be strictly better
    for (int k = 1; k <= lags; ++k)
      for (int shift : {-k, k}) {
        const ShiftResult& s = search.atShift(shift);
        if (s.match(minimumT) && s.tbp.t - zero.tbp.t >= flagMargin && (!better || s.tbp.t > better->tbp.t))
          better = &s;
      }
  }
  if (better) {
    verdict.kind = VerdictKind::DatesBetter;
    verdict.shift = better->shift;
  } else {
    verdict.kind = zero.match(minimumT) ? VerdictKind::AtItsYears : VerdictKind::NoConvincingMatch;
  }
  return verdict;
}

std::string signedShift(int shift) { return shift > 0 ? "+" + std::to_string(shift) : std::to_string(shift); }

std::string datesBetterText(int shift) {
  return "dates better at " + signedShift(shift) + (shift == 1 || shift == -1 ? " year" : " years");
}

std::string verdictText(const Verdict& verdict) {
  switch (verdict.kind) {
    case VerdictKind::AtItsYears:
      return "dates at its years";
    case VerdictKind::DatesBetter:
      return datesBetterText(verdict.shift);
    case VerdictKind::NoConvincingMatch:
      return "no convincing match";
    case VerdictKind::TooShort:
      break;
  }
  return "too short to test";
}

}  // namespace rwm
