#include "editor/cstringlistdelegate.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace
{
const QRegularExpression &markerStringPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\w+:\\d+:\\w*:[\\w\\s]+:.+"));
    return pattern;
}
}

QWidget *CStringListDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        lineEdit->setValidator(new QRegularExpressionValidator(markerStringPattern(), lineEdit));
    return editor;
}
