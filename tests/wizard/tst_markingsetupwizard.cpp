/*
 * Drives the marking setup wizard end to end under QTest, with a fake user directory and a fresh
 * temporary system root for each test, and checks its pages, field defaults, navigation, preview
 * dialog and the privileged "update" request that Finish sends. initTestCase installs a recording
 * executor on PrivilegedRequest, so every request lands in m_actions and m_requests and receives
 * m_result back instead of running anything. init resets that state, clears QSettings and seeds
 * the system root with marker variable and factory files before each test function and data row.
 * Tests move through pages with next() or the showOnPage and showOnLastPageFor helpers. They
 * create a ModalAnswerer before the click that opens a dialog, then read what it saw.
 */
#include "../app/modalanswerer.h"
#include "../system/systemfile.h"
#include "../teststrings.h"
#include "fakeuserdirectory.h"

#include "system/privilegedrequest.h"
#include "system/systempaths.h"
#include "wizard/markingsetupwizard.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// Registers WizardAnswers with the meta-type system so it can be a QTest data column and a QFETCH
// target; addColumn<WizardAnswers> needs this declaration to compile.
Q_DECLARE_METATYPE(WizardAnswers)

namespace
{
// Group IDs given to addGroup; accounts name their primary group by one of these values, and the
// braced list after it names further groups.
enum Gid : uint { Users = 100, Lpadmin = 120, Lpmac = 121 };
// Page ids in the order the wizard shows them, 0 to 7 as pagesInOrder checks; tests cast them to
// int to compare with currentId().
enum Page { Warning, MarkingMode, DuplexMode, ExtraSettings, DomainSelect, PrintAdmin, PrintOperator, MarkerVariables };

// Current system variable list seeded by init; Finish sends these bytes unchanged unless a table
// cell is edited. For example, setting row 0, column 2 to "002" turns the first line into
// "mac-inv-num::002:1".
const QByteArray Variables("mac-inv-num::{LEVEL_NAME}-001:1\nmac-owner-phone:::2\n");
// Factory variable list, expected in the request only when Restore default is chosen.
const QByteArray FactoryVariables("mac-workplace-id::{HOSTNAME}:0\n");
// Factory cupsd.conf, expected byte for byte in the request only when Restore default is chosen.
const QByteArray FactoryCupsdConf("# factory\nLogLevel warn\n");

// Turns a UTF-8 C string into a QString so data rows can be built from plain char arrays of field
// names.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

using Fields = QVariantMap;

// Kept as raw bytes so the tests can check that the list shows the decoded name while the request
// carries exactly these bytes.
const char NonAsciiUser[] = "j\xc3\xa9r\xc3\xb4me"; // jérôme, as a UTF-8 user database holds it
}

