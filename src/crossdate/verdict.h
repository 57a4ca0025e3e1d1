#pragma once
// What the check says of a series' dating, from significance alone. A shift
// is a match when its tBP reaches the threshold and Glk is significant
// (p < 0.05) there. A series dates at its years when shift 0 is a match and
// no other match beats it by flagMargin of tBP; it dates better at +k years
// when shift k is a match at least flagMargin above shift 0 (the best such
// shift, the nearer to 0 on a tie); otherwise there is no convincing match,
// and no shift is suggested.
#include <string>

#include "crossdate/lag_search.h"

namespace rwm {

enum class VerdictKind { AtItsYears, DatesBetter, NoConvincingMatch, TooShort };

struct Verdict {
  VerdictKind kind = VerdictKind::TooShort;
  int shift = 0;  // DatesBetter: the years to add to the series' dating
};

// Of a series tested; the Glk of each shift whose tBP reaches `minimumT` must
// be in `search`.
Verdict verdictOf(const LagSearch& search, double minimumT);

// "dates at its years", "dates better at +2 years", "dates better at -1 year",
// "no convincing match", "too short to test".
std::string verdictText(const Verdict& verdict);

// "dates better at -3 years", "dates better at +1 year".
std::string datesBetterText(int shift);

// A shift with its sign: "+2", "0", "-3".
std::string signedShift(int shift);

}  // namespace rwm
