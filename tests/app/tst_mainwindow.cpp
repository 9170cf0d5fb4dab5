#include "app/mainwindow.h"
#include "app/privilegedrequest.h"
#include "app/systempaths.h"
#include "editor/markerwidget.h"
#include "model/markertemplate.h"
#include "platform/keldintegration.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace
{
const QString Title = QStringLiteral("[*] - Vozuzi Vedivo");
const QString EditedLine = QStringLiteral("normal:10::PT Onyra Serif:Edited by the test");
const QString SavedEditedLine = QStringLiteral("first:normal:10::PT Onyra Serif:top-left:Edited by the test");
const QString MarkerFilter = QStringLiteral("Marker Template Files (*.template)");
const QString AllFilter = QStringLiteral("All Files (*)");

/// What a modal widget showed before the test answered it.
struct Seen {
    QString title;
    QString text;
    QString informativeText;
};

/**
 * Answers the modal widgets a user action opens, in the order given. It looks
 * for them from a timer, so the action under test can run its own modal loops;
 * answers are clicked through the event loop, never from inside the timer.
 */
class ModalAnswerer : public QObject
{
public:
    using Handler = std::function<void(QWidget *)>;

    ModalAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
        m_timer.start(10);
    }

    void messageBox(QMessageBox::StandardButton button)
    {
        m_handlers.append([this, button](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->button(button)) {
                refuse(widget);
                return;
            }
            m_seen.append({box->windowTitle(), box->text(), box->informativeText()});
            QMetaObject::invokeMethod(box->button(button), "click", Qt::QueuedConnection);
        });
    }

    void fileDialog(const QString &path, const QString &filter = QString())
    {
        m_handlers.append([this, path, filter](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            if (!dialog) {
                refuse(widget);
                return;
            }
            m_seen.append({dialog->windowTitle(), dialog->directory().absolutePath(), dialog->nameFilters().join(QLatin1String(";;"))});
            if (!filter.isEmpty())
                dialog->selectNameFilter(filter);
            // Typed like a user would: selectFile leaves a focused name field alone.
            auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (nameEdit)
                nameEdit->setText(path);
            else
                dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
    }

    void cancelFileDialog()
    {
        m_handlers.append([this](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            if (!dialog) {
                refuse(widget);
                return;
            }
            m_seen.append({dialog->windowTitle(), QString(), QString()});
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
    }

    void dialog(QDialog::DialogCode code)
    {
        m_handlers.append([this, code](QWidget *widget) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            if (!dialog) {
                refuse(widget);
                return;
            }
            m_seen.append({QLatin1String(dialog->metaObject()->className()), QString(), QString()});
            QMetaObject::invokeMethod(dialog, "done", Qt::QueuedConnection, Q_ARG(int, code));
        });
    }

    const QList<Seen> &seen() const
    {
        return m_seen;
    }
    /// Empty when every expected widget came and nothing else did.
    QString problems() const
    {
        QStringList problems = m_unexpected;
        if (!m_handlers.isEmpty())
            problems << QStringLiteral("%1 expected modal widget(s) never appeared").arg(m_handlers.size());
        return problems.join(QLatin1String("; "));
    }

private:
    void poll()
    {
        QWidget *widget = QApplication::activeModalWidget();
        if (!widget || widget == m_lastHandled)
            return;
        m_lastHandled = widget;
        if (m_handlers.isEmpty()) {
            refuse(widget);
            return;
        }
        m_handlers.takeFirst()(widget);
    }

    void refuse(QWidget *widget)
    {
        const auto *box = qobject_cast<QMessageBox *>(widget);
        m_unexpected << QStringLiteral("unexpected %1 \"%2\" %3").arg(QLatin1String(widget->metaObject()->className()), widget->windowTitle(), box ? box->text() : QString());
        if (auto *dialog = qobject_cast<QDialog *>(widget))
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    }

    QTimer m_timer;
    QList<Handler> m_handlers;
    QList<Seen> m_seen;
    QStringList m_unexpected;
    QPointer<QWidget> m_lastHandled;
};

/**
 * A file root helpers cannot write either: read-only for users, and for root
 * (who ignores permission bits) also immutable. Undone when it goes.
 */
class ReadOnlyFile
{
public:
    explicit ReadOnlyFile(const QString &path)
        : m_path(path)
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (QFileInfo(path).isWritable())
            m_immutable = QProcess::execute(QStringLiteral("/usr/bin/chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    ~ReadOnlyFile()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("/usr/bin/chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    }
    bool isReadOnly() const
    {
        return !QFileInfo(m_path).isWritable();
    }

private:
    QString m_path;
    bool m_immutable = false;
};

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

MarkerWidget *markerWidget(const MainWindow &window)
{
    return qobject_cast<MarkerWidget *>(window.centralWidget());
}

QAction *action(const MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

QMenu *menu(const MainWindow &window, const char *name)
{
    return window.findChild<QMenu *>(QLatin1String(name));
}

/// Object names of a menu's or toolbar's actions; "-" for a separator, the text for unnamed ones.
QStringList actionNames(const QList<QAction *> &actions)
{
    QStringList names;
    for (const QAction *action : actions)
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName().isEmpty() ? action->text() : action->objectName());
    return names;
}

/// The recent-file entries of the File menu: everything between Close's separator and Quit.
QStringList recentEntries(const MainWindow &window)
{
    const QStringList names = actionNames(menu(window, "menu_File")->actions());
    const int start = names.indexOf(QStringLiteral("action_Close")) + 2;
    return names.mid(start, names.indexOf(QStringLiteral("action_Quit")) - start);
}

/// Adds a first line at the top-left of the first page the way the line list does.
void editDocument(MainWindow &window)
{
    QAbstractItemModel *model = markerWidget(window)->findChild<QListView *>()->model();
    model->insertRow(0);
    model->setData(model->index(0, 0), EditedLine);
}
}

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void formHasItsActionsInOrder();
    void actionsHaveTextsAndShortcuts_data();
    void actionsHaveTextsAndShortcuts();
    void firstStartOpensSystemTemplate_data();
    void firstStartOpensSystemTemplate();
    void settingsAreWrittenAndRestored();
    void recentFilesKeepFiveAndMoveReopenedToEnd();
    void openAsksForAFileInTheTemplatesFolder();
    void commandLineFileStaysOutOfRecentFiles();
    void loadFailureNamesFileAndReasonAndKeepsTemplate();
    void titleFollowsTheLifecycle();
    void newWritesNamedTemplateWithoutAsking();
    void newOnUnsavedTemplateAsksInsteadOfWriting_data();
    void newOnUnsavedTemplateAsksInsteadOfWriting();
    void closeOnModifiedTemplate_data();
    void closeOnModifiedTemplate();
    void quitOnModifiedTemplate_data();
    void quitOnModifiedTemplate();
    void saveWritesFileAndClearsModified();
    void saveFailureNamesFileAndKeepsModified();
    void saveOnReadOnlyFileOffersSaveAs();
    void checkSystemFileAccess_data();
    void checkSystemFileAccess();
    void lowIntegrityRefusesSystemFileThenSavesAs_data();
    void lowIntegrityRefusesSystemFileThenSavesAs();
    void saveOfSystemTemplateGoesToRequestLayer();
    void failedSystemTemplateRequestKeepsModified();
    void saveAsSystemTemplateMakesLaterSavesGoThere();
    void saveAsAppliesTemplateSuffix_data();
    void saveAsAppliesTemplateSuffix();
    void saveAsOntoReadOnlyFileAsksAgain();
    void markerToolbarEntryFollowsEditor();
    void variablePreviewRunsWithoutTemplate();

private:
    QString userFile(const QString &name, const QByteArray &contents = QByteArray("first:normal:10::PT Onyra Serif:top-left:User line\n"));
    QString systemTemplate() const;
    QString factoryTemplate() const;

    QScopedPointer<QTemporaryDir> m_root;
    QScopedPointer<QTemporaryDir> m_home;
    QList<QPair<QString, QVariantMap>> m_requests;
    PrivilegedRequest::Result m_requestResult;
};

void TestMainWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    keldInit(QStringLiteral("3.3.4"), QStringLiteral("Page marker setup utility for Keld"));
    PrivilegedRequest::setExecutor([this](const QString &action, const QVariantMap &arguments) {
        m_requests.append({action, arguments});
        return m_requestResult;
    });
}

