#pragma once

#include <QStyledItemDelegate>

/// Edits a default value with an editable combo box that offers the usual references; any text is accepted.
class DefaultValueDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
