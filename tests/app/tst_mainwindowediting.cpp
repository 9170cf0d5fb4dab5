/*
 * Tests how New, Close, Undo and Redo on a real MainWindow treat the loaded template, and what
 * size the window takes on its first and later starts. Each test builds its document with the
 * fixture's helpers (userFile, editDocument, action, markerWidget). It gives the ModalAnswerer its
 * answers before triggering the action that opens dialogs, then checks problems() before reading
 * seen(). Saves are judged on raw bytes from fileContents: SavedEditedLine appears after a save,
 * and the bytes stay equal otherwise. MarkerTemplate::instance() is read to tell whether the
 * edited template is still the one held.
 */
#include "mainwindowfixture.h"
#include "modalanswerer.h"

#include "model/markertemplate.h"

#include <QMenuBar>
#include <QPointer>
#include <QStringListModel>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

/// New with unsaved changes, undo and redo through the Edit menu, and the first start's size.
class TestMainWindowEditing : public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void newOnModifiedNamedTemplateAsks_data();
    void newOnModifiedNamedTemplateAsks();
    void newOnUnmodifiedTemplateWritesNothing();
    void newThatCannotSaveKeepsTemplate();
    void newOnUnsavedTemplateSavesOnlyWhenAsked_data();
    void newOnUnsavedTemplateSavesOnlyWhenAsked();
    void unnamedTemplateIsNamedInTheQuestion();
    void editMenuUndoesAndRedoes();
    void modifiedFlagFollowsTheSavedState();
    void newTemplateStaysModifiedThroughUndo();
    void firstStartShowsEveryToolbarControl();
};

// Each row gives one answer to the unsaved-changes question: Save writes and replaces, Discard
// replaces without writing, and Cancel keeps everything.
void TestMainWindowEditing::newOnModifiedNamedTemplateAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Save") << int(QMessageBox::Save);
    QTest::newRow("Discard") << int(QMessageBox::Discard);
    QTest::newRow("Cancel") << int(QMessageBox::Cancel);
}

void TestMainWindowEditing::newOnModifiedNamedTemplateAsks()
{
    // The column holds an int, so the button is cast back to StandardButton when it is queued.
    QFETCH(int, answer);
    const QString path = userFile(QStringLiteral("named.template"));
    // Captured before loading, so the Discard and Cancel rows can show that the bytes on disk were
    // never touched.
    const QByteArray original = fileContents(path);
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::StandardButton(answer));
    action(window, "action_New")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("Unsaved changes"));
    // The question names the full path of the loaded file, not just its file name.
    QCOMPARE(answerer.seen().first().text, QStringLiteral("There are unsaved changes in %1\nWould you like to save them?").arg(path));
    QCOMPARE(fileContents(path).contains(SavedEditedLine.toUtf8()), answer == QMessageBox::Save);
    if (answer != QMessageBox::Save)
        QCOMPARE(fileContents(path), original);
    // Save and Discard both end in a new Unnamed.template. Only Cancel keeps the edited document
    // and its path in the title.
    const bool replaced = answer != QMessageBox::Cancel;
    QCOMPARE(window.windowTitle(), replaced ? QStringLiteral("Unnamed.template") + Title : path + Title);
    // Holds in all three rows: after Cancel the edits remain, and after a replace the new unnamed
    // template itself counts as modified.
    QVERIFY(window.isWindowModified());
    // A fresh template has no strings for Markers::First, so emptiness tells whether the document
    // was replaced.
    QCOMPARE(MarkerTemplate::instance().strings(Markers::First).isEmpty(), replaced);
}

// No answer is queued before New, because an unmodified document must be replaced with no question
// and without being written back.
void TestMainWindowEditing::newOnUnmodifiedTemplateWritesNothing()
{
    // The older six-field form would be written in the newer form by any save.
    const QString path = userFile(QStringLiteral("older.template"), "last:normal:12:PT Onyra Serif:bottom-center:Text\n");
    const QByteArray original = fileContents(path);
    MainWindow window;
    window.loadFile(path);
    ModalAnswerer answerer;
    action(window, "action_New")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(fileContents(path), original);
    QCOMPARE(window.windowTitle(), QStringLiteral("Unnamed.template") + Title);
}