void TestMainWindow::init()
{
    QSettings().clear();
    qunsetenv("KELD_MARKER_MIC_LEVEL");
    m_requests.clear();
    m_requestResult = {true, QString()};
    m_root.reset(new QTemporaryDir);
    m_home.reset(new QTemporaryDir);
    qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root->path()));
    const QString demo = QStringLiteral(KELD_SOURCE_DIR "/data/demo-root");
    for (QLatin1String logical : {SystemPaths::SystemTemplate, SystemPaths::FactoryTemplate}) {
        QVERIFY(QDir().mkpath(QFileInfo(SystemPaths::resolve(logical)).path()));
        QVERIFY(QFile::copy(demo + logical, SystemPaths::resolve(logical)));
    }
}

void TestMainWindow::cleanup()
{
    qunsetenv("KELD_MARKER_SYSROOT");
}

QString TestMainWindow::userFile(const QString &name, const QByteArray &contents)
{
    const QString path = m_home->filePath(name);
    writeFile(path, contents);
    return path;
}

QString TestMainWindow::systemTemplate() const
{
    return SystemPaths::resolve(SystemPaths::SystemTemplate);
}

QString TestMainWindow::factoryTemplate() const
{
    return SystemPaths::resolve(SystemPaths::FactoryTemplate);
}

