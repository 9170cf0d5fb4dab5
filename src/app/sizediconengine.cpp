/*
 * Serves a square icon from one picture file per edge length, reading each file into m_read the
 * first time its edge is asked for and keeping it there. pixmap chooses the file through edgeFor,
 * then scales it to actualSize unless it already fits. paint draws that result, and availableSizes
 * lists the file edges.
 */
#include "sizediconengine.h"

#include <QPainter>

SizedIconEngine::SizedIconEngine(const QMap<int, QString> &files)
    : m_files(files)
{
}

void SizedIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
}

QSize SizedIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(mode)
    Q_UNUSED(state)
    const int edge = std::min({edgeFor(size), size.width(), size.height()});
    return QSize(edge, edge);
}

QPixmap SizedIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(mode)
    Q_UNUSED(state)
    const int edge = edgeFor(size);
    // Zero only when there are no files.
    if (edge <= 0)
        return QPixmap();
    auto read = m_read.find(edge);
    if (read == m_read.end())
        read = m_read.insert(edge, QPixmap(m_files.value(edge)));
    const QSize wanted = actualSize(size, mode, state);
    // In the 20×20 example, the 32-pixel picture is scaled down to 20×20.
    return read->size() == wanted ? *read : read->scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QList<QSize> SizedIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) const
{
    Q_UNUSED(mode)
    Q_UNUSED(state)
    QList<QSize> sizes;
    for (const int edge : m_files.keys())
        sizes.append(QSize(edge, edge));
    return sizes;
}

QIconEngine *SizedIconEngine::clone() const
{
    // The copy takes the pictures already read along with it.
    return new SizedIconEngine(*this);
}

int SizedIconEngine::edgeFor(const QSize &size) const
{
    // The first key at or above the longer side, so 20×30 looks for 30 and finds 32.
    const auto larger = m_files.lowerBound(std::max(size.width(), size.height()));
    if (larger != m_files.cend())
        return larger.key();
    return m_files.isEmpty() ? 0 : m_files.lastKey();
}
