/*
 * Shows a help file in a top-level window that is used again for each file: Open reads the text as
 * UTF-8, fills the browser, and brings the window to the front.
 */
#include "platform/qt/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 480;

}  // namespace

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("helpViewer"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(kWidth, kHeight);
}

void HelpViewer::Open(const QString& path) {
    requestedFile_ = path;
    QFile file(path);
    // The path is already recorded here; the previous text and title stay.
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(file.readAll());
    // The format is judged from the text itself, not from the file's extension.
    if (Qt::mightBeRichText(text))
        browser_->setHtml(text);
    else
        browser_->setPlainText(text);
    setWindowTitle(QStringLiteral("%1 - Vornel ヘルプ").arg(QFileInfo(path).fileName()));
    // Asked for from a modal box (F1 in the About box), the viewer belongs to
    // that box, so the box does not block it.
    winId();
    QWidget* modal = QApplication::activeModalWidget();
    // windowHandle is null until winId has created the native window. Without a modal box, a
    // parent set by an earlier call is cleared.
    windowHandle()->setTransientParent(modal != nullptr ? modal->windowHandle() : nullptr);
    show();
    raise();
    activateWindow();
}

QString HelpViewer::Text() const { return browser_->toPlainText(); }
