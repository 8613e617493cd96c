#pragma once

#include <cstdint>

// The ellipse tool's states and the captions that name them, shared by the
// mode buttons and the clicks.
namespace tool {

enum Mode : std::int8_t { kNoTool = 0, kRaise = 1, kAverage = 2 };
enum ClickPhase : std::int8_t { kFirstEnd = 0, kOtherEnd = 1, kShortEnd = 2 };

inline constexpr char kRaiseCaption[] = "高低を付けます";
inline constexpr char kAverageCaption[] = "平均を付けます";
inline constexpr char kFirstEndPrompt[] = "楕円の長い直径の端をクリックしてください";
inline constexpr char kOtherEndPrompt[] = "もう片方の端をクリックしてください";
// The caption's wording (including its character for "diameter") is the program's own.
inline constexpr char kShortDiameterPrompt[] = "楕円の短い直系の端をクリックしてください";

}  // namespace tool
