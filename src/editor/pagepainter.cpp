/*
 * Lays out and paints one page type's marker lines on a page of any size, for a widget or for any
 * other paint device. setStrings stores the marker strings of each position that yields at least
 * one line and drops the cached layout. items, minimumSize and paint then rebuild the layout only
 * when needed, through laidOut and makeItem, which expand and shape lines only while the page has
 * room for them. Shaped lines are cached by their expanded text in m_shapes and reused across
 * layouts until the device resolution changes.
 */
#include "editor/pagepainter.h"

#include "model/markerstring.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#include <algorithm>

namespace
{
// Fixed positions are given in points on a page of this size, and pagePoint scales them to pixels:
// x 297.5 on a 500-pixel-wide page lands at 297.5 * 500 / 595 = 250.
const double PageWidth = 595.0;
const double PageHeight = 842.0;
// The padding separates a fixed marker's frame from its lines, and the margin insets a named
// area's text from the page edges.
const int FixedFramePadding = 5;
const int Margin = 10;

// The preview shows the page numbers a reader would see on that kind of page.
QMap<QString, QString> withPageNumbers(QMap<QString, QString> values, int pageType)
{
    // First pages show 1, any other page 5, and every remaining type 10; both page number
    // variables get the same value.
    const QString page = pageType == Markers::First ? QStringLiteral("1") : pageType == Markers::Any ? QStringLiteral("5") : QStringLiteral("10");
    values.insert(QStringLiteral("CURRENT_PAGE"), page);
    values.insert(QStringLiteral("CURRENT_PAGE_CONTINUOUS"), page);
    return values;
}

// The pattern of a one-pixel Qt::DashDotLine pen: a dash of four, a gap of two, a dot, a gap of two.
QBrush dashDotBrush(const QColor &ink, Qt::Orientation orientation)
{
    // Nine pixels long; the brush tiles this, so the pattern starts again every nine pixels along
    // the line.
    static const bool Pattern[] = {true, true, true, true, false, false, true, false, false};
    const int length = int(sizeof(Pattern));
    // The gaps are fully transparent, so the page's fill shows between dashes.
    QImage tile(orientation == Qt::Horizontal ? QSize(length, 1) : QSize(1, length), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < length; ++i)
        tile.setPixel(orientation == Qt::Horizontal ? QPoint(i, 0) : QPoint(0, i), Pattern[i] ? ink.rgba() : qRgba(0, 0, 0, 0));
    return QBrush(tile);
}

// A position whose strings all expand to no line at all counts as having no lines, so it is
// dropped from m_strings rather than kept as an empty block.
bool anyLine(const QStringList &strings, const QMap<QString, QString> &values)
{
    return std::any_of(strings.cbegin(), strings.cend(), [&values](const QString &string) {
        return !expandMarkerString(string, values).isEmpty();
    });
}
}

PagePainter::PagePainter(QPaintDevice *device)
    : m_device(device)
{
}

void PagePainter::setStrings(const QString &position, Markers::PageType pageType, const QStringList &strings, const QMap<QString, QString> &values)
{
    // The values are replaced for every position, not only this one.
    m_values = withPageNumbers(values, pageType);
    if (anyLine(strings, m_values))
        m_strings.insert(position, strings);
    else
        m_strings.remove(position);
    // Emptying m_items makes layoutItems rebuild even at an unchanged size, and an invalid
    // m_minimumSize makes minimumSize recompute.
    m_items.clear();
    m_minimumSize = QSize();
}

void PagePainter::setStrings(Markers::PageType pageType, const QMap<QString, QStringList> &strings, const QMap<QString, QString> &values)
{
    // Clearing first makes positions absent from `strings` lose their lines; each remaining
    // position then goes through the one-position overload.
    m_strings.clear();
    m_items.clear();
    m_minimumSize = QSize();
    for (auto it = strings.cbegin(); it != strings.cend(); ++it)
        setStrings(it.key(), pageType, it.value(), values);
}

bool PagePainter::hasLines(const QString &position) const
{
    return m_strings.contains(position);
}

