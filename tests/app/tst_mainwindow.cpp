/*
 * Tests MainWindow through MainWindowFixture's helpers, which provide template paths, menu and
 * action lookup, recent-entry listing, document editing and the recorded helper requests in
 * m_requests. Modal dialogs are answered by a ModalAnswerer: the answer is queued before the
 * action that opens the dialog is triggered. Afterwards the test checks problems() and reads
 * title, text and informativeText from seen(). Settings are checked through QSettings, often after
 * the window has been destroyed inside a block so that it has written them. The shared
 * MarkerTemplate::instance() is read to see which template content is loaded.
 */
#include "mainwindowfixture.h"
#include "modalanswerer.h"

#include "model/markertemplate.h"

#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

/// The form, start, recent files, settings, and the New, Open, Close and Quit paths.
class TestMainWindow : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void formHasItsActionsInOrder();
    void actionsHaveTextsAndShortcuts_data();
    void actionsHaveTextsAndShortcuts();
    void firstStartOpensSystemTemplate_data();
    void firstStartOpensSystemTemplate();
    void settingsAreWrittenAndRestored();
    void recentFilesKeepFiveAndMoveReopenedToEnd();
    void firstStartWritesItsRecentFileRightAfterTheFirstPaint();
    void openAsksForAFileInTheTemplatesFolder();
    void commandLineFileStaysOutOfRecentFiles();
    void relativeCommandLinePathIsKeptAbsolute();
    void recentFileWithAmpersandShowsAndOpensItsPath();
    void loadFailureNamesFileAndReasonAndKeepsTemplate();
    void titleFollowsTheLifecycle();
    void closeOnModifiedTemplate_data();
    void closeOnModifiedTemplate();
    void quitOnModifiedTemplate_data();
    void quitOnModifiedTemplate();
    void closeOfUnsavedNewTemplateKeepsItWhenSaveAsIsCancelled();
    void markerToolbarEntryFollowsEditor();
    void variablePreviewRunsWithoutTemplate();
    void extraMarkerSettingsFollowTheEditor();
    void variableRequestRunsItsEditor();
    void markingSetupWizardRunsFromPreferences();
};

// Checks the menu bar texts, then the File, Preferences and toolbar actions by object name, with
// "-" standing for a separator.
void TestMainWindow::formHasItsActionsInOrder()
{
    MainWindow window;
    QStringList menus;
    const QList<QAction *> menuActions = window.menuBar()->actions();
    for (const QAction *menuAction : menuActions)
        menus << menuAction->text();
    QCOMPARE(menus, QStringList({QStringLiteral("&File"), QStringLiteral("&Edit"), QStringLiteral("View"), QStringLiteral("&Preferences"), QStringLiteral("&Help")}));

    QStringList file = actionNames(menu(window, "menu_File")->actions());
    // Only the first nine File entries and the last one are fixed, because the recent-file entries
    // vary and sit between them.
    QCOMPARE(file.mid(0, 9),
             QStringList({QStringLiteral("action_New"),
                          QStringLiteral("action_Open"),
                          QStringLiteral("action_Open_System_Template"),
                          QStringLiteral("-"),
                          QStringLiteral("action_Save"),
                          QStringLiteral("action_Save_As"),
                          QStringLiteral("action_Save_As_System_Template"),
                          QStringLiteral("action_Close"),
                          QStringLiteral("-")}));
    QCOMPARE(file.last(), QStringLiteral("action_Quit"));
    QCOMPARE(actionNames(menu(window, "menu_Preferences")->actions()),
             QStringList({QStringLiteral("action_Extra_Marker_Settings"),
                          QStringLiteral("action_Variable_Request"),
                          QStringLiteral("action_Variable_Preview"),
                          QStringLiteral("-"),
                          QStringLiteral("action_Install_Font"),
                          QStringLiteral("action_Marking_Setup_Wizard")}));
    auto *toolBar = window.findChild<QToolBar *>(QStringLiteral("mainToolBar"));
    QCOMPARE(window.toolBarArea(toolBar), Qt::TopToolBarArea);
    QCOMPARE(actionNames(toolBar->actions()),
             QStringList({QStringLiteral("action_New"),
                          QStringLiteral("action_Open"),
                          QStringLiteral("-"),
                          QStringLiteral("action_Save"),
                          QStringLiteral("action_Save_As"),
                          QStringLiteral("-"),
                          QStringLiteral("action_Close"),
                          QStringLiteral("-"),
                          QStringLiteral("action_Variable_Preview")}));
    const QList<QAction *> view = menu(window, "menuView")->actions();
    // The View menu has exactly two toggles while a template is open;
    // markerToolbarEntryFollowsEditor shows the second one leaving when the editor closes.
    QCOMPARE(view.size(), 2);
    QCOMPARE(view.at(0)->text(), QStringLiteral("Show main toolbar"));
    QCOMPARE(view.at(1)->text(), QStringLiteral("Show Marker toolbar"));
}

