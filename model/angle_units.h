#pragma once

// Degrees and radians as the program converts them. Its pi is 3.14159, not
// the true value: every view and ring depends on that last digit.
namespace angle_units {

inline constexpr double kPi = 3.14159;
inline constexpr double kHalfTurnDegrees = 180.0;

}  // namespace angle_units
