/*
 * Tests Install Font on MainWindow: the check for the fontforge-nox package, the wizard and the
 * request that follows. Each test gets its own package database, a temporary folder named through
 * DPKG_ADMINDIR whose status file lists only the packages a test declares. When the package is
 * missing, a question offers it instead of the wizard. When it is present, answerWizard fills the
 * wizard and a converter script from the fixture runs, after which the request in m_requests
 * carries the font name and file list. init and cleanup wrap the fixture's setUp and tearDown
 * around the database's lifetime.
 */
#include "mainwindowfixture.h"
#include "modalanswerer.h"
#include "../fonts/fontfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWizard>

// Lets QMessageBox::StandardButton be used directly as a QTest data column.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

/// Install Font: the converter package check and the hand-over from the font wizard to the installer.
class TestMainWindowFonts : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        setUp();
        // reset deletes the previous test's folder and gives this test an empty one.
        m_dpkg.reset(new QTemporaryDir);
        // dpkg reads its status file from this admin folder, so setInstalledPackages decides what
        // counts as installed.
        qputenv("DPKG_ADMINDIR", QFile::encodeName(m_dpkg->path()));
    }
    void cleanup()
    {
        // Unset before tearDown so that no later test reads this test's package database.
        qunsetenv("DPKG_ADMINDIR");
        tearDown();
    }

    void missingPackageIsOfferedInstead_data();
    void missingPackageIsOfferedInstead();
    void fontNameGetsThePrefixOnce_data();
    void fontNameGetsThePrefixOnce();
    void rejectedWizardInstallsNothing();
    void installFontIsDisabledWhileInstalling();

private:
    /// Fills the font wizard with four DejaVu faces copied into the home folder and installs them under `name`.
    void answerWizard(ModalAnswerer &answerer, const QString &name);
    /// A package database that knows only `packages`, each installed.
    void setInstalledPackages(const QStringList &packages);
    // Holds the status file written by setInstalledPackages, and is replaced in each init.
    QScopedPointer<QTemporaryDir> m_dpkg;
};

void TestMainWindowFonts::setInstalledPackages(const QStringList &packages)
{
    // Each package becomes one stanza ended by a blank line. An empty list writes an empty file,
    // so no package is installed.
    QByteArray status;
    for (const QString &package : packages)
        status += "Package: " + package.toUtf8() + "\nStatus: install ok installed\nVersion: 1\nArchitecture: all\n\n";
    // QVERIFY returns only from this helper on failure, but the failure is still recorded for the
    // calling test.
    QVERIFY(writeFile(m_dpkg->filePath(QStringLiteral("status")), status));
}

void TestMainWindowFonts::missingPackageIsOfferedInstead_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("yes hands the package over") << QMessageBox::Yes;
    QTest::newRow("no does nothing") << QMessageBox::No;
}

void TestMainWindowFonts::missingPackageIsOfferedInstead()
{
    QFETCH(QMessageBox::StandardButton, answer);
    if (QFileInfo::exists(QStringLiteral("/usr/sbin/synaptic")))
        QSKIP("Synaptic is installed here: the test must not start it");
    // Only dpkg is listed, so fontforge-nox counts as missing and the question must come before
    // any wizard.
    setInstalledPackages({QStringLiteral("dpkg")});
    MainWindow window;
    ModalAnswerer answerer;
    answerer.messageBox(answer);
    // Without Synaptic the hand-over ends in this warning, which proves it happened.
    if (answer == QMessageBox::Yes)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Synaptic is not installed.*\"fontforge-nox\"")));

    action(window, "action_Install_Font")->trigger();

    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("Package Installation"));
    QCOMPARE(answerer.seen().first().text,
             QStringLiteral("<b>fontforge-nox</b> package should be installed. Proceed? <br>(Press \"Install Font\" after package installation again)"));
    // Neither answer may send an install request.
    QVERIFY(m_requests.isEmpty());
}

void TestMainWindowFonts::answerWizard(ModalAnswerer &answerer, const QString &name)
{
    QStringList fonts;
    // The faces are copied into the home folder so the wizard gets writable paths. Their order
    // matches the four line edits below: normal, oblique, bold, bold oblique.
    for (const char *face : {"DejaVuSans.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-BoldOblique.ttf"}) {
        fonts << m_home->filePath(QLatin1String(face));
        QVERIFY(QFile::copy(DejaVuDir + QLatin1String(face), fonts.last()));
    }
    // Captured by value because the lambda runs later, when the wizard shows up as a modal widget.
    answerer.widget([fonts, name](QWidget *widget) {
        auto *wizard = qobject_cast<QWizard *>(widget);
        const char *const edits[] = {"normalLineEdit", "obliqueLineEdit", "boldLineEdit", "boldObliqueLineEdit"};
        for (int style = 0; style < 4; ++style)
            wizard->findChild<QLineEdit *>(QLatin1String(edits[style]))->setText(fonts.at(style));
        // next() moves to the page with the name field, and Finish accepts the wizard.
        wizard->next();
        wizard->findChild<QLineEdit *>(QStringLiteral("fontNameLineEdit"))->setText(name);
        wizard->button(QWizard::FinishButton)->click();
    });
}

