/*
 * Asks for everything an export needs and checks it at each change. The constructor fills the
 * inputs from the settings and connects them all to Update, which reads them and asks the core
 * about the limits. It then either shows the reason and grays OK, or stores size_ and cellMm_ and
 * shows the summary lines. Options() puts those two stored values together with the format and the
 * colour box's choice. accept() writes the settings for the next opening, and does so only while
 * OK is enabled.
 */
#include "desktop/export_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "desktop/export_colour_box.h"
#include "desktop/program_settings.h"
#include "export/export_plan.h"
#include "glue/person_colours.h"
#include "mesh/photo_colours.h"

namespace {

constexpr char kTitle[] = "3Dデータの書き出し";

// One row serves a field throughout: label and unit in the form, key in the settings, rule for the
// parser, and through value the member of ExportSize it fills.
struct FieldText {
    SizeField field;
    const char* label;
    const char* unit;
    const char* settingsKey;
    double ExportSize::*value;
};

// In the order of fields_: WidthField, DepthScaleField and BaseField take index 0, 1 and 2.
constexpr FieldText kFields[3] = {
    {SizeField::Width, "幅(&W):", "mm", "export/widthMm", &ExportSize::widthMm},
    {SizeField::DepthScale, "奥行きの倍率(&D):", "倍", "export/depthScale",
     &ExportSize::depthScale},
    {SizeField::Base, "台の厚さ(&B):", "mm", "export/baseMm", &ExportSize::baseMm},
};

struct FormatText {
    ExportFormat format;
    const char* name;
};

// The combo box is filled in this order and its index is used as an index into this table, so the
// two must stay alike.
constexpr FormatText kFormats[] = {
    {ExportFormat::Stl, "STL"},
    {ExportFormat::ThreeMf, "3MF"},
    {ExportFormat::Obj, "OBJ、テクスチャ付き"},
    {ExportFormat::Ply, "PLY、頂点色付き"},
    {ExportFormat::HeightMap, "PNG 高さマップ"},
};
constexpr char kFormatLabel[] = "形式(&F):";
// The format is kept by its extension, which stays when the list changes.
constexpr char kFormatKey[] = "export/format";

constexpr char kCellLabel[] = "細かさ(&R):";
constexpr char kPointCellsText[] = "点ごと(&N)";
constexpr char kCellKey[] = "export/cellMm";
constexpr char kPointCellsKey[] = "export/pointCells";
// The widest fineness line the dialog expects.
constexpr char kWidestFineness[] = "細かさ 0.200 mm（点の間を 10 分割）、三角形 4999999 個";

// Narrower solids are too fine to print or even to hold.
constexpr double kSmallestWidthMm = 5.0;
constexpr char kTooNarrow[] = "幅は%1 mm以上にしてください";
// The widest summary line the dialog expects, to size it once.
constexpr char kWidestSummary[] = "外形 10000.0 × 10000.0 × 10000.0 mm、三角形 4000000 個";

// What a Japanese input method types in place of ASCII: full-width digits,
// signs, point and blank, and the minus sign.
QString AsAscii(QString text) {
    // The full-width digits follow one another as the ASCII ones do, so the distance from ０
    // carries over: ７ is 7 past ０ and becomes 7. Characters not named here pass unchanged and are
    // left to the parser.
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code >= u'０' && code <= u'９')
            c = QChar(u'0' + (code - u'０'));
        else if (code == u'－' || code == u'−')
            c = QChar(u'-');
        else if (code == u'＋')
            c = QChar(u'+');
        else if (code == u'．')
            c = QChar(u'.');
        else if (code == u'　')
            c = QChar(u' ');
    }
    return text;
}

