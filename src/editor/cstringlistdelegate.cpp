#include "editor/cstringlistdelegate.h"

#include "model/markerlinerules.h"
#include "model/markerstring.h"

#include <QLineEdit>

QString CStringListDelegate::lineProblem(const QString &text)
{
    const QString problem = markerStringProblem(text);
    return problem.isEmpty() ? MarkerLineRules::firstProblem(text) : problem;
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
