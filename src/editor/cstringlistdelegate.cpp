#include "editor/cstringlistdelegate.h"

#include "model/markerstring.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace
{
const QRegularExpression &markerStringPattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("\\w+:\\d+:\\w*:[\\w\\s]+:.+")));
    return pattern;
}
}

QString CStringListDelegate::lineProblem(const QString &text)
{
    const QString problem = markerStringProblem(text);
    if (!problem.isEmpty())
        return problem;
    if (!markerStringPattern().match(text).hasMatch())
        return tr("it is not of the form style:size:underline:family:text, for example normal:12::PT Onyra Serif:Page {CURRENT_PAGE}");
    return QString();
}

// The check comes at commit rather than as a validator: a validator makes Enter do
// nothing and leaving the editor drop the text, both without a word.
void CStringListDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    const QString problem = lineEdit ? lineProblem(lineEdit->text()) : QString();
    if (problem.isEmpty()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    Q_EMIT const_cast<CStringListDelegate *>(this)->lineRefused(index.row(), lineEdit->text(), problem);
}
