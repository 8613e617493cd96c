#include "desktop/action_guard.h"

#include <exception>
#include <new>

#include <QMessageBox>

namespace {

constexpr char kCaption[] = "Vornel";
constexpr char kOutOfMemory[] = "メモリが足りません。";
constexpr char kFailed[] = "処理を続けられません。\n%1";

// One box at a time: the repaint timer goes on while a box is open, and a
// failure that repeats with every tick must not pile boxes on boxes.
bool telling = false;

void Tell(QWidget* parent, const QString& text) {
    if (telling) return;
    telling = true;
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kCaption), text, QMessageBox::Ok,
                    parent);
    box.exec();
    telling = false;
}

}  // namespace

bool RunGuarded(QWidget* parent, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::bad_alloc&) {
        // Telling needs a little memory too; what the failed action held is free again.
        Tell(parent, QString::fromUtf8(kOutOfMemory));
    } catch (const std::exception& error) {
        Tell(parent, QString::fromUtf8(kFailed).arg(QString::fromLocal8Bit(error.what())));
    }
    return false;
}
