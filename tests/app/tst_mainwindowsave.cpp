/*
 * Tests Save, Save As and Save As System Template on MainWindow. Files in the home folder are
 * written directly and read back with fileContents. The system template is never written by the
 * window: its content goes as an "update" request recorded in m_requests, and m_requestResult sets
 * the reply. With KELD_MARKER_MIC_LEVEL set to low, checkSystemFileAccess refuses paths under /etc
 * and /usr, and Save then falls back to Save As. ReadOnlyFile is asked to lock a file or folder,
 * and tests skip when isReadOnly says it could not.
 */
#include "mainwindowfixture.h"
#include "modalanswerer.h"
#include "readonlyfile.h"

/// Save, Save As and Save As System Template, with the integrity rule and the request layer.
class TestMainWindowSave : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void saveWritesFileAndClearsModified();
    void saveFailureNamesFileAndKeepsModified();
    void saveOntoUnwritablePlaceOffersSaveAs_data();
    void saveOntoUnwritablePlaceOffersSaveAs();
    void checkSystemFileAccess_data();
    void checkSystemFileAccess();
    void lowIntegrityRefusesSystemFileThenSavesAs_data();
    void lowIntegrityRefusesSystemFileThenSavesAs();
    void saveOfSystemTemplateGoesToRequestLayer();
    void failedSystemTemplateRequestKeepsModified();
    void saveAsSystemTemplateMakesLaterSavesGoThere();
    void saveAsAppliesTemplateSuffix_data();
    void saveAsAppliesTemplateSuffix();
    void saveAsOntoUnwritablePlaceAsksAgain_data();
    void saveAsOntoUnwritablePlaceAsksAgain();
    void systemSaveShowsWarningsOfTheHelper();
};

// A user file is written directly, so no request may be recorded.
void TestMainWindowSave::saveWritesFileAndClearsModified()
{
    const QString path = userFile(QStringLiteral("mine.template"));
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    ModalAnswerer answerer;
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QVERIFY2(fileContents(path).contains(SavedEditedLine.toUtf8()), fileContents(path).constData());
    QVERIFY(!window.isWindowModified());
    QVERIFY(m_requests.isEmpty());
}

void TestMainWindowSave::saveFailureNamesFileAndKeepsModified()
{
    QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("gone")));
    const QString path = userFile(QStringLiteral("gone/mine.template"));
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    // Removing the folder after the load makes the write fail while the document stays open.
    QVERIFY(QDir(m_home->filePath(QStringLiteral("gone"))).removeRecursively());

    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("Error"));
    // Only the start is fixed; the text after "error: " is whatever the failed write reports.
    QVERIFY2(answerer.seen().first().text.startsWith(QStringLiteral("Failed to save template to file %1, error: ").arg(path)), qPrintable(answerer.seen().first().text));
    QVERIFY(window.isWindowModified());
}

void TestMainWindowSave::saveOntoUnwritablePlaceOffersSaveAs_data()
{
    QTest::addColumn<bool>("lockFolder");
    QTest::newRow("read-only file") << false;
    QTest::newRow("read-only folder") << true;
}

void TestMainWindowSave::saveOntoUnwritablePlaceOffersSaveAs()
{
    QFETCH(bool, lockFolder);
    const QString folder = m_home->filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = userFile(QStringLiteral("shared/locked.template"));
    const QByteArray before = fileContents(path);
    // Either the file itself or its whole folder is made read-only.
    ReadOnlyFile readOnly(lockFolder ? folder : path);
    if (!readOnly.isReadOnly())
        QSKIP("cannot make a file or folder read-only for this user");
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    // The Save As offered after the refusal is cancelled, so nothing is written and the title
    // keeps the old path.
    answerer.cancelFileDialog();
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    const Seen refusal = answerer.seen().at(0);
    QCOMPARE(refusal.title, QStringLiteral("Save error!"));
    if (lockFolder)
        QVERIFY2(refusal.text.contains(folder) && refusal.text.contains(QLatin1String("half a file")), qPrintable(refusal.text));
    else
        QCOMPARE(refusal.text, QStringLiteral("File %1 is not writable!").arg(path));
    QCOMPARE(answerer.seen().at(1).title, QStringLiteral("Save Marker File As..."));
    QCOMPARE(fileContents(path), before);
    QVERIFY(window.isWindowModified());
    QCOMPARE(window.windowTitle(), path + Title);
}

void TestMainWindowSave::checkSystemFileAccess_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("lowIntegrity");
    QTest::addColumn<bool>("allowed");

    // Only paths under /etc or /usr at low integrity are refused. "/etcetera" and "/Etc" pass, so
    // the match is by whole path component and case-sensitive. The dot-dot row is refused, so the
    // path is resolved before the check.
    QTest::newRow("etc, low") << "/etc/cups/marker.template" << true << false;
    QTest::newRow("usr, low") << "/usr/share/cups/marker.template" << true << false;
    QTest::newRow("etc, high") << "/etc/cups/marker.template" << false << true;
    QTest::newRow("home, low") << "/home/user/marker.template" << true << true;
    QTest::newRow("etc-like name, low") << "/etcetera/marker.template" << true << true;
    QTest::newRow("capital Etc, low") << "/Etc/marker.template" << true << true;
    QTest::newRow("dot-dot into etc, low") << "/home/user/../../etc/marker.template" << true << false;
}

