/*
 * Allows drags only as moves and clears the drop flag on every real row, so dropped lines land
 * between rows.
 */
#include "editor/cstringlistmodel.h"

Qt::DropActions CStringListModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

Qt::ItemFlags CStringListModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags baseFlags = QStringListModel::flags(index);
    return index.isValid() ? baseFlags & ~Qt::ItemIsDropEnabled : baseFlags;
}
