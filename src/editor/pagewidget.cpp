#include "editor/pagewidget.h"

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
const QSize DefaultSize(500, 600);
}

PageWidget::PageWidget(QWidget *parent)
    : QWidget(parent)
    , m_painter(this)
{
    setMouseTracking(true);
    setAcceptDrops(true);
    // Every pixel is painted here; letting Qt erase the background first only costs time.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(DefaultSize);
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
    m_painter.setStrings(position, pageType, strings, VariableStore::instance().previewValues());
    m_timer.start();
}

void PageWidget::setStrings(Markers::PageType pageType, const QMap<QString, QStringList> &strings)
{
    m_painter.setStrings(pageType, strings, VariableStore::instance().previewValues());
    m_timer.start();
}

void PageWidget::updateSize()
{
    const QSize fitting = m_painter.minimumSize();
    setMinimumSize(fitting);
    // Shrinks as well: a page grown for long lines or a large file returns to its usual size without them.
    resize(fitting.expandedTo(DefaultSize));
    update();
}

QString PageWidget::positionAt(const QPoint &point)
{
    const QList<PositionItem> &items = m_painter.items(size());
    const auto contains = [&point](const PositionItem &item) {
        return item.rect.contains(point);
    };
    const auto fixed = std::find_if(items.cbegin(), items.cend(), [&contains](const PositionItem &item) {
        return !isNamedPosition(item.position) && contains(item);
    });
    if (fixed != items.cend())
        return fixed->position;
    const auto any = std::find_if(items.cbegin(), items.cend(), contains);
    return any != items.cend() ? any->position : QString();
}

QPoint PageWidget::pagePointToWidget(const QString &position) const
{
    return PagePainter::pagePoint(position, size());
}

const QList<PositionItem> &PageWidget::items()
{
    return m_painter.items(size());
}

int PageWidget::layoutGeneration() const
{
    return m_painter.layoutGeneration();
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
    return m_painter.hasLines(m_currentPosition) && positionAt(m_dragStartPosition) == m_currentPosition;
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
    if (m_painter.hasLines(target) && !confirmOverwrite()) {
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
    QPainter painter(this);
    m_painter.paint(painter, size(), palette(), m_currentPosition, m_hoverPosition);
}