// The reason a field's text is refused, or an empty text when it is read.
QString Refusal(const FieldText& field, const QString& text, double& value) {
    if (const std::optional<SizeError> error =
            ParseSizeField(field.field, AsAscii(text).toStdString(), value))
        return QString::fromStdString(JapaneseReason(*error));
    // Tested once the parse has filled value: a width of 4.9 is a number but is refused here,
    // while 5 passes.
    if (field.field == SizeField::Width && value < kSmallestWidthMm)
        return QString::fromUtf8(kTooNarrow).arg(kSmallestWidthMm);
    return {};
}

// The last export's value, or the default when there is none or it is no
// longer acceptable.
double Remembered(const QSettings& settings, const FieldText& field, double fallback) {
    bool isNumber = false;
    const double value = settings.value(QString::fromUtf8(field.settingsKey)).toDouble(&isNumber);
    double checked = 0.0;
    // The stored number meets the same check as typed text, so a stored width of 3 gives the
    // default. 17 significant digits bring a double back exactly, so the text checked stands for
    // the very value returned.
    if (!isNumber || !Refusal(field, QString::number(value, 'g', 17), checked).isEmpty())
        return fallback;
    return value;
}

// The widest text the reason or the summary line may show.
int WidestLine(const QFontMetrics& metrics) {
    // The core's messages about exceeded limits are not measured here; the labels' word wrap takes
    // one that is longer.
    QStringList lines{QString::fromUtf8(kWidestSummary), QString::fromUtf8(kWidestFineness),
                      QString::fromUtf8(kTooNarrow).arg(kSmallestWidthMm)};
    for (const FieldText& field : kFields)
        for (SizeProblem problem :
             {SizeProblem::NotANumber, SizeProblem::NotPositive, SizeProblem::TooLarge})
            lines << QString::fromStdString(JapaneseReason({field.field, problem}));
    for (SizeProblem problem :
         {SizeProblem::NotANumber, SizeProblem::NotPositive, SizeProblem::TooLarge})
        lines << QString::fromStdString(JapaneseReason({SizeField::Cell, problem}));
    int widest = 0;
    for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int RememberedFormatIndex(const QSettings& settings) {
    // An extension that matches no entry gives index 0, STL.
    const QString extension = settings.value(QString::fromUtf8(kFormatKey)).toString();
    for (int i = 0; i < static_cast<int>(std::size(kFormats)); ++i) {
        const std::string_view own = ExtensionOf(kFormats[i].format);
        if (extension == QString::fromUtf8(own.data(), static_cast<qsizetype>(own.size())))
            return i;
    }
    return 0;
}

}  // namespace

QString FormatName(ExportFormat format) {
    for (const FormatText& text : kFormats)
        if (text.format == format) return QString::fromUtf8(text.name);
    return {};
}

