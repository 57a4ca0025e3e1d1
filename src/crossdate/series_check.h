#pragma once
// One series against its master: every statistic the check reports, and
// its verdict.
#include <string>
#include <vector>

#include "crossdate/correlation.h"
#include "crossdate/glk.h"
#include "crossdate/lag_search.h"
#include "crossdate/master.h"
#include "crossdate/ring_break.h"
#include "crossdate/ring_series.h"
#include "crossdate/verdict.h"

namespace rwm {

// A series that dates at its years with no segment marked is searched for a
// break when its tBP at -1 or +1 reaches this. In the seeded trial of the
// tests it finds all but 7 of 115 rings missed or split there, and searches
// a quarter of the series without one.
inline constexpr double breakSearchT = 1.0;

// Another series that is the same as this one (see same_series.h), left out
// of its master.
struct SameAs {
  std::string id;
  std::string file;  // empty: the file checked; else the master file
  bool identical = false;
  int years = 0;
  double r = 0;
};

struct SeriesCheck {
  std::string id;
  int firstYear = 0;
  int lastYear = 0;  // firstYear - 1 for a series without values
  int overlap = 0;   // years with a usable width that the master covers
  bool tested = false;  // overlap of at least minimumOverlap years
  Correlation tbp;   // shift 0
  Correlation tho;
  Glk glk;           // the directions of the two sides' Hollstein indices
  LagSearch lags;
  // Searched when the series may hide one (see breakSearchT): its likeliest
  // break, with the Glk and the years shared of its two parts at their
  // shifts.
  bool breakSearched = false;
  RingBreak ringBreak;
  Glk breakGlk;
  int breakOverlap = 0;
  Verdict verdict;   // TooShort unless tested
  // Against a master that matches few of a file's series at their years,
  // no other dating is suggested (see checkFile): the verdict it had.
  bool suggestionWithheld = false;
  Verdict withheld;
  std::vector<SameAs> sameAs;

  bool datesBetterElsewhere() const { return verdict.kind == VerdictKind::DatesBetter; }
  int markedSegments(SegmentMark mark) const;
};

// A series matches its master somewhere when its verdict is not "no
// convincing match", some shift is a match, or the two parts of its break
// each fit at their own shift (partFits, and r significant at p < 0.01 as a
// segment's must be): only then are its segments marked "!".
bool matchesSomewhere(const SeriesCheck& check, double minimumT);

// Labs usually want some 50 years shared before they accept a dating.
inline constexpr int acceptedOverlap = 50;

// The figures behind a suggested dating: tBP, Glk and years shared at the
// shift suggested, or of the two parts of a break at their shifts.
struct Suggestion {
  bool made = false;
  double t = 0;
  Glk glk;
  int years = 0;
  // Evidence a lab would call weak: Glk significant at p < 0.05 only, or
  // fewer years shared than labs usually want.
  bool glkWeak() const { return glk.stars < 2; }
  bool fewYears() const { return years < acceptedOverlap; }
  bool weak() const { return made && (glkWeak() || fewYears()); }
};

// Of the verdict a series has, or the one withheld from it.
Suggestion suggestionOf(const SeriesCheck& check, const Verdict& verdict);
inline Suggestion suggestionOf(const SeriesCheck& check) { return suggestionOf(check, check.verdict); }

SeriesCheck checkSeries(const RingSeries& series, const SeriesIndices& indices, const Master& master,
                        const LagOptions& options);

// Glk of the Hollstein indices with the series shifted by `shift` years (its
// value of year y against the master's of y + shift).
Glk glkAtShift(const YearValues& own, const YearValues& master, int shift);

}  // namespace rwm
