/*
 * Checks PagePainter without any widget, by painting into an off-screen QImage and testing the
 * pixels and the item layout it reports. Each test fills a PagePainter with marker strings through
 * setStrings. It then either paints the page and counts pixels that differ from a known
 * background, or reads items() for a page size. The tests cover where each position's lines land,
 * how a position with far too many lines keeps its first lines and counts the rest, and how the
 * current position is filled.
 */
#include "editor/pagepainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

#include <algorithm>

namespace
{
// Every painted image and every items() call uses this size, so the pixel rectangles in the tests
// are in this coordinate space.
const QSize PageSize(595, 842);
const QString TopLeft = QStringLiteral("top-left");

// A fixed palette gives the pixel checks known colours. AlternateBase white is treated as the
// paper, and Highlight yellow marks the current position.
QPalette colours()
{
    QPalette palette;
    palette.setColor(QPalette::AlternateBase, Qt::white);
    palette.setColor(QPalette::Window, Qt::lightGray);
    palette.setColor(QPalette::Highlight, Qt::yellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

// The image starts red, so any pixel PagePainter does not paint stays red. An empty `current`
// marks no position.
QImage painted(PagePainter &page, const QString &current = QString())
{
    QImage image(PageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    QPainter painter(&image);
    page.paint(painter, PageSize, colours(), current, QString());
    return image;
}

// QRect bottom() and right() are inclusive. For QRect(10, 10, 150, 30) this scans x 10..159 and y
// 10..39, which is 4500 pixels.
int inkPixels(const QImage &image, const QRect &area, QRgb background)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixel(x, y) != background ? 1 : 0;
    }
    return ink;
}
}

// Painting a page needs no widget: a command-line rendering runs with a plain QGuiApplication.
class tst_PagePainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One map sets lines for the top-left area and for a fixed point. The fixed point gives a
    // seventh item next to the six named areas.
    void paintsTheLinesOfEachPositionWhereTheyBelong()
    {
        PagePainter page;
        page.setStrings(Markers::First,
                        {{TopLeft, {QStringLiteral("normal:12::PT Onyra Serif:Page {CURRENT_PAGE}")}},
                         {QStringLiteral("{400;700}"), {QStringLiteral("bold:10::PT Onyra Serif:Fixed")}}},
                        {});
        const QImage image = painted(page);
        const QRgb paper = QColor(Qt::white).rgb();
        QVERIFY2(inkPixels(image, QRect(10, 10, 150, 30), paper) > 0, "the top-left line is not drawn");
        // The fixed marker's box starts just above and left of its point, so ink is looked for a
        // little inside the point.
        QVERIFY2(inkPixels(image, QRect(405, 705, 60, 20), paper) > 0, "the fixed marker is not drawn");
        QCOMPARE(inkPixels(image, QRect(220, 10, 150, 30), paper), 0);
        // Counts pixels that are not red over the whole image. All 595 × 842 must be painted, by
        // background or by text.
        QVERIFY2(inkPixels(image, image.rect(), QColor(Qt::red).rgb()) == PageSize.width() * PageSize.height(), "part of the page is not painted");
        QCOMPARE(page.items(PageSize).size(), 7);
        QCOMPARE(page.items(PageSize).last().texts, QStringList{QStringLiteral("Fixed")});
        // Here index 4 holds the top-left item. Its {CURRENT_PAGE} is replaced by 1 on a first
        // page.
        QCOMPARE(page.items(PageSize).at(4).texts, QStringList{QStringLiteral("Page 1")});
    }

    // A generator gone wrong writes hundreds of thousands of lines to one position.
    void showsWhatThePageHoldsAndCountsTheRest_data()
    {
        // A top area, a bottom area and a fixed point each lay out lines their own way, so each
        // gets a row.
        QTest::addColumn<QString>("position");
        QTest::newRow("top") << TopLeft;
        QTest::newRow("bottom") << QStringLiteral("bottom-right");
        QTest::newRow("fixed") << QStringLiteral("{100;100}");
    }

    void showsWhatThePageHoldsAndCountsTheRest()
    {
        QFETCH(QString, position);
        QStringList strings;
        for (int i = 0; i < 100000; ++i)
            strings << QStringLiteral("normal:10::PT Onyra Serif:Line %1").arg(i);
        PagePainter page;
        page.setStrings(position, Markers::First, strings, {});
        const QList<PositionItem> &items = page.items(PageSize);
        const auto item = std::find_if(items.cbegin(), items.cend(), [&position](const PositionItem &each) {
            return each.position == position;
        });
        QVERIFY(item != items.cend());
        // Loose bounds keep the test independent of font metrics while still requiring a cut well
        // below 100000.
        QVERIFY2(item->texts.size() > 10 && item->texts.size() < 200, qPrintable(QString::number(item->texts.size())));
        // With 60 lines kept, for example, hiddenLines must be 99940.
        QCOMPARE(item->hiddenLines, strings.size() - item->texts.size());
        QCOMPARE(item->texts.first(), QStringLiteral("Line 0"));
        // The kept lines are the leading ones in order. If n are kept, the last is "Line n-1".
        QCOMPARE(item->texts.last(), QStringLiteral("Line %1").arg(item->texts.size() - 1));
        // For a fixed position the point sits 5 pixels inside the item's rect. The last argument
        // of lineOrigins is the gap between line boxes.
        const QPoint fixedPoint = item->rect.topLeft() + QPoint(5, 5);
        for (const QPoint &origin : lineOrigins(*item, PageSize, fixedPoint, 2))
            QVERIFY2(origin.y() > 0 && origin.y() < PageSize.height(), "a line runs off the page");
        // No page could show them all, so they do not make the page grow.
        QCOMPARE(page.minimumSize().expandedTo(PageSize), PageSize);
        const QImage image = painted(page);
        QVERIFY(!image.isNull());
        QCOMPARE(PagePainter::hiddenLinesNote(item->hiddenLines), QStringLiteral("Lines not shown: %1").arg(item->hiddenLines));
    }

    void noteOnlyWhenLinesAreLeftOut()
    {
        PagePainter page;
        page.setStrings(TopLeft, Markers::First, {QStringLiteral("normal:10::PT Onyra Serif:Only line")}, {});
        // Index 4 is the top-left item, as in the first test.
        QCOMPARE(page.items(PageSize).at(4).hiddenLines, 0);
        // A page too small for more than one line still shows the first, and says what it leaves out.
        page.setStrings(TopLeft, Markers::First, {QStringLiteral("normal:10::PT Onyra Serif:First"), QStringLiteral("normal:10::PT Onyra Serif:Second")}, {});
        // items() lays out for the size it is given. A 100 × 20 page leaves room for only the
        // first line.
        QCOMPARE(page.items(QSize(100, 20)).at(4).texts, QStringList{QStringLiteral("First")});
        QCOMPARE(page.items(QSize(100, 20)).at(4).hiddenLines, 1);
    }

    void marksTheCurrentPosition()
    {
        PagePainter page;
        // With top-left current, (100, 300) lies inside the top-left area and takes the highlight.
        // (300, 300) lies in the next column and stays paper-coloured.
        const QImage image = painted(page, TopLeft);
        QCOMPARE(image.pixel(100, 300), QColor(Qt::yellow).rgb());
        QCOMPARE(image.pixel(300, 300), QColor(Qt::white).rgb());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    tst_PagePainter test;
    // Passing argc and argv lets the command line choose test functions, as with QTEST_MAIN.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagepainter.moc"
