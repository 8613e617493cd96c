/*
 * Builds the picture dialog's filter and tests whether a drag carries one file the program can
 * open. Both ask QImageReader for its formats at each call, so an image plugin that Qt finds
 * widens the dialog and the drop test alike.
 */
#include "desktop/picture_files.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QStringList>
#include <QUrl>

#include "io/model_path.h"
#include "desktop/file_names.h"

namespace {

constexpr char kPicturesText[] = "画像ファイル";
constexpr char kAllFilesText[] = "すべてのファイル (*)";

}  // namespace

QString PictureDialogFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("%1 (%2);;%3")
        .arg(QString::fromUtf8(kPicturesText), patterns.join(QLatin1Char(' ')),
             QString::fromUtf8(kAllFilesText));
}

std::optional<QString> DroppedFile(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) return std::nullopt;
    const QString path = urls.front().toLocalFile();
    // Lower-cased to match the reader's lower-case format names: "Face.JPG" gives "jpg".
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (!IsModelPath(ToPath(path)) && !QImageReader::supportedImageFormats().contains(suffix))
        return std::nullopt;
    return path;
}
