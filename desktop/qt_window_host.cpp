/*
 * Carries out the window logic's requests with Qt: field texts, menu and button states, boxes,
 * file dialogs, the wait cursor and the timer. Nearly all of it goes through window_, a plain
 * pointer that is null until Attach, so Attach must come first. The calls that open a box or
 * dialog refresh the window's views beforehand, because they then wait in a nested event loop.
 * File dialogs can be answered from a queue instead of by the user.
 */
#include "desktop/qt_window_host.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "desktop/about_dialog.h"
#include "desktop/file_names.h"
#include "desktop/help_viewer.h"
#include "desktop/zelk_window.h"
#include "ui/control_ids.h"

namespace {

constexpr char kOpenTitle[] = "ファイルを開く";
constexpr char kSaveTitle[] = "名前を付けて保存";
constexpr char kFileErrorCaption[] = "Vornel";
constexpr char kFileErrorText[] = "ファイル %1 にアクセスできません。\n%2";

// The full path and the bare name: "/a/face.bmp" gives "/a/face.bmp" and "face.bmp".
FileDialogResult ResultFor(const QString& path) {
    return FileDialogResult{ToPath(path), ToPath(QFileInfo(path).fileName())};
}

}  // namespace

QtWindowHost::QtWindowHost(std::string programFile)
    : programFile_(std::move(programFile)), helpViewer_(std::make_unique<HelpViewer>()) {
    // Qt knows its file path only once the application object exists, so a host made without a
    // programFile must be created after it.
    if (programFile_.empty()) programFile_ = ToPath(QCoreApplication::applicationFilePath());
}

// Defined here because unique_ptr needs the complete HelpViewer to delete it, and the header only
// declares that class.
QtWindowHost::~QtWindowHost() = default;

void QtWindowHost::QueueFileDialogAnswer(std::string path) { answers_.push_back(std::move(path)); }

std::string QtWindowHost::ModuleFileName() { return programFile_; }

void QtWindowHost::ShowFields(const DisplayFields& fields) {
    window_->Field(ids::kWidthField)->setText(QString::number(fields.width));
    window_->Field(ids::kHeightField)->setText(QString::number(fields.height));
    window_->Field(ids::kAngleHField)->setText(QString::number(fields.angleH));
    window_->Field(ids::kAngleVField)->setText(QString::number(fields.angleV));
    window_->Field(ids::kHeightStepField)->setText(QString::number(fields.heightStep));
    window_->Field(ids::kModeField)->setText(QString::fromStdString(fields.mode));
    window_->Field(ids::kPromptField)->setText(QString::fromStdString(fields.prompt));
}

void QtWindowHost::SetTitle(const std::string& title) {
    window_->setWindowTitle(QString::fromStdString(title));
}

void QtWindowHost::EnableMenuItem(int id, bool enabled) {
    // An id for which the window has no item is passed over.
    if (QAction* item = window_->MenuItem(id)) item->setEnabled(enabled);
}

void QtWindowHost::EnableButton(int id, bool enabled) {
    if (QPushButton* button = window_->Button(id)) button->setEnabled(enabled);
}

void QtWindowHost::MessageBox(const std::string& text, const std::string& caption) {
    window_->RefreshViews();
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok, window_);
    box.exec();
}

void ShowFileError(QWidget* parent, const std::string& path, const std::string& reason) {
    // The reason is decoded in the locale's encoding, not as UTF-8. Both places are filled by one
    // arg call, so a "%2" inside a file name stays as it is.
    const QString text = QString::fromUtf8(kFileErrorText)
                             .arg(FromPath(path), QString::fromLocal8Bit(reason.c_str()));
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kFileErrorCaption), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

void QtWindowHost::ReportFileError(const std::string& path, const std::string& reason) {
    window_->RefreshViews();
    ShowFileError(window_, path, reason);
}

std::optional<FileDialogResult> QtWindowHost::FileDialog(const FileDialogRequest& request) {
    const std::optional<QString> path = ChooseFile(request, {});
    if (!path) return std::nullopt;
    return ResultFor(*path);
}

std::optional<QString> QtWindowHost::ChooseFile(const FileDialogRequest& request,
                                                const QStringList& moreFilters) {
    if (!answers_.empty()) {
        // Answers are used up in the order they were queued, one for each dialog. The file is not
        // checked for existence, and a relative path is resolved against the working directory.
        const QString answer = FromPath(answers_.front());
        answers_.pop_front();
        return QFileInfo(answer).absoluteFilePath();
    }
    window_->RefreshViews();
    // Qt takes the patterns from the parentheses: "Bitmap" and "*.bmp" become "Bitmap (*.bmp)".
    QStringList filters{
        QStringLiteral("%1 (%2)").arg(QString::fromStdString(request.filterDescription),
                                      QString::fromStdString(request.filterPattern))};
    filters << moreFilters;
    QFileDialog dialog(window_, QString::fromUtf8(request.save ? kSaveTitle : kOpenTitle));
    dialog.setNameFilters(filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save may name a new file; an open accepts only one that exists.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Added to a name typed without a suffix: with "bmp", "face" becomes "face.bmp".
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // Qt's dialog has no read-only box to hide.
    if (request.save && !request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// Qt stacks override cursors, so each call needs its own EndWaitCursor.
void QtWindowHost::BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtWindowHost::EndWaitCursor() { QApplication::restoreOverrideCursor(); }

void QtWindowHost::ShellOpen(const std::string& path) { helpViewer_->Open(FromPath(path)); }

void QtWindowHost::StartTimer(int id, int periodMs) {
    // QTimer's timeout carries no id, so the lambda keeps it. With window_ as the context object,
    // the connection ends when the window is destroyed.
    QObject::connect(&timer_, &QTimer::timeout, window_, [this, id] { window_->Tick(id); });
    timer_.start(periodMs);
}

void QtWindowHost::ShowAbout() {
    window_->RefreshViews();
    AboutDialog about([this] { window_->Command(ids::kHelpKey); }, window_);
    about.exec();
}

void QtWindowHost::CloseWindow() { window_->EndDialog(); }

ClientPoint QtWindowHost::CursorClientPos() {
    // Relative to the client area's top left corner; the values are negative or beyond its size
    // when the pointer is outside.
    const QPoint point = window_->Client()->mapFromGlobal(QCursor::pos());
    return ClientPoint{point.x(), point.y()};
}
