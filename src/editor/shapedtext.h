#pragma once

#include <QFont>
#include <QRect>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextLayout;

/**
 * One line of marker text, shaped once in its font for a paint device.
 *
 * The box is taken from the same shaped glyphs that are drawn, so a right- or
 * centre-aligned line ends where its box says; the ink bounding rectangle of
 * QFontMetrics comes from separately rounded glyph metrics and is several
 * pixels wider than the drawn text on longer lines. Drawing the kept glyphs
 * also spares shaping the text again on every paint. Copies share the shaped line.
 */
class ShapedText
{
public:
    ShapedText(const QString &text, const QFont &font, QPaintDevice *device);

    QString text() const;
    QFont font() const;

    /// The line's box relative to its baseline origin: advance width by ascent plus descent;
    /// an empty text has an empty box, so it adds no height of its own.
    QRect box() const;

    /// Draws the line with its baseline starting at `origin`, in the painter's pen.
    void draw(QPainter &painter, const QPoint &origin) const;

private:
    std::shared_ptr<QTextLayout> m_layout;
    QRect m_box;
};
