/*
 * Checks three editor pieces. First, the page-type list model: its five rows, and a threshold
 * label that follows the MarkerTemplate setting. Second, the string list model's drag and drop
 * flags. Third, the list delegate, which only writes a line back into the model when it is a valid
 * marker string. For a refused line, the model keeps its old value and the delegate emits
 * lineRefused with the row, the refused text and a reason. MarkerTemplate is a shared singleton,
 * so init clears it before every test function.
 */
#include "editor/cstringlistdelegate.h"
#include "editor/cstringlistmodel.h"
#include "editor/pagetypelistmodel.h"
#include "model/markertemplate.h"

#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

class TestPageTypeListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs init before each test function. Without the clear, the threshold set in one test
    // would show in the labels of the next.
    void init()
    {
        MarkerTemplate::instance().clear();
    }

    // With the template cleared, row 4's label shows a threshold of 5.
    void labelsAndPageTypes_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("label");
        QTest::newRow("first") << 0 << QStringLiteral("First Page Only");
        QTest::newRow("last") << 1 << QStringLiteral("Last Page Only");
        QTest::newRow("any") << 2 << QStringLiteral("Any Other Page");
        QTest::newRow("fonarik") << 3 << QStringLiteral("Fonarik Page");
        QTest::newRow("fonarik above threshold") << 4 << QStringLiteral("Fonarik Page (> 5 copies)");
    }

    void labelsAndPageTypes()
    {
        QFETCH(int, row);
        QFETCH(QString, label);
        PageTypeListModel model;
        QCOMPARE(model.rowCount(), 5);
        const QModelIndex index = model.index(row, 0);
        QCOMPARE(index.data(Qt::DisplayRole).toString(), label);
        // The UserRole value of each row equals its row number.
        QCOMPARE(index.data(Qt::UserRole).toInt(), row);
        QVERIFY(!index.data(Qt::DecorationRole).isValid());
        // An invalid index gives an invalid QVariant instead of row 0's data.
        QVERIFY(!model.data(QModelIndex()).isValid());
    }

    void thresholdLabelFollowsTheSetting()
    {
        PageTypeListModel model;
        // The old-style signature string must match the model's dataChanged exactly, or the spy is
        // not connected.
        QSignalSpy changed(&model, SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)));
        MarkerTemplate::instance().setValue(QStringLiteral("fonarik_boundary"), 7);
        // The label is refreshed by an explicit call after the setting changes. It must emit one
        // dataChanged, for row 4 alone.
        model.refreshThresholdLabel();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), model.index(4, 0));
        QCOMPARE(model.index(4, 0).data().toString(), QStringLiteral("Fonarik Page (> 7 copies)"));
    }

    // Rows can be dragged but not dropped onto, while the root index accepts drops. A dragged line
    // is placed between rows and never replaces one. Only moving is offered, not copying.
    void linesMoveOnlyBetweenRows()
    {
        CStringListModel model(QStringList{QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(model.supportedDragActions(), Qt::DropActions(Qt::MoveAction));
        QVERIFY(!(model.flags(model.index(0)) & Qt::ItemIsDropEnabled));
        QVERIFY(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
        QVERIFY(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    }

    // An empty reason means the text must be accepted. Otherwise the reason only needs to start
    // the refusal message, which may add more. A marker string has five colon-separated fields:
    // style:size:underline:family:text. Sizes from 8 to 40 are accepted, and {…} elements must
    // name a variable and be closed.
    void inlineEditorCommitsOnlyMarkerStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        const QString fields = QStringLiteral("it has fewer than the five fields style:size:underline:family:text");
        QTest::newRow("full marker string") << QStringLiteral("normal:12::PT Onyra Serif:Page {CURRENT_PAGE}") << QString();
        QTest::newRow("underlined") << QStringLiteral("bold:14:underline:PT Onyra Serif:x") << QString();
        QTest::newRow("smallest and largest size") << QStringLiteral("italic:8::F:x{DATE}") << QString();
        QTest::newRow("largest size") << QStringLiteral("bolditalic:40::DejaVu Sans-Mono:x") << QString();
        QTest::newRow("plain text") << QStringLiteral("hello world") << fields;
        QTest::newRow("size not a number") << QStringLiteral("normal:big::F:x") << QStringLiteral("Size 'big' is not a number");
        QTest::newRow("size too large") << QStringLiteral("normal:99999::F:x") << QStringLiteral("Size 99999 is outside the sizes 8 to 40");
        QTest::newRow("size zero") << QStringLiteral("normal:0::F:x") << QStringLiteral("Size 0 is outside the sizes 8 to 40");
        QTest::newRow("unknown style") << QStringLiteral("weird:12::F:x") << QStringLiteral("Style 'weird' is none of normal, bold, italic and bolditalic");
        QTest::newRow("unknown underline") << QStringLiteral("normal:12:strike:F:x") << QStringLiteral("Underline 'strike' is neither empty nor 'underline'");
        // The family here is a single space. It is refused as empty, so a blank family counts as
        // missing.
        QTest::newRow("no family") << QStringLiteral("normal:12:: :x") << QStringLiteral("The font family is empty");
        QTest::newRow("no text") << QStringLiteral("normal:12::F:") << QStringLiteral("The line has no text");
        QTest::newRow("empty element") << QStringLiteral("normal:12::F:Page {CURRENT_PAGE}{}{NUM_PAGES}") << QStringLiteral("Element '{}' names no variable");
        QTest::newRow("unclosed element") << QStringLiteral("normal:12::F:{DATE} and {unclosed")
                                          << QStringLiteral("Element '{unclosed' is never closed; the preview leaves it out");
        QTest::newRow("line break in the text") << QStringLiteral("normal:12::F:two\nlines") << QStringLiteral("it holds a line break");
    }

    // The editor comes from the delegate for a real view, so it is the same kind of widget a user
    // types into.
    void inlineEditorCommitsOnlyMarkerStrings()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        const QString old = QStringLiteral("normal:12::F:x");
        CStringListModel model(QStringList{old});
        QListView view;
        CStringListDelegate delegate;
        view.setModel(&model);
        QSignalSpy refused(&delegate, &CStringListDelegate::lineRefused);
        // The scoped pointer deletes the editor at the end of the test.
        QScopedPointer<QWidget> editor(delegate.createEditor(view.viewport(), QStyleOptionViewItem(), model.index(0)));
        auto *lineEdit = qobject_cast<QLineEdit *>(editor.data());
        QVERIFY(lineEdit);
        lineEdit->setText(text);
        // setModelData is where the delegate decides whether to accept or refuse the text.
        delegate.setModelData(lineEdit, &model, model.index(0));
        // An accepted text replaces the line. A refused one leaves "normal:12::F:x" in place.
        QCOMPARE(model.stringList().first(), reason.isEmpty() ? text : old);
        QCOMPARE(refused.count(), reason.isEmpty() ? 0 : 1);
        if (!reason.isEmpty()) {
            // The refusal carries row 0, the refused text as typed, and then the reason.
            QCOMPARE(refused.first().at(0).toInt(), 0);
            QCOMPARE(refused.first().at(1).toString(), text);
            QVERIFY2(refused.first().at(2).toString().startsWith(reason), qPrintable(refused.first().at(2).toString()));
        }
    }
};

// QTEST_MAIN creates a QApplication when widgets are linked, which the QListView and the editor
// need.
QTEST_MAIN(TestPageTypeListModel)
#include "tst_pagetypelistmodel.moc"
