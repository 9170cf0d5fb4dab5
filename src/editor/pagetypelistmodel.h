#pragma once

#include <QAbstractListModel>

/// The five page types for the page type combo box; the row is the Markers::PageType value.
class PageTypeListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    /// The fifth label names the copy threshold; call after the threshold changed.
    void refreshThresholdLabel();

private:
    QString label(int row) const;
};
