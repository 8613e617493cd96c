#pragma once

#include <QDialog>

#include "export/export_size.h"
#include "model/relief_view.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the size of a 3D export: the width in millimetres (at least 5),
// the depth scale and the thickness of the plate, and shows the solid's outer
// size and triangle count as they are typed. Full-width digits, signs and
// point, as a Japanese input method types them, read as their ASCII forms. OK
// stays grayed, with the reason shown, while a value is not a number or out of
// range. The dialog keeps one width whatever the lines show. The values start from the
// last export's (QSettings) and are kept for the next one on OK. The checks
// and the summary are the core's (export/export_size.h).
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // relief: read while the dialog is open.
    ExportDialog(const ReliefView& relief, QWidget* parent = nullptr);

    // The size typed; valid after the dialog was accepted.
    ExportSize Size() const { return size_; }

    QLineEdit* WidthField() const { return fields_[0]; }
    QLineEdit* DepthScaleField() const { return fields_[1]; }
    QLineEdit* BaseField() const { return fields_[2]; }
    QPushButton* OkButton() const { return ok_; }
    QLabel* SummaryLabel() const { return summary_; }
    QLabel* ReasonLabel() const { return reason_; }

    void accept() override;

private:
    void Update();

    ReliefView relief_;
    ExportSize size_;
    QLineEdit* fields_[3] = {};
    QLabel* summary_ = nullptr;
    QLabel* reason_ = nullptr;
    QPushButton* ok_ = nullptr;
};
