#include "editor/pagewidget.h"

#include "model/markerlinerules.h"
#include "model/markerstring.h"
#include "variables/variablestore.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace
{
const QString MoveMimeType = QStringLiteral("marker/move");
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

PageWidget::PageWidget(QWidget *parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setAcceptDrops(true);
    // Every pixel is painted here; letting Qt erase the background first only costs time.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(500, 600);
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, SIGNAL(timeout()), this, SLOT(updateSize()));
}

void PageWidget::setCurrentPosition(const QString &position)
{
    m_currentPosition = position;
    update();
}

void PageWidget::setStrings(const QString &position, Markers::PageType pageType, const QStringList &strings)
{
    const QStringList lines = expandedLines(strings, withPageNumbers(VariableStore::instance().previewValues(), pageType));
    if (lines.isEmpty())
        m_strings.remove(position);
    else
        m_strings.insert(position, lines);
    m_items.clear();
    m_timer.start();
}

void PageWidget::setStrings(Markers::PageType pageType, const QMap<QString, QStringList> &strings)
{
    m_strings.clear();
    m_items.clear();
    for (auto it = strings.cbegin(); it != strings.cend(); ++it)
        setStrings(it.key(), pageType, it.value());
}

void PageWidget::updateSize()
{
    layoutItems();
    setMinimumSize(minimumPageSize(m_items));
    update();
}

QString PageWidget::positionAt(const QPoint &point)
{
    layoutItems();
    const auto contains = [&point](const PositionItem &item) {
        return item.rect.contains(point);
    };
    const auto fixed = std::find_if(m_items.cbegin(), m_items.cend(), [&contains](const PositionItem &item) {
        return !isNamedPosition(item.position) && contains(item);
    });
    if (fixed != m_items.cend())
        return fixed->position;
    const auto any = std::find_if(m_items.cbegin(), m_items.cend(), contains);
    return any != m_items.cend() ? any->position : QString();
}

QPoint PageWidget::pagePointToWidget(const QString &position) const
{
    const QPointF point = fixedPositionPoint(position);
    return QPoint(int(point.x() * width() / PageWidth), int(point.y() * height() / PageHeight));
}

const QList<PositionItem> &PageWidget::items()
{
    layoutItems();
    return m_items;
}

int PageWidget::layoutGeneration() const
{
    return m_layoutGeneration;
}

void PageWidget::layoutItems()
{
    if (size() == m_layoutSize && !m_items.isEmpty())
        return;
    m_layoutSize = size();
    m_items.clear();
    ++m_layoutGeneration;
    // Text shaped for another screen's resolution has other sizes.
    if (logicalDpiY() != m_shapesDpi) {
        m_shapes.clear();
        m_shapesDpi = logicalDpiY();
    }
    QHash<QString, ShapedText> shapes;
    for (auto it = m_strings.cbegin(); it != m_strings.cend(); ++it)
        m_items.append(makeItem(it.key(), it.value(), shapes));
    m_shapes = shapes;
    const QStringList named = markerPositions();
    for (int i = 0; i < named.size(); ++i) {
        if (!m_strings.contains(named.at(i)))
            m_items.append(PositionItem{namedAreaRect(i, size()), named.at(i), {}, {}, {}, {}});
    }
    std::sort(m_items.begin(), m_items.end(), [](const PositionItem &a, const PositionItem &b) {
        return a.position < b.position;
    });
}

ShapedText PageWidget::shapedLine(const QString &line, QHash<QString, ShapedText> &shapes)
{
    auto shape = shapes.find(line);
    if (shape == shapes.end()) {
        const auto earlier = m_shapes.constFind(line);
        shape = shapes.insert(line, earlier != m_shapes.cend() ? *earlier : ShapedText(markerText(line), MarkerLineRules::previewFont(line), this));
    }
    return *shape;
}

PositionItem PageWidget::makeItem(const QString &position, const QStringList &lines, QHash<QString, ShapedText> &shapes)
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
        item.rect = namedAreaRect(markerPositions().indexOf(position), size());
    } else {
        const QPoint point = pagePointToWidget(position);
        const QSize box = lines.isEmpty() ? QSize(10, 10) : QSize(width + 2 * FixedFramePadding, height + 2 * FixedFramePadding);
        item.rect = QRect(point - QPoint(FixedFramePadding, FixedFramePadding), box);
        // A point beyond the page (a file for larger paper, coordinates typed too large) is
        // drawn at the nearest edge: out of sight, the marker could not be chosen or removed.
        if (!rect().contains(point)) {
            item.rect.moveTo(std::clamp(item.rect.x(), 0, std::max(0, size().width() - box.width())),
                             std::clamp(item.rect.y(), 0, std::max(0, size().height() - box.height())));
        }
    }
    return item;
}