void TestMainWindowSave::checkSystemFileAccess()
{
    QFETCH(QString, path);
    QFETCH(bool, lowIntegrity);
    QFETCH(bool, allowed);
    if (lowIntegrity)
        qputenv("KELD_MARKER_MIC_LEVEL", "low");
    QWidget parent;
    ModalAnswerer answerer;
    // One Ok is queued for the refusal of the plain path. The second one is queued inside the
    // loop, after the first call has used its answer.
    if (!allowed)
        answerer.messageBox(QMessageBox::Ok);
    // The prefixed form of a system path is still a system path.
    for (const QString &candidate : {path, SystemPaths::resolve(path)}) {
        QCOMPARE(MainWindow::checkSystemFileAccess(&parent, candidate), allowed);
        if (!allowed && candidate == path)
            answerer.messageBox(QMessageBox::Ok);
    }
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    if (!allowed) {
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Save error!"));
        QCOMPARE(answerer.seen().first().text,
                 QStringLiteral("The operating system is running in the mode of mandatory integrity control. To modify system file, you should log in to the "
                                "session under a high level of integrity."));
    }
}

void TestMainWindowSave::lowIntegrityRefusesSystemFileThenSavesAs_data()
{
    QTest::addColumn<bool>("factory");
    QTest::newRow("system template under /etc") << false;
    QTest::newRow("factory template under /usr") << true;
}

void TestMainWindowSave::lowIntegrityRefusesSystemFileThenSavesAs()
{
    QFETCH(bool, factory);
    qputenv("KELD_MARKER_MIC_LEVEL", "low");
    // Either the system template under /etc or the factory one under /usr. Both are refused at low
    // integrity.
    const QString opened = factory ? factoryTemplate() : systemTemplate();
    const QByteArray before = fileContents(opened);
    MainWindow window;
    window.loadFile(opened);
    editDocument(window);

    const QString copy = m_home->filePath(QStringLiteral("copy"));
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    // The file dialog returns a name without a suffix under the template filter, so ".template" is
    // added.
    answerer.fileDialog(copy, MarkerFilter);
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().at(0).title, QStringLiteral("Save error!"));
    QCOMPARE(answerer.seen().at(1).title, QStringLiteral("Save Marker File As..."));
    // The file dialog starts in the folder of the refused file.
    QCOMPARE(answerer.seen().at(1).text, QFileInfo(opened).path());
    QVERIFY(m_requests.isEmpty());
    QCOMPARE(fileContents(opened), before);
    QVERIFY(fileContents(copy + QStringLiteral(".template")).contains(SavedEditedLine.toUtf8()));
    QCOMPARE(window.windowTitle(), copy + QStringLiteral(".template") + Title);
    QVERIFY(!window.isWindowModified());
}

void TestMainWindowSave::saveOfSystemTemplateGoesToRequestLayer()
{
    // The window opens on the system template, so editing without loading anything and then saving
    // targets it.
    const QByteArray before = fileContents(systemTemplate());
    MainWindow window;
    editDocument(window);
    ModalAnswerer answerer;
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests.first().first, QStringLiteral("update"));
    const QVariantMap arguments = m_requests.first().second;
    // The request's arguments map the system path to the new file content.
    QCOMPARE(arguments.keys(), QStringList({QStringLiteral("/etc/cups/marker.template")}));
    QVERIFY(arguments.first().toByteArray().contains(SavedEditedLine.toUtf8()));
    // The file itself stays unchanged; only the helper behind the request may write it.
    QCOMPARE(fileContents(systemTemplate()), before);
    QVERIFY(!window.isWindowModified());
}

void TestMainWindowSave::failedSystemTemplateRequestKeepsModified()
{
    // The helper refuses. Its error text is shown in the box, and the document stays modified.
    m_requestResult = {false, QStringLiteral("Authorization refused")};
    MainWindow window;
    editDocument(window);
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("Failed to save template!"));
    QCOMPARE(answerer.seen().first().text, QStringLiteral("Failed to save template to file %1, error: Authorization refused").arg(systemTemplate()));
    QVERIFY(window.isWindowModified());
}

void TestMainWindowSave::saveAsSystemTemplateMakesLaterSavesGoThere()
{
    const QString path = userFile(QStringLiteral("mine.template"));
    const QByteArray before = fileContents(path);
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    ModalAnswerer answerer;
    // No answer is queued, because saving to the system template goes straight to a request with
    // no dialog.
    action(window, "action_Save_As_System_Template")->trigger();
    QCOMPARE(m_requests.size(), 1);
    QVERIFY(!window.isWindowModified());
    // The title follows: the next Save goes to the system template, not to the file opened.
    QCOMPARE(window.windowTitle(), systemTemplate() + Title);
    QCOMPARE(window.windowFilePath(), systemTemplate());

    editDocument(window);
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(m_requests.size(), 2);
    // The second Save becomes a second request, and the user file opened first keeps its bytes.
    QCOMPARE(fileContents(path), before);
}

