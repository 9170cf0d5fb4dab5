#pragma once

#include <QHash>
#include <QIconEngine>
#include <QMap>
#include <QPixmap>

/**
 * An icon drawn from one picture file per size, each file read only when a size
 * it serves is first drawn. Qt's own file icons decode every file when it is added,
 * which start-up would pay for pictures that nothing may ever show.
 */
class SizedIconEngine : public QIconEngine
{
public:
    /// `files`: the file of each square size, by its edge in pixels.
    explicit SizedIconEngine(const QMap<int, QString> &files);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override;
    QIconEngine *clone() const override;

private:
    /// The smallest edge at least as large as `size`, else the largest there is.
    int edgeFor(const QSize &size) const;

    QMap<int, QString> m_files;
    QHash<int, QPixmap> m_read;
};
