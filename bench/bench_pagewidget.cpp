// Page preview: laying out and painting a full page against drawing the same
// texts with bare QPainter calls, in the same process.

#include "editor/pagewidget.h"
#include "model/markerstring.h"
#include "model/markertemplate.h"
#include "variables/variablestore.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace
{
const QSize PageSize(600, 848);

PositionMap fullPage()
{
    QStringList positions = markerPositions();
    positions << QStringLiteral("{40;400}") << QStringLiteral("{300;420}") << QStringLiteral("{40;600}") << QStringLiteral("{300;620}");
    PositionMap page;
    for (const QString &position : qAsConst(positions)) {
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << QStringLiteral("normal:10::PT Onyra Serif:Line %1 of %2, level {LEVEL_NAME}, page {CURRENT_PAGE}").arg(i).arg(position);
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

void BM_PageWidgetLayoutAndPaint(benchmark::State &state)
{
    PageWidget widget;
    preparedWidget(widget);
    QImage image(PageSize + QSize(1, 0), QImage::Format_ARGB32_Premultiplied);
    int width = PageSize.width();
    for (auto _ : state) {
        // A one-pixel change of width is the cheapest way to make the cache stale.
        width = width == PageSize.width() ? PageSize.width() + 1 : PageSize.width();
        widget.resize(width, PageSize.height());
        widget.render(&image);
    }
    state.counters["layouts"] = widget.layoutGeneration();
}
BENCHMARK(BM_PageWidgetLayoutAndPaint)->Unit(benchmark::kMicrosecond);

void BM_PageWidgetRepaint(benchmark::State &state)
{
    PageWidget widget;
    preparedWidget(widget);
    QImage image(PageSize, QImage::Format_ARGB32_Premultiplied);
    widget.render(&image);
    const int layouts = widget.layoutGeneration();
    for (auto _ : state)
        widget.render(&image);
    if (widget.layoutGeneration() != layouts)
        state.SkipWithError("a repaint rebuilt the layout");
}
BENCHMARK(BM_PageWidgetRepaint)->Unit(benchmark::kMicrosecond);

void BM_BareQPainterTexts(benchmark::State &state)
{
    PageWidget widget;
    preparedWidget(widget);
    const QVector<DrawnText> texts = bareTexts(widget);
    QImage image(PageSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (const DrawnText &text : texts) {
            painter.setFont(text.font);
            painter.drawText(text.origin, text.text);
        }
    }
    state.counters["texts"] = texts.size();
}
BENCHMARK(BM_BareQPainterTexts)->Unit(benchmark::kMicrosecond);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    VariableStore::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
