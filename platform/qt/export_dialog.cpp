/*
 * Asks for the three measures of an export and lets OK through only while all of them parse. Each
 * edit runs Update, which either shows the first error and disables OK, or stores the parsed size
 * and shows its summary. accept writes that stored size to the settings, from which the next
 * dialog fills its fields. One table drives all of these loops.
 */
#include "platform/qt/export_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <QVBoxLayout>
#include "platform/qt/program_settings.h"

namespace {

constexpr char kTitle[] = "3Dデータの書き出し";

struct FieldText {
    SizeField field;
    const char* label;
    const char* unit;
    const char* settingsKey;
    // Selects the ExportSize member this row reads and writes, so the loops need no case for each
    // field.
    double ExportSize::*value;
};

constexpr FieldText kFields[3] = {
    {SizeField::Width, "幅(&W):", "mm", "export/widthMm", &ExportSize::widthMm},
    {SizeField::DepthScale, "奥行きの倍率(&D):", "倍", "export/depthScale",
     &ExportSize::depthScale},
    {SizeField::Base, "台の厚さ(&B):", "mm", "export/baseMm", &ExportSize::baseMm},
};

// The last export's value, or the default when there is none or it is no
// longer acceptable.
double Remembered(const QSettings& settings, const FieldText& field, double fallback) {
    bool isNumber = false;
    const double value = settings.value(QString::fromUtf8(field.settingsKey)).toDouble(&isNumber);
    double checked = 0.0;
    // The stored number goes back through the parser for typed text, so both obey the same limits.
    // 17 significant digits carry a double through text unchanged.
    if (!isNumber ||
        ParseSizeField(field.field, QString::number(value, 'g', 17).toStdString(), checked))
        return fallback;
    return value;
}

}  // namespace

ExportDialog::ExportDialog(const ReliefView& relief, QWidget* parent)
    : QDialog(parent), relief_(relief) {
    setWindowTitle(QString::fromUtf8(kTitle));
    const QSettings settings = ProgramSettings();
    const ExportSize defaults;

    auto* form = new QFormLayout;
    for (int i = 0; i < 3; ++i) {
        const FieldText& text = kFields[i];
        fields_[i] = new QLineEdit(this);
        fields_[i]->setAlignment(Qt::AlignRight);
        // 15 digits keep a stored 0.1 reading as 0.1; 17 would show 0.10000000000000001. The text
        // is set before textChanged is connected, because Update uses widgets that do not exist
        // yet.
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
    summary_ = new QLabel(this);
    reason_ = new QLabel(this);
    reason_->setStyleSheet(QStringLiteral("color: #c00000"));
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExportDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(summary_);
    layout->addWidget(reason_);
    layout->addWidget(buttons);
    // Sets the button, reason and summary for the initial texts, now that everything Update
    // touches has been created.
    Update();
}

void ExportDialog::Update() {
    ExportSize size;
    std::optional<SizeError> error;
    // Stops at the first bad field, which may leave size half filled; size_ is therefore assigned
    // only after all three have parsed.
    for (int i = 0; i < 3 && !error; ++i)
        error = ParseSizeField(kFields[i].field, fields_[i]->text().toStdString(),
                               size.*kFields[i].value);
    ok_->setEnabled(!error);
    reason_->setText(error ? QString::fromStdString(JapaneseReason(*error)) : QString());
    if (error) {
        summary_->clear();
        return;
    }
    size_ = size;
    summary_->setText(QString::fromStdString(JapaneseSummaryLine(relief_, size_)));
}

void ExportDialog::accept() {
    // While OK is disabled, size_ still holds an earlier valid size, not what the fields show, so
    // it must not be saved.
    if (!ok_->isEnabled()) return;
    QSettings settings = ProgramSettings();
    for (const FieldText& text : kFields)
        settings.setValue(QString::fromUtf8(text.settingsKey), size_.*text.value);
    QDialog::accept();
}