void TestMainWindow::formHasItsActionsInOrder()
{
    MainWindow window;
    QStringList menus;
    const QList<QAction *> menuActions = window.menuBar()->actions();
    for (const QAction *menuAction : menuActions)
        menus << menuAction->text();
    QCOMPARE(menus, QStringList({QStringLiteral("&File"), QStringLiteral("View"), QStringLiteral("&Preferences"), QStringLiteral("&Help")}));

    QStringList file = actionNames(menu(window, "menu_File")->actions());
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
    QCOMPARE(view.size(), 2);
    QCOMPARE(view.at(0)->text(), QStringLiteral("Show main toolbar"));
    QCOMPARE(view.at(1)->text(), QStringLiteral("Show Marker toolbar"));
}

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
    QVERIFY2(found, qPrintable(name));
    QCOMPARE(found->text(), text);
    QCOMPARE(found->shortcut(), shortcut);
}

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
    if (!systemExists)
        QFile::remove(systemTemplate());
    if (!factoryExists)
        QFile::remove(factoryTemplate());
    const QString expected = systemExists ? systemTemplate() : factoryExists ? factoryTemplate() : QString();

    ModalAnswerer answerer;
    if (expected.isEmpty())
        answerer.messageBox(QMessageBox::Ok);
    MainWindow window;
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));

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
    QCOMPARE(recentEntries(window), QStringList({expected, QStringLiteral("-")}));
}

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
    QCOMPARE(settings.value(QStringLiteral("MainWindow/RecentFiles")).toStringList(), QStringList({systemTemplate(), path}));

    MainWindow restored;
    QCOMPARE(restored.size(), QSize(640, 480));
    QCOMPARE(restored.windowTitle(), path + Title);
    QCOMPARE(recentEntries(restored), QStringList({systemTemplate(), path, QStringLiteral("-")}));

    restored.on_action_Close_triggered();
}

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
    QCOMPARE(QSettings().value(QStringLiteral("MainWindow/RecentFiles")).toStringList(), newest);
}

void TestMainWindow::openAsksForAFileInTheTemplatesFolder()
{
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
    QCOMPARE(MarkerTemplate::instance().strings(Markers::First, QStringLiteral("top-left")),
             QStringList({QStringLiteral("normal:10::PT Onyra Serif:User line")}));
}

void TestMainWindow::commandLineFileStaysOutOfRecentFiles()
{
    const QString path = userFile(QStringLiteral("argument.template"));
    MainWindow window;
    QVERIFY(window.openFile(path));
    QCOMPARE(window.windowTitle(), path + Title);
    QCOMPARE(recentEntries(window), QStringList({systemTemplate(), QStringLiteral("-")}));
    QCOMPARE(QSettings().value(QStringLiteral("MainWindow/RecentFiles")).toStringList(), QStringList({systemTemplate()}));
}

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
    QVERIFY2(answerer.seen().first().informativeText.contains(QLatin1String("No such file")), qPrintable(answerer.seen().first().informativeText));
    QCOMPARE(window.windowTitle(), systemTemplate() + Title);
    QVERIFY(!MarkerTemplate::instance().strings(Markers::First).isEmpty());
}

