#pragma once

#include "editor/positionitem.h"
#include "model/markertemplate.h"

#include <QHash>
#include <QMap>
#include <QTimer>
#include <QWidget>

/**
 * One page of the selected page type with its marker lines, variables shown
 * with their preview values. Clicking selects a position, dragging moves all
 * lines of the current position to another one.
 */
class PageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PageWidget(QWidget *parent = nullptr);

    /// The position under a widget point; fixed positions win over the named area they lie on.
    /// Empty outside every area, also on the seams that integer division leaves between areas.
    QString positionAt(const QPoint &point);
    /// The widget point of a fixed position.
    QPoint pagePointToWidget(const QString &position) const;
    /// The laid-out areas for the current size and strings.
    const QList<PositionItem> &items();
    /// Counts rebuilds of the area cache, so a repaint can be seen not to rebuild it.
    int layoutGeneration() const;

Q_SIGNALS:
    void positionSelected(const QString &position);
    void markerMoved(const QString &oldPos, const QString &newPos);

public Q_SLOTS:
    void setCurrentPosition(const QString &position);
    void setStrings(const QString &position, Markers::PageType pageType, const QStringList &strings);
    void setStrings(Markers::PageType pageType, const QMap<QString, QStringList> &strings);
    void updateSize();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutItems();
    PositionItem makeItem(const QString &position, const QStringList &lines, QHash<QString, ShapedText> &shapes);
    ShapedText shapedLine(const QString &line, QHash<QString, ShapedText> &shapes);
    void selectPosition(const QString &position);
    void setHoverPosition(const QString &position);
    bool canStartDrag(const QMouseEvent *event);
    void startDrag();
    bool confirmOverwrite();
    void paintGrid(QPainter &painter) const;
    void paintItem(QPainter &painter, const PositionItem &item) const;

    QList<PositionItem> m_items;
    QHash<QString, QStringList> m_strings;
    int m_lineSpacing = 2;
    QString m_hoverPosition;
    QString m_currentPosition;
    QPoint m_dragStartPosition;
    QTimer m_timer;
    QSize m_layoutSize = QSize(-1, -1);
    /// The shaped lines of the last layout by their expanded marker line: a change of
    /// size, or of one line among many, shapes only what it has not shaped before.
    QHash<QString, ShapedText> m_shapes;
    int m_shapesDpi = 0;
    int m_layoutGeneration = 0;
};
