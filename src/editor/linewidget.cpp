/*
 * Lays out a borrowed list of marker elements as adjacent boxes, each as wide as its text plus a
 * margin on both sides and a one-pixel divider. bounds holds each box's right edge. updateLayout
 * must run after the list changes, so that bounds, the cached text widths and the widget size
 * follow it. paintEvent draws from bounds, and mousePressEvent maps a click's x to a box. Only a
 * click emits currentIndexChanged; setCurrentIndex itself does not.
 */
#include "editor/linewidget.h"

#include "keldmarkerlog.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace
{
// One-pixel lines are filled, not stroked: the raster engine strokes a line
// one pixel at a time, which on a long row costs more than all its texts.
void fillFrame(QPainter &painter, const QRect &rect, const QColor &colour)
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), colour);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), colour);
}
}

LineWidget::LineWidget(QWidget *parent)
    : QWidget(parent)
    , m_fontMetrics(std::make_shared<QFontMetrics>(font()))
    , m_textMargin(m_fontMetrics->maxWidth() / 2)
{
}

void LineWidget::setElements(const QList<MarkerElement> *elements)
{
    m_elements = elements;
    updateLayout();
    update();
}

int LineWidget::textWidth(int index)
{
    const QString &text = m_elements->at(index).m_text;
    // A new index grows the cache first. An unchanged text reuses its width, so editing one
    // element measures only that one.
    if (index >= m_measured.size()) {
        m_measured.resize(index + 1);
    } else if (m_measured.at(index).text == text) {
        return m_measured.at(index).width;
    }
    m_measured[index] = MeasuredText{text, m_fontMetrics->horizontalAdvance(text)};
    return m_measured.at(index).width;
}

void LineWidget::updateLayout()
{
    m_bounds.clear();
    const int count = m_elements ? m_elements->size() : 0;
    int right = 0;
    for (int i = 0; i < count; ++i) {
        // With a margin of 5 and text widths 20 and 30, the bounds become 1+10+20=31 and
        // 31+1+10+30=72.
        right += 1 + 2 * m_textMargin + textWidth(i);
        m_bounds.append(right);
    }
    // Drops cached widths of elements past the new count.
    m_measured.resize(count);
    const int height = 2 * m_fontMetrics->boundingRect(QStringLiteral("XpgM")).height();
    // An empty row still gets a width of 2. Otherwise the width reaches one pixel past the last
    // divider.
    const int width = m_bounds.isEmpty() ? 2 : m_bounds.last() + 1;
    setMinimumSize(width, height);
    resize(width, height);
}

int LineWidget::currentIndex() const
{
    return m_currentIndex;
}

const QVector<int> &LineWidget::bounds() const
{
    return m_bounds;
}

int LineWidget::textMargin() const
{
    return m_textMargin;
}

// The scroll area sizes its widget between the minimum and the hint; both are the row.
QSize LineWidget::sizeHint() const
{
    return minimumSize();
}

void LineWidget::setCurrentIndex(int index)
{
    m_currentIndex = index;
    update();
}

void LineWidget::paintEvent(QPaintEvent *event)
{
    if (!m_elements) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPalette &colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::AlternateBase));
    fillFrame(painter, rect(), painter.pen().color());
    painter.setFont(font());
    const QColor textColour = colours.color(QPalette::WindowText);
    painter.setPen(textColour);
    const int h = height();
    int x0 = 0;
    // A row changed since the last layout is drawn only as far as both agree.
    const int count = qMin(m_bounds.size(), m_elements->size());
    for (int i = 0; i < count; ++i) {
        const int x1 = m_bounds.at(i);
        const QRect inner(QPoint(x0 + 1, 1), QPoint(x1 - 1, h - 2));
        // The current box is highlighted even when it is a variable.
        if (i == m_currentIndex) {
            painter.fillRect(inner, colours.color(QPalette::Highlight));
        } else if (m_elements->at(i).m_type == MarkerElement::Variable) {
            painter.fillRect(inner, colours.color(QPalette::Window));
        }
        // The divider sits at x1, which is why the inner rectangle stops at x1-1.
        painter.fillRect(QRect(x1, 0, 1, h), textColour);
        painter.drawText(x0 + m_textMargin, (2 * h) / 3, m_elements->at(i).m_text);
        x0 = x1;
    }
}

void LineWidget::mousePressEvent(QMouseEvent *event)
{
    if (!m_elements) {
        event->ignore();
        update();
        return;
    }
    const QPoint position = event->localPos().toPoint();
    if (!rect().contains(position)) {
        qCDebug(KELD_MARKER) << "Out of bounds!";
        setCurrentIndex(-1);
        Q_EMIT currentIndexChanged(-1);
        return;
    }
    // The first edge beyond the click picks the box. With bounds 31 and 72, x=30 gives box 0, and
    // x=31, the divider, gives box 1.
    const auto edge = std::find_if(m_bounds.cbegin(), m_bounds.cend(), [&](int right) { return right > position.x(); });
    // A click right of the last box keeps the current index.
    if (edge == m_bounds.cend()) {
        return;
    }
    const int index = int(edge - m_bounds.cbegin());
    setCurrentIndex(index);
    Q_EMIT currentIndexChanged(index);
}
