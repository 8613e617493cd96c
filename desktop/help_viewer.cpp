#include "desktop/help_viewer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include "desktop/window_frame.h"
#include "desktop/window_placement.h"

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 600;
// Between the help window and the window that asked for it.
constexpr int kGap = 8;
// A window manager frames a new window soon after it shows.
constexpr int kFrameSettleMs = 200;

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
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpViewer::Open(const QString& path) {
    // Asked for by another window: placed beside that one, every time.
    QWidget* asker = QApplication::activeWindow();
    if (!Show(path)) return;
    // Asked for from a modal box (F1 in the About box), the viewer belongs to
    // that box, so the box does not block it.
    winId();
    QWidget* modal = QApplication::activeModalWidget();
    windowHandle()->setTransientParent(modal != nullptr ? modal->windowHandle() : nullptr);
    PlaceBesideAsker(asker != nullptr ? asker : modal);
    show();
    raise();
    activateWindow();
}

bool HelpViewer::Show(const QString& path) {
    requestedFile_ = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(file.readAll());
    if (Qt::mightBeRichText(text))
        browser_->setHtml(text);
    else
        browser_->setPlainText(text);
    setWindowTitle(QStringLiteral("%1 - Vornel ヘルプ").arg(QFileInfo(path).fileName()));
    return true;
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
    // A page of the same help stays where the viewer is.
    if (!Show(QFileInfo(requestedFile_).dir().absoluteFilePath(path))) return;
    if (link.hasFragment()) browser_->scrollToAnchor(link.fragment());
}

void HelpViewer::PlaceBesideAsker(const QWidget* asker) {
    if (asker == this) return;
    const QScreen* screen = asker != nullptr ? asker->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // The frame's own part stays outside the size asked for.
    const QSize extra = FrameExtra(*this);
    const QSize wished = QSize(kWidth, kHeight) + extra;
    const QRect frame = asker != nullptr ? PlaceBeside(area, asker->frameGeometry(), wished, kGap)
                                         : FitOnScreen(area, wished, area.center());
    settling_ = true;
    wanted_ = frame.topLeft();
    move(frame.topLeft());
    resize(frame.size() - extra);
}

void HelpViewer::KeepFrameOnScreen() {
    // Once the window manager has framed the window, the frame goes where it
    // was placed (a window manager may have put the inside there instead),
    // wholly on the screen's available area.
    settling_ = false;
    const QScreen* shown = screen();
    if (shown == nullptr || !isVisible()) return;
    const QRect area = shown->availableGeometry();
    const QRect frame = frameGeometry();
    QRect target(wanted_, frame.size());
    if (!area.contains(target)) target = FitOnScreen(area, frame.size(), target.center());
    if (target.size() != frame.size()) resize(size() - (frame.size() - target.size()));
    if (target.topLeft() != frame.topLeft()) move(target.topLeft());
}

void HelpViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    QTimer::singleShot(kFrameSettleMs, this, [this] {
        if (settling_) KeepFrameOnScreen();
    });
}

void HelpViewer::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Only the frame of a placement just made: a window the user moves
    // partly off the screen stays where it is put.
    if (settling_ && isVisible() && frameGeometry() != geometry()) KeepFrameOnScreen();
}