const QList<PositionItem> &PagePainter::items(const QSize &size)
{
    layoutItems(size);
    return m_items;
}

QSize PagePainter::minimumSize()
{
    // Kept until setStrings invalidates it.
    if (m_minimumSize.isValid())
        return m_minimumSize;
    dropShapesOfOtherResolution();
    QList<PositionItem> complete;
    QSize blocks;
    // Lays out on the largest page with m_shapes itself as the cache, so its shapes are reused by
    // the next layout while m_items stays untouched.
    for (PositionItem &item : laidOut(maximumSize(), m_shapes)) {
        // Fixed positions, and named ones that cannot show every line even on the largest page, do
        // not size the page.
        if (item.hiddenLines > 0 || !isNamedPosition(item.position))
            continue;
        // The spacing below each line too, which the page's own formula leaves out.
        int height = 2 * Margin - m_lineSpacing;
        for (const QRect &box : qAsConst(item.boxes))
            height += box.height() + m_lineSpacing;
        blocks = blocks.expandedTo(QSize(0, height));
        complete.append(item);
    }
    // The page must fit both the areas' texts side by side and the tallest block, but never
    // exceeds maximumSize.
    m_minimumSize = minimumPageSize(complete).expandedTo(blocks).boundedTo(maximumSize());
    return m_minimumSize;
}

int PagePainter::layoutGeneration() const
{
    return m_layoutGeneration;
}

QSize PagePainter::maximumSize()
{
    // 1190 by 1684 pixels.
    return QSize(int(2 * PageWidth), int(2 * PageHeight));
}

QString PagePainter::hiddenLinesNote(int hiddenLines)
{
    return tr("Lines not shown: %1").arg(hiddenLines);
}

QPoint PagePainter::pagePoint(const QString &position, const QSize &size)
{
    // Each axis is scaled separately and truncated toward zero.
    const QPointF point = fixedPositionPoint(position);
    return QPoint(int(point.x() * size.width() / PageWidth), int(point.y() * size.height() / PageHeight));
}

int PagePainter::deviceDpi() const
{
    // Without a device, the primary screen decides; with no screen either, 0 is returned.
    if (m_device)
        return m_device->logicalDpiY();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 0;
}

// Text shaped for another screen's resolution has other sizes.
void PagePainter::dropShapesOfOtherResolution()
{
    if (deviceDpi() != m_shapesDpi) {
        m_shapes.clear();
        m_shapesDpi = deviceDpi();
    }
}

void PagePainter::layoutItems(const QSize &size)
{
    // A layout is empty again only after setStrings has cleared it, so this test also notices
    // changed lines.
    if (size == m_layoutSize && !m_items.isEmpty())
        return;
    m_layoutSize = size;
    ++m_layoutGeneration;
    dropShapesOfOtherResolution();
    // A fresh hash receives only the lines this layout shows; m_shapes then holds no shapes of
    // lines no longer on the page.
    QHash<QString, ShapedText> shapes;
    m_items = laidOut(size, shapes);
    m_shapes = shapes;
}

QList<PositionItem> PagePainter::laidOut(const QSize &size, QHash<QString, ShapedText> &shapes)
{
    QList<PositionItem> items;
    for (auto it = m_strings.cbegin(); it != m_strings.cend(); ++it)
        items.append(makeItem(it.key(), it.value(), size, shapes));
    // Named areas without lines still get an item with their rect, so they can be hovered,
    // selected and dropped on.
    const QStringList named = markerPositions();
    for (int i = 0; i < named.size(); ++i) {
        if (!m_strings.contains(named.at(i)))
            items.append(PositionItem{namedAreaRect(i, size), named.at(i), {}, {}, {}, {}, 0});
    }
    // QHash iterates in no fixed order; sorting by name gives the same item order on every layout.
    std::sort(items.begin(), items.end(), [](const PositionItem &a, const PositionItem &b) {
        return a.position < b.position;
    });
    return items;
}