void TestMainWindow::titleFollowsTheLifecycle()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), systemTemplate() + Title);
    QVERIFY(!window.isWindowModified());
    editDocument(window);
    QVERIFY(window.isWindowModified());

    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Yes);
    action(window, "action_New")->trigger();
    QCOMPARE(window.windowTitle(), QStringLiteral("Unnamed.template") + Title);
    QVERIFY(window.isWindowModified());
    QVERIFY(MarkerTemplate::instance().strings(Markers::First).isEmpty());

    answerer.messageBox(QMessageBox::Yes);
    action(window, "action_Close")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vozuzi Vedivo"));
    QVERIFY(!window.isWindowModified());
    QVERIFY(!markerWidget(window));
    QVERIFY(!action(window, "action_Save")->isEnabled());
    QVERIFY(!action(window, "action_Close")->isEnabled());
    QVERIFY(action(window, "action_Open_System_Template")->isEnabled());
}

void TestMainWindow::newWritesNamedTemplateWithoutAsking()
{
    const QString path = userFile(QStringLiteral("named.template"));
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    ModalAnswerer answerer;
    action(window, "action_New")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QVERIFY2(fileContents(path).contains(SavedEditedLine.toUtf8()), fileContents(path).constData());
    QCOMPARE(window.windowTitle(), QStringLiteral("Unnamed.template") + Title);
}

void TestMainWindow::newOnUnsavedTemplateAsksInsteadOfWriting_data()
{
    QTest::addColumn<bool>("systemTemplate");
    QTest::addColumn<bool>("discard");

    QTest::newRow("unnamed, keep") << false << false;
    QTest::newRow("unnamed, discard") << false << true;
    QTest::newRow("system template, keep") << true << false;
    QTest::newRow("system template, discard") << true << true;
}

void TestMainWindow::newOnUnsavedTemplateAsksInsteadOfWriting()
{
    QFETCH(bool, systemTemplate);
    QFETCH(bool, discard);
    MainWindow window;
    ModalAnswerer answerer;
    if (!systemTemplate)
        action(window, "action_New")->trigger();
    editDocument(window);
    const QString title = window.windowTitle();
    QPointer<MarkerWidget> editor = markerWidget(window);

    answerer.messageBox(discard ? QMessageBox::Yes : QMessageBox::No);
    action(window, "action_New")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().last().title, QStringLiteral("Unsaved changes"));
    QVERIFY(m_requests.isEmpty());
    QCOMPARE(editor.isNull(), discard);
    QCOMPARE(window.windowTitle(), discard ? QStringLiteral("Unnamed.template") + Title : title);
    QVERIFY(window.isWindowModified());
    QCOMPARE(MarkerTemplate::instance().strings(Markers::First, QStringLiteral("top-left")).contains(EditedLine), !discard);
}

void TestMainWindow::closeOnModifiedTemplate_data()
{
    QTest::addColumn<bool>("discard");
    QTest::newRow("No keeps the template") << false;
    QTest::newRow("Yes closes it") << true;
}

void TestMainWindow::closeOnModifiedTemplate()
{
    QFETCH(bool, discard);
    MainWindow window;
    editDocument(window);
    ModalAnswerer answerer;
    answerer.messageBox(discard ? QMessageBox::Yes : QMessageBox::No);
    action(window, "action_Close")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    const Seen question = answerer.seen().first();
    QCOMPARE(question.title, QStringLiteral("Unsaved changes"));
    QCOMPARE(question.text, QStringLiteral("There are unsaved changes in %1\nWould you like to close template without changes?").arg(systemTemplate()));
    QCOMPARE(markerWidget(window) == nullptr, discard);
    QCOMPARE(window.isWindowModified(), !discard);
    QCOMPARE(MarkerTemplate::instance().strings(Markers::First).isEmpty(), discard);
}

void TestMainWindow::quitOnModifiedTemplate_data()
{
    QTest::addColumn<bool>("discard");
    QTest::newRow("No keeps the window open") << false;
    QTest::newRow("Yes stores the settings and closes") << true;
}

