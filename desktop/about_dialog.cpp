/*
 * Lays out a small dialog of fixed size and passes a plain F1 on to a callback its creator
 * supplies. Child widgets belong to the dialog and are freed with it.
 */
#include "desktop/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 32;
constexpr char kTitle[] = "Vornel のバージョン情報";
constexpr char kCopyright[] = "Copyright (C) Vornel の開発者";

}  // namespace

// onHelpKey must hold a function, since it is called without a test and an empty std::function
// would throw.
AboutDialog::AboutDialog(std::function<void()> onHelpKey, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      onHelpKey_(std::move(onHelpKey)) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QStringLiteral("aboutDialog"));

    auto* icon = new QLabel(this);
    // Uses the application-wide icon, which must have been set before the dialog is built for a
    // picture to appear here.
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
    icon->setAlignment(Qt::AlignTop);
    auto* name = new QLabel(
        QStringLiteral("Vornel バージョン %1").arg(QStringLiteral(VORNEL_VERSION)), this);
    auto* copyright = new QLabel(QString::fromUtf8(kCopyright), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(copyright);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addLayout(texts, 1);
    row->addWidget(buttons, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    // Holds the dialog at the size its contents ask for; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        // Only these three modifiers count, so others, such as the keypad's, do not block the
        // help.
        const auto held =
            event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (held == Qt::NoModifier) onHelpKey_();
        // F1 with a modifier is swallowed too and does not reach QDialog.
        return;
    }
    // QDialog still needs the other keys, such as Escape to close and Enter for the default
    // button.
    QDialog::keyPressEvent(event);
}
