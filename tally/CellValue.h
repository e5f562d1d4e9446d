// The value a bucket cell holds while the tally runs.
//
// A bucket's running sum lives in its grid cell as text: after every
// addition the sum is written with FloatToStrEx (15 significant digits) and
// read back with StrToFloatEx before the next one. The tally keeps the sums
// as numbers instead, so it must cut them to exactly the double that this
// text round trip would give.
#pragma once

namespace tally {

// StrToFloatEx(FloatToStrEx(v)), bit for bit. Computed from the binary
// value for ordinary magnitudes; the rare rest (ties at the fifteenth digit,
// very large or very small or non-finite values) goes through the text.
double CellRoundTrip(double v);

// The literal text round trip, the reference for the function above.
double CellRoundTripByText(double v);

}  // namespace tally