ShapedText PagePainter::shapedLine(const QString &line, QHash<QString, ShapedText> &shapes)
{
    // This layout's own shapes are looked up first, then those of the last layout; only a line
    // found in neither is shaped anew.
    auto shape = shapes.find(line);
    if (shape == shapes.end()) {
        const auto earlier = m_shapes.constFind(line);
        shape = shapes.insert(line, earlier != m_shapes.cend() ? *earlier : ShapedText(markerText(line), markerFont(line), m_device));
    }
    return *shape;
}

ShapedText PagePainter::noteText(int hiddenLines) const
{
    // The note uses the application font, not a marker font.
    return ShapedText(hiddenLinesNote(hiddenLines), QGuiApplication::font(), m_device);
}

// Lines are expanded and shaped only while the page has room for them, so a position
// holding hundreds of thousands of lines costs what one page of them costs.
PositionItem PagePainter::makeItem(const QString &position, const QStringList &strings, const QSize &size, QHash<QString, ShapedText> &shapes)
{
    PositionItem item;
    item.position = position;
    const bool named = isNamedPosition(position);
    const QPoint point = named ? QPoint() : pagePoint(position, size);
    // A fixed block starts one padding below its point, with the point first clamped onto the
    // page.
    const int top = named ? Margin : std::clamp(point.y(), 0, size.height()) + FixedFramePadding;
    // Each shown line adds its spacing to `used`, so one spacing is added to the room for the last
    // line, which needs none: on a 100-pixel page a named area has 82, and 12-pixel lines fit five
    // (70) but not six (84).
    const int room = size.height() - top - (named ? Margin : FixedFramePadding) + m_lineSpacing;
    int used = 0;
    // Holds the string each shown line came from, so dropping lines below can rewind `next` to
    // that string.
    QVector<int> stringOfLine;
    int next = 0;
    bool full = false;
    // A string cut off midway leaves `next` on it, so it counts among the hidden strings even
    // though some of its lines are shown.
    while (next < strings.size() && !full) {
        for (const QString &line : expandMarkerString(strings.at(next), m_values)) {
            const ShapedText shape = shapedLine(line, shapes);
            // The first line is always shown: a marker is never an empty frame.
            if (!item.boxes.isEmpty() && used + shape.box().height() + m_lineSpacing > room) {
                full = true;
                break;
            }
            used += shape.box().height() + m_lineSpacing;
            item.texts.append(shape.text());
            item.fonts.append(shape.font());
            item.boxes.append(shape.box());
            item.shapes.append(shape);
            stringOfLine.append(next);
        }
        if (!full)
            ++next;
    }
    if (next < strings.size()) {
        // The note takes the place of the last lines that would crowd it out.
        const int note = noteText(0).box().height() + m_lineSpacing;
        // With 82 of room, five lines using 70 and a 16-pixel note, one line is dropped (56 + 16 =
        // 72 fits); at least one line always stays.
        while (item.boxes.size() > 1 && used + note > room) {
            used -= item.boxes.takeLast().height() + m_lineSpacing;
            item.texts.removeLast();
            item.fonts.removeLast();
            item.shapes.removeLast();
            next = stringOfLine.takeLast();
        }
        item.hiddenLines = strings.size() - next;
    }
    if (named) {
        // A named area's rect does not depend on its lines.
        item.rect = namedAreaRect(markerPositions().indexOf(position), size);
        return item;
    }
    int width = item.hiddenLines > 0 ? noteText(item.hiddenLines).box().width() : 0;
    for (const QRect &box : qAsConst(item.boxes))
        width = std::max(width, box.width());
    const int height = used + (item.hiddenLines > 0 ? noteText(0).box().height() + m_lineSpacing : 0);
    // A block with no lines and no note still gets a 10-pixel square, so it can be seen and
    // picked.
    const QSize box = height == 0 ? QSize(10, 10) : QSize(width + 2 * FixedFramePadding, height + 2 * FixedFramePadding);
    // The frame starts one padding above and left of the point, so the first line begins at the
    // point.
    item.rect = QRect(point - QPoint(FixedFramePadding, FixedFramePadding), box);
    // A point beyond the page (a file for larger paper, coordinates typed too large) is
    // drawn at the nearest edge: out of sight, the marker could not be chosen or removed.
    if (!QRect(QPoint(0, 0), size).contains(point)) {
        item.rect.moveTo(std::clamp(item.rect.x(), 0, std::max(0, size.width() - box.width())),
                         std::clamp(item.rect.y(), 0, std::max(0, size.height() - box.height())));
    }
    return item;
}