// Test object whose private slots QTest runs in declaration order, each *_data slot feeding rows
// to the slot of the same name without the suffix.
class TestMarkingSetupWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot; test mode moves standard locations to test directories
    // before any settings are read or cleared.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Installed before any wizard exists, so no test reaches the real privileged executor;
        // demoTellsWhatTheHelperWouldRun replaces it and puts it back through a guard.
        recordRequests();
        m_directory.addGroup(Users, "users");
        m_directory.addGroup(Lpadmin, "lpadmin");
        m_directory.addGroup(Lpmac, "lpmac");
        // Of these five accounts the admin list shows three rows, anna, boris and clara in that
        // order, with anna checked through her primary group Lpadmin.
        m_directory.addAccount("root", 0, 0);
        m_directory.addAccount("anna", 1000, Lpadmin);
        m_directory.addAccount("boris", 1001, Users, {Lpmac});
        m_directory.addAccount("clara", 1002, Users);
        m_directory.addAccount("nobody", 65534, Users, {Lpadmin});
    }

    // Runs before each test function and each data row, so no test sees requests, settings or
    // files left by another.
    void init()
    {
        // Clears the stored geometry so geometryIsRememberedEvenAfterCancel starts with nothing
        // remembered.
        QSettings().clear();
        m_actions.clear();
        m_requests.clear();
        // Default answer of the executor is success with no error text; tests that want a failure
        // or warnings overwrite it before clicking Finish.
        m_result = {true, QString()};
        // reset() destroys the previous temporary directory, which removes it from disk, before a
        // new empty one takes its place.
        m_root.reset(new QTemporaryDir);
        // The wizard's system paths resolve under this directory, which the tests rely on whenever
        // they create or remove files through SystemPaths::resolve.
        qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root->path()));
        // No cupsd.conf is written here, so unless a test writes one the wizard opens with initial
        // values, as the "no cupsd.conf" row expects.
        writeSystemFile(SystemPaths::MarkerVariables, Variables);
        writeSystemFile(SystemPaths::FactoryMarkerVariables, FactoryVariables);
        writeSystemFile(SystemPaths::FactoryCupsdConf, FactoryCupsdConf);
    }

    // Unsets the root so later code in the process does not resolve paths into a directory that
    // init is about to replace.
    void cleanup()
    {
        qunsetenv("KELD_MARKER_SYSROOT");
    }

    // Each row is a page id with the class name, title and subtitle that page must have.
    void pagesInOrder_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subTitle");
        QTest::newRow("1") << 0 << "WarningPage" << "Warning!" << "";
        QTest::newRow("2") << 1 << "MarkingModePage" << "Marking Mode" << "Select Marking Mode";
        QTest::newRow("3") << 2 << "DuplexModePage" << "Duplex Mode" << "Select Duplex Mode";
        QTest::newRow("4") << 3 << "ExtraSettingsPage" << "Extra Settings" << "Select extra CUPS settings";
        QTest::newRow("5") << 4 << "DomainSelectPage" << "FreeIPA Domain"
                           << "Are you plan to use CUPS inside FreeIPA domain? (CUPS should be installed on domain controller)";
        QTest::newRow("6") << 5 << "SelectPrintAdminPage" << "Print Administrator" << "Select print administrators";
        QTest::newRow("7") << 6 << "SelectPrintOperatorPage" << "Print Operator" << "Select print operators";
        QTest::newRow("8") << 7 << "MarkerVarEditorPage" << "Marker Variables"
                           << "Variable request settings<br><b>Attention!</b> After changing marker variable list, you will also need to customize "
                              "the marker template";
    }

    void pagesInOrder()
    {
        QFETCH(int, id);
        QFETCH(QString, className);
        QFETCH(QString, title);
        QFETCH(QString, subTitle);
        // A null parent and the shared fake directory; every test builds its own wizard so field
        // state never carries over.
        MarkingSetupWizard wizard(nullptr, m_directory);
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Marking Setup Wizard"));
        // All eight pages are registered whatever the marking mode, even though some modes end the
        // walk earlier.
        QCOMPARE(wizard.pageIds().size(), 8);
        QWizardPage *page = wizard.page(id);
        QCOMPARE(QLatin1String(page->metaObject()->className()), className);
        QCOMPARE(page->title(), title);
        QCOMPARE(page->subTitle(), subTitle);
    }

    // Rows pair a field name with the value it must hold before anything is clicked: Standard
    // marking, duplex Disabled, domain Disabled, every extra off.
    void fieldsStartWithTheirInitialValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        const std::pair<const char *, bool> switches[] = {
            {"MarkingMode:Disabled", false},       {"MarkingMode:Standard", true},          {"MarkingMode:AllowUserToMark", false},
            {"MarkingMode:AllowUserToSetAttrs", false}, {"MarkingMode:RestoreDefault", false},   {"DuplexMode:Disabled", true},
            {"DuplexMode:MarkerOnTheOtherSide", false}, {"DuplexMode:FonarikOnTheOtherSide", false}, {"ExtraSettings:Journal", false},
            {"ExtraSettings:Duplicate", false},     {"ExtraSettings:HighIntegrity", false},  {"ExtraSettings:SelectFont", false},
            {"DomainSelect:Enabled", false},        {"DomainSelect:Disabled", true},
        };
        // The field name doubles as the row name, so a failure names the field.
        for (const auto &entry : switches)
            QTest::newRow(entry.first) << text(entry.first) << QVariant(entry.second);
        // The user lists hold changes only: none before the administrator changes a check.
        for (const char *field : {"SelectPrintAdmin:usersToAdd", "SelectPrintAdmin:usersToRemove", "SelectPrintOperator:usersToAdd",
                                  "SelectPrintOperator:usersToRemove"})
            QTest::newRow(field) << text(field) << QVariant::fromValue(QByteArrayList());
        // The variables field starts as the exact bytes init wrote to the system list.
        QTest::newRow("variables as loaded") << "MarkerVarEditorPage:markerVariables" << QVariant(Variables);
    }

    void fieldsStartWithTheirInitialValues()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        MarkingSetupWizard wizard(nullptr, m_directory);
        QCOMPARE(wizard.field(field), value);
    }

    // Unchecking anna (row 0) and checking clara (row 2) must show up as one removal and one
    // addition; rows whose check matches current membership stay out of both lists.
    void userListsFollowTheChecks()
    {
        MarkingSetupWizard wizard(nullptr, m_directory);
        auto *list = wizard.page(PrintAdmin)->findChild<QListWidget *>();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        list->item(0)->setCheckState(Qt::Unchecked);
        list->item(2)->setCheckState(Qt::Checked);
        QCOMPARE(wizard.field(QStringLiteral("SelectPrintAdmin:usersToAdd")).value<QByteArrayList>(), userNames({"clara"}));
        QCOMPARE(wizard.field(QStringLiteral("SelectPrintAdmin:usersToRemove")).value<QByteArrayList>(), userNames({"anna"}));
    }

    // A directory with only root and daemon must still leave all four change fields as empty byte
    // array lists, not invalid values.
    void withoutRegularUsersTheListsAreEmpty()
    {
        FakeUserDirectory systemOnly;
        systemOnly.addAccount("root", 0, 0);
        systemOnly.addAccount("daemon", 999, 1);
        MarkingSetupWizard wizard(nullptr, systemOnly);
        for (const char *field : {"SelectPrintAdmin:usersToAdd", "SelectPrintAdmin:usersToRemove", "SelectPrintOperator:usersToAdd",
                                  "SelectPrintOperator:usersToRemove"})
            QCOMPARE(wizard.field(QLatin1String(field)).value<QByteArrayList>(), QByteArrayList());
    }

    // The last radio field set wins, so a row finishes on the mode page only when its last click
    // is Disabled or Restore default.
    void disabledAndRestoreDefaultFinishOnTheModePage_data()
    {
        QTest::addColumn<QStringList>("clicked");
        QTest::addColumn<bool>("final");
        QTest::newRow("disabled") << strings({"MarkingMode:Disabled"}) << true;
        QTest::newRow("restore default") << strings({"MarkingMode:RestoreDefault"}) << true;
        QTest::newRow("disabled, then a marking mode") << strings({"MarkingMode:Disabled", "MarkingMode:Standard"}) << false;
        QTest::newRow("disabled, then restore default") << strings({"MarkingMode:Disabled", "MarkingMode:RestoreDefault"}) << true;
        QTest::newRow("restore default, then disabled") << strings({"MarkingMode:RestoreDefault", "MarkingMode:Disabled"}) << true;
        QTest::newRow("restore default, then any user marks") << strings({"MarkingMode:RestoreDefault", "MarkingMode:AllowUserToMark"}) << false;
    }

    // Starts on the warning page, moves to the mode page, applies the clicks in order and checks
    // which buttons the mode page then offers.
    void disabledAndRestoreDefaultFinishOnTheModePage()
    {
        QFETCH(QStringList, clicked);
        QFETCH(bool, final);
        MarkingSetupWizard wizard(nullptr, m_directory);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // Show changes is hidden on the warning page, before any mode is chosen.
        QVERIFY2(!showChangesButton(wizard)->isVisible(), "Show changes offered on the first page");
        wizard.next();
        QCOMPARE(wizard.currentId(), int(MarkingMode));
        // setField with true on a radio field acts like clicking it, checking that button and
        // unchecking the others in its group.
        for (const QString &field : qAsConst(clicked))
            wizard.setField(field, true);
        QCOMPARE(wizard.currentPage()->isFinalPage(), final);
        // Next and Finish swap visibility, and Show changes follows Finish, so the preview is
        // offered exactly where Finish is.
        QCOMPARE(wizard.button(QWizard::NextButton)->isVisible(), !final);
        QCOMPARE(wizard.button(QWizard::FinishButton)->isVisible(), final);
        QCOMPARE(showChangesButton(wizard)->isVisible(), final);
    }

    // With Standard marking the walk covers all eight pages, and only the last one offers Show
    // changes next to Finish.
    void showChangesIsOfferedOnTheLastPage()
    {
        MarkingSetupWizard wizard(nullptr, m_directory);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // Stops before MarkerVariables, so seven pages are checked hidden; the message counts
        // pages from 1.
        for (int page = Warning; page < MarkerVariables; ++page) {
            QVERIFY2(!showChangesButton(wizard)->isVisible(), qPrintable(QStringLiteral("offered on page %1").arg(page + 1)));
            wizard.next();
        }
        QCOMPARE(wizard.currentId(), int(MarkerVariables));
        QVERIFY(showChangesButton(wizard)->isVisible());
        QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());
    }

    // The preview must list the membership diff and the cupsd.conf path, send no request and leave
    // the wizard open on the same page.
    void showChangesPreviewsWhatFinishWouldSend()
    {
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY(showOnPage(wizard, MarkerVariables));
        auto *admins = wizard.page(PrintAdmin)->findChild<QListWidget *>();
        admins->item(0)->setCheckState(Qt::Unchecked);
        admins->item(2)->setCheckState(Qt::Checked);
        QString shown;
        ModalAnswerer answerer;
        // Reads the preview text and queues a reject, so the dialog closes from its own event loop
        // after this callback returns.
        answerer.widget([&shown](QWidget *dialog) {
            shown = dialog->findChild<QPlainTextEdit *>(QStringLiteral("changesView"))->toPlainText();
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        showChangesButton(wizard)->click();
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QVERIFY2(shown.contains(QStringLiteral("+ clara joins")) && shown.contains(QStringLiteral("- anna leaves")), qPrintable(shown));
        // boris keeps his lpmac membership, so his name must not appear anywhere in the preview.
        QVERIFY2(!shown.contains(QStringLiteral("boris")), "an unchanged membership is shown as a change");
        QVERIFY2(shown.contains(QStringLiteral("/etc/cups/cupsd.conf")), qPrintable(shown));
        // Show changes only previews; the executor has not been called.
        QVERIFY(m_requests.isEmpty());
        QCOMPARE(wizard.currentId(), int(MarkerVariables));
        QVERIFY(wizard.isVisible());
    }

    // Each row holds the fields to set on the mode page and the answers whose cupsd.conf Finish
    // must send; the "standard" row changes nothing and expects default answers.
    void finishSendsOneUpdateWithSixKeys_data()
    {
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<WizardAnswers>("answers");

        WizardAnswers disabled;
        disabled.markingMode = WizardAnswers::MarkingMode::Disabled;
        QTest::newRow("disabled") << Fields{{QStringLiteral("MarkingMode:Disabled"), true}} << disabled;
        QTest::newRow("standard") << Fields() << WizardAnswers();

        WizardAnswers userMarks;
        userMarks.markingMode = WizardAnswers::MarkingMode::AllowUserToMark;
        userMarks.domain = true;
        userMarks.duplexMode = WizardAnswers::DuplexMode::MarkerOnTheOtherSide;
        userMarks.journal = true;
        QTest::newRow("any user marks, in a domain") << Fields{{QStringLiteral("MarkingMode:AllowUserToMark"), true},
                                                               {QStringLiteral("DomainSelect:Enabled"), true},
                                                               {QStringLiteral("DuplexMode:MarkerOnTheOtherSide"), true},
                                                               {QStringLiteral("ExtraSettings:Journal"), true}}
                                                     << userMarks;

        WizardAnswers userSetsAttributes;
        userSetsAttributes.markingMode = WizardAnswers::MarkingMode::AllowUserToSetAttrs;
        userSetsAttributes.duplexMode = WizardAnswers::DuplexMode::FonarikOnTheOtherSide;
        userSetsAttributes.duplicate = true;
        userSetsAttributes.highIntegrity = true;
        userSetsAttributes.selectFont = true;
        QTest::newRow("any user sets attributes, every extra") << Fields{{QStringLiteral("MarkingMode:AllowUserToSetAttrs"), true},
                                                                         {QStringLiteral("DuplexMode:FonarikOnTheOtherSide"), true},
                                                                         {QStringLiteral("ExtraSettings:Duplicate"), true},
                                                                         {QStringLiteral("ExtraSettings:HighIntegrity"), true},
                                                                         {QStringLiteral("ExtraSettings:SelectFont"), true}}
                                                               << userSetsAttributes;
    }

    // Sets the row's fields while on the mode page and walks to whichever page is final for that
    // mode; QWizard fields are global, so fields of later pages can be set from there.
    void finishSendsOneUpdateWithSixKeys()
    {
        QFETCH(Fields, fields);
        QFETCH(WizardAnswers, answers);
        MarkingSetupWizard wizard(nullptr, m_directory);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        wizard.next();
        for (auto field = fields.cbegin(); field != fields.cend(); ++field)
            wizard.setField(field.key(), field.value());
        // For Disabled the mode page is already final, so this loop does not run.
        while (!wizard.currentPage()->isFinalPage())
            wizard.next();
        wizard.button(QWizard::FinishButton)->click();

        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // Exactly one action, named "update", is sent per successful Finish.
        QCOMPARE(m_actions, strings({"update"}));
        const QVariantMap &request = m_requests.first();
        // QVariantMap keys come back sorted, and '/' sorts before 'l', so the two file paths
        // precede the four group keys.
        QCOMPARE(request.keys(), strings({"/etc/cups/cups-marker-vars.conf", "/etc/cups/cupsd.conf", "lpadmin:add", "lpadmin:remove", "lpmac:add",
                                          "lpmac:remove"}));
        QCOMPARE(request.value(QStringLiteral("/etc/cups/cupsd.conf")).toByteArray(), cupsdConfFor(answers));
        QCOMPARE(request.value(QStringLiteral("/etc/cups/cups-marker-vars.conf")).toByteArray(), Variables);
        // Nobody's check was changed: no membership changes, so no name is sent.
        for (const char *key : {"lpadmin:add", "lpadmin:remove", "lpmac:add", "lpmac:remove"}) {
            // An empty membership list must still travel as a QByteArrayList, not a string list or
            // an invalid value.
            QCOMPARE(request.value(QLatin1String(key)).userType(), int(QMetaType::QByteArrayList));
            QCOMPARE(request.value(QLatin1String(key)).value<QByteArrayList>(), QByteArrayList());
        }
    }

    // Only changed checks produce names: anna leaves and clara joins lpadmin, while lpmac gets
    // nothing.
    void finishSendsOnlyTheMembershipsThatChange()
    {
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY(showOnPage(wizard, MarkerVariables));
        auto *admins = wizard.page(PrintAdmin)->findChild<QListWidget *>();
        admins->item(0)->setCheckState(Qt::Unchecked); // anna leaves
        admins->item(2)->setCheckState(Qt::Checked);   // clara joins
        auto *operators = wizard.page(PrintOperator)->findChild<QListWidget *>();
        // boris already belongs to lpmac, so checking him adds nothing and both lpmac lists stay
        // empty.
        operators->item(1)->setCheckState(Qt::Checked); // boris stays
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QVariantMap &request = m_requests.first();
        QCOMPARE(request.value(QStringLiteral("lpadmin:add")).value<QByteArrayList>(), userNames({"clara"}));
        QCOMPARE(request.value(QStringLiteral("lpadmin:remove")).value<QByteArrayList>(), userNames({"anna"}));
        QCOMPARE(request.value(QStringLiteral("lpmac:add")).value<QByteArrayList>(), QByteArrayList());
        QCOMPARE(request.value(QStringLiteral("lpmac:remove")).value<QByteArrayList>(), QByteArrayList());
    }

    // Accounts the helper would refuse by name must not stop Finish as long as their membership stays.
    void unusualAccountsTravelAsTheirOwnBytes_data()
    {
        // Row -1 means no check is touched; row 1 is the non-ASCII account, which must then be
        // sent as its UTF-8 bytes.
        QTest::addColumn<int>("checkedRow");
        QTest::addColumn<QByteArrayList>("joining");
        QTest::newRow("nobody's membership changes") << -1 << QByteArrayList();
        QTest::newRow("the non-ASCII account joins") << 1 << userNames({NonAsciiUser});
    }

    // Uses its own directory with a UTF-8 name and a name containing a space, both listed as admin
    // candidates next to anna.
    void unusualAccountsTravelAsTheirOwnBytes()
    {
        QFETCH(int, checkedRow);
        QFETCH(QByteArrayList, joining);
        FakeUserDirectory directory;
        directory.addGroup(Users, "users");
        directory.addGroup(Lpadmin, "lpadmin");
        directory.addGroup(Lpmac, "lpmac");
        directory.addAccount("anna", 1000, Lpadmin);
        directory.addAccount(NonAsciiUser, 1001, Users);
        directory.addAccount("Bad Name", 1002, Users, {Lpmac}); // made with --allow-bad-names
        MarkingSetupWizard wizard(nullptr, directory);
        QVERIFY(showOnPage(wizard, MarkerVariables));
        auto *admins = wizard.page(PrintAdmin)->findChild<QListWidget *>();
        // The list shows the decoded name, while the request compared later carries the original
        // bytes.
        QCOMPARE(admins->item(1)->text(), QStringLiteral("j\u00e9r\u00f4me"));
        QCOMPARE(admins->item(2)->text(), QStringLiteral("Bad Name"));
        if (checkedRow >= 0)
            admins->item(checkedRow)->setCheckState(Qt::Checked);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // Exactly one request: Finish goes through even though "Bad Name" is listed, since its
        // membership does not change.
        QCOMPARE(m_requests.size(), 1);
        const QVariantMap &request = m_requests.first();
        QCOMPARE(request.value(QStringLiteral("lpadmin:add")).value<QByteArrayList>(), joining);
        for (const char *key : {"lpadmin:remove", "lpmac:add", "lpmac:remove"})
            QCOMPARE(request.value(QLatin1String(key)).value<QByteArrayList>(), QByteArrayList());
    }

    // Restore default sends both factory files as read from disk and four empty group lists, six
    // keys in all.
    void restoreDefaultSendsTheFactoryFilesUnchanged()
    {
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY(showOnLastPageFor(wizard, QStringLiteral("MarkingMode:RestoreDefault")));
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(m_requests.size(), 1);
        const QVariantMap &request = m_requests.first();
        QCOMPARE(request.size(), 6);
        QCOMPARE(request.value(QStringLiteral("/etc/cups/cupsd.conf")).toByteArray(), FactoryCupsdConf);
        QCOMPARE(request.value(QStringLiteral("/etc/cups/cups-marker-vars.conf")).toByteArray(), FactoryVariables);
        for (const char *key : {"lpadmin:add", "lpadmin:remove", "lpmac:add", "lpmac:remove"})
            QCOMPARE(request.value(QLatin1String(key)).toStringList(), QStringList());
    }

    // Each row names the factory file to break, how to break it, and text the error message must
    // contain regardless of case.
    void restoreDefaultWithoutAFactoryFileSendsNothing_data()
    {
        QTest::addColumn<QString>("logical");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("reason");
        // An empty replacement means the file is only removed.
        QTest::newRow("cupsd.conf missing") << QString(SystemPaths::FactoryCupsdConf) << "" << "No such file or directory";
        QTest::newRow("variables missing") << QString(SystemPaths::FactoryMarkerVariables) << "" << "No such file or directory";
        QTest::newRow("cupsd.conf unreadable") << QString(SystemPaths::FactoryCupsdConf) << "folder" << "directory";
        QTest::newRow("cupsd.conf empty") << QString(SystemPaths::FactoryCupsdConf) << "empty file" << "the file is empty";
    }

    void restoreDefaultWithoutAFactoryFileSendsNothing()
    {
        QFETCH(QString, logical);
        QFETCH(QString, replacement);
        QFETCH(QString, reason);
        // Maps the logical factory path to its place inside this test's system root.
        const QString path = SystemPaths::resolve(logical);
        // init wrote this file, so removing it must succeed; otherwise the row would test nothing.
        QVERIFY(QFile::remove(path));
        if (replacement == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        if (replacement == QLatin1String("empty file"))
            writeSystemFile(logical, QByteArray());
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY(showOnLastPageFor(wizard, QStringLiteral("MarkingMode:RestoreDefault")));
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::Ok);
        wizard.button(QWizard::FinishButton)->click();
        // Polls until the answerer has handled the box, since it may be shown after click()
        // returns.
        QTRY_VERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Error"));
        const QString shown = answerer.seen().first().text;
        // The message begins with the resolved path in quotes, followed by the read error.
        QVERIFY2(shown.startsWith(QStringLiteral("Unable to read the default configuration \"%1\". Error: ").arg(path)), qPrintable(shown));
        QVERIFY2(shown.contains(reason, Qt::CaseInsensitive), qPrintable(shown));
        QVERIFY(m_requests.isEmpty());
        QVERIFY(wizard.isVisible());
        // No request is sent and the wizard stays on the mode page, where Restore default made
        // Finish available.
        QCOMPARE(wizard.currentId(), int(MarkingMode));
    }

    // Each row is error text the executor returns; the wizard must show it after its own prefix.
    void failedRequestKeepsTheWizardOpenWithEveryAnswer_data()
    {
        QTest::addColumn<QString>("error");
        QTest::newRow("refused") << "Authorization denied";
        QTest::newRow("cancelled") << "Authorisation was cancelled.";
        QTest::newRow("restart failed, restored")
            << "Unable to restart CUPS (exit code 1). The previous configuration was restored and CUPS runs again.";
        QTest::newRow("restart failed, not restored")
            << "Unable to restart CUPS (exit code 1). The previous configuration could not be restored (Permission denied), and CUPS did not start again.";
    }

    void failedRequestKeepsTheWizardOpenWithEveryAnswer()
    {
        QFETCH(QString, error);
        // The executor fails this time with the row's error.
        m_result = {false, error};
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY(showOnLastPageFor(wizard, QStringLiteral("MarkingMode:AllowUserToMark")));
        // Checks clara as an admin, so the retry can be shown to resend that change.
        wizard.page(PrintAdmin)->findChild<QListWidget *>()->item(2)->setCheckState(Qt::Checked);
        // Row 0, column 2 is the third colon field of the first variable line, so the sent list
        // must contain "mac-inv-num::002:1".
        wizard.page(MarkerVariables)->findChild<QTableWidget *>()->item(0, 2)->setText(QStringLiteral("002"));
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::Ok);
        wizard.button(QWizard::FinishButton)->click();
        QTRY_VERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Error"));
        // The message is the fixed prefix followed by the executor's error, word for word.
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Unable to update CUPS configuration. Error: ") + error);
        QVERIFY2(wizard.isVisible(), "the wizard closed and its answers are lost");
        QCOMPARE(wizard.currentId(), int(MarkerVariables));

        // Trying again sends the same answers.
        m_result = {true, QString()};
        // The executor now succeeds, and a second Finish must send what the first one sent.
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(m_requests.size(), 2);
        // Equal requests prove the checked admin and the edited variable survived the failed
        // attempt.
        QCOMPARE(m_requests.last(), m_requests.first());
        QCOMPARE(m_requests.last().value(QStringLiteral("lpadmin:add")).value<QByteArrayList>(), userNames({"clara"}));
        QVERIFY(m_requests.last().value(QStringLiteral("/etc/cups/cups-marker-vars.conf")).toByteArray().contains("mac-inv-num::002:1"));
    }

    // Rows are answer sets written as cupsd.conf before the wizard opens; each must come back as
    // the pages' checked buttons.
    void opensWithTheAnswersOfTheCurrentConfiguration_data()
    {
        QTest::addColumn<WizardAnswers>("current");
        WizardAnswers configured;
        configured.markingMode = WizardAnswers::MarkingMode::AllowUserToMark;
        configured.duplexMode = WizardAnswers::DuplexMode::FonarikOnTheOtherSide;
        configured.journal = true;
        configured.highIntegrity = true;
        configured.domain = true;
        QTest::newRow("any user marks, fonarik, journal, high integrity, domain") << configured;
        WizardAnswers attributes;
        attributes.markingMode = WizardAnswers::MarkingMode::AllowUserToSetAttrs;
        attributes.duplexMode = WizardAnswers::DuplexMode::MarkerOnTheOtherSide;
        attributes.duplicate = true;
        attributes.selectFont = true;
        QTest::newRow("any user sets attributes, marker duplex, duplicate, font") << attributes;
        QTest::newRow("standard") << WizardAnswers();
    }

    // Next, Next, Finish on a configured server writes back what is there.
    void opensWithTheAnswersOfTheCurrentConfiguration()
    {
        // Writes cupsd.conf as cupsDConfFor makes it, so the wizard should recognise it and load
        // these answers.
        QFETCH(WizardAnswers, current);
        writeSystemFile(SystemPaths::CupsdConf, cupsdConfFor(current));
        MarkingSetupWizard wizard(nullptr, m_directory);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // The warning page says where the shown values came from.
        QCOMPARE(originSentence(wizard), QStringLiteral("The pages show the configuration in /etc/cups/cupsd.conf, as this wizard wrote it."));
        // Walks every page and leaves the wizard on its final page, which is checked a few lines
        // further down.
        const QMap<QString, bool> shown = checkedButtonsOnEveryPage(wizard);
        QCOMPARE(shown.value(QStringLiteral("Allow any user to mark and print own jobs")),
                 current.markingMode == WizardAnswers::MarkingMode::AllowUserToMark);
        QCOMPARE(shown.value(QStringLiteral("Allow any user to set MAC attributes of the own jobs")),
                 current.markingMode == WizardAnswers::MarkingMode::AllowUserToSetAttrs);
        QCOMPARE(shown.value(QStringLiteral("Only the print operator can mark and print jobs")), current.markingMode == WizardAnswers::MarkingMode::Standard);
        QCOMPARE(shown.value(QStringLiteral("Print all markers on the other side of paper")),
                 current.duplexMode == WizardAnswers::DuplexMode::MarkerOnTheOtherSide);
        QCOMPARE(shown.value(QStringLiteral("Print fonarik on the other side of paper")),
                 current.duplexMode == WizardAnswers::DuplexMode::FonarikOnTheOtherSide);
        QCOMPARE(shown.value(QStringLiteral("Enable marking journal")), current.journal);
        QCOMPARE(shown.value(QStringLiteral("Duplicate printed documents")), current.duplicate);
        QCOMPARE(shown.value(QStringLiteral("Require high integrity for print admin")), current.highIntegrity);
        QCOMPARE(shown.value(QStringLiteral("Prompt for font before marking")), current.selectFont);
        // The domain page offers Yes and No; exactly one of them is checked, following
        // current.domain.
        QCOMPARE(shown.value(QStringLiteral("Yes")), current.domain);
        QCOMPARE(shown.value(QStringLiteral("No")), !current.domain);

        QCOMPARE(wizard.currentId(), int(MarkerVariables));
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // Finishing without changes must write back the same bytes that were read.
        QCOMPARE(m_requests.first().value(QStringLiteral("/etc/cups/cupsd.conf")).toByteArray(), cupsdConfFor(current));
    }

    // A Disabled configuration opens with Disabled chosen, so the mode page already offers Finish.
    void opensDisabledWithFinishOnTheModePage()
    {
        WizardAnswers disabled;
        disabled.markingMode = WizardAnswers::MarkingMode::Disabled;
        writeSystemFile(SystemPaths::CupsdConf, cupsdConfFor(disabled));
        MarkingSetupWizard wizard(nullptr, m_directory);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        // The warning page still offers Next, even though the loaded mode makes the next page
        // final.
        QVERIFY(wizard.button(QWizard::NextButton)->isVisible());
        wizard.next();
        QCOMPARE(wizard.currentId(), int(MarkingMode));
        // findChild returns the first radio button created on the page, which must be the checked
        // one here.
        QVERIFY(wizard.currentPage()->findChild<QRadioButton *>()->isChecked()); // the first radio: Disabled
        QVERIFY2(!wizard.button(QWizard::NextButton)->isVisible(), "Next is offered on the last page");
        QVERIFY(wizard.button(QWizard::FinishButton)->isVisible());
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(m_requests.first().value(QStringLiteral("/etc/cups/cupsd.conf")).toByteArray(), cupsdConfFor(disabled));
    }

    // Rows pick how cupsd.conf looks ("" means absent, as init leaves it) and the sentence the
    // origin label must start with.
    void opensWithInitialValuesAndSaysWhy_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("no cupsd.conf") << "" << "The pages show the initial values, because /etc/cups/cupsd.conf does not exist.";
        QTest::newRow("written by hand") << "plain" << "The pages show the initial values, because /etc/cups/cupsd.conf was not written by this wizard.";
        // This sentence ends with the read error, which the test checks names a directory.
        QTest::newRow("unreadable") << "folder" << "The pages show the initial values, because /etc/cups/cupsd.conf cannot be read: ";
    }

    void opensWithInitialValuesAndSaysWhy()
    {
        QFETCH(QString, current);
        QFETCH(QString, sentence);
        // A file without the wizard's own format must be treated as hand-written.
        if (current == QLatin1String("plain"))
            writeSystemFile(SystemPaths::CupsdConf, "LogLevel warn\nListen localhost:631\n");
        if (current == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(SystemPaths::resolve(SystemPaths::CupsdConf)));
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY2(originSentence(wizard).startsWith(sentence), qPrintable(originSentence(wizard)));
        if (current == QLatin1String("folder"))
            QVERIFY2(originSentence(wizard).contains(QLatin1String("directory"), Qt::CaseInsensitive), qPrintable(originSentence(wizard)));
        // In every case the wizard falls back to default answers.
        QVERIFY(wizard.answers() == WizardAnswers());
    }

    // Rows give the domain setting in the existing file, the mode to choose, and the expected
    // warning; an empty sentence means the label stays hidden.
    void networkChangeIsSaidBeforeFinish_data()
    {
        QTest::addColumn<bool>("domainBefore");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("disabled on a domain server") << true << "MarkingMode:Disabled"
                                                     << "Finish changes how CUPS listens and authenticates: Listen 0.0.0.0:631 becomes localhost:631, "
                                                        "Browsing Yes becomes No, DefaultAuthType Negotiate becomes Basic, "
                                                        "DefaultPolicy authenticated becomes default, ServerAlias * becomes none.";
        QTest::newRow("disabled on a local server") << false << "MarkingMode:Disabled"
                                                    << "Finish changes how CUPS listens and authenticates: "
                                                       "DefaultPolicy authenticated becomes default, ServerAlias * becomes none.";
        QTest::newRow("marking again on a domain server") << true << "MarkingMode:Standard" << "";
    }

    void networkChangeIsSaidBeforeFinish()
    {
        QFETCH(bool, domainBefore);
        QFETCH(QString, mode);
        QFETCH(QString, sentence);
        WizardAnswers before;
        before.domain = domainBefore;
        // The existing cupsd.conf is what the wizard would write for default answers with only the
        // domain flag set.
        writeSystemFile(SystemPaths::CupsdConf, cupsdConfFor(before));
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY(showOnLastPageFor(wizard, mode));
        // The label sits on whichever page is final for the chosen mode.
        auto *label = wizard.currentPage()->findChild<QLabel *>(QStringLiteral("networkChangeLabel"));
        QVERIFY(label);
        QCOMPARE(label->isVisible(), !sentence.isEmpty());
        if (!sentence.isEmpty()) {
            QCOMPARE(label->text(), sentence);
            // Waits for layout until the label is at least as tall as its wrapped text needs at
            // its current width.
            QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()), "the sentence is cut off");
        }
        // The written file stays as the table makes it.
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        // The label only informs: the sent cupsd.conf still equals what the current answers
        // produce.
        QCOMPARE(m_requests.first().value(QStringLiteral("/etc/cups/cupsd.conf")).toByteArray(), cupsdConfFor(wizard.answers()));
    }

    // Rows choose a mode, whether the factory list is removed as well, and text the error must
    // contain.
    void unreadableVariablesAreNeverReplaced_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("factoryToo");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disabled, system file unreadable") << "MarkingMode:Disabled" << false << "directory";
        QTest::newRow("marking, system file unreadable") << "MarkingMode:Standard" << false << "directory";
        QTest::newRow("marking, no list at all") << "MarkingMode:Standard" << true << "No such file or directory";
    }

    // With the system list replaced by a directory, or with both lists gone, Finish must show one
    // error, send nothing and keep the wizard on its page.
    void unreadableVariablesAreNeverReplaced()
    {
        QFETCH(QString, mode);
        QFETCH(bool, factoryToo);
        QFETCH(QString, reason);
        const QString system = SystemPaths::resolve(SystemPaths::MarkerVariables);
        QVERIFY(QFile::remove(system));
        // The path the error must name: the system list when it is a directory, the factory list
        // when both are gone.
        QString failing = system;
        if (factoryToo) {
            failing = SystemPaths::resolve(SystemPaths::FactoryMarkerVariables);
            QVERIFY(QFile::remove(failing));
        } else {
            QVERIFY(QDir().mkpath(system)); // there, but no file to read, even for root
        }
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY(showOnLastPageFor(wizard, mode));
        // Remembers the final page, which depends on the mode: the mode page for Disabled,
        // MarkerVariables for Standard.
        const int lastPage = wizard.currentId();
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::Ok);
        wizard.button(QWizard::FinishButton)->click();
        QTRY_VERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        // Exactly one message box, so no second box follows the error.
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Error"));
        const QString shown = answerer.seen().first().text;
        QVERIFY2(shown.startsWith(QStringLiteral("Unable to open file \"%1\". Error: ").arg(failing)), qPrintable(shown));
        QVERIFY2(shown.contains(reason, Qt::CaseInsensitive), qPrintable(shown));
        QVERIFY(m_requests.isEmpty());
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentId(), lastPage);
    }

    // A successful request that carries warnings shows one Warning box with their text and still
    // accepts the wizard.
    void groupWarningsOfASuccessfulFinishAreShown()
    {
        // The third member carries the warning texts returned with an otherwise successful result.
        m_result = {true, QString(), {QStringLiteral("Unable to add clara to the group lpmac: adduser failed.")}};
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY(showOnPage(wizard, MarkerVariables));
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::Ok);
        wizard.button(QWizard::FinishButton)->click();
        QTRY_VERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Warning"));
        QVERIFY2(answerer.seen().first().text.contains(QLatin1String("Unable to add clara to the group lpmac")), qPrintable(answerer.seen().first().text));
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
    }

    // Without a swapped executor, inside a sysroot, the demo system answers.
    void demoTellsWhatTheHelperWouldRun()
    {
        // Guard whose destructor reinstalls the recording executor when the function returns,
        // including when a failed QVERIFY returns early.
        struct RecordingAgain {
            std::function<void()> restore;
            ~RecordingAgain() { restore(); }
        } recordingAgain{[this] { recordRequests(); }};
        // An empty function removes the executor installed in initTestCase.
        PrivilegedRequest::setExecutor({});
        // Creates /etc/cups inside the system root so the demo has a directory to write cupsd.conf
        // into.
        QVERIFY(QDir().mkpath(SystemPaths::resolve(QStringLiteral("/etc/cups"))));
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY(showOnPage(wizard, MarkerVariables));
        wizard.page(PrintAdmin)->findChild<QListWidget *>()->item(2)->setCheckState(Qt::Checked);
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::Ok);
        wizard.button(QWizard::FinishButton)->click();
        QTRY_VERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(answerer.seen().size(), 1);
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Information"));
        // The information text ends with the commands for clara joining lpadmin and the CUPS
        // restart.
        QVERIFY2(answerer.seen().first().text.endsWith(QLatin1String("as root:\n/usr/sbin/adduser -- clara lpadmin\nsystemctl restart cups")),
                 qPrintable(answerer.seen().first().text));
        // The demo wrote cupsd.conf inside the system root, with the default answers' content.
        QFile written(SystemPaths::resolve(SystemPaths::CupsdConf));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), cupsdConfFor(WizardAnswers()));
    }

    // A name containing "#" in row 0, column 1 must stop Finish with a message that counts rows
    // from 1.
    void finishWaitsForAnUnwritableVariable()
    {
        MarkingSetupWizard wizard(nullptr, m_directory);
        QVERIFY(showOnPage(wizard, MarkerVariables));
        wizard.page(MarkerVariables)->findChild<QTableWidget *>()->item(0, 1)->setText(QStringLiteral("No. #"));
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::Ok);
        wizard.button(QWizard::FinishButton)->click();
        QTRY_VERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        // Row 0 is reported as "Row 1", and the name is quoted exactly as typed.
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Row 1 cannot be saved: The name \"No. #\" cannot contain \"#\"."));
        QVERIFY(m_requests.isEmpty());
        QVERIFY(wizard.isVisible());
    }

    // The inner scope destroys the cancelled wizard before a new one is built, so the geometry can
    // only come from QSettings.
    void geometryIsRememberedEvenAfterCancel()
    {
        {
            MarkingSetupWizard wizard(nullptr, m_directory);
            wizard.show();
            QVERIFY(QTest::qWaitForWindowExposed(&wizard));
            wizard.resize(910, 640);
            // Cancelling still stores the geometry under MarkingSetupWizard/geometry and sends no
            // request.
            wizard.reject();
        }
        QVERIFY(m_requests.isEmpty());
        QVERIFY(QSettings().contains(QStringLiteral("MarkingSetupWizard/geometry")));
        MarkingSetupWizard reopened(nullptr, m_directory);
        // The new wizard is never shown, yet it already has the remembered size.
        QCOMPARE(reopened.size(), QSize(910, 640));
    }

