#include "common/width_field.h"

#include <cmath>

namespace rwm {
namespace {

constexpr int hundredthsStopMarker = 999;
// What six columns hold.
constexpr long lowestField = -99999;
constexpr long highestField = 999999;

bool hundredths(int stopMarker) { return stopMarker == hundredthsStopMarker; }

}  // namespace

float widthScale(int stopMarker) { return hundredths(stopMarker) ? 100.0f : 1000.0f; }

bool widthFitsFile(float width, int stopMarker) {
  // Scaled and rounded in single precision, as the writer does it.
  float scaled = width * widthScale(stopMarker);
  if (!(std::fabs(scaled) < 1e9f)) return false;
  long value = std::lround(scaled);
  return value >= lowestField && value <= highestField;
}

std::string fileWidthRange(int stopMarker) {
  return (hundredths(stopMarker) ? "-999.99 to " : "-99.999 to ") + widestFileWidth(stopMarker);
}

std::string widestFileWidth(int stopMarker) { return hundredths(stopMarker) ? "9999.99 mm" : "999.999 mm"; }

}  // namespace rwm
