/*
 * Builds the colour choices of a 3MF export and keeps a filament palette in step with them. The
 * constructor restores the remembered settings. After that the count, the own colours box and the
 * automatic button go through FillAutomatically, and a click on a swatch goes through ChooseColour
 * and SetColour. While painting is chosen both paths rebuild the swatches from palette_ in
 * ShowPalette and emit Changed, which tells the owner to read Paint and Refusal again. Otherwise
 * filling is put off by paletteStale_, because the own colours can be slow to get.
 */
#include "desktop/export_colour_box.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "desktop/program_settings.h"
#include "paint/automatic_palette.h"
#include "paint/region_palette.h"

namespace {

constexpr char kTitle[] = "色(&C)";
// In the order of ExportColours.
constexpr const char* kChoiceTexts[] = {"写真の色(&P)", "フィラメントで塗る(&M)", "色なし(&L)"};
// Must match the length of choices_; Choice() casts a button's index straight to ExportColours.
constexpr int kChoices = 3;
constexpr char kCountText[] = "フィラメントの数(&U):";
constexpr char kAutomaticText[] = "自動で選ぶ(&A)";
constexpr char kOwnColoursText[] = "固有色で塗る(&O)";
constexpr char kOwnColoursTip[] =
    "写真の光と影を除いた、その人自身の色(肌・髪・眉と目・唇・服・背景)で塗ります";
constexpr char kChooserTitle[] = "フィラメント %1 の色";
constexpr char kFewerText[] = "写真の色が少ないので、フィラメントは %1 本です。";
constexpr char kRepeatedText[] = "同じ色のフィラメントが 2 本あります";
constexpr char kChoiceKey[] = "export/colours";
constexpr char kCountKey[] = "export/filamentCount";
constexpr char kPaletteKey[] = "export/palette";
constexpr char kOwnColoursKey[] = "export/ownColours";
constexpr int kSwatchSide = 24;
constexpr int kSwatchGap = 2;

QColor ToQColor(Rgb8 colour) { return QColor(colour.r, colour.g, colour.b); }

}  // namespace

