/*
 * Tests the Keld integration helpers. keldInit must set the application name, organization name
 * and version, and it must store the about text. KeldHelpMenu must hold an about action and an
 * about-Qt action, in that order. The about test triggers the action while a zero-delay timer
 * reads and accepts the modal message box it opens, so the blocking dialog cannot stall the test.
 */
#include "platform/keldintegration.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestKeldIntegration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initSetsNamesAndVersion();
    void helpMenuHasAboutAndAboutQt();
    void aboutShowsNameVersionAndText();
};

void TestKeldIntegration::initSetsNamesAndVersion()
{
    // Both names are expected to be the fixed "keld-admin-marker", while the version and the about
    // text come back exactly as passed, including the <p> markup.
    keldInit(QStringLiteral("3.3.4"), QStringLiteral("Page marker setup utility for Keld<p>Allows to configure."));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("keld-admin-marker"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("keld-admin-marker"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("3.3.4"));
    QCOMPARE(keldAboutText(), QStringLiteral("Page marker setup utility for Keld<p>Allows to configure."));
}

void TestKeldIntegration::helpMenuHasAboutAndAboutQt()
{
    QWidget parent;
    KeldHelpMenu menu(&parent);
    QCOMPARE(menu.title(), QStringLiteral("&Help"));
    const QList<QAction *> actions = menu.actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0), menu.aboutAction());
    QCOMPARE(actions.at(1), menu.aboutQtAction());
    QCOMPARE(menu.aboutQtAction()->text(), QStringLiteral("About &Qt"));
}

void TestKeldIntegration::aboutShowsNameVersionAndText()
{
    keldInit(QStringLiteral("3.3.4"), QStringLiteral("Allows to configure page marker layout."));
    QWidget parent;
    KeldHelpMenu menu(&parent);
    QString shownText;
    // The timer fires once the event loop runs inside the modal dialog that trigger() opens. If no
    // message box is active then, shownText stays empty and the checks below fail with the empty
    // text.
    QTimer::singleShot(0, this, [&shownText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shownText = box->text();
        box->accept();
    });
    menu.aboutAction()->trigger();
    QVERIFY2(shownText.contains(QLatin1String("keld-admin-marker")), qPrintable(shownText));
    QVERIFY2(shownText.contains(QLatin1String("3.3.4")), qPrintable(shownText));
    QVERIFY2(shownText.contains(QLatin1String("Allows to configure page marker layout.")), qPrintable(shownText));
}

QTEST_MAIN(TestKeldIntegration)

#include "tst_keldintegration.moc"
