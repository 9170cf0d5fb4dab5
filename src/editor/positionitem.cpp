/*
 * Lays out the page preview's areas. The six named areas split the page into a three-by-two grid,
 * and each area's text lines get baseline origins from their measured boxes. Top areas and fixed
 * markers stack lines downwards from a start point, and bottom areas stack them upwards from the
 * bottom margin. A line's x follows the -left, -center or other suffix.
 */
#include "editor/positionitem.h"

#include "model/markertemplate.h"

#include <algorithm>
#include <functional>

namespace
{
const int Margin = 10;

bool isFixed(const QString &position)
{
    return !isNamedPosition(position);
}

// On a 300-wide page a 50-wide box gets x 10 for -left, 125 for -center and 240 otherwise.
int namedX(const QString &position, const QRect &box, int width)
{
    if (position.endsWith(QLatin1String("-left")))
        return Margin;
    if (position.endsWith(QLatin1String("-center")))
        return width / 2 - box.width() / 2;
    return width - box.width() - Margin;
}

// Lines flow downwards from `y`; the fixed markers and the top areas share this.
QList<QPoint> downwardOrigins(const PositionItem &item, int y, int lineSpacing, const std::function<int(const QRect &)> &xFor)
{
    QList<QPoint> origins;
    for (const QRect &box : item.boxes) {
        // box.top() is minus the ascent, so the line's top lands on y. With ascent 12, descent 4
        // and y 10 the baseline is 22, and the next line starts at 25 plus the spacing.
        const int baseline = y - box.top();
        origins.append(QPoint(xFor(box), baseline));
        y = baseline + box.bottom() + lineSpacing;
    }
    return origins;
}

// The bottom block grows upwards so that its last line sits on the bottom margin.
QList<QPoint> upwardOrigins(const PositionItem &item, int y, int lineSpacing, const std::function<int(const QRect &)> &xFor)
{
    QList<QPoint> origins;
    for (int i = item.boxes.size() - 1; i >= 0; --i) {
        const QRect &box = item.boxes.at(i);
        // Mirrors the downward step. With y 390 and the same box the baseline is 387, and the line
        // above must end at 375 minus the spacing. Prepending keeps the lines in top-to-bottom
        // order.
        const int baseline = y - box.bottom();
        origins.prepend(QPoint(xFor(box), baseline));
        y = baseline + box.top() - lineSpacing;
    }
    return origins;
}
}

bool isNamedPosition(const QString &position)
{
    static const QStringList named = markerPositions();
    return named.contains(position);
}

QRect namedAreaRect(int index, const QSize &size)
{
    // Indices 0 to 2 form the top row and 3 to 5 the bottom row. With width 301 the columns start
    // at 0, 100 and 200, each 100 wide, so x 300 lies in none.
    const int row = index / 3;
    const int column = index % 3;
    return QRect(column * size.width() / 3, row * size.height() / 2, size.width() / 3, size.height() / 2);
}

QList<QPoint> lineOrigins(const PositionItem &item, const QSize &size, const QPoint &fixedPoint, int lineSpacing)
{
    if (isFixed(item.position))
        return downwardOrigins(item, fixedPoint.y(), lineSpacing, [&fixedPoint](const QRect &) {
            return fixedPoint.x();
        });
    const auto xFor = [&item, &size](const QRect &box) {
        return namedX(item.position, box, size.width());
    };
    if (item.position.startsWith(QLatin1String("bottom-")))
        return upwardOrigins(item, size.height() - Margin, lineSpacing, xFor);
    return downwardOrigins(item, Margin, lineSpacing, xFor);
}

QSize minimumPageSize(const QList<PositionItem> &items)
{
    int top = 0;
    int bottom = 0;
    int left = 0;
    int center = 0;
    int right = 0;
    for (const PositionItem &item : items) {
        if (isFixed(item.position))
            continue;
        int height = 0;
        int width = 0;
        for (const QRect &box : item.boxes) {
            height += box.height();
            width = std::max(width, box.width());
        }
        // Only box heights add up here, not line spacing.
        int &rowHeight = item.position.startsWith(QLatin1String("top-")) ? top : bottom;
        rowHeight = std::max(rowHeight, height);
        int &columnWidth = item.position.endsWith(QLatin1String("-left")) ? left : item.position.endsWith(QLatin1String("-center")) ? center : right;
        columnWidth = std::max(columnWidth, width);
    }
    return QSize(left + center + right + 2 * Margin, top + bottom + 2 * Margin);
}