// An empty QKeySequence means no shortcut is expected. Only New, Open, Save and Save As carry one,
// and Save As is on Ctrl+A.
void TestMainWindow::actionsHaveTextsAndShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");

    QTest::newRow("new") << "action_New" << "&New" << QKeySequence(QStringLiteral("Ctrl+N"));
    QTest::newRow("open") << "action_Open" << "&Open" << QKeySequence(QStringLiteral("Ctrl+O"));
    QTest::newRow("open system") << "action_Open_System_Template" << "Open System Template" << QKeySequence();
    QTest::newRow("save") << "action_Save" << "&Save" << QKeySequence(QStringLiteral("Ctrl+S"));
    QTest::newRow("save as") << "action_Save_As" << "Save &As" << QKeySequence(QStringLiteral("Ctrl+A"));
    QTest::newRow("save as system") << "action_Save_As_System_Template" << "Save As System Template" << QKeySequence();
    QTest::newRow("close") << "action_Close" << "&Close" << QKeySequence();
    QTest::newRow("quit") << "action_Quit" << "&Quit" << QKeySequence();
    QTest::newRow("extra settings") << "action_Extra_Marker_Settings" << "Extra Marker Settings" << QKeySequence();
    QTest::newRow("variable request") << "action_Variable_Request" << "Variable Request Settings" << QKeySequence();
    QTest::newRow("variable preview") << "action_Variable_Preview" << "Variable Preview Settings" << QKeySequence();
    QTest::newRow("install font") << "action_Install_Font" << "Install Font" << QKeySequence();
    QTest::newRow("setup wizard") << "action_Marking_Setup_Wizard" << "Marking Setup Wizard" << QKeySequence();
}

void TestMainWindow::actionsHaveTextsAndShortcuts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    MainWindow window;
    auto *found = window.findChild<QAction *>(name);
    // Names the missing action before found is dereferenced.
    QVERIFY2(found, qPrintable(name));
    QCOMPARE(found->text(), text);
    QCOMPARE(found->shortcut(), shortcut);
}

// The rows cover the fallback order at first start: system template first, then factory template,
// then nothing.
void TestMainWindow::firstStartOpensSystemTemplate_data()
{
    QTest::addColumn<bool>("systemExists");
    QTest::addColumn<bool>("factoryExists");

    QTest::newRow("system template") << true << true;
    QTest::newRow("factory template only") << false << true;
    QTest::newRow("no template") << false << false;
}