private:
    // Each call appends the action and its arguments, then returns m_result as it is at call time,
    // so a test can change the outcome between two clicks.
    void recordRequests()
    {
        PrivilegedRequest::setExecutor([this](const QString &action, const QVariantMap &arguments) {
            m_actions.append(action);
            m_requests.append(arguments);
            return m_result;
        });
    }

    // Returns placeholder text when the label is missing, so a comparison fails with a readable
    // message instead of dereferencing null.
    static QString originSentence(const MarkingSetupWizard &wizard)
    {
        const auto *label = wizard.page(Warning)->findChild<QLabel *>(QStringLiteral("originLabel"));
        return label ? label->text() : QStringLiteral("(no origin label)");
    }

    /// Walks from the first page to the last and notes every radio button and check box by its text, as shown on its page.
    static QMap<QString, bool> checkedButtonsOnEveryPage(MarkingSetupWizard &wizard)
    {
        // A button text seen on a later page overwrites an earlier entry with the same text.
        QMap<QString, bool> checked;
        while (true) {
            const QList<QAbstractButton *> buttons = wizard.currentPage()->findChildren<QAbstractButton *>();
            for (const QAbstractButton *button : buttons) {
                // Only visible buttons count, which requires the wizard to be shown; hidden ones
                // would otherwise add entries with misleading states.
                if (button->isVisible())
                    checked.insert(button->text(), button->isChecked());
            }
            // Stops on the page that is final for the current mode and leaves the wizard there.
            if (wizard.currentPage()->isFinalPage())
                return checked;
            wizard.next();
        }
    }

    /// Shows the wizard and walks on to the page `id`.
    static bool showOnPage(MarkingSetupWizard &wizard, Page id)
    {
        // Widget visibility and the page walk need a shown, exposed window.
        wizard.show();
        if (!QTest::qWaitForWindowExposed(&wizard))
            return false;
        // id must lie on the walk to the final page for the current mode, since next() does not go
        // past the final page.
        while (wizard.currentId() != id)
            wizard.next();
        return true;
    }

    /// Shows the wizard, chooses the marking mode field `mode` and walks on to the page Finish is on.
    static bool showOnLastPageFor(MarkingSetupWizard &wizard, const QString &mode)
    {
        if (!showOnPage(wizard, MarkingMode))
            return false;
        // The mode is set on the mode page before walking, because it decides which page is final.
        wizard.setField(mode, true);
        while (!wizard.currentPage()->isFinalPage())
            wizard.next();
        return true;
    }

    static QAbstractButton *showChangesButton(QWizard &wizard)
    {
        // CustomButton1 is expected to be Show changes; a different text only logs a warning and
        // the button is still returned.
        QAbstractButton *button = wizard.button(QWizard::CustomButton1);
        if (button->text() != QStringLiteral("Show changes…"))
            qWarning("the custom button is %s", qPrintable(button->text()));
        return button;
    }

    // Accounts and groups from initTestCase, shared by every test that builds its wizard with it.
    FakeUserDirectory m_directory;
    // Owns the current system root; replacing it deletes the previous one.
    std::unique_ptr<QTemporaryDir> m_root;
    // Action names passed to the executor, in call order.
    QStringList m_actions;
    // Arguments of each executor call, in the same order as m_actions.
    QList<QVariantMap> m_requests;
    // Value the recording executor returns on its next call.
    PrivilegedRequest::Result m_result;
};

// Generates main(), which creates the application object and runs every private slot of the test
// object.
QTEST_MAIN(TestMarkingSetupWizard)

#include "tst_markingsetupwizard.moc"
