// The landmark finder against dlib used directly on the bitmap file: the six
// key points within 5 % of the eye distance; the model's problems named.
#include "face/landmark_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <dlib/image_io.h>
#include <dlib/image_processing.h>
#include <dlib/image_processing/frontal_face_detector.h>

#include "face/face_detector.h"
#include "tests/face/face_sample.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr char kModel[] = "/usr/share/dlib/shape_predictor_68_face_landmarks.dat";

// dlib's own points on the bitmap as dlib reads it, at its own size or enlarged.
std::optional<Landmarks> DlibOwn(const std::string& bitmap) {
    dlib::array2d<dlib::rgb_pixel> image;
    dlib::load_bmp(image, bitmap);
    dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    dlib::shape_predictor predictor;
    dlib::deserialize(kModel) >> predictor;
    for (int scale = 1; scale <= 4; scale *= 2) {
        const std::vector<dlib::rectangle> faces = detector(image);
        if (!faces.empty()) {
            const dlib::full_object_detection shape = predictor(image, faces.front());
            Landmarks landmarks;
            for (int i = 0; i < kLandmarkCount; ++i)
                landmarks[i] = {(shape.part(i).x() + 0.5) / scale - 0.5,
                                (shape.part(i).y() + 0.5) / scale - 0.5};
            return landmarks;
        }
        dlib::pyramid_up(image);
    }
    return std::nullopt;
}

// The detector read back from the build's serialized copy is dlib's own:
// written out again, byte for byte the same.
TEST(FrontalFaceDetector, IsDlibsOwnReadBack) {
    std::ostringstream ours, dlibs;
    dlib::serialize(FrontalFaceDetector(), ours);
    dlib::serialize(dlib::get_frontal_face_detector(), dlibs);
    EXPECT_GT(ours.str().size(), 0u);
    EXPECT_TRUE(ours.str() == dlibs.str());
}

class FinderOnSample : public testing::TestWithParam<const char*> {};

TEST_P(FinderOnSample, KeyPointsLieOnDlibsOwn) {
    if (!LandmarkModelPresent()) GTEST_SKIP() << "no landmark model installed";
    const std::string path = std::string(VORNEL_SOURCE_DIR) + "/samples/" + GetParam();
    FaceSample sample(GetParam());
    LandmarkFinder finder(kModel);
    const std::optional<FoundFace> found = finder.Find(sample.Relief());
    const std::optional<Landmarks> own = DlibOwn(path);
    ASSERT_TRUE(found.has_value());
    ASSERT_TRUE(own.has_value());
    const KeyPoints a = KeyPointsOf(found->landmarks), b = KeyPointsOf(*own);
    const double eyes = EyeDistance(b);
    EXPECT_GT(eyes, 15);
    for (int i = 0; i < kKeyPointCount; ++i)
        EXPECT_LE(std::hypot(a[i].x - b[i].x, a[i].y - b[i].y), 0.05 * eyes) << KeyPointName(i);
    // A face this small is measured finer than the bitmap's pixels: the
    // landmarks fall between whole pixels.
    int between = 0;
    for (const BitmapPoint& p : found->landmarks)
        if (std::abs(p.x - std::round(p.x)) > 0.1) ++between;
    EXPECT_GT(between, kLandmarkCount / 4);
}

INSTANTIATE_TEST_SUITE_P(Samples, FinderOnSample,
                         testing::Values("face-130x150.bmp", "face-101x117.bmp"));

TEST(LandmarkFinder, NamesAMissingOrDamagedModel) {
    TempDir dir;
    const std::string damaged = dir.Write("model.dat", std::vector<std::uint8_t>(5000, 0x7f));
    const std::string empty = dir.Write("empty.dat", {});
    struct Case {
        std::string path;
        ModelProblem problem;
    };
    for (const Case& c :
         {Case{dir.File("none.dat"), ModelProblem::Missing},
          Case{dir.Path(), ModelProblem::Damaged}, Case{damaged, ModelProblem::Damaged},
          Case{empty, ModelProblem::Damaged}}) {
        try {
            LandmarkFinder finder(c.path);
            ADD_FAILURE() << "loaded " << c.path;
        } catch (const LandmarkModelError& error) {
            EXPECT_EQ(error.Problem(), c.problem) << c.path;
            EXPECT_EQ(error.Path(), c.path);
        }
    }
}

}  // namespace