void TestMainWindow::quitOnModifiedTemplate()
{
    QFETCH(bool, discard);
    {
        MainWindow window;
        window.show();
        editDocument(window);
        ModalAnswerer answerer;
        answerer.messageBox(discard ? QMessageBox::Yes : QMessageBox::No);
        action(window, "action_Quit")->trigger();
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(window.isVisible(), !discard);
        QCOMPARE(QSettings().contains(QStringLiteral("Variables/size")), discard);
    }
    QCOMPARE(QSettings().value(QStringLiteral("MainWindow/LastFile")).toString(), systemTemplate());
}

void TestMainWindow::saveWritesFileAndClearsModified()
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

void TestMainWindow::saveFailureNamesFileAndKeepsModified()
{
    QVERIFY(QDir(m_home->path()).mkdir(QStringLiteral("gone")));
    const QString path = userFile(QStringLiteral("gone/mine.template"));
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    QVERIFY(QDir(m_home->filePath(QStringLiteral("gone"))).removeRecursively());

    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().first().title, QStringLiteral("Error"));
    QVERIFY2(answerer.seen().first().text.startsWith(QStringLiteral("Failed to save template to file %1, error: ").arg(path)), qPrintable(answerer.seen().first().text));
    QVERIFY(window.isWindowModified());
}

void TestMainWindow::saveOnReadOnlyFileOffersSaveAs()
{
    const QString path = userFile(QStringLiteral("locked.template"));
    const QByteArray before = fileContents(path);
    ReadOnlyFile readOnly(path);
    if (!readOnly.isReadOnly())
        QSKIP("cannot make a file read-only for this user");
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    answerer.cancelFileDialog();
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().at(0).title, QStringLiteral("Save error!"));
    QCOMPARE(answerer.seen().at(0).text, QStringLiteral("File %1 is not writable!").arg(path));
    QCOMPARE(answerer.seen().at(1).title, QStringLiteral("Save Marker File As..."));
    QCOMPARE(fileContents(path), before);
    QVERIFY(window.isWindowModified());
    QCOMPARE(window.windowTitle(), path + Title);
}

void TestMainWindow::checkSystemFileAccess_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("lowIntegrity");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("etc, low") << "/etc/cups/marker.template" << true << false;
    QTest::newRow("usr, low") << "/usr/share/cups/marker.template" << true << false;
    QTest::newRow("etc, high") << "/etc/cups/marker.template" << false << true;
    QTest::newRow("home, low") << "/home/user/marker.template" << true << true;
    QTest::newRow("etc-like name, low") << "/etcetera/marker.template" << true << true;
    QTest::newRow("capital Etc, low") << "/Etc/marker.template" << true << true;
    QTest::newRow("dot-dot into etc, low") << "/home/user/../../etc/marker.template" << true << false;
}

void TestMainWindow::checkSystemFileAccess()
{
    QFETCH(QString, path);
    QFETCH(bool, lowIntegrity);
    QFETCH(bool, allowed);
    if (lowIntegrity)
        qputenv("KELD_MARKER_MIC_LEVEL", "low");
    QWidget parent;
    ModalAnswerer answerer;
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

void TestMainWindow::lowIntegrityRefusesSystemFileThenSavesAs_data()
{
    QTest::addColumn<bool>("factory");
    QTest::newRow("system template under /etc") << false;
    QTest::newRow("factory template under /usr") << true;
}

void TestMainWindow::lowIntegrityRefusesSystemFileThenSavesAs()
{
    QFETCH(bool, factory);
    qputenv("KELD_MARKER_MIC_LEVEL", "low");
    const QString opened = factory ? factoryTemplate() : systemTemplate();
    const QByteArray before = fileContents(opened);
    MainWindow window;
    window.loadFile(opened);
    editDocument(window);

    const QString copy = m_home->filePath(QStringLiteral("copy"));
    ModalAnswerer answerer;
    answerer.messageBox(QMessageBox::Ok);
    answerer.fileDialog(copy, MarkerFilter);
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().at(0).title, QStringLiteral("Save error!"));
    QCOMPARE(answerer.seen().at(1).title, QStringLiteral("Save Marker File As..."));
    QCOMPARE(answerer.seen().at(1).text, QFileInfo(opened).path());
    QVERIFY(m_requests.isEmpty());
    QCOMPARE(fileContents(opened), before);
    QVERIFY(fileContents(copy + QStringLiteral(".template")).contains(SavedEditedLine.toUtf8()));
    QCOMPARE(window.windowTitle(), copy + QStringLiteral(".template") + Title);
    QVERIFY(!window.isWindowModified());
}

