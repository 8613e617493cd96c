#pragma once

#include <optional>
#include <vector>

#include <QGroupBox>
#include <QString>

#include "mesh/mesh_types.h"
#include "paint/paint_options.h"

class QLabel;
class QSettings;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

// How a 3MF export is coloured.
enum class ExportColours { Photo, Filaments, None };

// The export dialog's 「色」 for 3MF: 写真の色 (the photograph's colours),
// or フィラメントで塗る (the number of filaments and their colours as
// swatches; a click on a swatch opens a colour chooser, 「自動で選ぶ」 fills
// them from the photograph again) or 色なし (the shape alone). The choice, the number and the
// palette start from the last export's and are kept by Remember().
class ExportColourBox : public QGroupBox {
    Q_OBJECT
public:
    // photo: the photograph's colour of every point, for the automatic palette.
    ExportColourBox(std::vector<Rgb8> photo, QWidget* parent = nullptr);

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
    FilamentPalette palette_;
    QRadioButton* choices_[3] = {};
    QSpinBox* count_ = nullptr;
    QPushButton* automatic_ = nullptr;
    QWidget* swatchRow_ = nullptr;
    QLabel* note_ = nullptr;
    std::vector<QToolButton*> swatches_;
};
