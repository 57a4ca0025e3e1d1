#pragma once
// A ring width as the decadal ring-width files hold it: a whole number of
// thousandths of a millimetre (stop marker -9999) or of hundredths (999) in
// six columns. A width that does not fit is written as asterisks, and no
// reader takes the series back: such a width is refused where it enters.
#include <string>

namespace rwm {

// Millimetres to the file's unit for a series with this stop marker.
float widthScale(int stopMarker);

// True when `width` (millimetres) is written as a number in its six columns.
bool widthFitsFile(float width, int stopMarker);

// The widths the file holds, for a message: "-99.999 to 999.999 mm", or in
// hundredths "-999.99 to 9999.99 mm".
std::string fileWidthRange(int stopMarker);
// The widest of them: "999.999 mm" or "9999.99 mm".
std::string widestFileWidth(int stopMarker);

}  // namespace rwm
