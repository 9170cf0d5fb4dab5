#pragma once

#include "editor/pagepainter.h"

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
    void selectPosition(const QString &position);
    void setHoverPosition(const QString &position);
    bool canStartDrag(const QMouseEvent *event);
    void startDrag();
    bool confirmOverwrite();

    PagePainter m_painter;
    QString m_hoverPosition;
    QString m_currentPosition;
    QPoint m_dragStartPosition;
    QTimer m_timer;
};
