/*
 * Drives VariablesDialog and AddVariableDialog as a user would: through their child widgets found
 * by object name, mouse and key events, and modal answers scheduled before exec() blocks.
 * initTestCase builds a fake system root holding a variables file and points KELD_MARKER_SYSROOT
 * at it, so the dialog lists custom attributes from that file alongside the VariableStore
 * singleton. init empties the test settings and reloads the store before every test, then adds one
 * custom script variable, so each test starts from built-ins plus that one entry. The free helpers
 * find tree items by text, double-click a given column and detect a visible inline editor.
 */
#include "russiantexts.h"

#include "variables/addvariabledialog.h"
#include "variables/builtinvariables.h"
#include "variables/variablesdialog.h"
#include "variables/variablestore.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace
{
// Runs `answer` on the modal widget that the next exec() opens.
void whenModal(const std::function<void(QWidget *)> &answer)
{
    // A zero-time single shot runs only once control is back in an event loop, which is the loop
    // that exec() starts for the modal dialog, so the modal exists by the time the lambda looks
    // for it.
    QTimer::singleShot(0, [answer] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY2(modal, "no modal dialog opened");
        answer(modal);
    });
}

void clickOk(QWidget *dialog)
{
    // Only the first button box found is used, which matches dialogs that have a single box.
    auto *box = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(box);
    // Checked before clicking, because a click on a disabled button does nothing and the test
    // would instead hang in exec().
    QVERIFY2(box->button(QDialogButtonBox::Ok)->isEnabled(), "Ok is disabled");
    box->button(QDialogButtonBox::Ok)->click();
}

// Looks only at the direct children of the group and matches column 0 exactly. The first match
// wins, and nullptr is returned when nothing matches.
QTreeWidgetItem *childNamed(QTreeWidgetItem *group, const QString &name)
{
    for (int i = 0; i < group->childCount(); ++i) {
        if (group->child(i)->text(0) == name)
            return group->child(i);
    }
    return nullptr;
}

QStringList childTexts(const QTreeWidgetItem *group)
{
    QStringList texts;
    for (int i = 0; i < group->childCount(); ++i)
        texts << group->child(i)->text(0);
    return texts;
}

void doubleClick(QTreeWidget *tree, QTreeWidgetItem *item, int column)
{
    // Scrolled into view first so that visualItemRect gives on-screen coordinates for the click.
    tree->scrollToItem(item);
    // Four pixels past the left edge of the section puts the click inside the wanted column, at
    // the vertical centre of the item row.
    const QPoint point(tree->header()->sectionViewportPosition(column) + 4, tree->visualItemRect(item).center().y());
    // The single click makes the item current before the double click is sent to the same point.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

// A closed editor may linger hidden until its deferred deletion, so only a visible one counts.
QLineEdit *openEditor(QTreeWidget *tree)
{
    // Editors are children of the viewport, so only that subtree is searched.
    const QList<QLineEdit *> editors = tree->viewport()->findChildren<QLineEdit *>();
    for (QLineEdit *editor : editors) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}
}

class TestVariablesDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode sends QSettings and standard paths to a throwaway location. Together with the
        // names below, this keeps the test off the real user settings.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("keld-admin-marker-test"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_variablesdialog"));
        QVERIFY(m_root.isValid());
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("etc/cups")));
        QFile file(m_root.filePath(QStringLiteral("etc/cups/cups-marker-vars.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One attribute (mac-inv-num) and one unknown to the program (mac-extra), each with type
        // 1.
        file.write("mac-inv-num:Inventory number::1\nmac-extra:Extra attribute:x:1\n");
        file.close();
        // The dialog reads its variables file under this root instead of the real one.
        qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root.path()));
    }

    void init()
    {
        // Settings are emptied and the store is reloaded, so nothing saved by an earlier test
        // leaks into this one.
        QSettings().clear();
        VariableStore::instance().load();
        // Gives every test one custom variable of its own, in addition to the file's attributes.
        VariableStore::instance().setVariable(QStringLiteral("SCRIPT:/usr/bin/x"), QStringLiteral("stamp"), QStringLiteral("A script"));
    }

    void listsBuiltInCustomAndRequestedAttributes()
    {
        VariablesDialog dialog(nullptr);
        auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem *builtIn = tree->topLevelItem(0);
        QTreeWidgetItem *custom = tree->topLevelItem(1);
        QCOMPARE(builtIn->text(0), QStringLiteral("Built-in variables"));
        QCOMPARE(custom->text(0), QStringLiteral("Custom variables"));
        // Every built-in variable appears once in the first group.
        QCOMPARE(builtIn->childCount(), builtInVariables().size());

        QTreeWidgetItem *date = childNamed(builtIn, QStringLiteral("DATE"));
        QVERIFY(date);
        // The preview column shows the store value, and the tooltip on the name shows the
        // description.
        QCOMPARE(date->text(1), QStringLiteral("22.01.2018"));
        QCOMPARE(date->toolTip(0), QStringLiteral("Current date"));

        // The stored custom variable first, then the attribute only the variables file knows.
        QCOMPARE(custom->childCount(), 2);
        QCOMPARE(custom->child(0)->text(0), QStringLiteral("SCRIPT:/usr/bin/x"));
        QCOMPARE(custom->child(1)->text(0), QStringLiteral("mac-extra"));
        // An attribute taken only from the file has no preview value, and its name from the file
        // becomes the tooltip.
        QCOMPARE(custom->child(1)->text(1), QString());
        QCOMPARE(custom->child(1)->toolTip(0), QStringLiteral("Extra attribute"));
        // Although it is in the file, mac-inv-num must not appear under custom variables.
        QVERIFY(!childNamed(custom, QStringLiteral("mac-inv-num")));
    }

    void missingVariablesFileIsLoggedAndStoreStillListed()
    {
        // A system without the print server's variables file.
        QTemporaryDir emptyRoot;
        QVERIFY(emptyRoot.isValid());
        qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(emptyRoot.path()));
        // The guard restores the shared root even when a QVERIFY below returns early, so later
        // tests still see the file.
        const auto restoreRoot = qScopeGuard([this] {
            qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root.path()));
        });
        // The warning for the missing file must be emitted and match this pattern. An unmatched
        // ignoreMessage fails the test, and an unexpected warning would go unchecked.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^unable to open .*/etc/cups/cups-marker-vars\\.conf.* error: .*No such file")));

        VariablesDialog dialog(nullptr);
        auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        QCOMPARE(tree->topLevelItemCount(), 2);
        QStringList builtInNames;
        for (const BuiltInVariable &variable : builtInVariables())
            builtInNames << variable.name;
        // Both lists are sorted because this test checks which built-ins appear, not the order the
        // dialog puts them in.
        builtInNames.sort();
        QStringList listed = childTexts(tree->topLevelItem(0));
        listed.sort();
        QCOMPARE(listed, builtInNames);
        QCOMPARE(childNamed(tree->topLevelItem(0), QStringLiteral("DATE"))->text(1), QStringLiteral("22.01.2018"));
        // With no file, the custom group holds only the variable from the store.
        QCOMPARE(childTexts(tree->topLevelItem(1)), QStringList({QStringLiteral("SCRIPT:/usr/bin/x")}));
    }

    void removeOnlyForCustomVariables()
    {
        VariablesDialog dialog(nullptr);
        auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        auto *remove = dialog.findChild<QToolButton *>(QStringLiteral("removeButton"));
        QTreeWidgetItem *builtIn = tree->topLevelItem(0);
        QTreeWidgetItem *custom = tree->topLevelItem(1);
        // With no current item, removing stays disabled.
        QVERIFY(!remove->isEnabled());

        tree->setCurrentItem(builtIn->child(0));
        QVERIFY(!remove->isEnabled());
        // A group header is not removable either, only a child of the custom group.
        tree->setCurrentItem(custom);
        QVERIFY(!remove->isEnabled());
        tree->setCurrentItem(custom->child(0));
        QVERIFY(remove->isEnabled());

        QTest::mouseClick(remove, Qt::LeftButton);
        // The click takes the current item out of the tree at once, leaving the file attribute
        // behind.
        QCOMPARE(custom->childCount(), 1);
        QCOMPARE(custom->child(0)->text(0), QStringLiteral("mac-extra"));
    }

    void doubleClickEditsValuesButNotNames_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("editing");
        // Column 0 holds the variable name, which must not open an editor. The preview and
        // description columns must.
        QTest::newRow("name") << 0 << false;
        QTest::newRow("preview value") << 1 << true;
        QTest::newRow("description") << 2 << true;
    }

    void doubleClickEditsValuesButNotNames()
    {
        QFETCH(int, column);
        QFETCH(bool, editing);
        VariablesDialog dialog(nullptr);
        // The width keeps all three columns on screen, and the window must be exposed before mouse
        // events reach the viewport.
        dialog.resize(1400, 600);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        doubleClick(tree, childNamed(tree->topLevelItem(0), QStringLiteral("DATE")), column);
        QCOMPARE(openEditor(tree) != nullptr, editing);
    }

    void doubleClickOnNameTakesBackEditingOfTheValue()
    {
        VariablesDialog dialog(nullptr);
        dialog.resize(1400, 600);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        QTreeWidgetItem *item = childNamed(tree->topLevelItem(0), QStringLiteral("DATE"));

        // Editing the value marks the item editable, and Escape must close the editor without
        // leaving a visible one.
        doubleClick(tree, item, 1);
        QVERIFY(item->flags() & Qt::ItemIsEditable);
        QLineEdit *editor = openEditor(tree);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!openEditor(tree));

        // A later double click on the name must take the editable flag back off, so that Qt does
        // not open an editor for column 0 on an item still flagged editable.
        doubleClick(tree, item, 0);
        QVERIFY(!(item->flags() & Qt::ItemIsEditable));
        QVERIFY(!openEditor(tree));
        QCOMPARE(item->text(0), QStringLiteral("DATE"));
    }

    void okStoresTheTreeAndSavesIt()
    {
        VariablesDialog dialog(nullptr);
        auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        // Changed directly in the tree, so the test checks that accept() reads the tree rather
        // than only the edits made through editors.
        childNamed(tree->topLevelItem(0), QStringLiteral("CURRENT_COPY"))->setText(1, QStringLiteral("3"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        VariableStore &store = VariableStore::instance();
        QCOMPARE(store.value(QStringLiteral("CURRENT_COPY")), QStringLiteral("3"));
        // Accepting also adds the attribute known only from the file to the store as a custom
        // variable with an empty value.
        QVERIFY(store.names().contains(QStringLiteral("mac-extra")));
        QVERIFY(store.isCustom(QStringLiteral("mac-extra")));
        QCOMPARE(store.value(QStringLiteral("mac-extra")), QString());

        // Reloading from settings shows that accept() saved the store and did not only change it
        // in memory.
        store.load();
        QCOMPARE(store.value(QStringLiteral("CURRENT_COPY")), QStringLiteral("3"));
        QCOMPARE(store.value(QStringLiteral("SCRIPT:/usr/bin/x")), QStringLiteral("stamp"));
        QVERIFY(store.names().contains(QStringLiteral("mac-extra")));
    }

    void cancelDiscardsEveryChange()
    {
        const QStringList before = VariableStore::instance().names();
        VariablesDialog dialog(nullptr);
        auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        // An edit and a removal both made in the tree must leave the store untouched on reject().
        childNamed(tree->topLevelItem(0), QStringLiteral("DATE"))->setText(1, QStringLiteral("changed"));
        tree->setCurrentItem(tree->topLevelItem(1)->child(0));
        QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("removeButton")), Qt::LeftButton);
        dialog.reject();
        QCOMPARE(VariableStore::instance().names(), before);
        QCOMPARE(VariableStore::instance().value(QStringLiteral("DATE")), QStringLiteral("22.01.2018"));
    }

    void addAppendsACustomVariable()
    {
        VariablesDialog dialog(nullptr);
        auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        // Answered before the click, because the click opens AddVariableDialog with exec() and
        // blocks until the dialog closes.
        whenModal([](QWidget *modal) {
            QVERIFY(qobject_cast<AddVariableDialog *>(modal));
            modal->findChild<QLineEdit *>(QStringLiteral("variableLineEdit"))->setText(QStringLiteral("FREEIPA:mail"));
            modal->findChild<QLineEdit *>(QStringLiteral("valueLineEdit"))->setText(QStringLiteral("user@example.org"));
            modal->findChild<QLineEdit *>(QStringLiteral("descriptionLineEdit"))->setText(QStringLiteral("Mail address"));
            clickOk(modal);
        });
        QTest::mouseClick(dialog.findChild<QToolButton *>(QStringLiteral("addButton")), Qt::LeftButton);
        QTreeWidgetItem *added = childNamed(tree->topLevelItem(1), QStringLiteral("FREEIPA:mail"));
        QVERIFY(added);
        QCOMPARE(added->text(1), QStringLiteral("user@example.org"));
        QCOMPARE(added->text(2), QStringLiteral("Mail address"));
        // The description becomes both the third column and the tooltip on the name.
        QCOMPARE(added->toolTip(0), QStringLiteral("Mail address"));
    }

    void descriptionColumnShowsWholeDescriptions_data()
    {
        QTest::addColumn<bool>("russian");
        QTest::newRow("English") << false;
        QTest::newRow("Russian, longer") << true;
    }

    void descriptionColumnShowsWholeDescriptions()
    {
        QFETCH(bool, russian);
        // Kept in a unique_ptr so that the Russian texts stay loaded only for the Russian row and
        // are dropped by reset() at the end.
        std::unique_ptr<RussianTexts> texts(russian ? new RussianTexts : nullptr);
        QVERIFY(!texts || texts->isLoaded());
        // Reloaded after the translation loads so that the built-in descriptions appear in the
        // current language.
        VariableStore::instance().load();
        VariablesDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
        QTreeWidgetItem *builtIn = tree->topLevelItem(0);
        int widest = 0;
        for (int i = 0; i < builtIn->childCount(); ++i)
            widest = qMax(widest, tree->fontMetrics().horizontalAdvance(builtIn->child(i)->text(2)));
        QCOMPARE(childNamed(builtIn, QStringLiteral("DATE"))->text(2), russian ? QStringLiteral("Текущая дата") : QStringLiteral("Current date"));
        QVERIFY2(tree->header()->sectionSize(2) >= widest,
                 qPrintable(QStringLiteral("the description column is %1 wide, its widest text %2").arg(tree->header()->sectionSize(2)).arg(widest)));
        // Whole in the window unless the screen is too narrow for it.
        const int available = QGuiApplication::primaryScreen()->availableGeometry().width();
        // The full-visibility check only applies when the dialog fits the screen. Either way the
        // dialog must not grow wider than the available width.
        if (dialog.width() < available)
            QVERIFY(tree->header()->sectionViewportPosition(2) + widest <= tree->viewport()->width());
        QVERIFY(dialog.width() <= available);
        // The English texts are restored and reloaded so that later tests do not see Russian
        // descriptions.
        texts.reset();
        VariableStore::instance().load();
    }

    void rememberSizes()
    {
        {
            // Each dialog keeps its size in QSettings when destroyed at the end of its block, and
            // a new instance opens at that size.
            VariablesDialog dialog(nullptr);
            dialog.resize(611, 433);
        }
        {
            AddVariableDialog dialog(QStringList(), nullptr);
            dialog.resize(577, 222);
        }
        QCOMPARE(VariablesDialog(nullptr).size(), QSize(611, 433));
        QCOMPARE(AddVariableDialog(QStringList(), nullptr).size(), QSize(577, 222));
        // The main dialog's size sits under this key, which shows where the size is kept.
        QCOMPARE(QSettings().value(QStringLiteral("VariablesDialog/Size")).toSize(), QSize(611, 433));
    }

    void okNeedsANewName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("existing") << QStringLiteral("job-name") << false;
        // Matching against existing names is case-sensitive, and spaces, colons and braces are
        // accepted in a name.
        QTest::newRow("other case") << QStringLiteral("job-Name") << true;
        QTest::newRow("spaces and colons") << QStringLiteral("a b:{c}") << true;
    }

    void okNeedsANewName()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        AddVariableDialog dialog({QStringLiteral("DATE"), QStringLiteral("job-name")}, nullptr);
        auto *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        // Set to "x" first so that even the empty row goes through a real text change and the Ok
        // state is recomputed.
        dialog.findChild<QLineEdit *>(QStringLiteral("variableLineEdit"))->setText(QStringLiteral("x"));
        dialog.findChild<QLineEdit *>(QStringLiteral("variableLineEdit"))->setText(name);
        QCOMPARE(ok->isEnabled(), enabled);
    }

    void formsShowTheirTexts()
    {
        VariablesDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Variable Preview Values"));
        QTreeWidgetItem *header = dialog.findChild<QTreeWidget *>(QStringLiteral("treeWidget"))->headerItem();
        QCOMPARE(QStringList({header->text(0), header->text(1), header->text(2)}),
                 QStringList({QStringLiteral("Variable"), QStringLiteral("Preview Value"), QStringLiteral("Description")}));

        AddVariableDialog add(QStringList(), nullptr);
        QCOMPARE(add.windowTitle(), QStringLiteral("Add Variable"));
        auto *button = add.findChild<QToolButton *>(QStringLiteral("variableButton"));
        QVERIFY(button && button->menu());
        // InstantPopup makes a click on the button open the menu straight away.
        QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
        QStringList entries;
        for (const QAction *action : button->menu()->actions())
            entries << action->text();
        QCOMPARE(entries, QStringList({QStringLiteral("Job Attribute"), QStringLiteral("FreeIPA Attribute"), QStringLiteral("Script")}));
    }

    void menuAnswersBecomeNames_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        QTest::newRow("job attribute") << QStringLiteral("setJobAttribute") << QStringLiteral("job-priority") << QStringLiteral("job-priority");
        QTest::newRow("FreeIPA attribute") << QStringLiteral("setFreeIpaAttribute") << QStringLiteral("mail") << QStringLiteral("FREEIPA:mail");
        // Dismissing the input dialog leaves the earlier text in the line edit.
        QTest::newRow("dismissed") << QStringLiteral("setFreeIpaAttribute") << QString() << QStringLiteral("kept");
    }

    void menuAnswersBecomeNames()
    {
        QFETCH(QString, slot);
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        AddVariableDialog dialog(QStringList(), nullptr);
        auto *lineEdit = dialog.findChild<QLineEdit *>(QStringLiteral("variableLineEdit"));
        lineEdit->setText(QStringLiteral("kept"));
        whenModal([answer](QWidget *modal) {
            auto *input = qobject_cast<QInputDialog *>(modal);
            QVERIFY(input);
            if (answer.isEmpty()) {
                input->reject();
                return;
            }
            input->setTextValue(answer);
            input->accept();
        });
        // The slot is called by name through the meta-object, so it must be invokable. The call
        // returns false when no such slot exists.
        QVERIFY(QMetaObject::invokeMethod(&dialog, slot.toLatin1().constData()));
        QCOMPARE(lineEdit->text(), expected);
    }

    void scriptBecomesScriptName()
    {
        QTemporaryDir dir;
        // The script must exist on disk so that the file dialog can select it.
        const QString script = dir.filePath(QStringLiteral("a.sh"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        AddVariableDialog dialog(QStringList(), nullptr);
        whenModal([script](QWidget *modal) {
            auto *fileDialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(fileDialog);
            QCOMPARE(fileDialog->windowTitle(), QStringLiteral("Select Script"));
            fileDialog->selectFile(script);
            // Called through the meta-object because QFileDialog::accept is protected.
            QMetaObject::invokeMethod(fileDialog, "accept");
        });
        dialog.setScript();
        // The chosen path is prefixed with "SCRIPT:" to form the variable name.
        QCOMPARE(dialog.variable(), QStringLiteral("SCRIPT:%1").arg(script));
    }

private:
    // Held for the life of the test object, so the fake root and its variables file outlast every
    // test.
    QTemporaryDir m_root;
};

QTEST_MAIN(TestVariablesDialog)
#include "tst_variablesdialog.moc"
