#include "desktop/export_run.h"

#include <optional>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "desktop/export_dialog.h"
#include "desktop/export_progress_dialog.h"
#include "desktop/file_names.h"
#include "desktop/program_settings.h"
#include "desktop/qt_window_host.h"
#include "export/export_files.h"
#include "export/export_job.h"
#include "export/export_progress.h"
#include "export/export_refusal.h"
#include "glue/person_colours.h"
#include "platform/file.h"

namespace {

constexpr char kCaption[] = "3Dデータの書き出し";
constexpr char kNothingLoaded[] = "画像が開かれていません";
constexpr char kSaveTitle[] = "3Dデータの書き出し";
constexpr char kReplaceText[] = "次のファイルは既に存在します。\n%1\n置き換えますか?";
constexpr char kEncoderFailed[] = "3Dデータを作れませんでした。\n%1";

// Where the last export was written, for the next one.
constexpr char kFolderKey[] = "export/folder";

QString Extension(ExportFormat format) {
    const std::string_view extension = ExtensionOf(format);
    return QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
}

QString FromView(std::string_view path) { return FromPath(std::string(path)); }

// Asks once before the export replaces any file, naming all it would
// replace: for OBJ the material library and texture beside it too.
bool MayReplace(QWidget* parent, const std::string& path, ExportFormat format) {
    const std::vector<std::string> existing = ExistingExportFiles(path, format);
    if (existing.empty()) return true;
    QStringList names;
    for (const std::string& file : existing) names << FromPath(file);
    const QString text = QString::fromUtf8(kReplaceText).arg(names.join(QLatin1Char('\n')));
    return QMessageBox::question(parent, QString::fromUtf8(kSaveTitle), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// The file to write in the format chosen in the export dialog: a name
// without that format's extension gets it added. (Qt's default suffix would
// leave a name with another extension as it is.)
std::optional<std::string> ChooseFile(QWidget* parent, const ReliefView& relief,
                                      ExportFormat format) {
    QFileDialog dialog(parent, QString::fromUtf8(kSaveTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("%1 (*.%2)").arg(FormatName(format), Extension(format)));
    // The dialog would ask about the chosen name only; MayReplace asks about all.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString lastFolder = ProgramSettings().value(QString::fromUtf8(kFolderKey)).toString();
    const QString suggested = SuggestedExportPath(lastFolder, relief, format);
    dialog.setDirectory(QFileInfo(suggested).absolutePath());
    dialog.selectFile(QFileInfo(suggested).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QString path = dialog.selectedFiles().constFirst();
    if (FormatOfPath(ToPath(path)) != format) path += QStringLiteral(".") + Extension(format);
    if (!MayReplace(parent, ToPath(path), format)) return std::nullopt;
    return ToPath(path);
}

void Tell(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

QString SuggestedExportPath(const QString& lastFolder, const ReliefView& relief,
                            ExportFormat format) {
    const QFileInfo model(FromView(relief.modelPath));
    const QFileInfo photo(FromView(relief.sourcePath));
    const QFileInfo& face = relief.modelPath.empty() ? photo : model;
    QString folder = lastFolder;
    if (folder.isEmpty()) folder = face.absolutePath();
    return QDir(folder).filePath(face.completeBaseName() + QStringLiteral(".") + Extension(format));
}

void RunExport(QWidget* parent, const ReliefView& relief) {
    if (!relief.loaded) {
        Tell(parent, QMessageBox::NoIcon, QString::fromUtf8(kCaption),
             QString::fromUtf8(kNothingLoaded));
        return;
    }
    ExportDialog sizeDialog(relief, parent);
    if (sizeDialog.exec() != QDialog::Accepted) return;
    const ExportOptions options = sizeDialog.Options();
    const ExportFormat format = sizeDialog.Format();
    const std::optional<std::string> file = ChooseFile(parent, relief, format);
    if (!file) return;

    ExportJob job = ExportJobOf(relief, format, options, *file);
    // The own colours are the ones the dialog's palette was chosen from (kept).
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const OwnColoursNote noOwnColours = AddOwnColours(job, relief);
    QApplication::restoreOverrideCursor();
    if (!noOwnColours.japanese.empty())
        Tell(parent, QMessageBox::Information, QString::fromUtf8(kCaption),
             QString::fromStdString(noOwnColours.japanese));

    std::optional<QString> refusal;
    std::optional<QString> encoderFailure;
    std::optional<FileError> failure;
    try {
        ExportWithProgress(parent, job);
    } catch (const ExportCancelled&) {
        return;  // nothing was written
    } catch (const ExportRefused& refused) {
        // Beyond the limits the core tells the limit and the cell that fits.
        refusal = QString::fromStdString(refused.Japanese());
    } catch (const EncoderFailed& error) {
        encoderFailure =
            QString::fromUtf8(kEncoderFailed).arg(QString::fromLocal8Bit(error.what()));
    } catch (const FileError& error) {
        failure = error;
    }
    // Anything else (memory ran out) is the action guard's to report.
    if (refusal) Tell(parent, QMessageBox::NoIcon, QString::fromUtf8(kCaption), *refusal);
    if (encoderFailure)
        Tell(parent, QMessageBox::Warning, QString::fromUtf8(kCaption), *encoderFailure);
    if (failure) ShowFileError(parent, failure->Path(), failure->Reason());
    if (!refusal && !encoderFailure && !failure)
        ProgramSettings().setValue(QString::fromUtf8(kFolderKey),
                                   QFileInfo(FromPath(*file)).absolutePath());
}