void TestMainWindow::firstStartOpensSystemTemplate()
{
    QFETCH(bool, systemExists);
    QFETCH(bool, factoryExists);
    // The files are removed before the window is built, because the window picks its template
    // during construction.
    if (!systemExists)
        QFile::remove(systemTemplate());
    if (!factoryExists)
        QFile::remove(factoryTemplate());
    const QString expected = systemExists ? systemTemplate() : factoryExists ? factoryTemplate() : QString();

    // An Ok answer is queued only for the no-template row, which expects a warning. The other rows
    // queue nothing and must still report no problems.
    ModalAnswerer answerer;
    if (expected.isEmpty())
        answerer.messageBox(QMessageBox::Ok);
    MainWindow window;
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));

    // With no template there is no marker widget, the title is the bare application name with the
    // "[*]" placeholder, and only New, Open, Open System Template and Quit are enabled.
    if (expected.isEmpty()) {
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Warning"));
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Unable to find system marker template. Check <b>varnel-cups</b> installation"));
        QVERIFY(!markerWidget(window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Vozuzi Vedivo[*]"));
        for (const char *name : {"action_New", "action_Open", "action_Open_System_Template", "action_Quit"})
            QVERIFY2(action(window, name)->isEnabled(), name);
        for (const char *name : {"action_Save", "action_Save_As", "action_Save_As_System_Template", "action_Close", "action_Extra_Marker_Settings"})
            QVERIFY2(!action(window, name)->isEnabled(), name);
        return;
    }
    QVERIFY(markerWidget(window));
    QCOMPARE(window.windowTitle(), expected + Title);
    QCOMPARE(window.windowFilePath(), expected);
    QVERIFY(!window.isWindowModified());
    QVERIFY(action(window, "action_Save_As_System_Template")->isEnabled());
    // The opened template becomes the only recent entry, followed by the separator that ends the
    // list.
    QCOMPARE(recentEntries(window), QStringList({expected, QStringLiteral("-")}));
}

// The window lives in a block so that its destruction writes size, state, last file and recent
// files before QSettings reads them back.
void TestMainWindow::settingsAreWrittenAndRestored()
{
    const QString path = userFile(QStringLiteral("a.template"));
    {
        MainWindow window;
        window.loadFile(path);
        window.resize(640, 480);
    }
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("MainWindow/Size")).toSize(), QSize(640, 480));
    QCOMPARE(settings.value(QStringLiteral("MainWindow/LastFile")).toString(), path);
    QVERIFY(!settings.value(QStringLiteral("MainWindow/State")).toByteArray().isEmpty());
    // Recent files are kept oldest first: the system template opened at start, then the loaded
    // file.
    QCOMPARE(settings.value(QStringLiteral("MainWindow/RecentFiles")).toStringList(), QStringList({systemTemplate(), path}));

    // A second window restores the stored size and reopens LastFile, which is why its title names
    // path.
    MainWindow restored;
    QCOMPARE(restored.size(), QSize(640, 480));
    QCOMPARE(restored.windowTitle(), path + Title);
    QCOMPARE(recentEntries(restored), QStringList({systemTemplate(), path, QStringLiteral("-")}));

    // The close slot is public and called directly rather than through the action.
    restored.on_action_Close_triggered();
}

// The window's first paint waits for no disk write, and the recent file is not left to the exit either.
void TestMainWindow::firstStartWritesItsRecentFileRightAfterTheFirstPaint()
{
    // The settings file name is taken before any window exists, and its raw contents are searched
    // for the template path as bytes.
    const QString stored = QSettings().fileName();
    const QByteArray entry = QFile::encodeName(systemTemplate());
    MainWindow window;
    // Construction alone must not have written the entry. QTRY_VERIFY then spins the event loop
    // after show() until the write appears.
    QVERIFY(!fileContents(stored).contains(entry));
    window.show();
    QTRY_VERIFY(fileContents(stored).contains(entry));
}

// Six files are loaded against a list capped at five. Reopening f2 gives f1,f3,f4,f5,f2; loading
// f6 then drops the oldest, f1, leaving f3,f4,f5,f2,f6.
void TestMainWindow::recentFilesKeepFiveAndMoveReopenedToEnd()
{
    QStringList files;
    for (int i = 1; i <= 6; ++i)
        files << userFile(QStringLiteral("f%1.template").arg(i));
    MainWindow window;
    for (int i = 0; i < 5; ++i)
        window.loadFile(files.at(i));
    QCOMPARE(recentEntries(window), files.mid(0, 5) << QStringLiteral("-"));

    // Reopening a listed file from the menu moves it to the end.
    QAction *second = nullptr;
    const QList<QAction *> entries = menu(window, "menu_File")->actions();
    // A plain text match works here because these paths contain no "&".
    for (QAction *entry : entries) {
        if (entry->text() == files.at(1))
            second = entry;
    }
    QVERIFY(second);
    second->trigger();
    QCOMPARE(window.windowTitle(), files.at(1) + Title);
    const QStringList reordered{files.at(0), files.at(2), files.at(3), files.at(4), files.at(1)};
    QCOMPARE(recentEntries(window), QStringList(reordered) << QStringLiteral("-"));

    window.loadFile(files.at(5));
    const QStringList newest = reordered.mid(1) << files.at(5);
    QCOMPARE(recentEntries(window), QStringList(newest) << QStringLiteral("-"));
    // The stored list equals the menu entries without the trailing separator.
    QCOMPARE(QSettings().value(QStringLiteral("MainWindow/RecentFiles")).toStringList(), newest);
}

