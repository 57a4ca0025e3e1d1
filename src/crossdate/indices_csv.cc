/*
 * Writes one CSV row per year of each series, pairing its width with its own and the master's log
 * index at that year from the matching curves. Rows follow series order, then year order within
 * each series.
 */
#include "crossdate/indices_csv.h"

#include <cmath>

#include "crossdate/markup.h"
#include "crossdate/report.h"

namespace rwm {
namespace {

// The comma is always written, so a NaN or infinite value leaves an empty field and every row
// keeps five columns.
void appendField(std::string& out, double value, int decimals) {
  out += ',';
  if (std::isfinite(value)) appendDecimal(out, value, decimals);
}

}  // namespace

std::string indicesCsv(const std::vector<RingSeries>& series, const std::vector<SeriesCurves>& curves) {
  std::string out = "series,year,width,log_bp,master_log_bp\n";
  size_t years = 0;
  for (const RingSeries& s : series) years += s.widths.values.size();
  // Reserves about 48 bytes per row up front, so the string does not regrow for each appended row.
  out.reserve(out.size() + years * 48);
  // Stops at the shorter of the two vectors, so a series without curves gets no rows.
  for (size_t k = 0; k < series.size() && k < curves.size(); ++k) {
    const std::string id = csvField(series[k].id);
    const YearValues& widths = series[k].widths;
    for (int i = 0; i < widths.size(); ++i) {
      // Each row's year is the first year plus i, taken as long.
      const long year = static_cast<long>(widths.firstYear) + i;
      out += id;
      out += ',';
      out += std::to_string(year);
      appendField(out, widths.values[static_cast<size_t>(i)], 3);
      appendField(out, curves[k].own.at(year), 6);
      appendField(out, curves[k].master.at(year), 6);
      out += '\n';
    }
  }
  return out;
}

}  // namespace rwm
