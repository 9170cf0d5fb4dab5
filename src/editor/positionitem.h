#pragma once

#include "editor/shapedtext.h"

#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

/// One drawable area of the page preview: a named area or a fixed-position marker.
struct PositionItem {
    QRect rect;
    QString position;
    QStringList texts;
    QList<QFont> fonts;
    /// Bounding box of each text in its font, measured once per layout instead of on every paint.
    QList<QRect> boxes;
    /// Each text shaped once; painting draws these glyphs without shaping again.
    QList<ShapedText> shapes;
    /// Lines of the template at this position that the page has no room for, after the ones shown.
    int hiddenLines = 0;
};

/// One of the six named positions; every other accepted position is drawn as a fixed marker,
/// also one like "x{1;2}y" that only holds the coordinates somewhere inside.
bool isNamedPosition(const QString &position);

/// The area of the named position with index `index` (0 to 5) on a page of `size`.
QRect namedAreaRect(int index, const QSize &size);

/// Where each line of `item` is drawn: one baseline origin per text, in the item's line order.
/// `fixedPoint` is the widget point of a fixed position and is not used for named ones.
QList<QPoint> lineOrigins(const PositionItem &item, const QSize &size, const QPoint &fixedPoint, int lineSpacing);

/// The smallest page on which the named areas' texts do not overlap.
QSize minimumPageSize(const QList<PositionItem> &items);
