#include "editor/cstringlistdelegate.h"
#include "editor/cstringlistmodel.h"
#include "editor/pagetypelistmodel.h"
#include "model/markertemplate.h"

#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QValidator>

class TestPageTypeListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        MarkerTemplate::instance().clear();
    }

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
        QCOMPARE(index.data(Qt::UserRole).toInt(), row);
        QVERIFY(!index.data(Qt::DecorationRole).isValid());
        QVERIFY(!model.data(QModelIndex()).isValid());
    }

    void thresholdLabelFollowsTheSetting()
    {
        PageTypeListModel model;
        QSignalSpy changed(&model, SIGNAL(dataChanged(QModelIndex, QModelIndex, QVector<int>)));
        MarkerTemplate::instance().setValue(QStringLiteral("fonarik_boundary"), 7);
        model.refreshThresholdLabel();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), model.index(4, 0));
        QCOMPARE(model.index(4, 0).data().toString(), QStringLiteral("Fonarik Page (> 7 copies)"));
    }

    void linesMoveOnlyBetweenRows()
    {
        CStringListModel model(QStringList{QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(model.supportedDragActions(), Qt::DropActions(Qt::MoveAction));
        QVERIFY(!(model.flags(model.index(0)) & Qt::ItemIsDropEnabled));
        QVERIFY(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
        QVERIFY(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    }

    void inlineEditorAcceptsOnlyMarkerStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("full marker string") << QStringLiteral("normal:12::PT Onyra Serif:Page {CURRENT_PAGE}") << true;
        QTest::newRow("underlined") << QStringLiteral("bold:14:underline:PT Onyra Serif:x") << true;
        QTest::newRow("plain text") << QStringLiteral("just some text") << false;
        QTest::newRow("size not a number") << QStringLiteral("normal:big::F:x") << false;
        QTest::newRow("no text") << QStringLiteral("normal:12::F:") << false;
    }

    void inlineEditorAcceptsOnlyMarkerStrings()
    {
        QFETCH(QString, text);
        QFETCH(bool, acceptable);
        CStringListModel model(QStringList{QStringLiteral("normal:12::F:x")});
        QListView view;
        CStringListDelegate delegate;
        view.setModel(&model);
        QWidget *editor = delegate.createEditor(view.viewport(), QStyleOptionViewItem(), model.index(0));
        auto *lineEdit = qobject_cast<QLineEdit *>(editor);
        QVERIFY(lineEdit);
        QVERIFY(lineEdit->validator());
        int position = 0;
        QCOMPARE(lineEdit->validator()->validate(text, position) == QValidator::Acceptable, acceptable);
        delete editor;
    }
};

QTEST_MAIN(TestPageTypeListModel)
#include "tst_pagetypelistmodel.moc"
