#include "desktop/help_viewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "desktop/window_frame.h"
#include "desktop/window_placement.h"

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 600;

}  // namespace

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("helpViewer"));
    // Links are followed here: help files are not web pages.
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::FollowLink);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(kWidth, kHeight);
}

void HelpViewer::Open(const QString& path) {
    requestedFile_ = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(file.readAll());
    if (Qt::mightBeRichText(text))
        browser_->setHtml(text);
    else
        browser_->setPlainText(text);
    setWindowTitle(QStringLiteral("%1 - Vornel ヘルプ").arg(QFileInfo(path).fileName()));
    // Asked for from a modal box (F1 in the About box), the viewer belongs to
    // that box, so the box does not block it.
    winId();
    QWidget* modal = QApplication::activeModalWidget();
    windowHandle()->setTransientParent(modal != nullptr ? modal->windowHandle() : nullptr);
    // Over the window F1 was pressed in.
    if (!isVisible()) {
        QWidget* asker = QApplication::activeWindow();
        PlaceOnScreen(asker != nullptr ? asker : modal);
    }
    show();
    raise();
    activateWindow();
}

QString HelpViewer::Text() const { return browser_->toPlainText(); }

void HelpViewer::FollowLink(const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty()) {
        browser_->scrollToAnchor(link.fragment());
        return;
    }
    if (!link.isRelative() && !link.isLocalFile()) {
        QDesktopServices::openUrl(link);
        return;
    }
    const QString path = link.isLocalFile() ? link.toLocalFile() : link.path();
    Open(QFileInfo(requestedFile_).dir().absoluteFilePath(path));
    if (link.hasFragment()) browser_->scrollToAnchor(link.fragment());
}

void HelpViewer::PlaceOnScreen(const QWidget* asker) {
    const QScreen* screen = asker != nullptr ? asker->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QPoint centre = asker != nullptr ? asker->frameGeometry().center() : area.center();
    // The frame's own part stays outside the size asked for.
    const QSize extra = FrameExtra(*this);
    const QRect frame = FitOnScreen(area, QSize(kWidth, kHeight) + extra, centre);
    move(frame.topLeft());
    resize(frame.size() - extra);
}
