#pragma once

#include "editor/positionitem.h"
#include "model/markertemplate.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>
#include <QSize>

class QPaintDevice;
class QPainter;
class QPalette;

/**
 * The picture of one page type: its marker lines laid out on the six named areas and at
 * their fixed points, with variables shown by preview values. Needs no widget, so the
 * page preview and an offscreen rendering paint the same page through the same code.
 *
 * Only what a page has room for is expanded, shaped and drawn; a position with more
 * lines than that says how many it leaves out. The layout is kept until the size or
 * the lines change.
 */
class PagePainter
{
    Q_DECLARE_TR_FUNCTIONS(PagePainter)

public:
    /// Text is measured and shaped for `device`'s resolution (the screen's when null).
    explicit PagePainter(QPaintDevice *device = nullptr);

    /// Replaces the lines of one position, shown with `values` and the page numbers of `pageType`.
    void setStrings(const QString &position, Markers::PageType pageType, const QStringList &strings, const QMap<QString, QString> &values);
    /// Replaces every position: one page type of a document.
    void setStrings(Markers::PageType pageType, const QMap<QString, QStringList> &strings, const QMap<QString, QString> &values);
    bool hasLines(const QString &position) const;

    /// The laid-out areas on a page of `size`.
    const QList<PositionItem> &items(const QSize &size);
    /// The smallest page on which the named areas' texts do not overlap and every line is
    /// shown, up to `maximumSize()`: a position with more lines than that does not grow the page.
    QSize minimumSize();
    /// Counts rebuilds of the layout, so a repaint can be seen not to rebuild it.
    int layoutGeneration() const;

    /// Paints the page over (0, 0)–`size`, the current and hovered positions marked.
    void paint(QPainter &painter, const QSize &size, const QPalette &colours, const QString &current, const QString &hover);

    /// The point of a fixed position on a page of `size`.
    static QPoint pagePoint(const QString &position, const QSize &size);
    /// The largest page the preview grows to: twice a page's size in points.
    static QSize maximumSize();
    /// What a position says about the lines it leaves out.
    static QString hiddenLinesNote(int hiddenLines);

private:
    void layoutItems(const QSize &size);
    QList<PositionItem> laidOut(const QSize &size, QHash<QString, ShapedText> &shapes);
    PositionItem makeItem(const QString &position, const QStringList &strings, const QSize &size, QHash<QString, ShapedText> &shapes);
    ShapedText shapedLine(const QString &line, QHash<QString, ShapedText> &shapes);
    ShapedText noteText(int hiddenLines) const;
    void dropShapesOfOtherResolution();
    void paintGrid(QPainter &painter, const QSize &size) const;
    void paintItem(QPainter &painter, const PositionItem &item, const QSize &size) const;
    int deviceDpi() const;

    QPaintDevice *m_device;
    QList<PositionItem> m_items;
    /// The marker strings of each position that shows at least one line; expanded as they are laid out.
    QHash<QString, QStringList> m_strings;
    QMap<QString, QString> m_values;
    int m_lineSpacing = 2;
    QSize m_layoutSize = QSize(-1, -1);
    QSize m_minimumSize;
    /// The shaped lines of the last layout by their expanded marker line: a change of
    /// size, or of one line among many, shapes only what it has not shaped before.
    QHash<QString, ShapedText> m_shapes;
    int m_shapesDpi = 0;
    int m_layoutGeneration = 0;
};
