#pragma once

#include <QStyledItemDelegate>

/**
 * Inline line editor that commits only lines a template file keeps and the marker
 * line rules take. Other text is not committed; lineRefused() says why,
 * so the editor can tell the user instead of silently going back to the old line.
 */
class CStringListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /// Why a line typed inline is refused, or an empty string when it is taken.
    static QString lineProblem(const QString &text);

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

Q_SIGNALS:
    void lineRefused(int row, const QString &text, const QString &reason);
};
