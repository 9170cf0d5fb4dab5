/*
 * Tests LineWidget, which draws a row of MarkerElement boxes side by side and lets a mouse press
 * pick one. setElements gives the widget a pointer to a list that the test owns. The test later
 * edits that list in place and calls updateLayout, so the widget must read it again. Layout is
 * checked through bounds(), which holds the right edge of each box, and through the widget size.
 * Presses are checked through currentIndex and currentIndexChanged. Painting is checked by
 * rendering into an image under a palette with three distinct colours.
 */
#include "editor/linewidget.h"

#include <QApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

// Lets MarkerElementList be used as a QTest data column.
Q_DECLARE_METATYPE(MarkerElementList)

namespace
{
MarkerElement plain(const QString &text)
{
    return MarkerElement{MarkerElement::PlainText, text, false};
}

MarkerElement variable(const QString &name)
{
    return MarkerElement{MarkerElement::Variable, name, false};
}

// Right edges as the preview must place them: each box is its text, a margin on
// each side and one pixel of separator.
QVector<int> expectedBounds(const MarkerElementList &elements, const QFont &font)
{
    const QFontMetrics metrics(font);
    // With a margin of 10 and texts 30 and 12 pixels wide, the edges come out as 1 + 20 + 30 = 51
    // and 51 + 1 + 20 + 12 = 84.
    const int margin = metrics.maxWidth() / 2;
    QVector<int> bounds;
    int right = 0;
    for (const MarkerElement &element : elements) {
        right += 1 + 2 * margin + metrics.horizontalAdvance(element.m_text);
        bounds.append(right);
    }
    return bounds;
}

QPoint inside(const LineWidget &widget, int index)
{
    // A box starts at the previous box's edge, or at 0 for the first box; the point returned is
    // its middle, halfway down.
    const int left = index == 0 ? 0 : widget.bounds().at(index - 1);
    return QPoint((left + widget.bounds().at(index)) / 2, widget.height() / 2);
}

// Three colours no style would choose, so each fill in a rendered image shows which palette role
// painted it.
const QColor Highlight(200, 0, 0);
const QColor Window(0, 200, 0);
const QColor AlternateBase(0, 0, 200);
}

class TestLineWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Turns on the widget's debug category so the "Out of bounds!" message is really emitted;
        // ignoreMessage fails the test when an expected message never arrives.
        QLoggingCategory::setFilterRules(QStringLiteral("keld-admin-marker.debug=true"));
        // A fixed font keeps the metrics behind the expected values the same as the widget's.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        QPalette palette = QApplication::palette();
        palette.setColor(QPalette::Highlight, Highlight);
        palette.setColor(QPalette::Window, Window);
        palette.setColor(QPalette::AlternateBase, AlternateBase);
        QApplication::setPalette(palette);
    }

    void laysOutTheRow_data()
    {
        QTest::addColumn<MarkerElementList>("elements");
        QTest::newRow("one plain") << MarkerElementList{plain(QStringLiteral("Page "))};
        QTest::newRow("bare names") << MarkerElementList{variable(QStringLiteral("CURRENT_PAGE")), MarkerElement{MarkerElement::FreeIpaAttribute, QStringLiteral("FREEIPA:uid"), true}};
        // Empty texts still get a box that is two margins plus a separator wide.
        QTest::newRow("empty texts") << MarkerElementList{plain(QString()), variable(QString()), plain(QStringLiteral("x"))};
    }

    void laysOutTheRow()
    {
        QFETCH(MarkerElementList, elements);
        LineWidget widget;
        widget.setElements(&elements);
        const QVector<int> bounds = expectedBounds(elements, widget.font());
        QCOMPARE(widget.textMargin(), QFontMetrics(widget.font()).maxWidth() / 2);
        QCOMPARE(widget.bounds(), bounds);
        // The width is one pixel more than the last edge and the height is twice that of XpgM; the
        // minimum size must match, so the widget cannot shrink below it.
        QCOMPARE(widget.size(), QSize(bounds.last() + 1, 2 * QFontMetrics(widget.font()).boundingRect(QStringLiteral("XpgM")).height()));
        QCOMPARE(widget.minimumSize(), widget.size());
    }

    void emptyRowIsTwoPixelsWide()
    {
        const MarkerElementList elements;
        LineWidget widget;
        widget.setElements(&elements);
        QCOMPARE(widget.bounds(), QVector<int>());
        // With no elements the widget is still 2 pixels wide and as tall as a filled row.
        QCOMPARE(widget.width(), 2);
        QCOMPARE(widget.height(), 2 * QFontMetrics(widget.font()).boundingRect(QStringLiteral("XpgM")).height());
    }

    // Only the changed element is measured again, but every edge after it moves.
    void followsChangedTexts()
    {
        MarkerElementList elements{plain(QStringLiteral("a")), variable(QStringLiteral("DATE")), plain(QStringLiteral("b"))};
        LineWidget widget;
        widget.setElements(&elements);
        elements[0].m_text = QStringLiteral("a much longer text");
        // The list was edited behind the widget's back, and only updateLayout makes the widget
        // measure it again.
        widget.updateLayout();
        QCOMPARE(widget.bounds(), expectedBounds(elements, widget.font()));
        // Inserting and removing change the element count, so every edge after the insert point
        // moves.
        elements.insert(1, plain(QStringLiteral("WW")));
        elements.removeLast();
        widget.updateLayout();
        QCOMPARE(widget.bounds(), expectedBounds(elements, widget.font()));
        QCOMPARE(widget.width(), widget.bounds().last() + 1);
    }

    // Between a change of the row and the next layout, a paint reads no element that is gone.
    void paintsARowThatShrankBeforeItsLayout()
    {
        MarkerElementList elements{plain(QStringLiteral("a")), variable(QStringLiteral("B")), plain(QStringLiteral("c"))};
        LineWidget widget;
        widget.setElements(&elements);
        // The list shrinks to one element without a new layout, so bounds still hold three edges
        // while painting runs.
        elements.erase(elements.begin() + 1, elements.end());
        QImage image(widget.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        widget.render(&image);
        QCOMPARE(image.pixelColor(widget.bounds().at(0), widget.height() / 2), widget.palette().color(QPalette::WindowText));
        // At the second old edge the image shows AlternateBase, not the WindowText colour of a
        // separator.
        QCOMPARE(image.pixelColor(widget.bounds().at(1), widget.height() / 2), AlternateBase);
    }

    void pressSelects_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("emitted");
        QTest::newRow("first box") << "inside 0" << 0 << true;
        QTest::newRow("left edge") << "x=0" << 0 << true;
        QTest::newRow("just left of a separator") << "before 0" << 0 << true;
        // The pixel on an edge is the separator, and a press there belongs to the box on its
        // right.
        QTest::newRow("on a separator") << "on 0" << 1 << true;
        QTest::newRow("last box") << "inside 2" << 2 << true;
        // The last edge and the space past it select nothing: the index stays 1 and no signal is
        // sent.
        QTest::newRow("on the last separator") << "on 2" << 1 << false;
        QTest::newRow("right of the last box") << "right" << 1 << false;
        // A press below the widget resets the selection to -1, emits the signal and logs a debug
        // message.
        QTest::newRow("out of bounds") << "outside" << -1 << true;
    }

    void pressSelects()
    {
        QFETCH(QString, where);
        QFETCH(int, selected);
        QFETCH(bool, emitted);
        const MarkerElementList elements{plain(QStringLiteral("one")), variable(QStringLiteral("TWO")), plain(QStringLiteral("three"))};
        LineWidget widget;
        widget.setElements(&elements);
        const int rowWidth = widget.width();
        // A widget wider than its row, as a stretched layout could make it.
        widget.resize(rowWidth + 20, widget.height());
        // Starting at 1 shows which presses leave the selection unchanged.
        widget.setCurrentIndex(1);
        const QVector<int> &bounds = widget.bounds();
        const int y = widget.height() / 2;
        const QMap<QString, QPoint> points{
            {QStringLiteral("inside 0"), inside(widget, 0)},
            {QStringLiteral("x=0"), QPoint(0, y)},
            {QStringLiteral("before 0"), QPoint(bounds.at(0) - 1, y)},
            {QStringLiteral("on 0"), QPoint(bounds.at(0), y)},
            {QStringLiteral("inside 2"), inside(widget, 2)},
            {QStringLiteral("on 2"), QPoint(bounds.at(2), y)},
            {QStringLiteral("right"), QPoint(rowWidth + 10, y)},
            {QStringLiteral("outside"), QPoint(5, widget.height() + 3)},
        };
        if (where == QLatin1String("outside")) {
            QTest::ignoreMessage(QtDebugMsg, "Out of bounds!");
        }
        QSignalSpy changed(&widget, &LineWidget::currentIndexChanged);
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, points.value(where));
        QCOMPARE(widget.currentIndex(), selected);
        QCOMPARE(changed.count(), emitted ? 1 : 0);
        if (emitted) {
            // The signal carries the new index as its first argument.
            QCOMPARE(changed.first().first().toInt(), selected);
        }
    }

    // Without setElements the widget leaves the press unaccepted, so Qt would pass it on to the
    // parent.
    void pressWithoutRowGoesToTheParent()
    {
        QWidget parent;
        auto *widget = new LineWidget(&parent);
        widget->resize(50, 20);
        QSignalSpy changed(widget, &LineWidget::currentIndexChanged);
        // Sent by hand instead of through QTest::mousePress, so the event's accepted flag can be
        // read afterwards.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QVERIFY(!press.isAccepted());
        QCOMPARE(changed.count(), 0);
    }

    void setCurrentIndexEmitsNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("an element") << 1;
        QTest::newRow("none") << -1;
        // An index past the end of the row is still stored as given, without a signal.
        QTest::newRow("beyond the row") << 7;
    }

    void setCurrentIndexEmitsNothing()
    {
        QFETCH(int, index);
        const MarkerElementList elements{plain(QStringLiteral("a")), plain(QStringLiteral("b"))};
        LineWidget widget;
        widget.setElements(&elements);
        QSignalSpy changed(&widget, &LineWidget::currentIndexChanged);
        widget.setCurrentIndex(index);
        QCOMPARE(widget.currentIndex(), index);
        QCOMPARE(changed.count(), 0);
    }

    void paintsBoxes_data()
    {
        QTest::addColumn<MarkerElement::ElementType>("type");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("fill");
        // When not selected, only variables fill with Window and the other types use
        // AlternateBase; a selected box of any tested type uses Highlight.
        QTest::newRow("variable") << MarkerElement::Variable << false << Window;
        QTest::newRow("selected variable") << MarkerElement::Variable << true << Highlight;
        QTest::newRow("plain") << MarkerElement::PlainText << false << AlternateBase;
        QTest::newRow("selected plain") << MarkerElement::PlainText << true << Highlight;
        QTest::newRow("script") << MarkerElement::Script << false << AlternateBase;
        QTest::newRow("FreeIPA attribute") << MarkerElement::FreeIpaAttribute << false << AlternateBase;
    }

    void paintsBoxes()
    {
        QFETCH(MarkerElement::ElementType, type);
        QFETCH(bool, selected);
        QFETCH(QColor, fill);
        const MarkerElementList elements{plain(QStringLiteral("a")), MarkerElement{type, QStringLiteral("NAME"), false}};
        LineWidget widget;
        widget.setElements(&elements);
        widget.setCurrentIndex(selected ? 1 : -1);
        QImage image(widget.size(), QImage::Format_RGB32);
        widget.render(&image);
        const int left = widget.bounds().at(0);
        const int right = widget.bounds().at(1);
        // The inner corners of the box, away from its text.
        QCOMPARE(image.pixelColor(left + 1, 1), fill);
        QCOMPARE(image.pixelColor(right - 1, widget.height() - 2), fill);
        // The frame, the separator and the neighbour that is not selected.
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(right, widget.height() / 2), widget.palette().color(QPalette::WindowText));
        QCOMPARE(image.pixelColor(1, 1), AlternateBase);
    }
};

QTEST_MAIN(TestLineWidget)
#include "tst_linewidget.moc"
