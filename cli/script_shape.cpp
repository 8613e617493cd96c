/*
 * Carries out a window script's `shape` line. ParseScriptShape reads the options and any points
 * file into a ScriptShape; RunScriptShape builds a FaceGuide, from the given points or from the
 * face found in the relief, and hands it to ApplyFaceShape. What the user should know appears in
 * message boxes, while a line that does not suit this relief comes back as a reason.
 */
#include "cli/script_shape.h"

#include <stdexcept>
#include <vector>

#include "cli/option_parser.h"
#include "face/landmark_model_loader.h"
#include "face/points_file.h"
#include "glue/face_shape_step.h"
#include "platform/file.h"
#include "ui/zelk_dlg.h"

namespace {

constexpr char kNothingLoaded[] = "画像が開かれていません";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits at spaces and tabs only and knows no quotes, so a file name with a blank becomes two
// words. Empty or blank text gives no words.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < text.size();) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace

ScriptShape ParseScriptShape(std::string_view rest) {
    ShapeOptionTexts texts;
    CommandOptions commandLine;
    AddShapeOptions(commandLine, texts);
    if (const std::optional<std::string> reason = ParseWords(commandLine, Words(rest)))
        throw std::invalid_argument(*reason);
    try {
        // Reading the options also reads the points file; its FileError is turned into
        // std::invalid_argument so that the caller can treat it like a bad option.
        return ScriptShape{ReadShapeOptions(texts)};
    } catch (const FileError& error) {
        throw std::invalid_argument("cannot read " + error.Path() + ": " + error.Reason());
    }
}

std::optional<std::string> RunScriptShape(CZelkDlg& window, const ScriptShape& line) {
    const ReliefView relief = window.Relief();
    if (!relief.loaded) {
        window.Host().MessageBox(kNothingLoaded, face_texts::kCaption);
        return std::nullopt;
    }
    FaceGuide guide;
    if (line.options.points) {
        try {
            // Checked before the landmark model is waited for, so a point outside the bitmap is
            // reported at once.
            CheckKeyPoints(*line.options.points, relief.width, relief.height);
        } catch (const PointsFileError& error) {
            return line.options.pointsPath + ": " + error.what();
        }
        // The points alone are enough: without a model, a face or a person the mesh stays unset
        // and the shaping still goes ahead.
        guide.keys = *line.options.points;
        // The points bend this person's own face where one is found.
        if (LandmarkFinder* finder = LandmarkModelLoader::Shared().Wait())
            if (const std::optional<FoundFace> found = finder->Find(relief); found && found->person)
                guide.mesh = found->person->mesh;
    } else {
        LandmarkModelLoader& loader = LandmarkModelLoader::Shared();
        LandmarkFinder* finder = loader.Wait();
        if (finder == nullptr) {
            // Problem() is read only after Wait gave no finder, and must then hold the reason.
            const bool missing = loader.Problem()->Problem() == ModelProblem::Missing;
            window.Host().MessageBox(missing ? face_texts::kNoModel : face_texts::kDamagedModel,
                                     face_texts::kCaption);
            return std::nullopt;
        }
        const std::optional<FoundFace> found = finder->Find(relief);
        if (!found) {
            window.Host().MessageBox(face_texts::kNoFace, face_texts::kCaption);
            return std::nullopt;
        }
        // Found without a person, the face still gives a guide; the box says that the mean face is
        // used, and shaping continues.
        guide = found->Guide();
        if (!found->person)
            window.Host().MessageBox(face_texts::kMeanFaceUsed, face_texts::kCaption);
    }
    try {
        // The box about the oval comes after the relief has been shaped, so it reports a result
        // and asks nothing.
        if (ApplyFaceShape(window, guide, line.options.settings) == FaceShapeOutcome::ShapedInOval)
            window.Host().MessageBox(face_texts::kOvalUsed, face_texts::kCaption);
    } catch (const std::invalid_argument& error) {
        return line.options.pointsPath + ": " + error.what();
    }
    return std::nullopt;
}
