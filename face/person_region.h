#pragma once

// The person's region in a yes-or-no picture, shared by the outline's two
// ways of finding the person; OpenCV stays private to the library, so only
// its sources include this.
#include <opencv2/core.hpp>

// The 4-connected region of `person` (8-bit, non-zero inside) that holds
// `seed`, its holes filled (a patch of background that reaches no edge of the
// picture is the person's): 255 inside, 0 outside. All 0 when the seed lies
// outside the person.
cv::Mat HeldRegion(const cv::Mat& person, cv::Point seed);
