// vornel: the desktop window.
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>

#include "app/zelk_app.h"
#include "platform/qt/application_setup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornel"));
    QApplication::setApplicationVersion(QStringLiteral(VORNEL_VERSION));
    SetUpApplication(app);

    // vornel [PICTURE]
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Turns a small frontal face photograph into a relief."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QStringLiteral("picture"),
        QStringLiteral("face bitmap to open at start-up, or a photograph to make one from"),
        QStringLiteral("[PICTURE]"));
    parser.process(app);
    const QStringList images = parser.positionalArguments();
    if (images.size() > 1) parser.showHelp(2);

    // Run the main window; the program ends with it.
    CZelkApp theApp(images.isEmpty() ? std::string()
                                     : QFile::encodeName(images.front()).toStdString());
    theApp.InitInstance();
    return 0;
}
