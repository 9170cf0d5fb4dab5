// Page preview: laying out and painting a full page against drawing the same
// texts with bare QPainter calls, in the same process.

#include "editor/pagewidget.h"
#include "model/markerstring.h"
#include "model/markertemplate.h"
#include "variables/variablestore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>

namespace
{
const QSize PageSize(600, 848);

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
        const QList<QPoint> origins = lineOrigins(item, widget.size(), item.rect.topLeft() + QPoint(5, 5), 2);
        for (int i = 0; i < item.texts.size(); ++i)
            texts.append({item.fonts.at(i), item.texts.at(i), origins.at(i)});
    }
    return texts;
}

void preparedWidget(PageWidget &widget)
{
    widget.resize(PageSize);
    widget.setStrings(Markers::Any, fullPage());
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

template<typename Work>
double timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e3;
}
}

/*
 * The three measurements take turns, one run each per round, so that a busy
 * neighbour on the machine slows all of them alike; medians are reported.
 *
 *   bench_pagewidget [rounds]     (default 300)
 */
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    VariableStore::instance();
    const int rounds = qMax(1, app.arguments().value(1, QStringLiteral("300")).toInt());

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
    QImage image(PageSize + QSize(1, 0), QImage::Format_ARGB32_Premultiplied);
    repainted.render(&image);
    const int repaintLayouts = repainted.layoutGeneration();
    const int firstLayout = laidOut.layoutGeneration();

    QVector<double> layoutAndPaint, newStringsAndPaint, repaint, bare;
    int width = PageSize.width();
    const int warmUp = 20;
    for (int round = -warmUp; round < rounds; ++round) {
        // A one-pixel change of width makes the layout stale; the lines themselves have not changed.
        width = width == PageSize.width() ? PageSize.width() + 1 : PageSize.width();
        const double layoutTime = timed([&] {
            laidOut.resize(width, PageSize.height());
            laidOut.render(&image);
        });
        // Other strings on every line: every line is shaped and measured again.
        const double newStringsTime = timed([&] {
            reshaped.setStrings(Markers::Any, editions[(round + warmUp) % 2]);
            reshaped.render(&image);
        });
        const double repaintTime = timed([&] {
            repainted.render(&image);
        });
        const double bareTime = timed([&] {
            QPainter painter(&image);
            painter.fillRect(QRect(QPoint(0, 0), PageSize), Qt::white);
            for (const DrawnText &text : texts) {
                painter.setFont(text.font);
                painter.drawText(text.origin, text.text);
            }
        });
        if (round >= 0) {
            layoutAndPaint << layoutTime;
            newStringsAndPaint << newStringsTime;
            repaint << repaintTime;
            bare << bareTime;
        }
    }

    QTextStream out(stdout);
    if (repainted.layoutGeneration() != repaintLayouts) {
        out << "a repaint rebuilt the layout" << Qt::endl;
        return 1;
    }
    out << "rounds: " << rounds << ", layouts built by layout + paint: " << laidOut.layoutGeneration() - firstLayout
        << ", by repaint: " << repainted.layoutGeneration() - repaintLayouts << Qt::endl;
    out << QStringLiteral("bare QPainter, %1 texts:     %2 us").arg(texts.size()).arg(median(bare), 0, 'f', 0) << Qt::endl;
    out << QStringLiteral("new strings, layout + paint: %1 us, ratio %2 (target <= 1.5)").arg(median(newStringsAndPaint), 0, 'f', 0).arg(median(newStringsAndPaint) / median(bare), 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("new size, layout + paint:    %1 us, ratio %2 (target <= 1.5)").arg(median(layoutAndPaint), 0, 'f', 0).arg(median(layoutAndPaint) / median(bare), 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("repaint:                     %1 us, ratio %2").arg(median(repaint), 0, 'f', 0).arg(median(repaint) / median(bare), 0, 'f', 2) << Qt::endl;
    return 0;
}