void TestMainWindowEditing::newThatCannotSaveKeepsTemplate()
{
    // Loading from a subfolder lets the test remove the folder afterwards, so the load succeeds
    // but the later save cannot.
    QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("gone")));
    const QString path = userFile(QStringLiteral("gone/named.template"));
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    QVERIFY(QDir(m_home->filePath(QStringLiteral("gone"))).removeRecursively());
    const QString title = window.windowTitle();

    ModalAnswerer answerer;
    // The answers go in order: Save to the question, then Ok to the error box that the failed
    // write brings up.
    answerer.messageBox(QMessageBox::Save);
    answerer.messageBox(QMessageBox::Ok);
    action(window, "action_New")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    // The last box is the save error, and it must name the path that could not be written.
    QVERIFY2(answerer.seen().last().text.contains(path), qPrintable(answerer.seen().last().text));
    // A failed save cancels the New, so title, modified flag and the edited line all stay.
    QCOMPARE(window.windowTitle(), title);
    QVERIFY(window.isWindowModified());
    QVERIFY(MarkerTemplate::instance().strings(Markers::First, QStringLiteral("top-left")).contains(EditedLine));
}

void TestMainWindowEditing::newOnUnsavedTemplateSavesOnlyWhenAsked_data()
{
    // A false value starts from a fresh unnamed template, and a true value starts from the
    // template the window opens with, which saves through the request layer. There is no unnamed
    // Save row.
    QTest::addColumn<bool>("systemTemplate");
    QTest::addColumn<int>("answer");
    QTest::newRow("unnamed, cancel") << false << int(QMessageBox::Cancel);
    QTest::newRow("unnamed, discard") << false << int(QMessageBox::Discard);
    QTest::newRow("system template, cancel") << true << int(QMessageBox::Cancel);
    QTest::newRow("system template, discard") << true << int(QMessageBox::Discard);
    QTest::newRow("system template, save") << true << int(QMessageBox::Save);
}

void TestMainWindowEditing::newOnUnsavedTemplateSavesOnlyWhenAsked()
{
    QFETCH(bool, systemTemplate);
    QFETCH(int, answer);
    MainWindow window;
    ModalAnswerer answerer;
    // Nothing is queued yet, so this first New runs on the untouched opening template without a
    // question.
    if (!systemTemplate)
        action(window, "action_New")->trigger();
    editDocument(window);
    const QString title = window.windowTitle();
    // QPointer turns null when the MarkerWidget is deleted, which shows whether New rebuilt the
    // editor.
    QPointer<MarkerWidget> editor = markerWidget(window);

    answerer.messageBox(QMessageBox::StandardButton(answer));
    action(window, "action_New")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().last().title, QStringLiteral("Unsaved changes"));
    // The system template is saved only through the helper, and only on Save.
    QCOMPARE(m_requests.size(), answer == QMessageBox::Save ? 1 : 0);
    const bool replaced = answer != QMessageBox::Cancel;
    QCOMPARE(editor.isNull(), replaced);
    QCOMPARE(window.windowTitle(), replaced ? QStringLiteral("Unnamed.template") + Title : title);
    QVERIFY(window.isWindowModified());
    // The edited line survives only when Cancel keeps the old template.
    QCOMPARE(MarkerTemplate::instance().strings(Markers::First, QStringLiteral("top-left")).contains(EditedLine), !replaced);
}

// Close on an unnamed template asks with different wording from New, and names it as
// Unnamed.template.
void TestMainWindowEditing::unnamedTemplateIsNamedInTheQuestion()
{
    MainWindow window;
    // These run before the answerer exists: Close drops the unedited opening template and New
    // creates the unnamed one.
    action(window, "action_Close")->trigger();
    action(window, "action_New")->trigger();
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::No);
    action(window, "action_Close")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().text, QStringLiteral("There are unsaved changes in Unnamed.template\nWould you like to close template without changes?"));
}

