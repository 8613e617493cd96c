#include "desktop/export_run.h"

#include <optional>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "export/export_files.h"
#include "export/export_refusal.h"
#include "export/relief_export.h"
#include "platform/file.h"
#include "desktop/export_dialog.h"
#include "desktop/file_names.h"
#include "desktop/qt_window_host.h"

namespace {

constexpr char kCaption[] = "3Dデータの書き出し";
constexpr char kNothingLoaded[] = "画像が開かれていません";
constexpr char kSaveTitle[] = "3Dデータの書き出し";
constexpr char kReplaceText[] = "次のファイルは既に存在します。\n%1\n置き換えますか?";
constexpr char kEncoderFailed[] = "3Dデータを作れませんでした。\n%1";

struct FileType {
    ExportFormat format;
    const char* filter;
};

constexpr FileType kFileTypes[] = {
    {ExportFormat::Stl, "STL (*.stl)"},
    {ExportFormat::ThreeMf, "3MF (*.3mf)"},
    {ExportFormat::Obj, "OBJ、テクスチャ付き (*.obj)"},
    {ExportFormat::Ply, "PLY、頂点色付き (*.ply)"},
    {ExportFormat::HeightMap, "PNG 高さマップ (*.png)"},
};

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

// The file and its format: a name that ends in the extension of a type is
// written as that type; any other name as the chosen type, with its extension
// added. (Qt's default suffix would not follow a type chosen by the program.)
std::optional<std::pair<std::string, ExportFormat>> ChooseFile(QWidget* parent) {
    QStringList filters;
    for (const FileType& type : kFileTypes) filters << QString::fromUtf8(type.filter);
    QFileDialog dialog(parent, QString::fromUtf8(kSaveTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // The dialog would ask about the chosen name only; MayReplace asks about all.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QString path = dialog.selectedFiles().constFirst();
    std::optional<ExportFormat> format = FormatOfPath(ToPath(path));
    if (!format) {
        format =
            kFileTypes[std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()))].format;
        const std::string_view extension = ExtensionOf(*format);
        path += QStringLiteral(".") +
                QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
    }
    if (!MayReplace(parent, ToPath(path), *format)) return std::nullopt;
    return {{ToPath(path), *format}};
}

void Tell(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

void RunExport(QWidget* parent, const ReliefView& relief) {
    if (!relief.loaded) {
        Tell(parent, QMessageBox::NoIcon, QString::fromUtf8(kCaption),
             QString::fromUtf8(kNothingLoaded));
        return;
    }
    ExportDialog sizeDialog(relief, parent);
    if (sizeDialog.exec() != QDialog::Accepted) return;
    ExportOptions options;
    options.size = sizeDialog.Size();
    const auto file = ChooseFile(parent);
    if (!file) return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<QString> refusal;
    std::optional<QString> encoderFailure;
    std::optional<FileError> failure;
    try {
        ExportRelief(relief, file->second, options, file->first);
    } catch (const ExportRefused& refused) {
        refusal = QString::fromStdString(JapaneseText(refused.Problem()));
    } catch (const EncoderFailed& error) {
        encoderFailure =
            QString::fromUtf8(kEncoderFailed).arg(QString::fromLocal8Bit(error.what()));
    } catch (const FileError& error) {
        failure = error;
    } catch (...) {
        // Anything else (memory ran out) is the action guard's to report.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (refusal) Tell(parent, QMessageBox::NoIcon, QString::fromUtf8(kCaption), *refusal);
    if (encoderFailure)
        Tell(parent, QMessageBox::Warning, QString::fromUtf8(kCaption), *encoderFailure);
    if (failure) ShowFileError(parent, failure->Path(), failure->Reason());
}