void TestMainWindow::openAsksForAFileInTheTemplatesFolder()
{
    // The answerer returns path from the file dialog; for that dialog it records the start folder
    // in text and the filter in informativeText.
    const QString path = userFile(QStringLiteral("chosen.template"));
    MainWindow window;
    ModalAnswerer answerer;
    answerer.fileDialog(path);
    action(window, "action_Open")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("Open Marker File"));
    QCOMPARE(answerer.seen().first().informativeText, QStringLiteral("All Files (*);;Marker Files (*.template)"));
    // The dialog starts in the folder of the open template.
    QCOMPARE(answerer.seen().first().text, QFileInfo(systemTemplate()).path());
    QCOMPARE(window.windowTitle(), path + Title);
    // The chosen file's content now sits in the shared MarkerTemplate, read back from the First
    // marker's top-left position.
    QCOMPARE(MarkerTemplate::instance().strings(Markers::First, QStringLiteral("top-left")),
             QStringList({QStringLiteral("normal:10::PT Onyra Serif:User line")}));
}

// openFile is the command-line route: it loads the file but adds nothing to recent files, either
// in the menu or in the stored list.
void TestMainWindow::commandLineFileStaysOutOfRecentFiles()
{
    const QString path = userFile(QStringLiteral("argument.template"));
    MainWindow window;
    QVERIFY(window.openFile(path));
    QCOMPARE(window.windowTitle(), path + Title);
    QCOMPARE(recentEntries(window), QStringList({systemTemplate(), QStringLiteral("-")}));
    QCOMPARE(QSettings().value(QStringLiteral("MainWindow/RecentFiles")).toStringList(), QStringList({systemTemplate()}));
}

void TestMainWindow::relativeCommandLinePathIsKeptAbsolute()
{
    // The next start opens the last file again, maybe from another folder.
    const QString path = userFile(QStringLiteral("argument.template"));
    // The current folder is restored before QVERIFY(opened), because a failing QVERIFY returns at
    // once and would otherwise leave the process in m_home.
    const QString startFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_home->path()));
    {
        MainWindow window;
        const bool opened = window.openFile(QStringLiteral("./argument.template"));
        QVERIFY(QDir::setCurrent(startFolder));
        QVERIFY(opened);
        QCOMPARE(window.windowTitle(), path + Title);
    }
    // After the window is destroyed, LastFile holds the absolute path, not "./argument.template".
    QCOMPARE(QSettings().value(QStringLiteral("MainWindow/LastFile")).toString(), path);
}

void TestMainWindow::recentFileWithAmpersandShowsAndOpensItsPath()
{
    // A menu takes "&" for a shortcut mark: the path must neither lose it on screen nor when opened.
    QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("R&D")));
    const QString path = userFile(QStringLiteral("R&D/mine.template"));
    MainWindow window;
    window.loadFile(path);
    // Loading a second file changes the title, so triggering the R&D entry afterwards has a
    // visible effect.
    window.loadFile(systemTemplate());
    const QList<QAction *> entries = menu(window, "menu_File")->actions();
    const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&path](const QAction *action) {
        // The menu text doubles each "&", so "R&D" appears as "R&&D". The entry must still open
        // the original path.
        return action->text() == QString(path).replace(QLatin1Char('&'), QLatin1String("&&"));
    });
    QVERIFY(entry != entries.cend());
    (*entry)->trigger();
    QCOMPARE(window.windowTitle(), path + Title);
}

// A missing file makes openFile return false and raises a box naming the file. The title and the
// loaded content stay those of the system template opened at start.
void TestMainWindow::loadFailureNamesFileAndReasonAndKeepsTemplate()
{
    const QString missing = m_home->filePath(QStringLiteral("missing.template"));
    MainWindow window;
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    QVERIFY(!window.openFile(missing));
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("Failed to load template!"));
    QCOMPARE(answerer.seen().first().text, QStringLiteral("Failed to load template from file %1").arg(missing));
    // Only a substring is checked, since the reason text comes from the system and is shown when
    // the check fails.
    QVERIFY2(answerer.seen().first().informativeText.contains(QLatin1String("No such file")), qPrintable(answerer.seen().first().informativeText));
    QCOMPARE(window.windowTitle(), systemTemplate() + Title);
    QVERIFY(!MarkerTemplate::instance().strings(Markers::First).isEmpty());
}

