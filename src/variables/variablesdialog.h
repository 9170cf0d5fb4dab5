/*
 * Declares the dialog that edits the preview values and descriptions of every variable. Rows sit
 * under one of two group items, built-in or custom. The slots add, remove and edit rows and follow
 * the current row. Only accept() is meant to write the edits to the store.
 */
#pragma once

#include <QDialog>

#include <memory>

class QTreeWidgetItem;

namespace Ui
{
class VariablesDialog;
}

/// Edits the preview values and descriptions of all variables; the store changes only on Ok.
class VariablesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VariablesDialog(QWidget *parent);
    ~VariablesDialog() override;

public Q_SLOTS:
    void accept() override;
    void on_addButton_pressed();
    void on_removeButton_pressed();
    void on_treeWidget_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_treeWidget_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);

private:
    void addStoredVariables();
    void addRequestedAttributes();
    QTreeWidgetItem *addVariableItem(QTreeWidgetItem *group, const QString &name, const QString &value, const QString &description) const;
    QStringList listedNames() const;
    QSize firstSize() const;

    std::unique_ptr<Ui::VariablesDialog> ui;
    // Group rows that addVariableItem can take as its parent; both start as null.
    QTreeWidgetItem *m_builtInItem = nullptr;
    QTreeWidgetItem *m_customItem = nullptr;
};
