#include "startup.h"

#include "app/mainwindow.h"
#include "app/sizediconengine.h"
#include "platform/keldintegration.h"
#include "platform/singleapplication.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

namespace
{
const QString IconName = QStringLiteral("org.keld.adminmarker");

// The installed theme icon, so that an icon theme may draw its own; the copy
// built into the program serves a program that is not installed. Both read
// a picture only when it is drawn at its size.
QIcon programIcon()
{
    QMap<int, QString> builtIn;
    for (const int size : {16, 32, 48, 256})
        builtIn.insert(size, QStringLiteral(":/icons/%1-%2.png").arg(IconName).arg(size));
    return QIcon::fromTheme(IconName, QIcon(new SizedIconEngine(builtIn)));
}

// The program's texts in the user's language, from beside the program (the build
// tree) or from where it was installed, and Qt's own texts of standard buttons and
// dialogs. A language without a translation keeps the English texts.
void installTranslations(QCoreApplication &app)
{
    const QLocale locale;
    auto *own = new QTranslator(&app);
    const QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/translations"), QStringLiteral(KELD_TRANSLATIONS_DIR)};
    for (const QString &folder : folders) {
        if (own->load(locale, QStringLiteral("keld-admin-marker"), QStringLiteral("_"), folder)) {
            app.installTranslator(own);
            break;
        }
    }
    auto *qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        app.installTranslator(qt);
}
}

int runMainWindow(SingleApplication &app)
{
    installTranslations(app);
    // Before any window exists: the window's help menu and settings use what this sets.
    keldInit(QStringLiteral("3.3.4"),
             QCoreApplication::translate("main", "Page marker setup utility for Keld<p>Allows to configure page marker layout and contents."));
    // Lets a Wayland compositor find the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(IconName);

    // Outside a KDE session the platform's icon theme lacks many of the icons the window
    // names, or there is none at all; Breeze, a dependency of the package, has them all.
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    MainWindow window;
    app.setActivationWindow(&window, true);
    QApplication::setWindowIcon(programIcon());
    // Further arguments are ignored; a failure is reported by the window and start-up goes on.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1)
        window.openFile(arguments.at(1));
    window.show();
    // A smoke test of an installed program: close the window the way its close
    // button does, once the event loop has shown it.
    if (qEnvironmentVariableIsSet("KELD_MARKER_QUIT_AFTER_START"))
        QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