void TestMainWindowEditing::editMenuUndoesAndRedoes()
{
    MainWindow window;
    // The Edit menu holds exactly these two actions, in this order.
    QCOMPARE(actionNames(menu(window, "menuEdit")->actions()), QStringList({QStringLiteral("action_Undo"), QStringLiteral("action_Redo")}));
    QAction *undo = action(window, "action_Undo");
    QAction *redo = action(window, "action_Redo");
    QCOMPARE(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    QCOMPARE(redo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    // The first line is edited through the list model, as a user edit would be, so the change goes
    // onto the undo stack.
    QListView *list = markerWidget(window)->findChild<QListView *>();
    // Copied before the edit so the undo can be compared with the exact previous lines.
    const QStringList lines = qobject_cast<QStringListModel *>(list->model())->stringList();
    list->model()->setData(list->model()->index(0, 0), EditedLine);
    QVERIFY(undo->isEnabled());
    // The undo text carries the command's name after the action's own "&Undo".
    QCOMPARE(undo->text(), QStringLiteral("&Undo Edit line"));
    undo->trigger();
    QCOMPARE(qobject_cast<QStringListModel *>(list->model())->stringList(), lines);
    QVERIFY(redo->isEnabled());
    redo->trigger();
    // Redo must reach the shared MarkerTemplate, not only the view's model.
    QCOMPARE(MarkerTemplate::instance().strings(Markers::First, QStringLiteral("top-left")).first(), EditedLine);

    ModalAnswerer answerer;
    // Yes answers Close's question. Once the document is closed, both actions must end disabled.
    answerer.messageBox(QMessageBox::Yes);
    action(window, "action_Close")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
}

void TestMainWindowEditing::modifiedFlagFollowsTheSavedState()
{
    const QString path = userFile(QStringLiteral("named.template"));
    MainWindow window;
    window.loadFile(path);
    QAction *undo = action(window, "action_Undo");
    QAction *redo = action(window, "action_Redo");
    // Two undos are needed to get back to the loaded state, and two redos to return to the edit.
    editDocument(window);
    QVERIFY(window.isWindowModified());
    undo->trigger();
    undo->trigger();
    QVERIFY(!window.isWindowModified());
    redo->trigger();
    redo->trigger();
    QVERIFY(window.isWindowModified());

    // Saving moves the undo stack's clean point to the current index. Afterwards, undo makes the
    // window modified and redo clears the flag again.
    action(window, "action_Save")->trigger();
    QVERIFY(!window.isWindowModified());
    QVERIFY(markerWidget(window)->undoStack()->isClean());
    undo->trigger();
    QVERIFY(window.isWindowModified());
    redo->trigger();
    QVERIFY(!window.isWindowModified());
}

void TestMainWindowEditing::newTemplateStaysModifiedThroughUndo()
{
    MainWindow window;
    action(window, "action_Close")->trigger();
    action(window, "action_New")->trigger();
    editDocument(window);
    // Undoes every step, down to the template as New created it.
    while (markerWidget(window)->undoStack()->canUndo())
        action(window, "action_Undo")->trigger();
    // A template that was never saved has no saved state to come back to.
    QVERIFY(window.isWindowModified());
}

void TestMainWindowEditing::firstStartShowsEveryToolbarControl()
{
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The minimum size expected on a first start, when no size has been stored.
        QVERIFY(window.width() >= 500);
        QVERIFY(window.height() >= 400);
        const QList<QToolBar *> toolBars = window.findChildren<QToolBar *>();
        // Exactly two toolbars. Each must have the extension button that QToolBar creates under
        // this object name.
        QCOMPARE(toolBars.size(), 2);
        for (QToolBar *toolBar : toolBars) {
            auto *overflow = toolBar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
            QVERIFY(overflow);
            // A toolbar wider than the screen gives way to its extension menu; every other one shows all.
            if (toolBar->sizeHint().width() <= window.screen()->availableGeometry().width())
                QVERIFY2(!overflow->isVisible(), qPrintable(toolBar->objectName()));
        }
    }
    // A size the user chose is kept, even below what the toolbars want.
    QSettings().setValue(QStringLiteral("MainWindow/Size"), QSize(520, 410));
    // It is built after MainWindow/Size was set to 520x410, so it must take that size as stored.
    MainWindow again;
    QCOMPARE(again.size(), QSize(520, 410));
}

QTEST_MAIN(TestMainWindowEditing)

#include "tst_mainwindowediting.moc"
