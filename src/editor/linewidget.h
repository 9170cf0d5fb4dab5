#pragma once

#include "model/markerelement.h"

#include <QFontMetrics>
#include <QVector>
#include <QWidget>

#include <memory>

/// Draws the elements of one marker line as a row of boxes and lets the user pick one.
class LineWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LineWidget(QWidget *parent = nullptr);

    /// The row to show, not owned; null detaches the widget from it.
    void setElements(const QList<MarkerElement> *elements);
    /// Measures the row again and sizes the widget to it.
    void updateLayout();

    int currentIndex() const;
    /// For each element, the x coordinate of its right edge.
    const QVector<int> &bounds() const;
    int textMargin() const;
    QSize sizeHint() const override;

public Q_SLOTS:
    void setCurrentIndex(int index);

Q_SIGNALS:
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int textWidth(int index);

    struct MeasuredText {
        QString text;
        int width;
    };

    std::shared_ptr<QFontMetrics> m_fontMetrics;
    int m_currentIndex = -1;
    int m_textMargin;
    const QList<MarkerElement> *m_elements = nullptr;
    QVector<int> m_bounds;
    // Typing changes one element at a time; the others keep their measured width.
    QVector<MeasuredText> m_measured;
};