void PageWidget::selectPosition(const QString &position)
{
    m_currentPosition = position;
    Q_EMIT positionSelected(position);
    update();
}

void PageWidget::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->localPos().toPoint();
    if (!rect().contains(point)) {
        if (!m_currentPosition.isEmpty())
            selectPosition(QString());
        return;
    }
    // A press on a seam between two areas names no position; the selection stays.
    const QString position = positionAt(point);
    if (!position.isEmpty() && position != m_currentPosition)
        selectPosition(position);
    if (event->button() == Qt::LeftButton)
        m_dragStartPosition = point;
}

void PageWidget::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->localPos().toPoint();
    if (!rect().contains(point)) {
        setHoverPosition(QString());
        return;
    }
    setHoverPosition(positionAt(point));
    if (canStartDrag(event))
        startDrag();
}

// A pointer that leaves quickly sends no move event outside the widget; the area it left is not hovered.
void PageWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHoverPosition(QString());
}

void PageWidget::setHoverPosition(const QString &position)
{
    if (position == m_hoverPosition)
        return;
    m_hoverPosition = position;
    update();
}

// Only the lines of the position the press landed on are dragged: an empty area or a press on a
// seam has nothing to move, and moving nothing onto a marker would only erase it.
bool PageWidget::canStartDrag(const QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return false;
    if ((event->localPos().toPoint() - m_dragStartPosition).manhattanLength() < QApplication::startDragDistance())
        return false;
    return m_strings.contains(m_currentPosition) && positionAt(m_dragStartPosition) == m_currentPosition;
}

void PageWidget::startDrag()
{
    auto *drag = new QDrag(this);
    auto *mimeData = new QMimeData;
    mimeData->setData(MoveMimeType, QByteArray());
    drag->setMimeData(mimeData);
    drag->exec(Qt::MoveAction);
}

void PageWidget::dragEnterEvent(QDragEnterEvent *event)
{
    event->accept();
}

// While dragging, the mouse sends no move events: the area a drop would land on is shown from here.
void PageWidget::dragMoveEvent(QDragMoveEvent *event)
{
    setHoverPosition(positionAt(event->pos()));
    event->accept();
}

void PageWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    setHoverPosition(QString());
}

void PageWidget::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(MoveMimeType)) {
        event->ignore();
        return;
    }
    // A seam names no position the document could hold, and a marker dropped on itself stays put.
    const QString target = positionAt(event->posF().toPoint());
    if (target.isEmpty() || m_currentPosition.isEmpty() || target == m_currentPosition) {
        event->ignore();
        return;
    }
    if (m_strings.contains(target) && !confirmOverwrite()) {
        event->ignore();
        return;
    }
    Q_EMIT markerMoved(m_currentPosition, target);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

bool PageWidget::confirmOverwrite()
{
    QApplication::restoreOverrideCursor();
    return QMessageBox::question(this, QApplication::applicationName(), tr("Target position isn't empty! Overwrite?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void PageWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    layoutItems();
    QPainter painter(this);
    const QPalette &colours = palette();
    painter.fillRect(rect(), colours.alternateBase());
    painter.setPen(colours.windowText().color());
    for (const PositionItem &item : qAsConst(m_items)) {
        if (item.position == m_currentPosition)
            painter.fillRect(item.rect, colours.highlight());
        else if (item.position == m_hoverPosition)
            painter.fillRect(item.rect, colours.window());
        else if (!isNamedPosition(item.position))
            // A fixed marker lying on the current or hovered area keeps its own background;
            // named areas never overlap, so the widget's fill already gave them theirs.
            painter.fillRect(item.rect, colours.alternateBase());
    }
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
    paintGrid(painter);
    for (const PositionItem &item : qAsConst(m_items))
        paintItem(painter, item);
}

void PageWidget::paintGrid(QPainter &painter) const
{
    // A dash-dot pen is stroked dash by dash; a brush holding the same pattern
    // fills each one-pixel line in one go and looks the same.
    const QColor ink = painter.pen().color();
    painter.fillRect(QRect(0, height() / 2, width() + 1, 1), dashDotBrush(ink, Qt::Horizontal));
    painter.fillRect(QRect(width() / 3, 0, 1, height() + 1), dashDotBrush(ink, Qt::Vertical));
    painter.fillRect(QRect(2 * width() / 3, 0, 1, height() + 1), dashDotBrush(ink, Qt::Vertical));
}

void PageWidget::paintItem(QPainter &painter, const PositionItem &item) const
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
    const QList<QPoint> origins = lineOrigins(item, size(), fixedPoint, m_lineSpacing);
    for (int i = 0; i < item.shapes.size(); ++i)
        item.shapes.at(i).draw(painter, origins.at(i));
}
