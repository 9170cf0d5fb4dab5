/*
 * Lists the page types for a combo box, one row per Markers::PageType value, with a translated
 * label as display text and the row number itself as the user-role value.
 */
#include "editor/pagetypelistmodel.h"

#include "model/markertemplate.h"

int PageTypeListModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return Markers::PageTypeCount;
}

QVariant PageTypeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return label(index.row());
    case Qt::UserRole:
        return index.row();
    default:
        return QVariant();
    }
}

void PageTypeListModel::refreshThresholdLabel()
{
    // Only this row's label reads a template value, so only this row is announced as changed.
    const QModelIndex thresholdIndex = index(Markers::FonarikGt5, 0);
    Q_EMIT dataChanged(thresholdIndex, thresholdIndex);
}

QString PageTypeListModel::label(int row) const
{
    switch (row) {
    case Markers::First:
        return tr("First Page Only");
    case Markers::Last:
        return tr("Last Page Only");
    case Markers::Any:
        return tr("Any Other Page");
    case Markers::Fonarik:
        return tr("Fonarik Page");
    default:
        // Rows past the fonarik page take the current fonarik_boundary value, read each time the
        // label is asked for.
        return tr("Fonarik Page (> %1 copies)").arg(MarkerTemplate::instance().intValue(QStringLiteral("fonarik_boundary")));
    }
}
