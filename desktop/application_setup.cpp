/*
 * Sets the font, Qt's translations and the icon for the whole application, taking the font's face
 * and size from the main dialog's template.
 */
#include "desktop/application_setup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/dialog_template.h"

namespace {

constexpr char kStandInFamily[] = "IPAPGothic";
constexpr char kIconResource[] = ":/icons/vornel.png";

}  // namespace

void SetUpApplication(QApplication& app) {
    // Registers the compiled-in resources, which a static library may otherwise leave out; the
    // icon path below depends on it.
    Q_INIT_RESOURCE(vornel);

    const dialog_template::DialogTemplate& dialog = dialog_template::MainDialog();
    const QString family = QString::fromUtf8(dialog.fontFace);
    // Qt turns to the substitute only where the named family is not installed.
    QFont::insertSubstitution(family, QString::fromUtf8(kStandInFamily));
    QFont font(family);
    font.setPointSize(dialog.fontPoints);
    QApplication::setFont(font);

    auto* translator = new QTranslator(&app);
    // If loading fails, Qt's own texts stay untranslated and the start goes on.
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    QApplication::setWindowIcon(QIcon(QString::fromUtf8(kIconResource)));
}
