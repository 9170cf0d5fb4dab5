/*
 * Drives the marker variable dialog through exec(), with its privileged write replaced by a
 * recorder. initTestCase installs the recorder, which stores each action and its arguments and
 * answers with m_result. init gives each test empty settings, no recorded requests, a successful
 * result and a fresh temporary sysroot holding only the factory default. A test first queues on a
 * ModalAnswerer, in order, what to do in each window the dialog opens. It then runs exec() and
 * afterwards checks the recorded requests, the texts of the boxes seen and the stored settings.
 */
#include "../app/modalanswerer.h"
#include "../system/systemfile.h"

#include "system/privilegedrequest.h"
#include "system/systempaths.h"
#include "variables/markervareditor.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace
{
struct Request {
    QString action;
    QVariantMap arguments;
};

// The request is keyed by this logical path, not by its location below the temporary sysroot, as
// the key checks after each exec() show.
const QString VariablesKey = QStringLiteral("/etc/cups/cups-marker-vars.conf");

QTableWidget *tableOf(QWidget *dialog)
{
    return dialog->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

// QVERIFY inside this void helper returns from the helper only; the failure is still recorded for
// the running test.
void clickButton(QWidget *dialog, QDialogButtonBox::StandardButton button)
{
    auto *box = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(box);
    // Clicked at once: the answerer runs this from the event loop and waits until it returns.
    box->button(button)->click();
}
}

class TestMarkerVarEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The lambda captures this, so a test can change m_result between two requests, as the
        // failed-write test does before its second try.
        PrivilegedRequest::setExecutor([this](const QString &action, const QVariantMap &arguments) {
            m_requests.append({action, arguments});
            return m_result;
        });
    }

    void init()
    {
        // Clears settings left by earlier tests, such as the stored geometry that the cancel test
        // reads back.
        QSettings().clear();
        m_requests.clear();
        m_result = {true, QString()};
        // reset() deletes the previous temporary folder, so no system file carries over from one
        // test to the next.
        m_root.reset(new QTemporaryDir);
        qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root->path()));
        writeSystemFile(SystemPaths::FactoryMarkerVariables, "mac-owner-phone:::2\n");
    }

    void cleanup()
    {
        qunsetenv("KELD_MARKER_SYSROOT");
    }

    void okSendsTheWholeFileInOneUpdate_data()
    {
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("sent");
        // The unknown type 7 is sent back as 0, and an empty name stays empty.
        QTest::newRow("default name and unknown type") << QByteArray("mac-inv-num::001/X:1\nx-attr:Own:{job-name}:7\n")
                                                      << QByteArray("mac-inv-num::001/X:1\nx-attr:Own:{job-name}:0\n");
        // The comment line and the trailing " # note" are dropped, while escaped colons inside
        // fields are kept as written.
        QTest::newRow("comments and colons") << QByteArray("# comment\nmac-distribution:a\\:b:SCRIPT\\:/usr/bin/x:2 # note\n")
                                             << QByteArray("mac-distribution:a\\:b:SCRIPT\\:/usr/bin/x:2\n");
        // A null array means no system file is written, so the editor falls back to the factory
        // default and sends that.
        QTest::newRow("no system file: the factory default") << QByteArray() << QByteArray("mac-owner-phone:::2\n");
    }

    void okSendsTheWholeFileInOneUpdate()
    {
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, sent);
        if (!system.isNull())
            writeSystemFile(SystemPaths::MarkerVariables, system);
        ModalAnswerer answerer;
        answerer.widget([](QWidget *dialog) {
            clickButton(dialog, QDialogButtonBox::Ok);
        });
        MarkerVarEditor editor(nullptr);
        QCOMPARE(editor.exec(), 1);
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(m_requests.first().action, QStringLiteral("update"));
        // There is exactly one key: the whole file goes in a single update, not one request per
        // row.
        QCOMPARE(m_requests.first().arguments.keys(), QStringList{VariablesKey});
        QCOMPARE(m_requests.first().arguments.value(VariablesKey).toByteArray(), sent);
        QVERIFY(QSettings().contains(QStringLiteral("MarkerVarEditor/geometry")));
    }

    void cancelSendsNothingButStoresGeometry()
    {
        ModalAnswerer answerer;
        answerer.widget([](QWidget *dialog) {
            dialog->resize(700, 460);
            clickButton(dialog, QDialogButtonBox::Cancel);
        });
        {
            // The scope destroys the first editor before the second is built, so the reopened size
            // comes from what the first one left in the settings.
            MarkerVarEditor editor(nullptr);
            QCOMPARE(editor.exec(), 1);
        }
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QVERIFY(m_requests.isEmpty());
        MarkerVarEditor reopened(nullptr);
        // 700 by 460 is the size set in the handler before Cancel, so the geometry is kept even
        // when nothing is sent.
        QCOMPARE(reopened.size(), QSize(700, 460));
    }

    void failedRequestKeepsTheDialogOpenWithItsEdits_data()
    {
        QTest::addColumn<QString>("error");
        QTest::newRow("refused") << "Authorization denied";
        QTest::newRow("cancelled") << "Authorisation was cancelled.";
    }

    void failedRequestKeepsTheDialogOpenWithItsEdits()
    {
        QFETCH(QString, error);
        writeSystemFile(SystemPaths::MarkerVariables, "mac-inv-num::001/X:1\n");
        m_result = {false, error};
        QString kept;
        ModalAnswerer answerer;
        answerer.widget([](QWidget *dialog) {
            tableOf(dialog)->item(0, 2)->setText(QStringLiteral("002/Y"));
            clickButton(dialog, QDialogButtonBox::Ok);
        });
        answerer.messageBox(QMessageBox::Ok);
        // Still open after the warning: the second try succeeds with the same edit.
        answerer.widget([this, &kept](QWidget *dialog) {
            kept = tableOf(dialog)->item(0, 2)->text();
            m_result = {true, QString()};
            clickButton(dialog, QDialogButtonBox::Ok);
        });
        MarkerVarEditor editor(nullptr);
        QCOMPARE(editor.exec(), 1);
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Error"));
        // The error text from the executor is appended verbatim after the fixed prefix.
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Unable to write marker variables. Error: ") + error);
        QCOMPARE(kept, QStringLiteral("002/Y"));
        QCOMPARE(m_requests.size(), 2);
        // The second request carries the edit: the third field changed from 001/X to 002/Y.
        QCOMPARE(m_requests.last().arguments.value(VariablesKey).toByteArray(), QByteArray("mac-inv-num::002/Y:1\n"));
    }

    void unreadableSystemFileIsRefusedNotReplaced()
    {
        // A folder in place of the file: it exists, but cannot be read as one, even by root.
        QVERIFY(QDir().mkpath(SystemPaths::resolve(SystemPaths::MarkerVariables)));
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::Ok);
        MarkerVarEditor editor(nullptr);
        // exec() returns 0, only the one box is answered and no request is recorded, so the folder
        // is left as it is.
        QCOMPARE(editor.exec(), 0);
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(answerer.seen().size(), 1);
        const QString shown = answerer.seen().first().text;
        // The box names the resolved path below the sysroot, unlike the logical key of requests;
        // the system error text follows it and must mention the directory.
        QVERIFY2(shown.startsWith(QStringLiteral("Unable to open file \"%1\". Error: ").arg(SystemPaths::resolve(SystemPaths::MarkerVariables))),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QLatin1String("directory"), Qt::CaseInsensitive), qPrintable(shown));
        QVERIFY(m_requests.isEmpty());
    }

    void unreadableFilesNameTheFileAndTheError()
    {
        // With the factory default removed, and no system file written by init, there is nothing
        // to load.
        QVERIFY(QFile::remove(SystemPaths::resolve(SystemPaths::FactoryMarkerVariables)));
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::Ok);
        MarkerVarEditor editor(nullptr);
        QCOMPARE(editor.exec(), 0);
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Error"));
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Unable to open file \"%1\". Error: No such file or directory")
                                                   .arg(SystemPaths::resolve(SystemPaths::FactoryMarkerVariables)));
        QVERIFY(m_requests.isEmpty());
    }

    void unwritableRowIsRefusedAndTheEditsStay()
    {
        writeSystemFile(SystemPaths::MarkerVariables, "mac-inv-num::001/X:1\n");
        QString kept;
        ModalAnswerer answerer;
        answerer.widget([](QWidget *dialog) {
            tableOf(dialog)->item(0, 1)->setText(QStringLiteral("Number #1"));
            clickButton(dialog, QDialogButtonBox::Ok);
        });
        answerer.messageBox(QMessageBox::Ok);
        answerer.widget([&kept](QWidget *dialog) {
            kept = tableOf(dialog)->item(0, 1)->text();
            tableOf(dialog)->item(0, 1)->setText(QStringLiteral("Number 1"));
            clickButton(dialog, QDialogButtonBox::Ok);
        });
        MarkerVarEditor editor(nullptr);
        QCOMPARE(editor.exec(), 1);
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        // Rows are counted from 1 in the message, so table row 0 is Row 1.
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Row 1 cannot be saved: The name \"Number #1\" cannot contain \"#\"."));
        QCOMPARE(kept, QStringLiteral("Number #1"));
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(m_requests.first().arguments.value(VariablesKey).toByteArray(), QByteArray("mac-inv-num:Number 1:001/X:1\n"));
    }

    void rowWithoutAttributeIsDroppedOnlyAfterAsking()
    {
        writeSystemFile(SystemPaths::MarkerVariables, "mac-inv-num::001/X:1\n");
        ModalAnswerer answerer;
        answerer.widget([](QWidget *dialog) {
            dialog->findChild<QToolButton *>(QStringLiteral("addToolButton"))->click();
            tableOf(dialog)->item(1, 2)->setText(QStringLiteral("123-45-67"));
            clickButton(dialog, QDialogButtonBox::Ok);
        });
        // Answering No to the drop question keeps the dialog open with both rows, as the next
        // handler checks.
        answerer.messageBox(QMessageBox::No);
        answerer.widget([](QWidget *dialog) {
            QCOMPARE(tableOf(dialog)->rowCount(), 2);
            clickButton(dialog, QDialogButtonBox::Ok);
        });
        answerer.messageBox(QMessageBox::Yes);
        MarkerVarEditor editor(nullptr);
        QCOMPARE(editor.exec(), 1);
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(m_requests.size(), 1);
        // After Yes, the row without an attribute is left out of the file.
        QCOMPARE(m_requests.first().arguments.value(VariablesKey).toByteArray(), QByteArray("mac-inv-num::001/X:1\n"));
    }

private:
    // Held by pointer so that init can replace the folder for every test; it lives until the next
    // init or the end of the run.
    std::unique_ptr<QTemporaryDir> m_root;
    QList<Request> m_requests;
    PrivilegedRequest::Result m_result;
};

QTEST_MAIN(TestMarkerVarEditor)

#include "tst_markervareditor.moc"
