/*
 * Gives the default-value column an editable combo box filled with the reference names from
 * offeredValues. Because the box is editable, text the user types is kept as well as a picked
 * entry.
 */
#include "variables/defaultvaluedelegate.h"

#include <QComboBox>

namespace
{
// References the print-time consumer expands; they are names, never translated.
const QStringList &offeredValues()
{
    // The list is built once, on the first call, and shared by every editor. Its order is the
    // order the combo box shows.
    static const QStringList values{
        QStringLiteral("{LEVEL_NAME}"),
        QStringLiteral("{LABEL_NAME}"),
        QStringLiteral("{LABEL_NAME_FULL}"),
        QStringLiteral("{ILEVEL_NAME}"),
        QStringLiteral("{GECOS_REQUESTING_USER_NAME}"),
        QStringLiteral("{GECOS_OWNER_PHONE}"),
        QStringLiteral("{GECOS_OWNER_NAME}"),
        QStringLiteral("{CATEGORY_NAME}"),
        QStringLiteral("{job-name}"),
    };
    return values;
}
}

QWidget *DefaultValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &) const
{
    auto *editor = new QComboBox(parent);
    editor->setGeometry(option.rect);
    editor->addItems(offeredValues());
    editor->setEditable(true);
    return editor;
}