// Each input gets its starting value before its signal is connected. Update reads every input and
// writes every label, so a signal fired halfway through the building would reach widgets that are
// still null. Keep that order when adding an input.
ExportDialog::ExportDialog(const ReliefView& relief, QWidget* parent)
    : QDialog(parent), relief_(relief) {
    setWindowTitle(QString::fromUtf8(kTitle));
    const QSettings settings = ProgramSettings();
    const ExportSize defaults;

    auto* form = new QFormLayout;
    format_ = new QComboBox(this);
    for (const FormatText& text : kFormats) format_->addItem(QString::fromUtf8(text.name));
    format_->setCurrentIndex(RememberedFormatIndex(settings));
    auto* formatLabel = new QLabel(QString::fromUtf8(kFormatLabel), this);
    formatLabel->setBuddy(format_);
    form->addRow(formatLabel, format_);
    connect(format_, &QComboBox::currentIndexChanged, this, &ExportDialog::Update);
    for (int i = 0; i < 3; ++i) {
        const FieldText& text = kFields[i];
        fields_[i] = new QLineEdit(this);
        fields_[i]->setAlignment(Qt::AlignRight);
        // 15 digits, not the 17 of the check, so that 0.1 is shown as 0.1 and not as
        // 0.10000000000000001.
        fields_[i]->setText(
            QString::number(Remembered(settings, text, defaults.*text.value), 'g', 15));
        auto* row = new QHBoxLayout;
        row->addWidget(fields_[i]);
        row->addWidget(new QLabel(QString::fromUtf8(text.unit), this));
        auto* label = new QLabel(QString::fromUtf8(text.label), this);
        label->setBuddy(fields_[i]);
        form->addRow(label, row);
        connect(fields_[i], &QLineEdit::textChanged, this, &ExportDialog::Update);
    }
    {
        cellField_ = new QLineEdit(this);
        cellField_->setAlignment(Qt::AlignRight);
        double cell = kDefaultCellMm;
        const QString remembered = settings.value(QString::fromUtf8(kCellKey)).toString();
        // ParseCellSize returns an error or nothing, so the negation means that the text was read.
        // The text itself goes back into the field, as it was typed. One that reads as kPointCells
        // is not taken, since the check box stands for that case.
        if (!remembered.isEmpty() && !ParseCellSize(remembered.toStdString(), cell) &&
            cell != kPointCells)
            cellField_->setText(remembered);
        else
            cellField_->setText(QString::fromStdString(CellText(kDefaultCellMm)));
        pointCells_ = new QCheckBox(QString::fromUtf8(kPointCellsText), this);
        pointCells_->setChecked(settings.value(QString::fromUtf8(kPointCellsKey)).toBool());
        auto* row = new QHBoxLayout;
        row->addWidget(cellField_);
        row->addWidget(new QLabel(QStringLiteral("mm"), this));
        row->addWidget(pointCells_);
        auto* label = new QLabel(QString::fromUtf8(kCellLabel), this);
        label->setBuddy(cellField_);
        form->addRow(label, row);
        connect(cellField_, &QLineEdit::textChanged, this, &ExportDialog::Update);
        connect(pointCells_, &QCheckBox::toggled, this, &ExportDialog::Update);
    }
    // Runs when the colour box first needs the own colours. That can be inside the box's
    // constructor, when painting is remembered without a palette, so relief_ must be set by then.
    // It captures this, and the box is a child of the dialog.
    const auto own = [this] { return PersonColoursCache::Shared().Of(relief_)->own; };
    colours_ = new ExportColourBox(PhotoColours(relief), own, this);
    connect(colours_, &ExportColourBox::Changed, this, &ExportDialog::Update);
    summary_ = new QLabel(this);
    fineness_ = new QLabel(this);
    reason_ = new QLabel(this);
    reason_->setStyleSheet(QStringLiteral("color: #c00000"));
    // One width for every text the lines may show: the dialog does not grow
    // and shrink while typing.
    for (QLabel* line : {summary_, fineness_, reason_}) {
        line->setMinimumWidth(WidestLine(line->fontMetrics()));
        line->setWordWrap(true);
    }
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExportDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(colours_);
    layout->addWidget(summary_);
    layout->addWidget(fineness_);
    layout->addWidget(reason_);
    layout->addWidget(buttons);
    // The first run, with all widgets in place. It shows or hides the colour box before the width
    // is taken from the size hint below.
    Update();
    // Wide enough for the colours too, which show only for 3MF.
    const QMargins margins = layout->contentsMargins();
    setFixedWidth(std::max(sizeHint().width(),
                           margins.left() + colours_->sizeHint().width() + margins.right()));
}

