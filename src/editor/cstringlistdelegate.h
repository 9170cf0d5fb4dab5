#pragma once

#include <QStyledItemDelegate>

/// Inline line editor that only commits text in the five-field marker string form.
class CStringListDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
