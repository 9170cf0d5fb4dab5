// Page preview: laying out and painting a full page against drawing the same
// texts with bare QPainter calls, in the same process.

#include "benchtiming.h"

#include "editor/pagewidget.h"
#include "model/markerstring.h"
#include "model/markertemplate.h"
#include "variables/variablestore.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace
{
// A page of 600 × 848 pixels, used by every widget and by the bare baseline.
const QSize PageSize(600, 848);

// Every standard position plus four coordinate positions gets ten lines; each line names its
// position and ends with the edition, so editions A and B differ on every line.
PositionMap fullPage(const QString &edition = QStringLiteral("A"))
{
    QStringList positions = markerPositions();
    positions << QStringLiteral("{40;400}") << QStringLiteral("{300;420}") << QStringLiteral("{40;600}") << QStringLiteral("{300;620}");
    PositionMap page;
    for (const QString &position : qAsConst(positions)) {
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << QStringLiteral("normal:10::PT Onyra Serif:Line %1 of %2, level {LEVEL_NAME}, page {CURRENT_PAGE} %3").arg(i).arg(position, edition);
        page.insert(position, lines);
    }
    return page;
}

struct DrawnText {
    QFont font;
    QString text;
    QPoint origin;
};

// The same expanded texts at the places the preview puts them, for the bare baseline.
QVector<DrawnText> bareTexts(PageWidget &widget)
{
    QVector<DrawnText> texts;
    for (const PositionItem &item : widget.items()) {
        // One origin is read per text by index, so lineOrigins has to give at least as many points
        // as the item has texts.
        const QList<QPoint> origins = lineOrigins(item, widget.size(), item.rect.topLeft() + QPoint(5, 5), 2);
        for (int i = 0; i < item.texts.size(); ++i)
            texts.append({item.fonts.at(i), item.texts.at(i), origins.at(i)});
    }
    return texts;
}

void preparedWidget(PageWidget &widget)
{
    // The size is set before the strings, so the first layout is made for the page size.
    widget.resize(PageSize);
    widget.setStrings(Markers::Any, fullPage());
}
}

/*
 *   bench_pagewidget [rounds]     (default 300)
 */
int main(int argc, char **argv)
{
    BenchTiming::prepareProcess();
    QApplication app(argc, argv);
    VariableStore::instance();
    const int rounds = BenchTiming::roundsArgument(app, 300);

    // Each measure gets its own widget, so the layout state one measure leaves behind cannot help
    // or hinder another.
    PageWidget laidOut;
    preparedWidget(laidOut);
    PageWidget reshaped;
    preparedWidget(reshaped);
    const PositionMap editions[2] = {fullPage(QStringLiteral("A")), fullPage(QStringLiteral("B"))};
    PageWidget repainted;
    preparedWidget(repainted);
    PageWidget reference;
    preparedWidget(reference);
    const QVector<DrawnText> texts = bareTexts(reference);
    // One pixel wider than the page, so the 601-pixel width the resize measure uses still fits in
    // the image.
    QImage image(PageSize + QSize(1, 0), QImage::Format_ARGB32_Premultiplied);
    // One render before timing builds this widget's layout; its generation is kept so the check
    // afterwards can show that repainting never rebuilt it.
    repainted.render(&image);
    const int repaintLayouts = repainted.layoutGeneration();
    // The generation before timing, so the report counts only layouts built while measuring.
    const int firstLayout = laidOut.layoutGeneration();

    const int warmUp = 20;
    const QVector<QVector<double>> times = BenchTiming::takeTurns(warmUp, rounds, BenchTiming::Microseconds, {
        // A one-pixel change of width makes the layout stale; the lines themselves have not changed.
        [&](int round) {
            // As the round steps by one, the width alternates between 601 and 600, e.g. round 0
            // gives (0 + 20 + 1) % 2 = 1, so every render finds the layout stale.
            laidOut.resize(PageSize.width() + (round + warmUp + 1) % 2, PageSize.height());
            laidOut.render(&image);
        },
        // Other strings on every line: every line is shaped and measured again.
        [&](int round) {
            // Consecutive rounds alternate between editions A and B, so each call replaces the
            // text of every line.
            reshaped.setStrings(Markers::Any, editions[(round + warmUp) % 2]);
            reshaped.render(&image);
        },
        [&](int) {
            repainted.render(&image);
        },
        [&](int) {
            // The baseline clears the page and draws each prepared text with its own font, with no
            // layout work.
            QPainter painter(&image);
            painter.fillRect(QRect(QPoint(0, 0), PageSize), Qt::white);
            for (const DrawnText &text : texts) {
                painter.setFont(text.font);
                painter.drawText(text.origin, text.text);
            }
        },
    });
    const double layoutAndPaint = BenchTiming::median(times.at(0));
    const double newStringsAndPaint = BenchTiming::median(times.at(1));
    const double repaint = BenchTiming::median(times.at(2));
    const double bare = BenchTiming::median(times.at(3));

    QTextStream out(stdout);
    // Exits with 1 if any timed repaint changed the layout generation, since the repaint figure
    // would then include layout.
    if (repainted.layoutGeneration() != repaintLayouts) {
        out << "a repaint rebuilt the layout" << Qt::endl;
        return 1;
    }
    // The number of layouts built by the resize measure shows whether every round really laid the
    // page out again.
    out << "rounds: " << rounds << ", layouts built by layout + paint: " << laidOut.layoutGeneration() - firstLayout
        << ", by repaint: " << repainted.layoutGeneration() - repaintLayouts << Qt::endl;
    out << QStringLiteral("bare QPainter, %1 texts:     %2 us").arg(texts.size()).arg(bare, 0, 'f', 0) << Qt::endl;
    out << QStringLiteral("new strings, layout + paint: %1 us, ratio %2 (target <= 1.5)").arg(newStringsAndPaint, 0, 'f', 0).arg(newStringsAndPaint / bare, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("new size, layout + paint:    %1 us, ratio %2 (target <= 1.5)").arg(layoutAndPaint, 0, 'f', 0).arg(layoutAndPaint / bare, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("repaint:                     %1 us, ratio %2").arg(repaint, 0, 'f', 0).arg(repaint / bare, 0, 'f', 2) << Qt::endl;
    return 0;
}
