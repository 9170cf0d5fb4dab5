/*
 * Tests the marker variable table widget on its own, without the dialog or any request. load()
 * fills the table from the system file, or from the factory default when there is none. The
 * columns are attribute, name, default value and a type combo box. variables() reads the rows
 * back, markerVariablesFileContent turns them into file text, and confirmVariables checks them
 * before saving, showing message boxes that a ModalAnswerer answers. init gives each test a fresh
 * temporary sysroot holding no files, so each test writes exactly the files it needs.
 */
#include "../app/modalanswerer.h"
#include "../system/systemfile.h"
#include "../teststrings.h"

#include "system/systempaths.h"
#include "variables/markervareditorwidget.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Lets MarkerVariable go through QVariant, and lets QMessageBox::StandardButton serve as a test
// data column.
Q_DECLARE_METATYPE(MarkerVariable)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace
{
QTableWidget *tableOf(MarkerVarEditorWidget &widget)
{
    return widget.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
}

// Column 3 holds a widget rather than an item; qobject_cast gives null if that widget is not a
// combo box.
QComboBox *typeBoxOf(MarkerVarEditorWidget &widget, int row)
{
    return qobject_cast<QComboBox *>(tableOf(widget)->cellWidget(row, 3));
}

void click(MarkerVarEditorWidget &widget, const char *button)
{
    auto *toolButton = widget.findChild<QToolButton *>(QLatin1String(button));
    QVERIFY2(toolButton, button);
    toolButton->click();
}

// Attributes in row order, as variables() reports them, including empty ones for rows not yet
// filled in.
QStringList attributes(MarkerVarEditorWidget &widget)
{
    QStringList result;
    const MarkerVariableList variables = widget.variables();
    for (const MarkerVariable &variable : variables)
        result << variable.attribute;
    return result;
}
}

class TestMarkerVarEditorWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        m_root.reset(new QTemporaryDir);
        qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root->path()));
    }

    void cleanup()
    {
        qunsetenv("KELD_MARKER_SYSROOT");
    }

    void startsEmptyAndLoadsSystemFileElseFactoryDefault_data()
    {
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QByteArray>("factory");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("system file") << QByteArray("a:::0\nb:::0\n") << QByteArray("c:::0\n") << strings({"a", "b"});
        QTest::newRow("factory default") << QByteArray() << QByteArray("c:::0\n") << strings({"c"});
        // An empty but existing system file wins over the factory default and loads no rows; the
        // null array of the row above writes no system file at all.
        QTest::newRow("empty system file") << QByteArray("") << QByteArray("c:::0\n") << QStringList();
    }

    void startsEmptyAndLoadsSystemFileElseFactoryDefault()
    {
        QFETCH(QByteArray, system);
        QFETCH(QByteArray, factory);
        QFETCH(QStringList, expected);
        if (!system.isNull())
            writeSystemFile(SystemPaths::MarkerVariables, system);
        writeSystemFile(SystemPaths::FactoryMarkerVariables, factory);
        MarkerVarEditorWidget widget;
        // The constructor leaves the table empty; rows appear only after load().
        QCOMPARE(tableOf(widget)->rowCount(), 0);
        QVERIFY(widget.load());
        QCOMPARE(widget.errorString(), QString());
        QCOMPARE(attributes(widget), expected);
    }

    void failedLoadNamesTheFactoryFileAndKeepsRows()
    {
        writeSystemFile(SystemPaths::MarkerVariables, "a:::0\n");
        MarkerVarEditorWidget widget;
        QVERIFY(widget.load());
        QVERIFY(QFile::remove(SystemPaths::resolve(SystemPaths::MarkerVariables)));
        // With the system file gone, the second load falls back to the factory default, which this
        // test never wrote, so it fails.
        QVERIFY(!widget.load());
        QCOMPARE(widget.errorFileName(), SystemPaths::resolve(SystemPaths::FactoryMarkerVariables));
        QVERIFY2(widget.errorString().contains(QLatin1String("No such file")), qPrintable(widget.errorString()));
        // The rows from the first load stay after the failed one.
        QCOMPARE(attributes(widget), strings({"a"}));
    }

    void defaultNamesAreShownAndStoredEmpty_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // For a known attribute without a name, the table shows a default name, but the variable
        // and the file keep the name empty.
        QTest::newRow("known attribute without name") << QByteArray("mac-inv-num::001/X:1") << "Inventory number" << QString() << "";
        QTest::newRow("unknown attribute without name") << QByteArray("x-attr::v:1") << "" << QString() << "";
        QTest::newRow("own name") << QByteArray("mac-inv-num:Inv:001/X:1") << "Inv" << QString() << "Inv";
        // Typing exactly the default name of the row's own attribute stores the name as empty
        // again, while the default name of another attribute is stored as typed.
        QTest::newRow("default name typed") << QByteArray("mac-inv-num:Inv:001/X:1") << "Inv" << "Inventory number" << "";
        QTest::newRow("default name of another attribute") << QByteArray("mac-inv-num::001/X:1") << "Inventory number" << "Level name"
                                                           << "Level name";
    }

    void defaultNamesAreShownAndStoredEmpty()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        writeSystemFile(SystemPaths::MarkerVariables, line + '\n');
        MarkerVarEditorWidget widget;
        QVERIFY(widget.load());
        QCOMPARE(tableOf(widget)->item(0, 1)->text(), shown);
        if (!typed.isNull())
            tableOf(widget)->item(0, 1)->setText(typed);
        QCOMPARE(widget.variables().first().name, stored);
        // The file line must start with the attribute, a colon, the stored name and a colon; for
        // example, mac-inv-num:Inv:001/X:1 with Inventory number typed begins mac-inv-num::.
        QCOMPARE(markerVariablesFileContent(widget.variables()).startsWith(line.left(line.indexOf(':') + 1) + stored.toUtf8() + ':'), true);
    }

    void typeIsAComboBoxWithTheFileValue_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << QByteArray("0") << "Hidden" << 0;
        QTest::newRow("1") << QByteArray("1") << "Regular" << 1;
        QTest::newRow("2") << QByteArray("2") << "Optional" << 2;
        // Any type other than 0, 1 or 2, whether a number or a word, shows as Hidden and is
        // written back as 0.
        QTest::newRow("unknown number") << QByteArray("7") << "Hidden" << 0;
        QTest::newRow("word") << QByteArray("yes") << "Hidden" << 0;
    }

    void typeIsAComboBoxWithTheFileValue()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        // The fields are attribute a, name n, default value v and the type under test.
        writeSystemFile(SystemPaths::MarkerVariables, "a:n:v:" + field + '\n');
        MarkerVarEditorWidget widget;
        QVERIFY(widget.load());
        QComboBox *type = typeBoxOf(widget, 0);
        QVERIFY(type);
        QCOMPARE(type->count(), 3);
        // The items carry the file values as data, so the stored type follows the chosen item.
        QCOMPARE(type->itemData(0).toInt(), 0);
        QCOMPARE(type->itemData(1).toInt(), 1);
        QCOMPARE(type->itemData(2).toInt(), 2);
        QCOMPARE(type->currentText(), shown);
        QCOMPARE(widget.variables().first().type, stored);
        QCOMPARE(markerVariablesFileContent(widget.variables()), "a:n:v:" + QByteArray::number(stored) + '\n');
    }

    void rowButtonsMoveAddAndRemove_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("currentAfter");
        // The current row follows a moved row; moving past either end, or without a current row,
        // changes nothing.
        QTest::newRow("move down row 0") << 0 << "moveDownButton" << strings({"b", "a", "c"}) << 1;
        QTest::newRow("move up row 2") << 2 << "moveUpButton" << strings({"a", "c", "b"}) << 1;
        QTest::newRow("move up first row") << 0 << "moveUpButton" << strings({"a", "b", "c"}) << 0;
        QTest::newRow("move down last row") << 2 << "moveDownButton" << strings({"a", "b", "c"}) << 2;
        // After row 1 is removed, the current row stays 1, which is now the former row 2, c.
        QTest::newRow("remove row 1") << 1 << "removeToolButton" << strings({"a", "c"}) << 1;
        QTest::newRow("remove without current row") << -1 << "removeToolButton" << strings({"a", "b", "c"}) << -1;
        QTest::newRow("move down without current row") << -1 << "moveDownButton" << strings({"a", "b", "c"}) << -1;
    }

    void rowButtonsMoveAddAndRemove()
    {
        QFETCH(int, current);
        QFETCH(QString, button);
        QFETCH(QStringList, order);
        QFETCH(int, currentAfter);
        writeSystemFile(SystemPaths::MarkerVariables, "a:::0\nb:::1\nc:::2\n");
        MarkerVarEditorWidget widget;
        QVERIFY(widget.load());
        QTableWidget *table = tableOf(widget);
        // Row -1 leaves the table without a current row, for the data rows that test that case.
        table->setCurrentCell(current, 0);
        click(widget, qPrintable(button));
        QCOMPARE(attributes(widget), order);
        QCOMPARE(table->currentRow(), currentAfter);
    }

    void movedRowKeepsItsItemsAndTypeBox()
    {
        writeSystemFile(SystemPaths::MarkerVariables, "a:::0\nb:::1\nc:::2\n");
        MarkerVarEditorWidget widget;
        QVERIFY(widget.load());
        QTableWidget *table = tableOf(widget);
        QTableWidgetItem *name = table->item(0, 1);
        name->setText(QStringLiteral("edited"));
        QComboBox *type = typeBoxOf(widget, 0);
        type->setCurrentIndex(2);
        table->setCurrentCell(0, 0);
        click(widget, "moveDownButton");
        click(widget, "moveDownButton");
        // The moved row keeps the same item object and the same combo box, not copies, so edits
        // and the chosen type travel with it.
        QCOMPARE(table->item(2, 1), name);
        QCOMPARE(typeBoxOf(widget, 2), type);
        // Index 2 of the type box is Optional, stored as 2 in the file line below.
        QCOMPARE(widget.variables().at(2), (MarkerVariable{QStringLiteral("a"), QStringLiteral("edited"), QString(), MarkerVariable::Optional}));
        click(widget, "moveUpButton");
        QCOMPARE(typeBoxOf(widget, 1), type);
        // After down, down and up, a sits between b and c.
        QCOMPARE(markerVariablesFileContent(widget.variables()), QByteArray("b:::1\na:edited::2\nc:::2\n"));
    }

    void addAppendsAHiddenRowAndEditsItsAttribute()
    {
        writeSystemFile(SystemPaths::MarkerVariables, "a:::1\n");
        MarkerVarEditorWidget widget;
        QVERIFY(widget.load());
        widget.show();
        // The window must be shown for the editor opened on the new cell to be visible.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        click(widget, "addToolButton");
        QTableWidget *table = tableOf(widget);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->currentRow(), 1);
        // The new row is current at column 0, so the user types its attribute first.
        QCOMPARE(table->currentColumn(), 0);
        auto *editor = table->viewport()->findChild<QLineEdit *>();
        QVERIFY2(editor && editor->isVisible(), "the new attribute is not being edited");
        QCOMPARE(typeBoxOf(widget, 1)->currentText(), QStringLiteral("Hidden"));
        // A fresh row is an empty MarkerVariable, with the Hidden type 0.
        QCOMPARE(widget.variables().last(), MarkerVariable());
        // Left without an attribute it is not written; with one it is attribute:::0.
        QCOMPARE(markerVariablesFileContent(widget.variables()), QByteArray("a:::1\n"));
        table->item(1, 0)->setText(QStringLiteral("x-new"));
        // Once it has an attribute, the row is written with an empty name, an empty value and type
        // 0.
        QCOMPARE(markerVariablesFileContent(widget.variables()), QByteArray("a:::1\nx-new:::0\n"));
    }

    void defaultValueEditorOffersReferencesAndTakesAnyText()
    {
        writeSystemFile(SystemPaths::MarkerVariables, "mac-owner-phone::{GECOS_OWNER_PHONE}:2\n");
        MarkerVarEditorWidget widget;
        QVERIFY(widget.load());
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTableWidget *table = tableOf(widget);
        table->setCurrentCell(0, 2);
        // Opening the editor on column 2 gives a combo box; it is found as the viewport's combo
        // box that is not row 0's type box.
        table->editItem(table->item(0, 2));
        QComboBox *editor = nullptr;
        const QList<QComboBox *> boxes = table->viewport()->findChildren<QComboBox *>();
        for (QComboBox *box : boxes) {
            if (box != typeBoxOf(widget, 0))
                editor = box;
        }
        QVERIFY2(editor, "no combo box opened on the default value");
        // It is editable, so any text can be typed besides the offered references.
        QVERIFY(editor->isEditable());
        QStringList offered;
        for (int i = 0; i < editor->count(); ++i)
            offered << editor->itemText(i);
        QCOMPARE(offered,
                 strings({"{LEVEL_NAME}", "{LABEL_NAME}", "{LABEL_NAME_FULL}", "{ILEVEL_NAME}", "{GECOS_REQUESTING_USER_NAME}", "{GECOS_OWNER_PHONE}",
                              "{GECOS_OWNER_NAME}", "{CATEGORY_NAME}", "{job-name}"}));
        // The editor starts on the cell's current text, here a reference that is also among those
        // offered.
        QCOMPARE(editor->currentText(), QStringLiteral("{GECOS_OWNER_PHONE}"));
        editor->lineEdit()->selectAll();
        QTest::keyClicks(editor->lineEdit(), QStringLiteral("123-45-67"));
        // Taken over when the user goes on to another cell.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(table->item(0, 1)).center());
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("123-45-67"));
    }

    void refusesARowTheFileWouldChange_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        // Each value could not survive in the file: a # in the name, a backslash in the default
        // value, a colon in the attribute. Rows are counted from 1, so table row 1 is Row 2.
        QTest::newRow("hash in name") << 1 << "a#b" << "Row 2 cannot be saved: The name \"a#b\" cannot contain \"#\".";
        QTest::newRow("backslash in default value") << 2 << "C:\\x" << "Row 2 cannot be saved: The default value \"C:\\x\" cannot contain \"\\\".";
        QTest::newRow("colon in attribute") << 0 << "x:y" << "Row 2 cannot be saved: The attribute \"x:y\" cannot contain \":\".";
    }

    void refusesARowTheFileWouldChange()
    {
        QFETCH(int, column);
        QFETCH(QString, value);
        QFETCH(QString, text);
        writeSystemFile(SystemPaths::MarkerVariables, "a:::1\nb:::1\n");
        MarkerVarEditorWidget widget;
        QVERIFY(widget.load());
        QTableWidget *table = tableOf(widget);
        table->item(1, column)->setText(value);
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::Ok);
        QVERIFY(!widget.confirmVariables());
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Error"));
        QCOMPARE(answerer.seen().first().text, text);
        // The refused cell is made current and keeps its text, so the user can correct it in
        // place.
        QCOMPARE(table->currentRow(), 1);
        QCOMPARE(table->currentColumn(), column);
        QCOMPARE(table->item(1, column)->text(), value);
    }

    void refusesAnAttributeRequestedTwice()
    {
        writeSystemFile(SystemPaths::MarkerVariables, "a:::1\nb:::1\nc:::1\n");
        MarkerVarEditorWidget widget;
        QVERIFY(widget.load());
        QTableWidget *table = tableOf(widget);
        // Rows without an attribute request nothing, however many there are.
        click(widget, "addToolButton");
        click(widget, "addToolButton");
        QVERIFY(widget.confirmVariables());

        // Row index 2, c, now also requests a, the attribute of row index 0.
        table->item(2, 0)->setText(QStringLiteral("a"));
        ModalAnswerer answerer;
        answerer.messageBox(QMessageBox::Ok);
        QVERIFY(!widget.confirmVariables());
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        QCOMPARE(answerer.seen().first().title, QStringLiteral("Error"));
        QCOMPARE(answerer.seen().first().text, QStringLiteral("Rows 1 and 3 both request the attribute \"a\"; an attribute can be requested only once."));
        // The later of the two rows, the one just changed, is made current at its attribute
        // column.
        QCOMPARE(table->currentRow(), 2);
        QCOMPARE(table->currentColumn(), 0);
        // The refusal neither reorders nor removes anything; the two added rows stay at the end.
        QCOMPARE(attributes(widget), strings({"a", "b", "a", "", ""}));
    }

    void asksBeforeDroppingTypedRowsWithoutAttribute_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("typed name, no") << "Phone" << "" << QMessageBox::No << false;
        QTest::newRow("typed default value, yes") << "" << "123" << QMessageBox::Yes << true;
        // NoButton marks the case where no question is expected: a row with nothing typed is
        // dropped without asking.
        QTest::newRow("nothing typed") << "" << "" << QMessageBox::NoButton << true;
    }

    void asksBeforeDroppingTypedRowsWithoutAttribute()
    {
        QFETCH(QString, name);
        QFETCH(QString, defaultValue);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, confirmed);
        writeSystemFile(SystemPaths::MarkerVariables, "a:::1\n");
        MarkerVarEditorWidget widget;
        QVERIFY(widget.load());
        click(widget, "addToolButton");
        QTableWidget *table = tableOf(widget);
        table->item(1, 1)->setText(name);
        table->item(1, 2)->setText(defaultValue);
        // Row 0 is made current first, so the test can see whether the refusal moves to the typed
        // row.
        table->setCurrentCell(0, 0);
        ModalAnswerer answerer;
        // A box is answered only where one is expected.
        if (answer != QMessageBox::NoButton)
            answerer.messageBox(answer);
        QCOMPARE(widget.confirmVariables(), confirmed);
        QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
        if (answer != QMessageBox::NoButton) {
            QCOMPARE(answerer.seen().first().text,
                     QStringLiteral("Rows without an attribute are not saved. The name or default value typed in row 2 will be lost. Save anyway?"));
        }
        // No keeps the refusal and makes the typed row current; Yes, or no question at all, leaves
        // row 0 current.
        QCOMPARE(table->currentRow(), confirmed ? 0 : 1);
        // In every case the row stays in the table; it is left out only of the file text, as in
        // the add test.
        QCOMPARE(table->rowCount(), 2);
    }

private:
    // Held by pointer so that init can replace the folder for each test.
    std::unique_ptr<QTemporaryDir> m_root;
};

// QTEST_MAIN is needed here, since the tests show widgets and click into them.
QTEST_MAIN(TestMarkerVarEditorWidget)

#include "tst_markervareditorwidget.moc"