ExportColourBox::ExportColourBox(std::vector<Rgb8> photo, OwnColoursSource own, QWidget* parent)
    : QGroupBox(QString::fromUtf8(kTitle), parent),
      photo_(std::move(photo)),
      ownSource_(std::move(own)) {
    const QSettings settings = ProgramSettings();
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kChoices; ++i) {
        choices_[i] = new QRadioButton(QString::fromUtf8(kChoiceTexts[i]), this);
        layout->addWidget(choices_[i]);
        // A switch fires this twice, for the button going off and for the one going on. The first
        // fill clears paletteStale_, so the palette is chosen once although Changed comes twice.
        connect(choices_[i], &QRadioButton::toggled, this, [this] {
            if (paletteStale_ && Choice() == ExportColours::Filaments) FillAutomatically();
            UpdateEnabled();
            emit Changed();
        });
    }
    auto* countRow = new QHBoxLayout;
    auto* countLabel = new QLabel(QString::fromUtf8(kCountText), this);
    count_ = new QSpinBox(this);
    count_->setRange(kFewestFilaments, kMostFilaments);
    countLabel->setBuddy(count_);
    automatic_ = new QPushButton(QString::fromUtf8(kAutomaticText), this);
    // Push buttons in a dialog are auto-default; left so, Enter could refill the palette instead
    // of pressing OK.
    automatic_->setAutoDefault(false);
    countRow->addSpacing(kSwatchSide);
    countRow->addWidget(countLabel);
    countRow->addWidget(count_);
    countRow->addWidget(automatic_);
    countRow->addStretch();
    // The palette right under フィラメントで塗る, before 色なし.
    layout->insertLayout(2, countRow);
    auto* ownRow = new QHBoxLayout;
    ownColours_ = new QCheckBox(QString::fromUtf8(kOwnColoursText), this);
    ownColours_->setToolTip(QString::fromUtf8(kOwnColoursTip));
    ownColours_->setChecked(settings.value(QString::fromUtf8(kOwnColoursKey), true).toBool());
    ownRow->addSpacing(kSwatchSide);
    ownRow->addWidget(ownColours_);
    ownRow->addStretch();
    // Index 2 again puts this row above the count row. 色なし is then at 4, and the inserts at 4 and
    // 5 below push it down in turn, so it stays last.
    layout->insertLayout(2, ownRow);
    swatchRow_ = new QWidget(this);
    auto* swatches = new QHBoxLayout(swatchRow_);
    swatches->setContentsMargins(kSwatchSide, 0, 0, 0);
    swatches->setSpacing(kSwatchGap);
    // Room for the most filaments, so that the dialog keeps its width.
    swatchRow_->setMinimumWidth(kSwatchSide + kMostFilaments * (kSwatchSide + kSwatchGap));
    layout->insertWidget(4, swatchRow_);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    layout->insertWidget(5, note_);

    // The last export's choice and palette, when they are still sound.
    const int choice =
        std::clamp(settings.value(QString::fromUtf8(kChoiceKey), 0).toInt(), 0, kChoices - 1);
    // This already fires toggled and so UpdateEnabled; the widgets that touches must exist before
    // this line. A stored choice of 7 was clamped to 2.
    choices_[choice]->setChecked(true);
    count_->setValue(settings.value(QString::fromUtf8(kCountKey), kDefaultFilamentCount).toInt());
    FilamentPalette remembered;
    const std::string text =
        settings.value(QString::fromUtf8(kPaletteKey)).toString().toStdString();
    // A palette taken here leaves paletteStale_ false, so choosing painting later keeps it.
    // Without one, FillAutomatically fills now or marks the palette stale.
    if (!text.empty() && !ParsePalette(text, remembered)) {
        palette_ = remembered;
        // The palette's own count wins over the stored one. valueChanged is not connected yet; if
        // it were, this could fill the palette anew and lose the remembered colours.
        count_->setValue(palette_.Count());
        ShowPalette();
    } else {
        FillAutomatically();
    }
    connect(count_, &QSpinBox::valueChanged, this, [this] {
        FillAutomatically();
        emit Changed();
    });
    connect(automatic_, &QPushButton::clicked, this, [this] {
        FillAutomatically();
        emit Changed();
    });
    // The automatic palette is chosen from what is painted.
    connect(ownColours_, &QCheckBox::toggled, this, [this] {
        FillAutomatically();
        emit Changed();
    });
    UpdateEnabled();
}

ExportColours ExportColourBox::Choice() const {
    for (int i = 0; i < kChoices; ++i)
        if (choices_[i]->isChecked()) return static_cast<ExportColours>(i);
    return ExportColours::Photo;
}

QRadioButton* ExportColourBox::ChoiceButton(ExportColours choice) const {
    return choices_[static_cast<int>(choice)];
}

std::optional<PaintOptions> ExportColourBox::Paint() const {
    // A photograph of one colour paints with one filament (the note says so),
    // never with the photograph's colours.
    if (Choice() != ExportColours::Filaments || palette_.colours.empty()) return std::nullopt;
    PaintOptions options;
    options.palette = palette_;
    options.paintFrom = ownColours_->isChecked() ? PaintSource::Own : PaintSource::Photo;
    return options;
}

QString ExportColourBox::Refusal() const {
    if (Choice() != ExportColours::Filaments || !HasRepeatedColour(palette_)) return {};
    return QString::fromUtf8(kRepeatedText);
}

