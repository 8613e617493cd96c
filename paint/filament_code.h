#pragma once

#include <string_view>

// The per-triangle painting code that slicers read (a triangle selector's
// text): hex digits read from the last, each node four bits, the two low bits
// the number of split sides (0 for an unsplit triangle), the two high bits
// the state when it is below 3, else 3 and one more digit before it holding
// the state less 3. State k is filament k. An unsplit triangle in filament 1
// is "4", in 2 "8", in 3 "0C", ... in 16 "DC".
inline constexpr int kLargestFilamentCode = 16;

// The code of an unsplit triangle in filament 1 to kLargestFilamentCode;
// empty for any other number.
std::string_view FilamentCode(int filament);
