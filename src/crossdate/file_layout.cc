#include "crossdate/file_layout.h"

#include <cstdlib>
#include <cstring>

#include "files/column_fields.h"
#include "files/decade.h"

namespace rwm {
namespace {

// Columns 1-12 hold a line's head in either layout: they are read with no
// look at the line's length, from a copy padded with blanks when the line
// is shorter.
constexpr size_t headColumns = 12;

// After so many more lines that continue each other in one layout than in
// the other, the file is in that layout, whatever its other lines.
constexpr long settledLinks = 100;

// The ID in columns 1..yearStart-1 and the year in yearStart..yearEnd; no
// reading when the year's columns `mustHold` are blank (the reader skips such
// a line) or the year is no number.
[[gnu::always_inline]] inline LayoutScan::Head head(std::string_view text, size_t yearStart, size_t yearEnd,
                                                     size_t mustHold) {
  LayoutScan::Head h;
  bool blank = true;
  for (size_t c = mustHold; c <= yearEnd; ++c) blank = blank && text[c - 1] == ' ';
  long year = 0;
  if (blank || !fieldNumber(text, yearStart, yearEnd, &year)) return h;
  h.year = static_cast<int>(year);
  std::memcpy(h.id, text.data(), yearStart - 1);
  return h;
}

// The year field grows into the ID where the reader finds a minus sign.
size_t minusYearStart(std::string_view text, size_t idLength) {
  if (text[idLength - 1] == '-') return idLength;
  if (text[idLength - 2] == '-') return idLength - 1;
  return idLength + 1;
}

}  // namespace

bool LayoutScan::Head::continues(const Head& before) const {
  return read() && before.read() && std::memcmp(id, before.id, sizeof id) == 0 &&
         year == before.year + yearsToDecadeEnd(before.year);
}

LayoutScan::Line LayoutScan::parse(std::string_view head12) {
  Line l;
  l.dashed = head12[6] == '-' || head12[7] == '-';
  l.decadal[1] = head(head12, minusYearStart(head12, 8), 12, 9);
  l.decadal[0] = l.dashed ? head(head12, 9, 12, 9) : l.decadal[1];
  l.index = head(head12, minusYearStart(head12, 6), 10, 7);
  return l;
}

void LayoutScan::line(off_t start, std::string_view text) {
  if (start <= seen_) return;
  seen_ = start;
  char padded[headColumns];
  std::string_view head12 = text;
  if (text.size() < headColumns) {
    std::memset(padded, ' ', headColumns);
    std::memcpy(padded, text.data(), text.size());
    head12 = std::string_view(padded, headColumns);
  }
  // Once the layout is plain, only lines next to a dashed line matter.
  const bool dashed = head12[6] == '-' || head12[7] == '-';
  if (settled_ && !dashed && !before_.dashed) {
    std::memcpy(beforeText_, head12.data(), headColumns);
    beforeParsed_ = false;
    return;
  }
  if (!beforeParsed_) before_ = parse(std::string_view(beforeText_, headColumns));
  Line l = parse(head12);
  if (!l.decadal[0].read() && !l.decadal[1].read() && !l.index.read()) return;  // not a line of a series
  if (l.dashed) {
    l.kept = static_cast<long>(dashed_.size());
    dashed_.push_back({start, {false, false}});
  }
  if (any_) {
    indexLinks_ += l.index.continues(before_.index);
    if (!l.dashed && !before_.dashed) {
      decadalLinks_ += l.decadal[1].continues(before_.decadal[1]);
    } else {
      Pair p;
      p.before = before_.kept;
      p.after = l.kept;
      for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) p.continues[a][b] = l.decadal[b].continues(before_.decadal[a]);
      for (int r = 0; r < 2; ++r)
        if (p.continues[r][r]) {
          if (p.before >= 0) dashed_[static_cast<size_t>(p.before)].linked[r] = true;
          if (p.after >= 0) dashed_[static_cast<size_t>(p.after)].linked[r] = true;
        }
      pairs_.push_back(p);
    }
  }
  before_ = l;
  beforeParsed_ = true;
  any_ = true;
  settled_ = std::abs(decadalLinks_ - indexLinks_) >= settledLinks;
}

LayoutGuess LayoutScan::result() const {
  // Dashed lines that only one reading links; the rest go with the majority.
  long wholeOnly = 0, minusOnly = 0;
  for (const Dashed& d : dashed_) {
    wholeOnly += d.linked[0] && !d.linked[1];
    minusOnly += d.linked[1] && !d.linked[0];
  }
  const int byDefault = wholeOnly > minusOnly ? 0 : 1;
  LayoutGuess guess;
  std::vector<int> reading(dashed_.size());
  for (size_t i = 0; i < dashed_.size(); ++i) {
    const Dashed& d = dashed_[i];
    reading[i] = d.linked[0] != d.linked[1] ? (d.linked[0] ? 0 : 1) : byDefault;
    if (reading[i] == 0) guess.eightCharacterIds.push_back(d.start);
  }
  long decadal = decadalLinks_;
  auto readingOf = [&](long kept) { return kept < 0 ? 1 : reading[static_cast<size_t>(kept)]; };
  for (const Pair& p : pairs_) decadal += p.continues[readingOf(p.before)][readingOf(p.after)];
  if (decadal > 0 || indexLinks_ > 0)
    guess.layout = indexLinks_ > decadal ? FileLayout::Chronology : FileLayout::RingWidths;
  return guess;
}

}  // namespace rwm
