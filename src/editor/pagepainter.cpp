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
const double PageWidth = 595.0;
const double PageHeight = 842.0;
const int FixedFramePadding = 5;

// The preview shows the page numbers a reader would see on that kind of page.
QMap<QString, QString> withPageNumbers(QMap<QString, QString> values, int pageType)
{
    const QString page = pageType == Markers::First ? QStringLiteral("1") : pageType == Markers::Any ? QStringLiteral("5") : QStringLiteral("10");
    values.insert(QStringLiteral("CURRENT_PAGE"), page);
    values.insert(QStringLiteral("CURRENT_PAGE_CONTINUOUS"), page);
    return values;
}

// The pattern of a one-pixel Qt::DashDotLine pen: a dash of four, a gap of two, a dot, a gap of two.
QBrush dashDotBrush(const QColor &ink, Qt::Orientation orientation)
{
    static const bool Pattern[] = {true, true, true, true, false, false, true, false, false};
    const int length = int(sizeof(Pattern));
    QImage tile(orientation == Qt::Horizontal ? QSize(length, 1) : QSize(1, length), QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < length; ++i)
        tile.setPixel(orientation == Qt::Horizontal ? QPoint(i, 0) : QPoint(0, i), Pattern[i] ? ink.rgba() : qRgba(0, 0, 0, 0));
    return QBrush(tile);
}

QStringList expandedLines(const QStringList &strings, const QMap<QString, QString> &values)
{
    QStringList lines;
    for (const QString &string : strings)
        lines += expandMarkerString(string, values);
    return lines;
}
}

PagePainter::PagePainter(QPaintDevice *device)
    : m_device(device)
{
}

void PagePainter::setStrings(const QString &position, Markers::PageType pageType, const QStringList &strings, const QMap<QString, QString> &values)
{
    const QStringList lines = expandedLines(strings, withPageNumbers(values, pageType));
    if (lines.isEmpty())
        m_strings.remove(position);
    else
        m_strings.insert(position, lines);
    m_items.clear();
}

void PagePainter::setStrings(Markers::PageType pageType, const QMap<QString, QStringList> &strings, const QMap<QString, QString> &values)
{
    m_strings.clear();
    m_items.clear();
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

QSize PagePainter::minimumSize(const QSize &size)
{
    return minimumPageSize(items(size));
}

int PagePainter::layoutGeneration() const
{
    return m_layoutGeneration;
}

QPoint PagePainter::pagePoint(const QString &position, const QSize &size)
{
    const QPointF point = fixedPositionPoint(position);
    return QPoint(int(point.x() * size.width() / PageWidth), int(point.y() * size.height() / PageHeight));
}

int PagePainter::deviceDpi() const
{
    if (m_device)
        return m_device->logicalDpiY();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 0;
}

void PagePainter::layoutItems(const QSize &size)
{
    if (size == m_layoutSize && !m_items.isEmpty())
        return;
    m_layoutSize = size;
    m_items.clear();
    ++m_layoutGeneration;
    // Text shaped for another screen's resolution has other sizes.
    if (deviceDpi() != m_shapesDpi) {
        m_shapes.clear();
        m_shapesDpi = deviceDpi();
    }
    QHash<QString, ShapedText> shapes;
    for (auto it = m_strings.cbegin(); it != m_strings.cend(); ++it)
        m_items.append(makeItem(it.key(), it.value(), size, shapes));
    m_shapes = shapes;
    const QStringList named = markerPositions();
    for (int i = 0; i < named.size(); ++i) {
        if (!m_strings.contains(named.at(i)))
            m_items.append(PositionItem{namedAreaRect(i, size), named.at(i), {}, {}, {}, {}});
    }
    std::sort(m_items.begin(), m_items.end(), [](const PositionItem &a, const PositionItem &b) {
        return a.position < b.position;
    });
}

ShapedText PagePainter::shapedLine(const QString &line, QHash<QString, ShapedText> &shapes)
{
    auto shape = shapes.find(line);
    if (shape == shapes.end()) {
        const auto earlier = m_shapes.constFind(line);
        shape = shapes.insert(line, earlier != m_shapes.cend() ? *earlier : ShapedText(markerText(line), markerFont(line), m_device));
    }
    return *shape;
}

PositionItem PagePainter::makeItem(const QString &position, const QStringList &lines, const QSize &size, QHash<QString, ShapedText> &shapes)
{
    PositionItem item;
    item.position = position;
    int width = 0;
    int height = 0;
    for (const QString &line : lines) {
        const ShapedText shape = shapedLine(line, shapes);
        const QRect box = shape.box();
        item.texts.append(shape.text());
        item.fonts.append(shape.font());
        item.boxes.append(box);
        item.shapes.append(shape);
        width = std::max(width, box.width());
        height += box.bottom() - box.top() + m_lineSpacing;
    }
    if (isNamedPosition(position)) {
        item.rect = namedAreaRect(markerPositions().indexOf(position), size);
    } else {
        const QPoint point = pagePoint(position, size);
        const QSize box = lines.isEmpty() ? QSize(10, 10) : QSize(width + 2 * FixedFramePadding, height + 2 * FixedFramePadding);
        item.rect = QRect(point - QPoint(FixedFramePadding, FixedFramePadding), box);
        // A point beyond the page (a file for larger paper, coordinates typed too large) is
        // drawn at the nearest edge: out of sight, the marker could not be chosen or removed.
        if (!QRect(QPoint(0, 0), size).contains(point)) {
            item.rect.moveTo(std::clamp(item.rect.x(), 0, std::max(0, size.width() - box.width())),
                             std::clamp(item.rect.y(), 0, std::max(0, size.height() - box.height())));
        }
    }
    return item;
}

void PagePainter::paint(QPainter &painter, const QSize &size, const QPalette &colours, const QString &current, const QString &hover)
{
    layoutItems(size);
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
    painter.fillRect(QRect(0, height / 2, width + 1, 1), dashDotBrush(ink, Qt::Horizontal));
    painter.fillRect(QRect(width / 3, 0, 1, height + 1), dashDotBrush(ink, Qt::Vertical));
    painter.fillRect(QRect(2 * width / 3, 0, 1, height + 1), dashDotBrush(ink, Qt::Vertical));
}

void PagePainter::paintItem(QPainter &painter, const PositionItem &item, const QSize &size) const
{
    const bool fixed = !isNamedPosition(item.position);
    const QPoint fixedPoint = item.rect.topLeft() + QPoint(FixedFramePadding, FixedFramePadding);
    if (fixed) {
        QPen pen = painter.pen();
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(item.rect);
        pen.setStyle(Qt::SolidLine);
        painter.setPen(pen);
    }
    const QList<QPoint> origins = lineOrigins(item, size, fixedPoint, m_lineSpacing);
    for (int i = 0; i < item.shapes.size(); ++i)
        item.shapes.at(i).draw(painter, origins.at(i));
}
