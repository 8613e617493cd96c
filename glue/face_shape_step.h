#pragma once

#include <span>

#include "face/face_depths.h"
#include "face/photo_detail.h"
#include "model/relief_document.h"

// How the face shape is made beyond the face's place: the depth ratio, the
// outline the head rises within, and how much of the photograph's light and
// dark it takes.
struct FaceShapeSettings {
    double depthRatio = kDefaultDepthRatio;
    ReliefOutline outline = ReliefOutline::Person;
    double detail = kDefaultDetail;
};

enum class FaceShapeOutcome {
    NothingOpen,   // no relief open: nothing changed
    Shaped,        // within the outline asked for
    ShapedInOval,  // the person could not be told from the background
};

// The face shape laid on the window's relief as one step of the history,
// "顔の形": every depth replaced, the main window's views drawn again.
// Throws FaceFoldError when the key points make no face, std::invalid_argument
// when they make no warp.
FaceShapeOutcome ApplyFaceShape(ReliefDocument& document, const FaceGuide& guide,
                                const FaceShapeSettings& settings = {});

// The step itself, for depths already worked out. Like a sweep, it ends an
// ellipse picked in part (its clicks are lost), so that the next undo takes
// back the face shape and not a click made before it.
bool ApplyFaceDepths(ReliefDocument& document, std::span<const float> depths);

// The texts the window shows about the face shape.
namespace face_texts {

inline constexpr char kCaption[] = "顔の形を付ける";
inline constexpr char kNoFace[] = "顔が見つかりませんでした";
inline constexpr char kNoModel[] = "顔の特徴点のモデルがありません";
inline constexpr char kDamagedModel[] = "顔の特徴点のモデルが壊れています";
inline constexpr char kPlaceByHand[] = "目・鼻先・口・あごの印を顔に合わせてください。";
inline constexpr char kFinding[] = "顔を探しています...";
inline constexpr char kFound[] = "顔が見つかりました。印をドラッグすると合わせ直せます。";
// Found by the landmarks, but the face-mesh network missing or seeing no face.
inline constexpr char kMeanFaceUsed[] =
    "顔の立体を読み取れなかったため、平均的な顔の形を使います。";
inline constexpr char kOvalUsed[] =
    "人物を背景から切り分けられなかったため、楕円の輪郭を使いました";
// After the names of the markers at fault.
inline constexpr char kOutOfOrder[] =
    "の印が顔の並びになっていません。印を動かして直してください。";
inline constexpr char kNoWarp[] =
    "印が一直線に並んでいて顔になりません。印を動かして直してください。";
// The markers as the window names them, in the key points' order.
inline constexpr const char* kMarkerNames[] = {"左目",     "右目",     "鼻先",
                                               "口の左端", "口の右端", "あご"};
inline const char* MarkerName(int index) { return kMarkerNames[index]; }

}  // namespace face_texts