// Walks the template lifecycle: clean system template, edited, replaced by New, then closed with
// no editor left.
void TestMainWindow::titleFollowsTheLifecycle()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), systemTemplate() + Title);
    QVERIFY(!window.isWindowModified());
    editDocument(window);
    QVERIFY(window.isWindowModified());

    ModalAnswerer answerer;
    // Discard answers the unsaved-changes box that New raises for the edited system template.
    answerer.messageBox(QMessageBox::Discard);
    action(window, "action_New")->trigger();
    QCOMPARE(window.windowTitle(), QStringLiteral("Unnamed.template") + Title);
    // The new Unnamed template counts as modified although nothing has been typed into it.
    QVERIFY(window.isWindowModified());
    QVERIFY(MarkerTemplate::instance().strings(Markers::First).isEmpty());

    // A second Discard is needed because the Unnamed template is modified, so Close asks as well.
    answerer.messageBox(QMessageBox::Discard);
    action(window, "action_Close")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    // After Close the title is the bare name without the "[*]" placeholder.
    QCOMPARE(window.windowTitle(), QStringLiteral("Vozuzi Vedivo"));
    QVERIFY(!window.isWindowModified());
    QVERIFY(!markerWidget(window));
    QVERIFY(!action(window, "action_Save")->isEnabled());
    QVERIFY(!action(window, "action_Close")->isEnabled());
    QVERIFY(action(window, "action_Open_System_Template")->isEnabled());
}

// The button is carried as an int column and cast back to QMessageBox::StandardButton in the test.
void TestMainWindow::closeOnModifiedTemplate_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel keeps the template") << int(QMessageBox::Cancel);
    QTest::newRow("Discard closes it unsaved") << int(QMessageBox::Discard);
    QTest::newRow("Save saves, then closes") << int(QMessageBox::Save);
}

void TestMainWindow::closeOnModifiedTemplate()
{
    QFETCH(int, answer);
    const QString path = userFile(QStringLiteral("named.template"));
    const QByteArray original = fileContents(path);
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::StandardButton(answer));
    action(window, "action_Close")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    // The first seen box is the unsaved-changes question, naming the loaded path on its second
    // line.
    const Seen question = answerer.seen().first();
    QCOMPARE(question.title, QStringLiteral("Unsaved changes"));
    QCOMPARE(question.text, QStringLiteral("There are unsaved changes in %1\nWould you like to save them?").arg(path));
    // Any answer but Cancel closes: the editor is gone, the window is unmodified and
    // MarkerTemplate is empty. Cancel keeps all three.
    const bool closed = answer != QMessageBox::Cancel;
    QCOMPARE(markerWidget(window) == nullptr, closed);
    QCOMPARE(window.isWindowModified(), !closed);
    QCOMPARE(MarkerTemplate::instance().strings(Markers::First).isEmpty(), closed);
    // Only Save writes the file, which must then contain the fixture's SavedEditedLine; the other
    // answers leave the bytes unchanged.
    if (answer == QMessageBox::Save)
        QVERIFY(fileContents(path).contains(SavedEditedLine.toUtf8()));
    else
        QCOMPARE(fileContents(path), original);
}

void TestMainWindow::quitOnModifiedTemplate_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel keeps the window open") << int(QMessageBox::Cancel);
    QTest::newRow("Discard stores the settings and closes") << int(QMessageBox::Discard);
    QTest::newRow("Save saves the template and closes") << int(QMessageBox::Save);
}

void TestMainWindow::quitOnModifiedTemplate()
{
    QFETCH(int, answer);
    const bool closes = answer != QMessageBox::Cancel;
    {
        MainWindow window;
        // The window is shown so that isVisible can tell whether Quit closed it.
        window.show();
        editDocument(window);
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::StandardButton(answer));
        action(window, "action_Quit")->trigger();
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(answerer.seen().first().text, QStringLiteral("There are unsaved changes in %1\nWould you like to save them?").arg(systemTemplate()));
        QCOMPARE(window.isVisible(), !closes);
        // "Variables/size" appears in settings only when the window actually closes.
        QCOMPARE(QSettings().contains(QStringLiteral("Variables/size")), closes);
        // The system template is saved the normal way, through the helper.
        QCOMPARE(m_requests.size(), answer == QMessageBox::Save ? 1 : 0);
    }
    // Even in the Cancel row the window is destroyed at the end of the block, so LastFile still
    // ends up as the system template.
    QCOMPARE(QSettings().value(QStringLiteral("MainWindow/LastFile")).toString(), systemTemplate());
}