void PagePainter::paint(QPainter &painter, const QSize &size, const QPalette &colours, const QString &current, const QString &hover)
{
    layoutItems(size);
    // The whole page takes alternateBase first; only the current and hovered areas are filled
    // again.
    painter.fillRect(QRect(QPoint(0, 0), size), colours.alternateBase());
    painter.setPen(colours.windowText().color());
    for (const PositionItem &item : qAsConst(m_items)) {
        if (item.position == current)
            painter.fillRect(item.rect, colours.highlight());
        else if (item.position == hover)
            painter.fillRect(item.rect, colours.window());
        else if (!isNamedPosition(item.position))
            // A fixed marker lying on the current or hovered area keeps its own background;
            // named areas never overlap, so the page's fill already gave them theirs.
            painter.fillRect(item.rect, colours.alternateBase());
    }
    // A one-pixel pen strokes one pixel beyond the rect's right and bottom, so this outline ends
    // on the last column and row.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(size.width() - 2, size.height() - 2)));
    paintGrid(painter, size);
    for (const PositionItem &item : qAsConst(m_items))
        paintItem(painter, item, size);
}

void PagePainter::paintGrid(QPainter &painter, const QSize &size) const
{
    // A dash-dot pen is stroked dash by dash; a brush holding the same pattern
    // fills each one-pixel line in one go and looks the same.
    const QColor ink = painter.pen().color();
    const int width = size.width();
    const int height = size.height();
    // One horizontal line at half height and vertical lines at thirds: a 600-pixel-wide page gets
    // them at 200 and 400.
    painter.fillRect(QRect(0, height / 2, width + 1, 1), dashDotBrush(ink, Qt::Horizontal));
    painter.fillRect(QRect(width / 3, 0, 1, height + 1), dashDotBrush(ink, Qt::Vertical));
    painter.fillRect(QRect(2 * width / 3, 0, 1, height + 1), dashDotBrush(ink, Qt::Vertical));
}

void PagePainter::paintItem(QPainter &painter, const PositionItem &item, const QSize &size) const
{
    const bool fixed = !isNamedPosition(item.position);
    // For a block clamped onto the page, this is the moved frame's corner, not the stored point.
    const QPoint fixedPoint = item.rect.topLeft() + QPoint(FixedFramePadding, FixedFramePadding);
    if (fixed) {
        QPen pen = painter.pen();
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(item.rect);
        // The pen is left solid, so later items and the note are drawn with a solid pen.
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
    }
    // One origin per shaped line, placed according to the area's alignment.
    const QList<QPoint> origins = lineOrigins(item, size, fixedPoint, m_lineSpacing);
    for (int i = 0; i < item.shapes.size(); ++i)
        item.shapes.at(i).draw(painter, origins.at(i));
    if (item.hiddenLines == 0)
        return;
    // The note follows the block the way it grows: below it, or above a bottom block.
    const ShapedText note = noteText(item.hiddenLines);
    const bool upwards = item.position.startsWith(QLatin1String("bottom-"));
    int y = 0;
    if (upwards)
        y = (origins.isEmpty() ? size.height() - Margin : origins.first().y() + item.boxes.first().top() - m_lineSpacing) - note.box().bottom();
    else
        y = (origins.isEmpty() ? (fixed ? fixedPoint.y() : Margin) : origins.last().y() + item.boxes.last().bottom() + m_lineSpacing) - note.box().top();
    // A fixed note starts at the marker's point; a named area's note is inset by the margin from
    // the area's left edge.
    note.draw(painter, QPoint(fixed ? fixedPoint.x() : item.rect.left() + Margin, y));
}
