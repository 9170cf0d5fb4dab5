#pragma once

#include <QStringListModel>

/// The marker strings of one position; lines move between rows, never onto one another.
class CStringListModel : public QStringListModel
{
    Q_OBJECT

public:
    using QStringListModel::QStringListModel;

    Qt::DropActions supportedDragActions() const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
