// The crop frame fitted to the face: its geometry by hand, and dlib's
// detector on pictures composed from the sample face.
#include "face/face_framing.h"

#include <gtest/gtest.h>

#include <string>

#include "photo/face_geometry.h"
#include "photo/photo_decoder.h"
#include "photo/photo_file.h"

namespace {

using face_framing::FaceBox;
using face_framing::FrameAround;

TEST(FaceFraming, TheFrameSitsAroundTheBoxAndStaysInsideThePicture) {
    const struct {
        const char* name;
        FaceBox face;
        PixelSize picture;
        PixelRect frame;
    } cases[] = {
        // 1.4 x 200 = 280 wide, 280 x 15 / 13 = 323.08 high; centred on 200;
        // the eye line 200 + 0.3 x 200 = 260 at 0.43 x 323 = 138.9 below the top.
        {"room all round", {100, 200, 200}, {1000, 1000}, {60, 121, 280, 323}},
        // The same frame pushed right to the left edge and up to the bottom.
        {"left edge", {-50, 200, 200}, {1000, 1000}, {0, 121, 280, 323}},
        {"bottom edge", {100, 800, 200}, {1000, 1000}, {60, 677, 280, 323}},
        {"top right corner", {850, 0, 200}, {1000, 1000}, {720, 0, 280, 323}},
        // A picture lower than the frame: the largest 13 : 15 frame it holds,
        // 200 x 13 / 15 = 173 wide, centred on the face as far as it can be.
        {"picture too small", {0, 0, 200}, {300, 200}, {14, 0, 173, 200}},
    };
    for (const auto& c : cases) EXPECT_EQ(FrameAround(c.face, c.picture), c.frame) << c.name;
}

// The sample face's eye centres, as dlib's 68 points give them (pixel
// centres at whole numbers).
constexpr double kLeftEyeX = 46.5, kLeftEyeY = 66.5;
constexpr double kRightEyeX = 77.5, kRightEyeY = 68.33;

RgbImage SampleFace() {
    const PhotoDecoder decoder(ReadPhotoFile(std::string(VORNEL_SOURCE_DIR) +
                                             "/samples/face-130x150.bmp"));
    return decoder.Decode().pixels;
}

// A grey picture with the sample face pasted in at whole-pixel enlargements.
struct Composed {
    Photo photo;
    explicit Composed(PixelSize size) : photo{RgbImage(size.width, size.height), size} {
        for (std::uint8_t& byte : photo.pixels.rgb) byte = 118;
    }
    // Pasted with its top left corner at x, y (parts outside are cut off).
    void Paste(const RgbImage& face, int factor, int x, int y) {
        for (int row = 0; row < face.height * factor; ++row)
            for (int column = 0; column < face.width * factor; ++column) {
                const int tx = x + column, ty = y + row;
                if (tx < 0 || ty < 0 || tx >= photo.size.width || ty >= photo.size.height)
                    continue;
                const std::uint8_t* from = face.Pixel(column / factor, row / factor);
                std::copy(from, from + 3, photo.pixels.Pixel(tx, ty));
            }
    }
};

// Where the pasted face's eyes are, and what the frame makes of them: the
// face centred across within 8 % of the frame's width, the eye line 35 to
// 50 % down, the eyes 25 to 40 % of the width apart.
void ExpectFramedAround(const FaceFraming& framing, PixelSize picture, int factor, int x, int y) {
    ASSERT_TRUE(framing.faceFound);
    const PixelRect& frame = framing.frame;
    EXPECT_TRUE(face_geometry::CropFits(frame, picture));
    EXPECT_NEAR(frame.height, frame.width * 15.0 / 13.0, 1.0);
    const auto place = [factor](int offset, double at) { return offset + factor * (at + 0.5); };
    const double leftX = place(x, kLeftEyeX), rightX = place(x, kRightEyeX);
    const double eyeLine = (place(y, kLeftEyeY) + place(y, kRightEyeY)) / 2;
    const double across = ((leftX + rightX) / 2 - frame.x) / frame.width;
    EXPECT_NEAR(across, 0.5, 0.08);
    const double down = (eyeLine - frame.y) / frame.height;
    EXPECT_GE(down, 0.35);
    EXPECT_LE(down, 0.50);
    const double apart = (rightX - leftX) / frame.width;
    EXPECT_GE(apart, 0.25);
    EXPECT_LE(apart, 0.40);
}

TEST(FaceFraming, TheFrameFitsTheHeadOfTheLargestFace) {
    const RgbImage face = SampleFace();
    {
        SCOPED_TRACE("one face off-centre on a wide picture");
        Composed picture({1400, 600});
        picture.Paste(face, 3, 900, 100);
        ExpectFramedAround(FrameFace(picture.photo), picture.photo.size, 3, 900, 100);
    }
    {
        SCOPED_TRACE("a small face on the left, a larger one on the right");
        Composed picture({900, 500});
        picture.Paste(face, 1, 40, 200);
        picture.Paste(face, 3, 450, 30);
        ExpectFramedAround(FrameFace(picture.photo), picture.photo.size, 3, 450, 30);
    }
    {
        SCOPED_TRACE("a photograph larger than the detector's copy");
        Composed picture({2000, 1500});
        picture.Paste(face, 6, 300, 400);
        ExpectFramedAround(FrameFace(picture.photo), picture.photo.size, 6, 300, 400);
    }
}

TEST(FaceFraming, AFaceAtTheEdgeGetsAFrameMovedInside) {
    // The face's left third is cut off: the frame starts at the left edge.
    const RgbImage face = SampleFace();
    Composed picture({800, 600});
    picture.Paste(face, 3, -120, 40);
    const FaceFraming framing = FrameFace(picture.photo);
    ASSERT_TRUE(framing.faceFound);
    EXPECT_EQ(framing.frame.x, 0);
    EXPECT_TRUE(face_geometry::CropFits(framing.frame, picture.photo.size));
    EXPECT_NEAR(framing.frame.height, framing.frame.width * 15.0 / 13.0, 1.0);
}

TEST(FaceFraming, WithoutAFaceTheCentredFrameIsUsed) {
    // Soft stripes and a plain picture, also one small enough to be enlarged.
    for (const PixelSize size : {PixelSize{640, 480}, PixelSize{90, 120}}) {
        Composed picture(size);
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                picture.photo.pixels.Pixel(x, y)[0] = static_cast<std::uint8_t>((x * 7 + y) % 256);
        const FaceFraming framing = FrameFace(picture.photo);
        EXPECT_FALSE(framing.faceFound);
        EXPECT_EQ(framing.frame, face_geometry::CentredFrame(size));
    }
}

}  // namespace