// Count and palette are written whatever the choice, so colours picked by hand outlast an export
// in the photograph's colours.
void ExportColourBox::Remember(QSettings& settings) const {
    settings.setValue(QString::fromUtf8(kChoiceKey), static_cast<int>(Choice()));
    settings.setValue(QString::fromUtf8(kCountKey), count_->value());
    settings.setValue(QString::fromUtf8(kPaletteKey),
                      QString::fromStdString(PaletteText(palette_)));
    settings.setValue(QString::fromUtf8(kOwnColoursKey), ownColours_->isChecked());
}

void ExportColourBox::SetColour(int index, Rgb8 colour) {
    // An index outside the palette is ignored: with 4 filaments only 0 to 3 pass.
    if (index < 0 || index >= palette_.Count()) return;
    palette_.colours[static_cast<std::size_t>(index)] = colour;
    ShowPalette();
    emit Changed();
}

// Replaces the whole palette, hand-picked colours included. While painting is not chosen it only
// sets the stale mark and leaves palette_ as it was; the radio buttons' handler calls it again
// once painting is chosen.
void ExportColourBox::FillAutomatically() {
    // Chosen when painting is: reading the own colours may take a moment.
    paletteStale_ = Choice() != ExportColours::Filaments;
    if (paletteStale_) return;
    // ownAsked_ is set even when the source gives nothing, so a photograph without a face is not
    // searched again at each change of the count. The palette then comes from photo_.
    if (ownColours_->isChecked() && ownSource_ && !ownAsked_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        own_ = ownSource_();
        ownAsked_ = true;
        QApplication::restoreOverrideCursor();
    }
    const PersonColours* own = ownColours_->isChecked() && own_ ? &*own_ : nullptr;
    palette_ = own ? ChooseFilamentsByRegion(own->colours, own->regions, count_->value())
                   : ChooseFilaments(photo_, count_->value());
    ShowPalette();
    // Fewer colours than asked may come back: with 4 asked and 2 found the note says 2, while the
    // count box keeps 4.
    note_->setText(palette_.Count() < count_->value()
                       ? QString::fromUtf8(kFewerText).arg(palette_.Count())
                       : QString());
}

void ExportColourBox::ShowPalette() {
    auto* row = static_cast<QHBoxLayout*>(swatchRow_->layout());
    // takeAt passes ownership of the item, so it is deleted here along with its swatch. For the
    // closing stretch widget() is null and only the item goes.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    swatches_.clear();
    for (int i = 0; i < palette_.Count(); ++i) {
        auto* swatch = new QToolButton(swatchRow_);
        swatch->setFixedSize(kSwatchSide, kSwatchSide);
        const QColor colour = ToQColor(palette_.colours[static_cast<std::size_t>(i)]);
        swatch->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid #606060;").arg(colour.name()));
        swatch->setToolTip(QStringLiteral("%1: %2").arg(i + 1).arg(colour.name().toUpper()));
        // The index is the colour's place in palette_. It stays right because each change of the
        // palette is followed by ShowPalette, which makes the swatches anew.
        connect(swatch, &QToolButton::clicked, this, [this, i] { ChooseColour(i); });
        row->addWidget(swatch);
        swatches_.push_back(swatch);
    }
    row->addStretch();
}

void ExportColourBox::ChooseColour(int index) {
    const QColor chosen =
        QColorDialog::getColor(ToQColor(palette_.colours[static_cast<std::size_t>(index)]), this,
                               QString::fromUtf8(kChooserTitle).arg(index + 1));
    // An invalid colour means that the chooser was cancelled.
    if (!chosen.isValid()) return;
    SetColour(index, Rgb8{static_cast<std::uint8_t>(chosen.red()),
                          static_cast<std::uint8_t>(chosen.green()),
                          static_cast<std::uint8_t>(chosen.blue())});
}

void ExportColourBox::UpdateEnabled() {
    const bool painting = Choice() == ExportColours::Filaments;
    count_->setEnabled(painting);
    automatic_->setEnabled(painting);
    ownColours_->setEnabled(painting);
    swatchRow_->setEnabled(painting);
    note_->setEnabled(painting);
}
