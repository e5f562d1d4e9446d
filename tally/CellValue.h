// The value a bucket cell holds while the tally runs.
//
// A bucket's running sum lives in its grid cell as text: after every
// addition the sum is written with FloatToStrEx (15 significant digits) and
// read back with StrToFloatEx before the next one. The tally keeps the sums
// as numbers instead, so it must cut them to exactly the double that this
// text round trip would give.
#pragma once

#include <string>

namespace tally {

// The number a cell's text stands for: StrToFloatEx of it, except for the
// texts that no drawing number has. A sum too large for a double is shown
// as "INF" or "-INF", and one where infinities of both signs met as "NAN",
// on every page as in the total labels, so such a text reads back as that
// value and later additions keep it. A fifteen-digit text just past the
// largest double (what the largest sums round to) reads back as the
// largest double: a finite sum stays finite, as it does in the labels.
double CellTextValue(const std::u16string& text);

// CellTextValue(FloatToStrEx(v)), bit for bit. Computed from the binary
// value for ordinary magnitudes; the rare rest (ties at the fifteenth digit,
// very large or very small or non-finite values) goes through the text.
double CellRoundTrip(double v);

// The literal text round trip, the reference for the function above.
double CellRoundTripByText(double v);

}  // namespace tally
