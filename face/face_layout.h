#pragma once

// Facts of the two point layouts the face is described in, named once: the
// face mesh's 468 points (the mean face's, face/data/, and the face-mesh
// network's, which share it) and the common 68-landmark layout; and the mean
// face's extent in its own centimetres (x to the viewer's right, y up).
namespace face_layout {

inline constexpr int kMeshPointCount = 468;

// Where the six key points lie among the mesh's points: each eye the mean of
// the six points the landmark layout rings it with, the nose tip, the mouth's
// outer corners and the chin.
inline constexpr int kMeshEyePoints = 6;
inline constexpr int kMeshLeftEye[kMeshEyePoints] = {33, 160, 158, 133, 153, 144};
inline constexpr int kMeshRightEye[kMeshEyePoints] = {362, 385, 387, 263, 373, 380};
inline constexpr int kMeshNoseTip = 4;
inline constexpr int kMeshMouthLeft = 61;
inline constexpr int kMeshMouthRight = 291;
inline constexpr int kMeshChin = 152;
// The eyes' outer corners, whose line the network's crop is turned level by.
inline constexpr int kMeshLeftEyeOuter = 33;
inline constexpr int kMeshRightEyeOuter = 263;

// Where the 68 landmarks lie on the mesh: each the midpoint of two of its
// points (the same point twice where a landmark is one of them). The brows,
// nose, eyes and lips are exact on the mean face; the jaw line's points lie
// within about 3 mm of its landmarks.
inline constexpr int kMeshLandmarks[68][2] = {
    {162, 234}, {93, 127},  {132, 234}, {132, 215}, {172, 215}, {136, 172}, {136, 176}, {176, 148},
    {152, 152}, {400, 377}, {365, 400}, {365, 397}, {397, 435}, {361, 435}, {361, 454}, {323, 356},
    {389, 454}, {70, 46},   {63, 53},   {52, 105},  {65, 66},   {107, 55},  {336, 285}, {295, 296},
    {282, 334}, {293, 283}, {300, 276}, {168, 168}, {197, 6},   {195, 5},   {4, 4},     {98, 98},
    {97, 97},   {2, 2},     {326, 326}, {327, 327}, {33, 33},   {160, 160}, {158, 158}, {133, 133},
    {153, 153}, {144, 144}, {362, 362}, {385, 385}, {387, 387}, {263, 263}, {373, 373}, {380, 380},
    {61, 61},   {39, 39},   {37, 37},   {0, 0},     {267, 267}, {269, 269}, {291, 291}, {405, 405},
    {314, 314}, {17, 17},   {84, 84},   {181, 181}, {78, 78},   {82, 82},   {13, 13},   {312, 312},
    {308, 308}, {317, 317}, {14, 14},   {87, 87},
};

// The 68-landmark layout: the jaw line 0-16 (the chin 8), the brows 17-26,
// the nose 27-35 (its tip 30), the eyes 36-41 and 42-47, the outer lips
// 48-59 (corners 48 and 54), the inner lips 60-67 (corners 60 and 64).
inline constexpr int kJawFirst = 0;
inline constexpr int kJawLast = 16;
inline constexpr int kLandmarkChin = 8;
inline constexpr int kBrowsFirst = 17;
inline constexpr int kBrowsLast = 26;
inline constexpr int kLandmarkNoseTip = 30;
inline constexpr int kLandmarkLeftEyeFirst = 36;
inline constexpr int kLandmarkRightEyeFirst = 42;
inline constexpr int kLandmarkEyePoints = 6;
inline constexpr int kLandmarkMouthLeft = 48;
inline constexpr int kLandmarkMouthRight = 54;
inline constexpr int kInnerMouthLeft = 60;
inline constexpr int kInnerMouthRight = 64;

// The mean face's extent, in its centimetres: x -7.75 ... 7.75, y from the
// chin to the forehead's top.
inline constexpr double kMeanChinCm = -9.40;
inline constexpr double kMeanForeheadCm = 8.26;
inline constexpr double kMeanFaceWidthCm = 15.5;

}  // namespace face_layout
