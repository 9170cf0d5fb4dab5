/*
 * Lists variables in two tree groups, built-in and custom, filled from the VariableStore and then
 * from marker-file attributes the store does not hold. Edits change only the tree, and accept
 * rewrites the whole store from the listed items. Only custom items can be removed. The size is
 * saved on destruction and, while no size is stored, computed by firstSize.
 */
#include "variables/variablesdialog.h"
#include "ui_variablesdialog.h"

#include "system/systempaths.h"
#include "keldmarkerlog.h"
#include "variables/addvariabledialog.h"
#include "variables/markervariable.h"
#include "variables/variablestore.h"

#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QSettings>

namespace
{
const QString SizeKey = QStringLiteral("VariablesDialog/Size");

QStringList childTexts(const QTreeWidgetItem *group)
{
    QStringList texts;
    for (int i = 0; i < group->childCount(); ++i)
        texts.append(group->child(i)->text(0));
    return texts;
}
}

VariablesDialog::VariablesDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::VariablesDialog)
{
    ui->setupUi(this);
    m_builtInItem = new QTreeWidgetItem(QStringList{tr("Built-in variables")});
    m_customItem = new QTreeWidgetItem(QStringList{tr("Custom variables")});
    ui->treeWidget->addTopLevelItem(m_builtInItem);
    ui->treeWidget->addTopLevelItem(m_customItem);
    m_builtInItem->setFirstColumnSpanned(true);
    m_customItem->setFirstColumnSpanned(true);

    addStoredVariables();
    addRequestedAttributes();

    ui->treeWidget->expandAll();
    for (int column = 0; column < ui->treeWidget->columnCount(); ++column)
        ui->treeWidget->resizeColumnToContents(column);
    ui->removeButton->setEnabled(false);
    // firstSize is used only while no size is stored; it reads the header length, so the columns
    // are fitted first.
    resize(QSettings().value(SizeKey, firstSize()).toSize());
}

// Descriptions in some languages are long: the first opening shows every column whole, as
// far as the screen allows; beyond that the tree scrolls instead of cutting the descriptions.
QSize VariablesDialog::firstSize() const
{
    const QTreeWidget *tree = ui->treeWidget;
    const QMargins margins = layout()->contentsMargins();
    // For example, a 900 pixel header, 1 pixel frames, a 15 pixel scroll bar and 11 pixel margins
    // need 938 pixels; a wider current width is kept, and the screen width caps the result.
    const int needed = tree->header()->length() + 2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right();
    // Uses the screen of the parent's window, or else the primary screen; with no screen at all,
    // no cap applies.
    const QScreen *screen = parentWidget() && parentWidget()->windowHandle() ? parentWidget()->windowHandle()->screen() : QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().width() : needed;
    return QSize(qMin(qMax(width(), needed), available), height());
}

VariablesDialog::~VariablesDialog()
{
    QSettings().setValue(SizeKey, size());
}

void VariablesDialog::addStoredVariables()
{
    const VariableStore &store = VariableStore::instance();
    const QStringList names = store.names();
    for (const QString &name : names)
        addVariableItem(store.isCustom(name) ? m_customItem : m_builtInItem, name, store.value(name), store.description(name));
}

// Attributes the print system asks users for may have no preview value yet; list them so one can be given.
void VariablesDialog::addRequestedAttributes()
{
    QFile file(SystemPaths::resolve(SystemPaths::MarkerVariables));
    // Without the file, only the requested attributes are missing; the dialog still opens.
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(KELD_MARKER) << "unable to open" << file.fileName() << "error:" << file.errorString();
        return;
    }
    const QStringList names = VariableStore::instance().names();
    const MarkerVariableList variables = readMarkerVariables(file);
    for (const MarkerVariable &variable : variables) {
        if (names.contains(variable.attribute))
            continue;
        // Only column 0 is filled; the file's display name, which may be empty, becomes the
        // tooltip.
        auto *item = new QTreeWidgetItem(m_customItem, QStringList{variable.attribute});
        item->setToolTip(0, variable.name);
    }
}

QTreeWidgetItem *VariablesDialog::addVariableItem(QTreeWidgetItem *group, const QString &name, const QString &value, const QString &description) const
{
    auto *item = new QTreeWidgetItem(group, QStringList{name, value, description});
    item->setToolTip(0, description);
    return item;
}

QStringList VariablesDialog::listedNames() const
{
    // Includes requested attributes that are not stored yet; these are the names AddVariableDialog
    // is given.
    return childTexts(m_builtInItem) + childTexts(m_customItem);
}

void VariablesDialog::accept()
{
    VariableStore &store = VariableStore::instance();
    // Clearing first means that items removed from the tree are gone after the save, and listed
    // requested attributes are stored with an empty value and description.
    store.clear();
    for (const QTreeWidgetItem *group : {m_builtInItem, m_customItem}) {
        for (int i = 0; i < group->childCount(); ++i) {
            const QTreeWidgetItem *item = group->child(i);
            store.setVariable(item->text(0), item->text(1), item->text(2));
        }
    }
    store.save();
    QDialog::accept();
}

void VariablesDialog::on_addButton_pressed()
{
    AddVariableDialog dialog(listedNames(), this);
    if (dialog.exec() == QDialog::Accepted)
        addVariableItem(m_customItem, dialog.variable(), dialog.value(), dialog.description());
}

void VariablesDialog::on_removeButton_pressed()
{
    QTreeWidgetItem *current = ui->treeWidget->currentItem();
    // Deleting a QTreeWidgetItem also takes it out of the tree.
    if (current && current->parent() == m_customItem)
        delete current;
}

void VariablesDialog::on_treeWidget_itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    if (column == 1 || column == 2)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    else
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
}

void VariablesDialog::on_treeWidget_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    // Matches the removal rule: the button is enabled only for custom items, not for group headers
    // or built-in items.
    Q_UNUSED(previous)
    ui->removeButton->setEnabled(current && current->parent() == m_customItem);
}
