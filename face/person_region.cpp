#include "face/person_region.h"

#include <opencv2/imgproc.hpp>

cv::Mat HeldRegion(const cv::Mat& person, cv::Point seed) {
    cv::Mat labels;
    cv::connectedComponents(person, labels, 4, CV_32S);
    const int held = labels.at<int>(seed);
    if (held == 0) return cv::Mat::zeros(person.size(), CV_8U);
    const cv::Mat region = labels == held;
    // Flood the background from a frame around the picture: what it does not
    // reach is a hole.
    cv::Mat framed;
    cv::copyMakeBorder(region, framed, 1, 1, 1, 1, cv::BORDER_CONSTANT, 0);
    cv::floodFill(framed, cv::Point(0, 0), 128, nullptr, 0, 0, 4);
    const cv::Mat filled = framed != 128;
    return filled(cv::Rect(1, 1, person.cols, person.rows)).clone();
}