// Takes the checks in order and stops at the first refusal, so that one reason is shown at a time:
// the three sizes, the cell, the limits, then the palette.
void ExportDialog::Update() {
    ExportSize size;
    QString refusal;
    for (int i = 0; i < 3 && refusal.isEmpty(); ++i)
        refusal = Refusal(kFields[i], fields_[i]->text(), size.*kFields[i].value);
    const bool threeMf = Format() == ExportFormat::ThreeMf;
    // isHidden is asked because isVisible is false for every child until the dialog itself is
    // shown. The dialog is resized only when the box really comes or goes; as the width is fixed
    // later, only the height then follows.
    if (colours_->isHidden() == threeMf) {
        colours_->setVisible(threeMf);
        adjustSize();
    }
    cellField_->setEnabled(!pointCells_->isChecked());
    ExportOptions options;
    options.size = size;
    // With the box ticked the cell field is not parsed, so an unreadable text in it does not hold
    // up the export.
    if (pointCells_->isChecked()) {
        options.cellMm = kPointCells;
    } else if (refusal.isEmpty()) {
        if (const std::optional<SizeError> error =
                ParseCellSize(AsAscii(cellField_->text()).toStdString(), options.cellMm))
            refusal = QString::fromStdString(JapaneseReason(*error));
    }
    // Beyond the limits: the core names the limit and the cell that fits.
    if (refusal.isEmpty()) {
        // Needs the size and the cell both read; after a refusal above, options would be only
        // partly filled.
        if (const std::optional<LimitExceeded> exceeded =
                CheckExportLimits(relief_.width, relief_.height, Format(), options))
            refusal = QString::fromStdString(JapaneseText(*exceeded));
    }
    if (refusal.isEmpty() && threeMf) refusal = colours_->Refusal();
    const bool refused = !refusal.isEmpty();
    ok_->setEnabled(!refused);
    reason_->setText(refusal);
    // size_ and cellMm_ keep the last accepted values on this path. They do not match the fields
    // now, but accept() does nothing while OK is grayed.
    if (refused) {
        summary_->clear();
        fineness_->clear();
        return;
    }
    size_ = size;
    cellMm_ = options.cellMm;
    // With a summary this line gives the outer size only, and the fineness line speaks of the
    // cells. Without one the core's own line takes its place.
    const std::optional<ExportSummary> summary = SummarizeExport(relief_, size_);
    summary_->setText(QString::fromStdString(summary ? "外形 " + OuterSizeText(*summary)
                                                     : JapaneseSummaryLine(relief_, size_)));
    fineness_->setText(QString::fromStdString(
        JapaneseFinenessLine(relief_.width, relief_.height, Format(), options)));
}

// Paint and colourless concern 3MF alone. Photo sets neither, Filaments gives the palette through
// Paint(), and None sets colourless; for another format both stay off whatever the hidden colour
// box holds.
ExportOptions ExportDialog::Options() const {
    ExportOptions options;
    options.size = size_;
    options.cellMm = cellMm_;
    options.paint = Paint();
    options.colourless =
        Format() == ExportFormat::ThreeMf && colours_->Choice() == ExportColours::None;
    return options;
}

std::optional<PaintOptions> ExportDialog::Paint() const {
    if (Format() != ExportFormat::ThreeMf) return std::nullopt;
    return colours_->Paint();
}

ExportFormat ExportDialog::Format() const {
    // currentIndex is -1 when nothing is selected, which is read as the first format.
    return kFormats[std::max(0, format_->currentIndex())].format;
}

void ExportDialog::accept() {
    // accept() is public and can be called without the button, so the grayed state has to be
    // checked here too.
    if (!ok_->isEnabled()) return;
    QSettings settings = ProgramSettings();
    colours_->Remember(settings);
    const std::string_view extension = ExtensionOf(Format());
    settings.setValue(
        QString::fromUtf8(kFormatKey),
        QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size())));
    // size_ holds what Update read from the text now in the fields, since OK is enabled only after
    // a run that stored it.
    for (const FieldText& text : kFields)
        settings.setValue(QString::fromUtf8(text.settingsKey), size_.*text.value);
    settings.setValue(QString::fromUtf8(kPointCellsKey), pointCells_->isChecked());
    // With the box ticked the stored cell is left alone: after an export at 0.4 and then one by
    // points, the next opening shows the box ticked and 0.4 in the field. The text is kept in
    // ASCII because the constructor parses it without AsAscii.
    if (cellMm_ != kPointCells)
        settings.setValue(QString::fromUtf8(kCellKey), AsAscii(cellField_->text()).trimmed());
    QDialog::accept();
}