void TestMainWindowSave::saveAsAppliesTemplateSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");

    // ".template" is added only under the template filter, and only when the typed name does not
    // already end in it exactly. So "shout.TEMPLATE" becomes "shout.TEMPLATE.template".
    QTest::newRow("template filter adds the extension") << "plain" << MarkerFilter << "plain.template";
    QTest::newRow("all files keeps the name") << "plain" << AllFilter << "plain";
    QTest::newRow("extension already there") << "done.template" << MarkerFilter << "done.template";
    QTest::newRow("extension is case-sensitive") << "shout.TEMPLATE" << MarkerFilter << "shout.TEMPLATE.template";
}

void TestMainWindowSave::saveAsAppliesTemplateSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    MainWindow window;
    editDocument(window);
    ModalAnswerer answerer;
    answerer.fileDialog(m_home->filePath(typed), filter);
    action(window, "action_Save_As")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    // For a file dialog, informativeText holds its filter list, with All Files first.
    QCOMPARE(answerer.seen().first().informativeText, QStringLiteral("All Files (*);;Marker Template Files (*.template)"));
    const QString path = m_home->filePath(written);
    QVERIFY2(fileContents(path).contains(SavedEditedLine.toUtf8()), qPrintable(path));
    // Exactly one file is created, so no file with the unsuffixed name is left beside it.
    QCOMPARE(QDir(m_home->path()).entryList(QDir::Files), QStringList({written}));
    QCOMPARE(window.windowTitle(), path + Title);
    QCOMPARE(window.windowFilePath(), path);
    QVERIFY(!window.isWindowModified());
    // Save As does not add the new path to the recent files list.
    QVERIFY(!QSettings().value(QStringLiteral("MainWindow/RecentFiles")).toStringList().contains(path));
}

void TestMainWindowSave::saveAsOntoUnwritablePlaceAsksAgain_data()
{
    QTest::addColumn<bool>("lockFolder");
    QTest::addColumn<QString>("title");
    // A read-only file is refused under its own title, while a read-only folder gets the same
    // title as a failed save.
    QTest::newRow("read-only file") << false << QStringLiteral("File is busy");
    QTest::newRow("read-only folder") << true << QStringLiteral("Save error!");
}

void TestMainWindowSave::saveAsOntoUnwritablePlaceAsksAgain()
{
    QFETCH(bool, lockFolder);
    QFETCH(QString, title);
    const QString folder = m_home->filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    const QString locked = userFile(QStringLiteral("shared/locked.template"));
    const QByteArray before = fileContents(locked);
    ReadOnlyFile readOnly(lockFolder ? folder : locked);
    if (!readOnly.isReadOnly())
        QSKIP("cannot make a file or folder read-only for this user");
    const QString free = m_home->filePath(QStringLiteral("free.template"));
    MainWindow window;
    editDocument(window);
    ModalAnswerer answerer;
    // Answers in order: the first dialog picks the locked file, Yes replaces it, Ok answers the
    // refusal and the second dialog picks a free file. This makes the refusal the third dialog
    // seen.
    answerer.fileDialog(locked);
    answerer.messageBox(QMessageBox::Yes); // the dialog's own "replace it?" question
    answerer.messageBox(QMessageBox::Ok);
    answerer.fileDialog(free);
    action(window, "action_Save_As")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    const Seen refusal = answerer.seen().at(2);
    QCOMPARE(refusal.title, title);
    if (lockFolder)
        QVERIFY2(refusal.text.contains(folder), qPrintable(refusal.text));
    else
        QCOMPARE(refusal.text, QStringLiteral("Marker can not be saved to file %1").arg(locked));
    QCOMPARE(fileContents(locked), before);
    QVERIFY(fileContents(free).contains(SavedEditedLine.toUtf8()));
    QCOMPARE(window.windowTitle(), free + Title);
}

void TestMainWindowSave::systemSaveShowsWarningsOfTheHelper()
{
    // The helper succeeds but returns a warning, which must be shown without making the save count
    // as failed.
    m_requestResult = {true, QString(), {QStringLiteral("anna could not be added to the group lpadmin.")}};
    MainWindow window;
    editDocument(window);
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(answerer.seen().first().title, QStringLiteral("Warning"));
    QVERIFY2(answerer.seen().first().text.contains(QLatin1String("anna could not be added to the group lpadmin.")), qPrintable(answerer.seen().first().text));
    QVERIFY(!window.isWindowModified());
}

QTEST_MAIN(TestMainWindowSave)

#include "tst_mainwindowsave.moc"
