/*
 * Asks the save question in a modal box and turns the button pressed into a SaveAnswer; the caller
 * does the saving.
 */
#include "desktop/save_question.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

constexpr char kCaption[] = "Vornel";
constexpr char kSaveText[] = "保存(&S)";
constexpr char kDiscardText[] = "保存しない(&N)";
constexpr char kCancelText[] = "キャンセル";

}  // namespace

SaveAnswer AskToSaveChanges(QWidget* parent) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kCaption),
                    QString::fromUtf8(kSaveQuestionText),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    // Only the texts change. The buttons keep their standard codes, which the switch below tests.
    box.button(QMessageBox::Save)->setText(QString::fromUtf8(kSaveText));
    box.button(QMessageBox::Discard)->setText(QString::fromUtf8(kDiscardText));
    box.button(QMessageBox::Cancel)->setText(QString::fromUtf8(kCancelText));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save: return SaveAnswer::Save;
        case QMessageBox::Discard: return SaveAnswer::Discard;
        // Whatever is neither Save nor Discard counts as Cancel, so dismissing the box discards
        // nothing.
        default: return SaveAnswer::Cancel;
    }
}