void TestMainWindow::closeOfUnsavedNewTemplateKeepsItWhenSaveAsIsCancelled()
{
    // Close, then New, leaves an Unnamed template that has never been saved.
    MainWindow window;
    action(window, "action_Close")->trigger();
    action(window, "action_New")->trigger();
    // Nothing was typed yet, but the template exists nowhere: Close still asks.
    QVERIFY(window.isWindowModified());
    ModalAnswerer answerer;
    // Save leads to the Save As dialog, which is cancelled. The template must survive, still
    // modified, with its title unchanged.
    answerer.messageBox(QMessageBox::Save);
    answerer.cancelFileDialog();
    action(window, "action_Close")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().text, QStringLiteral("There are unsaved changes in Unnamed.template\nWould you like to save them?"));
    // The last seen dialog is the file dialog that Save opened.
    QCOMPARE(answerer.seen().last().title, QStringLiteral("Save Marker File As..."));
    QVERIFY(markerWidget(window));
    QVERIFY(window.isWindowModified());
    QCOMPARE(window.windowTitle(), QStringLiteral("Unnamed.template") + Title);
}

// The View menu's Marker toolbar toggle is removed with the editor and comes back when a template
// opens; the main toolbar toggle stays.
void TestMainWindow::markerToolbarEntryFollowsEditor()
{
    MainWindow window;
    QMenu *view = menu(window, "menuView");
    QCOMPARE(view->actions().size(), 2);
    action(window, "action_Close")->trigger();
    QCOMPARE(view->actions().size(), 1);
    QCOMPARE(view->actions().first()->text(), QStringLiteral("Show main toolbar"));
    action(window, "action_Open_System_Template")->trigger();
    QCOMPARE(view->actions().size(), 2);
    QCOMPARE(view->actions().last()->text(), QStringLiteral("Show Marker toolbar"));
}

// The variables dialog runs with no template open and does not open one.
void TestMainWindow::variablePreviewRunsWithoutTemplate()
{
    MainWindow window;
    action(window, "action_Close")->trigger();
    ModalAnswerer answerer;
    answerer.dialog(QDialog::Accepted);
    action(window, "action_Variable_Preview")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("VariablesDialog"));
    QVERIFY(!markerWidget(window));
}

void TestMainWindow::extraMarkerSettingsFollowTheEditor()
{
    MainWindow window;
    ModalAnswerer answerer;
    // A rejected dialog must leave the template unmodified.
    answerer.dialog(QDialog::Rejected);
    action(window, "action_Extra_Marker_Settings")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("ExtraSettingsDialog"));
    QVERIFY(!window.isWindowModified());

    action(window, "action_Close")->trigger();
    QVERIFY(!action(window, "action_Extra_Marker_Settings")->isEnabled());
    // Calling the slot directly bypasses the disabled action; problems() must still be empty
    // afterwards with no template open.
    window.on_action_Extra_Marker_Settings_triggered();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
}

void TestMainWindow::variableRequestRunsItsEditor()
{
    MainWindow window;
    const QString variables = SystemPaths::resolve(SystemPaths::MarkerVariables);
    // The demo variables file is copied to the resolved system path so the editor has a file to
    // show.
    QVERIFY(QFile::copy(QStringLiteral(KELD_SOURCE_DIR "/data/demo-root") + SystemPaths::MarkerVariables, variables));
    ModalAnswerer answerer;
    answerer.dialog(QDialog::Rejected);
    action(window, "action_Variable_Request")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("MarkerVarEditor"));
    // Rejecting the editor sends no request to the helper.
    QVERIFY(m_requests.isEmpty());
}

void TestMainWindow::markingSetupWizardRunsFromPreferences()
{
    MainWindow window;
    ModalAnswerer answerer;
    answerer.dialog(QDialog::Rejected);
    action(window, "action_Marking_Setup_Wizard")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("MarkingSetupWizard"));
    // Rejecting the wizard sends no request to the helper.
    QVERIFY(m_requests.isEmpty());
}

// Unlike the message test, this one needs a full application object, because it builds widgets.
QTEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
