/*
 * Shapes one unwrapped line of text with QTextLayout, measures its box from that same layout, and
 * later draws the kept layout at a baseline origin.
 */
#include "editor/shapedtext.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

ShapedText::ShapedText(const QString &text, const QFont &font, QPaintDevice *device)
    : m_layout(std::make_shared<QTextLayout>(text, font, device))
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    const QTextLine line = m_layout->createLine();
    m_layout->endLayout();
    if (!text.isEmpty()) {
        // Rounding ascent, descent and width up keeps the integer box from cutting the drawn
        // glyphs. An empty text keeps a null box.
        const int ascent = int(std::ceil(line.ascent()));
        const int descent = int(std::ceil(line.descent()));
        m_box = QRect(0, -ascent, int(std::ceil(line.naturalTextWidth())), ascent + descent);
    }
}

QString ShapedText::text() const
{
    return m_layout->text();
}

QFont ShapedText::font() const
{
    return m_layout->font();
}

QRect ShapedText::box() const
{
    return m_box;
}

void ShapedText::draw(QPainter &painter, const QPoint &origin) const
{
    const QTextLine line = m_layout->lineAt(0);
    // QTextLayout draws from the line's top, so lifting by the ascent puts the baseline on origin.
    m_layout->draw(&painter, QPointF(origin.x(), origin.y() - line.ascent()));
}
