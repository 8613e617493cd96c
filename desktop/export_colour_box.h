#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QGroupBox>
#include <QString>

#include "glue/person_colours.h"
#include "mesh/mesh_types.h"
#include "paint/paint_options.h"

class QCheckBox;
class QLabel;
class QSettings;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

// How a 3MF export is coloured.
enum class ExportColours { Photo, Filaments, None };

// The person's own colours and regions, as the automatic palette takes them;
// nothing when no face is found.
using OwnColoursSource = std::function<std::optional<PersonColours>()>;

// The export dialog's 「色」 for 3MF: 写真の色 (the photograph's colours),
// or フィラメントで塗る (the number of filaments and their colours as
// swatches; a click on a swatch opens a colour chooser, 「自動で選ぶ」 fills
// them again: by region from the person's own colours while 「固有色で塗る」
// is on, else from the photograph's) or 色なし (the shape alone). 固有色で塗る
// (on at first) paints each triangle by its own colour, the photograph's
// light taken out; off, by the photograph's. The choice, the number, the
// palette and 固有色で塗る start from the last export's and are kept by
// Remember().
class ExportColourBox : public QGroupBox {
    Q_OBJECT
public:
    // photo: the photograph's colour of every point; own: asked for the own
    // colours only when the automatic palette needs them (it may take a
    // moment); none given: painted from the photograph.
    ExportColourBox(std::vector<Rgb8> photo, OwnColoursSource own = {}, QWidget* parent = nullptr);

    ExportColours Choice() const;
    // The painting of the chosen palette, when painting is chosen: of one
    // filament when the photograph has but one colour.
    std::optional<PaintOptions> Paint() const;
    // Why the palette cannot be used (a colour twice); empty when it can.
    QString Refusal() const;
    void Remember(QSettings& settings) const;

    QRadioButton* ChoiceButton(ExportColours choice) const;
    QSpinBox* CountBox() const { return count_; }
    QPushButton* AutomaticButton() const { return automatic_; }
    QCheckBox* OwnColoursBox() const { return ownColours_; }
    const std::vector<QToolButton*>& Swatches() const { return swatches_; }
    const FilamentPalette& Palette() const { return palette_; }
    // Sets one filament's colour as the chooser does.
    void SetColour(int index, Rgb8 colour);

signals:
    void Changed();

private:
    void FillAutomatically();
    void ShowPalette();
    void ChooseColour(int index);
    void UpdateEnabled();

    std::vector<Rgb8> photo_;
    OwnColoursSource ownSource_;
    bool ownAsked_ = false;  // the source is asked once
    std::optional<PersonColours> own_;
    FilamentPalette palette_;
    bool paletteStale_ = false;  // to be filled when painting is chosen
    QRadioButton* choices_[3] = {};
    QSpinBox* count_ = nullptr;
    QPushButton* automatic_ = nullptr;
    QCheckBox* ownColours_ = nullptr;
    QWidget* swatchRow_ = nullptr;
    QLabel* note_ = nullptr;
    std::vector<QToolButton*> swatches_;
};