void TestMainWindow::saveOfSystemTemplateGoesToRequestLayer()
{
    const QByteArray before = fileContents(systemTemplate());
    MainWindow window;
    editDocument(window);
    ModalAnswerer answerer;
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests.first().first, QStringLiteral("update"));
    const QVariantMap arguments = m_requests.first().second;
    QCOMPARE(arguments.keys(), QStringList({QStringLiteral("/etc/cups/marker.template")}));
    QVERIFY(arguments.first().toByteArray().contains(SavedEditedLine.toUtf8()));
    QCOMPARE(fileContents(systemTemplate()), before);
    QVERIFY(!window.isWindowModified());
}

void TestMainWindow::failedSystemTemplateRequestKeepsModified()
{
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

void TestMainWindow::saveAsSystemTemplateMakesLaterSavesGoThere()
{
    const QString path = userFile(QStringLiteral("mine.template"));
    const QByteArray before = fileContents(path);
    MainWindow window;
    window.loadFile(path);
    editDocument(window);
    ModalAnswerer answerer;
    action(window, "action_Save_As_System_Template")->trigger();
    QCOMPARE(m_requests.size(), 1);
    QVERIFY(!window.isWindowModified());
    QCOMPARE(window.windowTitle(), path + Title);

    editDocument(window);
    action(window, "action_Save")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(m_requests.size(), 2);
    QCOMPARE(fileContents(path), before);
}

void TestMainWindow::saveAsAppliesTemplateSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");

    QTest::newRow("template filter adds the extension") << "plain" << MarkerFilter << "plain.template";
    QTest::newRow("all files keeps the name") << "plain" << AllFilter << "plain";
    QTest::newRow("extension already there") << "done.template" << MarkerFilter << "done.template";
    QTest::newRow("extension is case-sensitive") << "shout.TEMPLATE" << MarkerFilter << "shout.TEMPLATE.template";
}

void TestMainWindow::saveAsAppliesTemplateSuffix()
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
    QCOMPARE(answerer.seen().first().informativeText, QStringLiteral("All Files (*);;Marker Template Files (*.template)"));
    const QString path = m_home->filePath(written);
    QVERIFY2(fileContents(path).contains(SavedEditedLine.toUtf8()), qPrintable(path));
    QCOMPARE(QDir(m_home->path()).entryList(QDir::Files), QStringList({written}));
    QCOMPARE(window.windowTitle(), path + Title);
    QCOMPARE(window.windowFilePath(), path);
    QVERIFY(!window.isWindowModified());
    QVERIFY(!QSettings().value(QStringLiteral("MainWindow/RecentFiles")).toStringList().contains(path));
}

void TestMainWindow::saveAsOntoReadOnlyFileAsksAgain()
{
    const QString busy = userFile(QStringLiteral("busy.template"));
    const QByteArray before = fileContents(busy);
    ReadOnlyFile readOnly(busy);
    if (!readOnly.isReadOnly())
        QSKIP("cannot make a file read-only for this user");
    const QString free = m_home->filePath(QStringLiteral("free.template"));
    MainWindow window;
    editDocument(window);
    ModalAnswerer answerer;
    answerer.fileDialog(busy);
    answerer.messageBox(QMessageBox::Yes); // the dialog's own "replace it?" question
    answerer.messageBox(QMessageBox::Ok);
    answerer.fileDialog(free);
    action(window, "action_Save_As")->trigger();
    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    QCOMPARE(answerer.seen().at(2).title, QStringLiteral("File is busy"));
    QCOMPARE(answerer.seen().at(2).text, QStringLiteral("Marker can not be saved to file %1").arg(busy));
    QCOMPARE(fileContents(busy), before);
    QVERIFY(fileContents(free).contains(SavedEditedLine.toUtf8()));
    QCOMPARE(window.windowTitle(), free + Title);
}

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

QTEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
