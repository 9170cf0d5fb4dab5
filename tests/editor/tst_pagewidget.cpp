/*
 * Checks PageWidget, the interactive page preview, through its public methods and synthetic
 * events. The preview lays out six named areas, each at least present, plus any fixed markers. It
 * fills areas by state (current, hovered, drag target) and places lines with lineOrigins. It keeps
 * shaped lines between layouts, and it grows and shrinks to fit its texts. Presses select a
 * position, and a dropped "marker/move" drag emits markerMoved, asking first before it overwrites.
 * initTestCase isolates and empties settings and loads the VariableStore singleton once, and every
 * test shares that store.
 */
#include "editor/pagewidget.h"
#include "editor/shapedtext.h"
#include "model/markerstring.h"
#include "variables/variablestore.h"

#include <QApplication>
#include <QDrag>
#include <QMessageBox>
#include <QPushButton>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace
{
// The application only routes drops that its own drag manager started; a drop built by
// the test goes straight to the widget's event handler.
void deliver(QWidget *widget, QDropEvent *event)
{
    // QWidget makes event() protected, but QObject::event is public. The cast makes the call
    // compile while still dispatching to PageWidget's override.
    static_cast<QObject *>(widget)->event(event);
}

// %1 is the text field of a 12-point normal marker string.
const QString Line = QStringLiteral("normal:12::PT Onyra Serif:%1");

QString line(const QString &text)
{
    return Line.arg(text);
}

// Returns a pointer into the list items() returns, or nullptr when the position has no item. The
// tests fetch it again after each setStrings instead of keeping it.
const PositionItem *itemAt(PageWidget &widget, const QString &position)
{
    const QList<PositionItem> &items = widget.items();
    const auto it = std::find_if(items.cbegin(), items.cend(), [&position](const PositionItem &item) {
        return item.position == position;
    });
    return it == items.cend() ? nullptr : &*it;
}

int boxWidth(PageWidget &widget, const QString &markerString)
{
    // Shapes the line on its own, so a test can compare it with the box the widget stored for the
    // same string.
    return ShapedText(markerText(markerString), markerFont(markerString), &widget).box().width();
}

int boxHeight(PageWidget &widget, const QString &markerString)
{
    return ShapedText(markerText(markerString), markerFont(markerString), &widget).box().height();
}

// The leftmost and rightmost columns inside `area` of `image` holding a pixel other than `background`.
QPair<int, int> inkColumns(const QImage &image, const QRect &area, QRgb background)
{
    // Starting left past the area and right at -1 means an area without ink returns left > right,
    // which callers test for.
    int left = area.right() + 1;
    int right = -1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

// Answers the question box the next drop may open; `asked` tells whether one opened.
void answerQuestion(QMessageBox::StandardButton button, bool *asked)
{
    *asked = false;
    // The zero timer runs in whatever event loop comes next. If the drop opens a modal box, the
    // box's own loop runs it and the button is clicked. Otherwise processEvents in drop() runs it,
    // no modal widget is found, and `asked` stays false.
    QTimer::singleShot(0, [button, asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *asked = true;
        QCOMPARE(box->text(), QStringLiteral("Target position isn't empty! Overwrite?"));
        // No is the default button, so pressing Enter in the question never overwrites.
        QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::No));
        box->button(button)->click();
    });
}

bool drop(PageWidget &widget, const QPoint &point)
{
    QMimeData mimeData;
    // The format name alone marks a marker move. The payload is empty because the widget moves its
    // current position.
    mimeData.setData(QStringLiteral("marker/move"), QByteArray());
    QDropEvent event(point, Qt::MoveAction, &mimeData, Qt::LeftButton, Qt::NoModifier);
    deliver(&widget, &event);
    // Lets the pending answerQuestion timer run even when no box opened, so `asked` is settled
    // before the caller checks it.
    QCoreApplication::processEvents();
    return event.isAccepted();
}
}

class TestPageWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode and a separate organisation name keep these settings apart from real ones.
        // clear() then makes the store load from empty settings.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("keld-admin-marker-test"));
        QSettings().clear();
        VariableStore::instance().load();
    }

    // At 600 × 800 each named area is 200 wide and 400 tall, so bottom-right is (400, 400, 200,
    // 400).
    void emptyPageShowsSixAreasFrameAndDashedGrid()
    {
        PageWidget widget;
        widget.resize(600, 800);
        widget.setStrings(Markers::First, PositionMap());
        QCOMPARE(widget.items().size(), 6);
        for (const QString &position : markerPositions())
            QVERIFY2(itemAt(widget, position), qPrintable(position));
        QCOMPARE(itemAt(widget, QStringLiteral("bottom-right"))->rect, QRect(400, 400, 200, 400));

        const QImage image = widget.grab().toImage();
        const QRgb ink = widget.palette().windowText().color().rgb();
        QCOMPARE(image.pixel(0, 100), ink);
        // The frame's right and bottom edges may fall on either of the last two pixels, so either
        // one counts.
        QVERIFY(image.pixel(598, 100) == ink || image.pixel(599, 100) == ink);
        QVERIFY(image.pixel(100, 798) == ink || image.pixel(100, 799) == ink);
        int inkOnGrid = 0;
        for (int y = 0; y < 800; ++y)
            inkOnGrid += image.pixel(200, y) == ink ? 1 : 0;
        // The grid line at x = 200 must be broken: more than 200 but fewer than 780 of its 800
        // pixels are inked.
        QVERIFY2(inkOnGrid > 200 && inkOnGrid < 780, qPrintable(QStringLiteral("grid line is not dash-dot: %1 of 800 pixels drawn").arg(inkOnGrid)));
    }

    void pageNumbersFollowThePageType_data()
    {
        QTest::addColumn<int>("pageType");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << int(Markers::First) << QStringLiteral("Page 1 / 1");
        QTest::newRow("last") << int(Markers::Last) << QStringLiteral("Page 10 / 10");
        QTest::newRow("any") << int(Markers::Any) << QStringLiteral("Page 5 / 5");
        QTest::newRow("fonarik") << int(Markers::Fonarik) << QStringLiteral("Page 10 / 10");
        QTest::newRow("fonarik above threshold") << int(Markers::FonarikGt5) << QStringLiteral("Page 10 / 10");
    }

    // The page numbers shown depend on the page type: 1 for first, 5 for any other page, 10 for
    // last and both Fonarik types.
    void pageNumbersFollowThePageType()
    {
        QFETCH(int, pageType);
        QFETCH(QString, expected);
        PageWidget widget;
        widget.setStrings(QStringLiteral("top-left"), Markers::PageType(pageType), {line(QStringLiteral("Page {CURRENT_PAGE} / {CURRENT_PAGE_CONTINUOUS}"))});
        QCOMPARE(itemAt(widget, QStringLiteral("top-left"))->texts, QStringList{expected});
        // The preview's numbers are not written back: the shared store still holds 1 afterwards.
        QCOMPARE(VariableStore::instance().value(QStringLiteral("CURRENT_PAGE")), QStringLiteral("1"));
    }

    void positionWithoutLinesBecomesAnEmptyArea()
    {
        PageWidget widget;
        widget.setStrings(QStringLiteral("top-left"), Markers::First, {line(QStringLiteral("a")), line(QStringLiteral("[mac-distribution]"))});
        // The bracketed line is expanded to the two address lines shown after "a".
        QCOMPARE(itemAt(widget, QStringLiteral("top-left"))->texts, (QStringList{QStringLiteral("a"), QStringLiteral("address 1"), QStringLiteral("address 2")}));
        widget.setStrings(QStringLiteral("top-left"), Markers::First, QStringList());
        // A named area keeps its item with no texts. A fixed position's item is removed once its
        // lines go.
        QVERIFY(itemAt(widget, QStringLiteral("top-left"))->texts.isEmpty());
        widget.setStrings(QStringLiteral("{10;10}"), Markers::First, {line(QStringLiteral("x"))});
        widget.setStrings(QStringLiteral("{10;10}"), Markers::First, QStringList());
        QVERIFY(!itemAt(widget, QStringLiteral("{10;10}")));
    }

    void fixedPositionsWinOverNamedAreas()
    {
        PageWidget widget;
        widget.resize(595, 842);
        widget.setStrings(QStringLiteral("{20;20}"), Markers::First, {line(QStringLiteral("fixed"))});
        widget.setStrings(QStringLiteral("top-left"), Markers::First, {line(QStringLiteral("named"))});
        QCOMPARE(widget.pagePointToWidget(QStringLiteral("{20;20}")), QPoint(20, 20));
        // (22, 22) also lies inside the top-left area, yet hit-testing returns the fixed marker
        // first.
        QCOMPARE(widget.positionAt(QPoint(22, 22)), QStringLiteral("{20;20}"));
        QCOMPARE(widget.positionAt(QPoint(150, 300)), QStringLiteral("top-left"));
        QCOMPARE(widget.positionAt(QPoint(300, 600)), QStringLiteral("bottom-center"));
        // A point outside the widget belongs to no position.
        QCOMPARE(widget.positionAt(QPoint(700, 10)), QString());
        // Items sort bottom areas first, then top areas, then fixed markers.
        QCOMPARE(widget.items().first().position, QStringLiteral("bottom-center"));
        QCOMPARE(widget.items().last().position, QStringLiteral("{20;20}"));
    }

    void markerBeyondThePageStaysWithinReach_data()
    {
        QTest::addColumn<QString>("position");
        QTest::newRow("right of the page") << QStringLiteral("{9000;20}");
        QTest::newRow("below the page") << QStringLiteral("{20;9000}");
        QTest::newRow("beyond both edges") << QStringLiteral("{9999.99;9999.99}");
        QTest::newRow("in millimetres") << QStringLiteral("{500mm;400mm}");
    }

    void markerBeyondThePageStaysWithinReach()
    {
        // Coordinates for larger paper, or typed too large: the marker is drawn at the
        // nearest edge, so it can still be seen, chosen, moved or removed.
        QFETCH(QString, position);
        PageWidget widget;
        widget.resize(595, 842);
        widget.setStrings(position, Markers::First, {line(QStringLiteral("far away"))});
        const PositionItem *item = itemAt(widget, position);
        QVERIFY(item);
        // The item's whole rect must lie inside the widget, whatever the requested coordinates.
        QVERIFY2(widget.rect().contains(item->rect), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(item->rect.x()).arg(item->rect.y()).arg(item->rect.width()).arg(item->rect.height())));
        // Hit-testing uses the clamped rect, so clicking the drawn marker still finds its
        // position.
        QCOMPARE(widget.positionAt(item->rect.center()), position);
    }

    void markerNearTheEdgeKeepsItsPlace()
    {
        PageWidget widget;
        widget.resize(595, 842);
        const QString position = QStringLiteral("{580;830}");
        widget.setStrings(position, Markers::First, {line(QStringLiteral("runs off the page as it will in print"))});
        const PositionItem *item = itemAt(widget, position);
        QVERIFY(item);
        // The point (580, 830) is on the page, so the box keeps its usual place 5 pixels up and
        // left of the point. The text is left to overflow instead of the box being pushed inward.
        QCOMPARE(item->rect.topLeft(), widget.pagePointToWidget(position) - QPoint(5, 5));
    }

    // Top-left is current and therefore highlighted, bottom-center is hovered and therefore takes
    // the window colour, and bottom-right is plain. The fixed marker at (100, 200) lies in
    // top-left, yet (97, 197) inside its box keeps the paper colour.
    void areasAreFilledByTheirState()
    {
        PageWidget widget;
        widget.resize(595, 842);
        widget.setStrings(QStringLiteral("top-left"), Markers::First, {line(QStringLiteral("named"))});
        widget.setStrings(QStringLiteral("{100;200}"), Markers::First, {line(QStringLiteral("fixed"))});
        widget.setCurrentPosition(QStringLiteral("top-left"));
        QMouseEvent hover(QEvent::MouseMove, QPointF(300, 700), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &hover);

        const QImage image = widget.grab().toImage();
        const QPalette &colours = widget.palette();
        QCOMPARE(QColor(image.pixel(150, 350)), colours.highlight().color());
        QCOMPARE(QColor(image.pixel(300, 500)), colours.window().color());
        QCOMPARE(QColor(image.pixel(500, 500)), colours.alternateBase().color());
        // The fixed marker on the current area keeps the background colour around its text.
        QCOMPARE(QColor(image.pixel(97, 197)), colours.alternateBase().color());
    }

    void hoverEndsWhenThePointerLeaves()
    {
        PageWidget widget;
        widget.resize(595, 842);
        QMouseEvent hover(QEvent::MouseMove, QPointF(300, 700), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&widget, &hover);
        QCOMPARE(QColor(widget.grab().toImage().pixel(300, 500)), widget.palette().window().color());
        // A quick pointer leaves without a move event outside the widget.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
        // A Leave event alone must clear the hover.
        QCOMPARE(QColor(widget.grab().toImage().pixel(300, 500)), widget.palette().alternateBase().color());
    }

    void pagePointScalesWithTheWidget()
    {
        PageWidget widget;
        widget.resize(1190, 421);
        // At 1190 × 421 the page is scaled by 2 across and 0.5 down, so {100;842} maps to (200,
        // 421).
        QCOMPARE(widget.pagePointToWidget(QStringLiteral("{100;842}")), QPoint(200, 421));
        QCOMPARE(widget.pagePointToWidget(QStringLiteral("{37.6mm;0mm}")), QPoint(200, 0));
        // A position that cannot be parsed maps to the origin.
        QCOMPARE(widget.pagePointToWidget(QStringLiteral("{nonsense}")), QPoint(0, 0));
    }

    void bottomBlockGrowsUpwardsFromTheMargin()
    {
        PageWidget widget;
        widget.resize(600, 800);
        const QStringList lines{line(QStringLiteral("first")), QStringLiteral("bold:20::PT Onyra Serif:second"), line(QStringLiteral("last"))};
        widget.setStrings(QStringLiteral("bottom-right"), Markers::First, lines);
        widget.setStrings(QStringLiteral("top-left"), Markers::First, lines);
        const PositionItem &bottom = *itemAt(widget, QStringLiteral("bottom-right"));
        // Named areas pass a null fixed point. The 2 is the gap between one line's box and the
        // next.
        const QList<QPoint> origins = lineOrigins(bottom, widget.size(), QPoint(), 2);
        QCOMPARE(origins.size(), 3);
        // The last box ends 10 pixels above the bottom edge and, per the next check, 10 pixels
        // left of the right edge. So the block is stacked upwards from that margin.
        QCOMPARE(origins.last().y() + bottom.boxes.last().bottom(), 800 - 10);
        QCOMPARE(origins.last().x() + bottom.boxes.last().width(), 600 - 10);
        QVERIFY(origins.at(0).y() < origins.at(1).y() && origins.at(1).y() < origins.at(2).y());
        // The second line's box bottom plus the 2-pixel gap meets the third line's box top.
        QCOMPARE(origins.at(1).y() + bottom.boxes.at(1).bottom() + 2, origins.at(2).y() + bottom.boxes.at(2).top());

        const PositionItem &top = *itemAt(widget, QStringLiteral("top-left"));
        const QList<QPoint> topOrigins = lineOrigins(top, widget.size(), QPoint(), 2);
        // A box top is above the baseline (negative), so the origin is moved down by it. The first
        // box then starts exactly at y = 10.
        QCOMPARE(topOrigins.first(), QPoint(10, 10 - top.boxes.first().top()));
    }

    void alignedLinesMeetTheirMargin_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("font");
        QTest::newRow("right, serif") << QStringLiteral("top-right") << QStringLiteral("normal:8::DejaVu Serif:");
        QTest::newRow("right, bold sans") << QStringLiteral("top-right") << QStringLiteral("bold:14::DejaVu Sans:");
        QTest::newRow("centre, serif") << QStringLiteral("top-center") << QStringLiteral("normal:8::DejaVu Serif:");
        QTest::newRow("centre, missing font") << QStringLiteral("top-center") << QStringLiteral("normal:10::PT Onyra Serif:");
    }

    // The drawn glyphs, not a separate measurement, decide where an aligned line ends.
    void alignedLinesMeetTheirMargin()
    {
        QFETCH(QString, position);
        QFETCH(QString, font);
        PageWidget widget;
        widget.resize(1500, 800);
        widget.setStrings(position, Markers::First, {font + QStringLiteral("Classified line 0 of top, level SECRET, page 3 of 7 AVAWAY x")});
        const QImage image = widget.grab().toImage();
        // Inside its column and above the second line there is nothing but this line: no grid, no frame.
        const QRect column = namedAreaRect(markerPositions().indexOf(position), widget.size()).adjusted(1, 3, -3, 0);
        const QPair<int, int> ink = inkColumns(image, column.intersected(QRect(0, 0, 1500, 30)), widget.palette().alternateBase().color().rgb());
        QVERIFY2(ink.second > ink.first, "the line was not drawn");
        if (position == QLatin1String("top-right")) {
            // In a 1500-wide widget, the last inked column must be 1487, 1488 or 1489, that is
            // within 3 pixels inside the 10-pixel margin.
            QVERIFY2(ink.second >= 1500 - 10 - 3 && ink.second < 1500 - 10, qPrintable(QStringLiteral("the line ends at %1").arg(ink.second)));
        } else {
            const int middle = (ink.first + ink.second) / 2;
            // The middle of the inked span must be within 2 pixels of 750, the widget's centre.
            QVERIFY2(std::abs(middle - 750) <= 2, qPrintable(QStringLiteral("the line is centred on %1").arg(middle)));
        }
    }

    // Lines are shaped once and kept over a resize; an edited line is shaped anew, the others are kept.
    void editedLineIsMeasuredAgain()
    {
        PageWidget widget;
        widget.resize(600, 800);
        const QString kept = line(QStringLiteral("Kept line"));
        widget.setStrings(QStringLiteral("top-left"), Markers::First, {kept, line(QStringLiteral("Short"))});
        const QList<QRect> before = itemAt(widget, QStringLiteral("top-left"))->boxes;
        widget.resize(700, 800);
        // A resize relays out the page without shaping the lines again, so the boxes are
        // unchanged.
        QCOMPARE(itemAt(widget, QStringLiteral("top-left"))->boxes, before);

        widget.setStrings(QStringLiteral("top-left"), Markers::First, {kept, line(QStringLiteral("A much longer line than before"))});
        const PositionItem &edited = *itemAt(widget, QStringLiteral("top-left"));
        QCOMPARE(edited.texts, QStringList({QStringLiteral("Kept line"), QStringLiteral("A much longer line than before")}));
        // The unchanged first line keeps its box, and the edited line gets a box measured from its
        // new text.
        QCOMPARE(edited.boxes.first(), before.first());
        QCOMPARE(edited.boxes.last().width(), boxWidth(widget, line(QStringLiteral("A much longer line than before"))));
        QVERIFY(edited.boxes.last().width() > before.last().width());
    }

    void minimumSizeFitsTheWidestTexts()
    {
        PageWidget widget;
        const QStringList longLines{line(QStringLiteral("A rather long first marker line")),
                                    line(QStringLiteral("An even longer second marker line, with more words")),
                                    line(QStringLiteral("Third"))};
        const QString centre = QStringLiteral("bold:14::PT Onyra Serif:Centre text");
        const QString right = line(QStringLiteral("Right"));
        const QString bottom = line(QStringLiteral("Bottom"));
        widget.setStrings(QStringLiteral("top-left"), Markers::First, longLines);
        widget.setStrings(QStringLiteral("top-center"), Markers::First, {centre});
        widget.setStrings(QStringLiteral("bottom-right"), Markers::First, {right, bottom});
        widget.setStrings(QStringLiteral("{500;800}"), Markers::First, {line(QStringLiteral("A fixed marker far wider than anything else on the page"))});

        // Width is the widest top-left line, plus the top-center line, plus the wider bottom-right
        // line, plus 20. Height is the stacked top-left lines plus the two bottom-right lines plus
        // 20. The very wide fixed marker counts toward neither.
        const int expectedWidth = boxWidth(widget, longLines.at(1)) + boxWidth(widget, centre) + std::max(boxWidth(widget, right), boxWidth(widget, bottom)) + 20;
        int topHeight = 0;
        for (const QString &string : longLines)
            topHeight += boxHeight(widget, string);
        const int expectedHeight = topHeight + boxHeight(widget, right) + boxHeight(widget, bottom) + 20;
        // QTRY_COMPARE retries until a timeout, so the minimum size may update after setStrings
        // returns.
        QTRY_COMPARE(widget.minimumSize(), QSize(expectedWidth, expectedHeight));
    }

    // The preview fits what it shows now: a page grown for long or many lines shrinks back without them.
    void pageShrinksBackWhenItsTextsGo_data()
    {
        QTest::addColumn<QStringList>("large");
        QTest::newRow("a long line") << QStringList{line(QStringLiteral("A line far wider than the page preview would ever be on its own, ").repeated(4))};
        QStringList many;
        // Sixty lines are more than fit in one area of the default-size page.
        for (int i = 0; i < 60; ++i)
            many << line(QStringLiteral("Line %1").arg(i));
        QTest::newRow("more lines than a page holds") << many;
    }

    void pageShrinksBackWhenItsTextsGo()
    {
        QFETCH(QStringList, large);
        PageWidget widget;
        const QSize usual = widget.size();
        widget.setStrings(QStringLiteral("top-left"), Markers::First, large);
        QTRY_VERIFY(widget.size() != usual);
        widget.setStrings(QStringLiteral("top-left"), Markers::First, {line(QStringLiteral("Short"))});
        QTRY_COMPARE(widget.size(), usual);
        // Afterwards the minimum size must not exceed the starting size, or the page could not
        // return to it.
        QCOMPARE(widget.minimumSize().expandedTo(usual), usual);
    }

    void repaintKeepsTheLayout()
    {
        PageWidget widget;
        widget.resize(500, 600);
        widget.setStrings(QStringLiteral("top-left"), Markers::First, {line(QStringLiteral("a"))});
        widget.grab();
        // The generation is read after a first paint, so the layout caused by setStrings is
        // already counted.
        const int generation = widget.layoutGeneration();
        widget.grab();
        widget.setCurrentPosition(QStringLiteral("top-left"));
        widget.grab();
        // Repaints and a change of current position reuse the layout without building it again.
        QCOMPARE(widget.layoutGeneration(), generation);

        widget.resize(520, 600);
        widget.grab();
        // A resize and a change of strings each cause exactly one new layout.
        QCOMPARE(widget.layoutGeneration(), generation + 1);
        widget.setStrings(QStringLiteral("top-left"), Markers::First, {line(QStringLiteral("b"))});
        widget.grab();
        QCOMPARE(widget.layoutGeneration(), generation + 2);
    }

    void pressSelectsAndSeamKeepsSelection()
    {
        PageWidget widget;
        widget.resize(500, 600);
        QSignalSpy selected(&widget, SIGNAL(positionSelected(QString)));
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(400, 100));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.takeFirst().at(0).toString(), QStringLiteral("top-right"));

        // 500 / 3 leaves column 332 to no area.
        QCOMPARE(widget.positionAt(QPoint(332, 100)), QString());
        QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, QPoint(332, 100));
        // A press on the seam emits nothing, so whatever a listener has selected stays as it was.
        QCOMPARE(selected.count(), 0);
        QCOMPARE(widget.positionAt(QPoint(400, 100)), QStringLiteral("top-right"));
    }

    void dropAsksBeforeOverwriting_data()
    {
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("expectQuestion");
        QTest::addColumn<QString>("movedTo");
        QTest::newRow("filled, Yes") << QPoint(400, 100) << int(QMessageBox::Yes) << true << QStringLiteral("top-right");
        QTest::newRow("filled, No") << QPoint(400, 100) << int(QMessageBox::No) << true << QString();
        QTest::newRow("empty area") << QPoint(100, 500) << int(QMessageBox::No) << false << QStringLiteral("bottom-left");
        // 300 × 500 / 595 ≈ 252 across and y unchanged at 500, so the marker's box starts near
        // (247, 495) and (254, 502) hits it. The fixed marker wins over the bottom-center area.
        QTest::newRow("fixed inside a named area") << QPoint(254, 502) << int(QMessageBox::Yes) << true << QStringLiteral("{300;500}");
        QTest::newRow("seam") << QPoint(332, 500) << int(QMessageBox::Yes) << false << QString();
        // Dropping on the current position itself neither asks nor moves anything.
        QTest::newRow("onto itself") << QPoint(100, 100) << int(QMessageBox::Yes) << false << QString();
    }

    void dropAsksBeforeOverwriting()
    {
        QFETCH(QPoint, target);
        QFETCH(int, answer);
        QFETCH(bool, expectQuestion);
        QFETCH(QString, movedTo);
        PageWidget widget;
        widget.resize(500, 842);
        widget.setStrings(QStringLiteral("top-left"), Markers::First, {line(QStringLiteral("dragged"))});
        widget.setStrings(QStringLiteral("top-right"), Markers::First, {line(QStringLiteral("occupant"))});
        widget.setStrings(QStringLiteral("{300;500}"), Markers::First, {line(QStringLiteral("fixed"))});
        // The current position is the drag source, and it is what markerMoved reports as the
        // origin.
        widget.setCurrentPosition(QStringLiteral("top-left"));
        QSignalSpy moved(&widget, SIGNAL(markerMoved(QString, QString)));

        bool asked = false;
        answerQuestion(QMessageBox::StandardButton(answer), &asked);
        const bool accepted = drop(widget, target);
        QCOMPARE(asked, expectQuestion);
        // The drop is accepted only when a move happens. Answering No rejects the drop.
        QCOMPARE(accepted, !movedTo.isEmpty());
        if (movedTo.isEmpty()) {
            QCOMPARE(moved.count(), 0);
            return;
        }
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first().at(0).toString(), QStringLiteral("top-left"));
        QCOMPARE(moved.first().at(1).toString(), movedTo);
    }

    void dropTargetIsShownWhileDragging()
    {
        PageWidget widget;
        widget.resize(595, 842);
        widget.setStrings(QStringLiteral("top-left"), Markers::First, {line(QStringLiteral("moved"))});
        widget.setCurrentPosition(QStringLiteral("top-left"));
        QMimeData mimeData;
        mimeData.setData(QStringLiteral("marker/move"), QByteArray());
        QDragMoveEvent over(QPoint(500, 700), Qt::MoveAction, &mimeData, Qt::LeftButton, Qt::NoModifier);
        deliver(&widget, &over);
        // Accepting the drag-move event tells the drag that this point can take the marker.
        QVERIFY(over.isAccepted());
        const QPalette &colours = widget.palette();
        // Bottom-right, under the pointer, takes the window colour as the drop target. Once the
        // drag leaves, it falls back to paper.
        QCOMPARE(QColor(widget.grab().toImage().pixel(500, 500)), colours.window().color());
        QDragLeaveEvent leave;
        static_cast<QObject *>(&widget)->event(&leave);
        QCOMPARE(QColor(widget.grab().toImage().pixel(500, 500)), colours.alternateBase().color());
    }

    void dropIgnoresOtherData()
    {
        PageWidget widget;
        widget.resize(500, 600);
        widget.setCurrentPosition(QStringLiteral("top-left"));
        QSignalSpy moved(&widget, SIGNAL(markerMoved(QString, QString)));
        QMimeData mimeData;
        // Plain text is refused even when it names a position. Only the marker/move format counts.
        mimeData.setText(QStringLiteral("top-left"));
        QDropEvent event(QPointF(100, 500), Qt::MoveAction, &mimeData, Qt::LeftButton, Qt::NoModifier);
        deliver(&widget, &event);
        QVERIFY(!event.isAccepted());
        QCOMPARE(moved.count(), 0);
    }
};

// The tests need a full QApplication, because they grab widgets, send mouse events and open
// QMessageBox questions.
QTEST_MAIN(TestPageWidget)
#include "tst_pagewidget.moc"