void TestMainWindowFonts::fontNameGetsThePrefixOnce_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("installed");
    // The lower-case "utf-8." prefix is added unless the name already starts with it exactly. So
    // "UTF-8.Serif" becomes "utf-8.UTF-8.Serif".
    QTest::newRow("plain name") << QStringLiteral("Serif") << QStringLiteral("utf-8.Serif");
    QTest::newRow("prefix typed") << QStringLiteral("utf-8.Serif") << QStringLiteral("utf-8.Serif");
    QTest::newRow("upper-case prefix") << QStringLiteral("UTF-8.Serif") << QStringLiteral("utf-8.UTF-8.Serif");
}

void TestMainWindowFonts::fontNameGetsThePrefixOnce()
{
    QFETCH(QString, typed);
    QFETCH(QString, installed);
    setInstalledPackages({QStringLiteral("fontforge-nox")});
    createRuntimeDir();
    installConverter(loggingConverter(m_home->filePath(QStringLiteral("converted.log"))));
    MainWindow window;
    ModalAnswerer answerer;
    answerWizard(answerer, typed);
    // Ok answers the success box that follows the installation.
    answerer.messageBox(QMessageBox::Ok);

    action(window, "action_Install_Font")->trigger();

    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().last().text, QStringLiteral("Font <b>%1</b> has been installed successfully").arg(installed));
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests.first().second.value(QStringLiteral("name")).toString(), installed);
    // The converted .t42 files arrive as normal, bold, oblique, bold oblique, which is not the
    // order in which the wizard was filled.
    QCOMPARE(m_requests.first().second.value(QStringLiteral("fonts")).toStringList(),
             QStringList({QStringLiteral("DejaVuSans.t42"), QStringLiteral("DejaVuSans-Bold.t42"), QStringLiteral("DejaVuSans-Oblique.t42"),
                          QStringLiteral("DejaVuSans-BoldOblique.t42")}));
}

void TestMainWindowFonts::rejectedWizardInstallsNothing()
{
    setInstalledPackages({QStringLiteral("fontforge-nox")});
    MainWindow window;
    ModalAnswerer answerer;
    // The wizard is rejected at once, so neither the converter nor a request may follow.
    answerer.dialog(QDialog::Rejected);

    action(window, "action_Install_Font")->trigger();

    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("FontWizard"));
    QVERIFY(m_requests.isEmpty());
}

void TestMainWindowFonts::installFontIsDisabledWhileInstalling()
{
    setInstalledPackages({QStringLiteral("fontforge-nox")});
    createRuntimeDir();
    const QString started = m_home->filePath(QStringLiteral("started"));
    // The script marks that it started, then sleeps for 600 seconds so the installation is still
    // running when it is cancelled.
    installConverter("#!/bin/sh\n: > '" + QFile::encodeName(started) + "'\nexec sleep 600\n");
    MainWindow window;
    QAction *installFont = action(window, "action_Install_Font");
    ModalAnswerer answerer;
    answerWizard(answerer, QStringLiteral("Serif"));
    answerer.messageBox(QMessageBox::Ok);
    // Starts true so that, if the poller never gets to read the action, the check below fails.
    bool enabledWhileRunning = true;
    QTimer poller;
    // Every 10 ms the poller waits until a progress dialog is the active modal widget and the
    // script has started. It then stops itself so it acts once, records the action's state and
    // clicks the dialog's button.
    connect(&poller, &QTimer::timeout, &poller, [&] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!progress || !QFileInfo::exists(started))
            return;
        poller.stop();
        enabledWhileRunning = installFont->isEnabled();
        progress->findChild<QPushButton *>()->click();
    });
    poller.start(10);

    // The trigger blocks inside the modal dialogs, and the timer fires in their event loops.
    installFont->trigger();

    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QVERIFY2(!enabledWhileRunning, "Install Font could be started again during an installation");
    // The cancel leads to a box starting with this text, which the queued Ok answers.
    QVERIFY(answerer.seen().last().text.startsWith(QStringLiteral("The font installation was cancelled.")));
    // The action is enabled again once the cancelled installation ends.
    QVERIFY(installFont->isEnabled());
    QVERIFY(m_requests.isEmpty());
}

QTEST_MAIN(TestMainWindowFonts)

#include "tst_mainwindowfonts.moc"
