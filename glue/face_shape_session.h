#pragma once

#include <optional>
#include <string>
#include <vector>

#include "face/face_depths.h"
#include "face/landmark_finder.h"
#include "glue/face_shape_step.h"
#include "model/relief_document.h"

// What the dialog "顔の形を付ける" does, without a toolkit: the six markers
// the user drags and nudges, the depth ratio, the outline (the person's or
// the oval) and the photograph's detail, the relief shown live while it is
// open (previews, no history step), and at the end either the relief exactly
// as it was (cancel) or one step "顔の形" from it (accept). The person's
// outline is found once, seeded by the face first placed (the landmarks when
// found), and kept while markers move; finding the face again finds it anew.
class FaceShapeSession {
public:
    // A relief must be open. Starts with the average face's markers.
    FaceShapeSession(ReliefDocument& document, const FaceShapeSettings& settings);
    // Cancels unless accepted or cancelled already.
    ~FaceShapeSession();
    FaceShapeSession(const FaceShapeSession&) = delete;
    FaceShapeSession& operator=(const FaceShapeSession&) = delete;

    ReliefDocument& Document() const { return document_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The markers on the face found: this person's own face mesh where its
    // key points lie (a moved marker then bends it), or the mean face on the
    // 68 landmarks (all guide the fit until a marker moves); back at the
    // average face's places when none was found.
    void UseFace(const std::optional<FoundFace>& found);
    // Whether the markers are still where the face was found.
    bool FollowsFace() const { return followsFace_; }
    // Whether the relief is this person's own face, not the mean face.
    bool OwnFace() const { return guide_.mesh != nullptr; }

    const KeyPoints& Points() const { return guide_.keys; }
    int Selected() const { return selected_; }
    void Select(int index);
    void SelectNext();
    // The marker within `radius` pixels of p nearest to it.
    std::optional<int> MarkerAt(BitmapPoint p, double radius) const;
    // Moves a marker, kept on the bitmap.
    void MoveTo(int index, BitmapPoint p);
    void Nudge(double dx, double dy);

    const FaceShapeSettings& Settings() const { return settings_; }
    double DepthRatio() const { return settings_.depthRatio; }
    // Kept within 0.05 ... 1.
    void SetDepthRatio(double ratio);
    void SetOutline(ReliefOutline outline);
    // Kept within 0 ... 1.
    void SetDetail(double detail);
    // The person's outline was asked for but could not be told from the
    // background: the oval is shown.
    bool OvalInstead() const;

    // Why the markers make no face (out of order, folding it), naming them
    // in the window's words; nothing while they make one. The relief shows
    // the last face they made; Accept does nothing then.
    const std::optional<std::string>& Problem() const { return problem_; }

    // The relief shaped by the markers as one step; the session ends.
    void Accept();
    // The relief exactly as before; the session ends.
    void Cancel();
    bool Ended() const { return ended_; }

private:
    void Preview();
    // The relief for the markers and settings; the person's outline and the
    // photograph's detail are read when first needed.
    std::vector<float> Depths();

    ReliefDocument& document_;
    int width_;
    int height_;
    std::vector<float> original_;
    FaceGuide guide_;
    FaceShapeSettings settings_;
    FacePicture picture_;
    std::optional<PixelMask> person_;
    bool outlineRead_ = false;
    PhotoGuide photo_;
    bool followsFace_ = false;
    int selected_ = 0;
    bool previewed_ = false;
    bool ended_ = false;
    std::optional<std::string> problem_;
};
