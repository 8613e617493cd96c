#pragma once

#include <QDialog>

#include "export/export_format.h"
#include "export/export_options.h"
#include "export/export_size.h"
#include "model/relief_view.h"
#include "paint/paint_options.h"

class ExportColourBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The name of a format in the dialog's list and in the save dialog's filter.
QString FormatName(ExportFormat format);

// Asks for the format of a 3D export (「形式」: STL, 3MF, OBJ, PLY, height
// map, remembered), for 3MF its colours (ExportColourBox), its size: the width in millimetres
// (at least 5), the depth scale and the thickness of the plate, and its fineness (「細かさ」: the
// largest cell in millimetres, or 「点ごと」, the points' own mesh), and shows the solid's outer
// size, the cell it makes and its triangle count as they are typed; an export beyond the core's
// limits is refused with the cell size that would fit. Full-width digits, signs and point, as a
// Japanese input method types them, read as their ASCII forms. OK stays grayed, with the reason
// shown, while a value is not a number or out of range. The dialog keeps one width whatever the
// lines show. The values start from the last export's (QSettings) and are kept for the next one on
// OK. The checks and the summary are the core's (export/export_size.h).
class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // relief: read while the dialog is open.
    ExportDialog(const ReliefView& relief, QWidget* parent = nullptr);

    // The size typed; valid after the dialog was accepted.
    ExportSize Size() const { return size_; }
    ExportFormat Format() const;
    // 3MF painted with filaments: the palette chosen; else nothing.
    std::optional<PaintOptions> Paint() const;
    // Size, fineness and painting; valid after the dialog was accepted.
    ExportOptions Options() const;
    ExportColourBox* ColourBox() const { return colours_; }

    QComboBox* FormatBox() const { return format_; }
    QLineEdit* WidthField() const { return fields_[0]; }
    QLineEdit* DepthScaleField() const { return fields_[1]; }
    QLineEdit* BaseField() const { return fields_[2]; }
    QLineEdit* CellField() const { return cellField_; }
    QCheckBox* PointCellsBox() const { return pointCells_; }
    QLabel* FinenessLabel() const { return fineness_; }
    QPushButton* OkButton() const { return ok_; }
    QLabel* SummaryLabel() const { return summary_; }
    QLabel* ReasonLabel() const { return reason_; }

    void accept() override;

private:
    void Update();

    ReliefView relief_;
    ExportSize size_;
    QComboBox* format_ = nullptr;
    ExportColourBox* colours_ = nullptr;
    QLineEdit* fields_[3] = {};
    double cellMm_ = kDefaultCellMm;
    QLineEdit* cellField_ = nullptr;
    QCheckBox* pointCells_ = nullptr;
    QLabel* fineness_ = nullptr;
    QLabel* summary_ = nullptr;
    QLabel* reason_ = nullptr;
    QPushButton* ok_ = nullptr;
};
