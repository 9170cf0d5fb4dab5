/*
 * Shows the marker variables as a table with attribute, display name and default value items, plus
 * a request-type combo box as each row's cell widget. load fills the table through appendRow and
 * shows an attribute's default name where the file has none. variables reads the rows back and
 * clears any name still equal to that default. confirmVariables runs three checks in a fixed
 * order, and fitColumnsToContents records the width that sizeHint builds on.
 */
#include "variables/markervareditorwidget.h"
#include "ui_markervareditorwidget.h"

#include "system/systempaths.h"
#include "variables/defaultvaluedelegate.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMessageBox>
#include <QScrollBar>

#include <cerrno>

#include <sys/stat.h>

namespace
{
// The enumerators are used directly as table column indexes, and moveRow relies on TypeColumn
// being the last column and the only widget column.
enum Column { AttributeColumn, NameColumn, DefaultValueColumn, TypeColumn };

// The size the form was designed at, which a short list still gets.
const QSize DesignedSize(652, 337);
const int ShownRows = 12;
const int WidestHint = 1100;

// Maps a problem's field to the column to make current; "attribute" and any unknown field land on
// the attribute column.
int columnOfField(const QString &field)
{
    if (field == QLatin1String("name"))
        return NameColumn;
    if (field == QLatin1String("defaultValue"))
        return DefaultValueColumn;
    if (field == QLatin1String("type"))
        return TypeColumn;
    return AttributeColumn;
}
}

MarkerVarEditorWidget::MarkerVarEditorWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MarkerVarEditorWidget)
{
    ui->setupUi(this);
    ui->tableWidget->setItemDelegateForColumn(DefaultValueColumn, new DefaultValueDelegate(this));
    // Default names are translated once, here, and cached so that appendRow and variables compare
    // against the same texts.
    const QStringList attributes = knownVariableAttributes();
    for (const QString &attribute : attributes)
        m_defaultNames.insert(attribute, defaultVariableName(attribute));
}

MarkerVarEditorWidget::~MarkerVarEditorWidget() = default;

bool MarkerVarEditorWidget::load()
{
    m_errorString.clear();
    m_errorFileName.clear();
    QFile file(SystemPaths::resolve(SystemPaths::MarkerVariables));
    // Only a file that is not there falls back: Ok would replace one that could not be read by a list it never held.
    struct stat status;
    // stat is used instead of an existence check so that only ENOENT counts as missing; any other
    // stat failure keeps the system path, whose open then fails and is reported.
    if (::stat(QFile::encodeName(file.fileName()).constData(), &status) != 0 && errno == ENOENT)
        file.setFileName(SystemPaths::resolve(SystemPaths::FactoryMarkerVariables));
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString = file.errorString();
        m_errorFileName = file.fileName();
        return false;
    }
    const MarkerVariableList loaded = readMarkerVariables(file);
    for (const MarkerVariable &variable : loaded)
        appendRow(variable);
    fitColumnsToContents();
    ui->tableWidget->resizeRowsToContents();
    return true;
}

MarkerVariableList MarkerVarEditorWidget::variables() const
{
    MarkerVariableList rows;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        MarkerVariable variable;
        variable.attribute = cellText(row, AttributeColumn);
        variable.name = cellText(row, NameColumn);
        variable.defaultValue = cellText(row, DefaultValueColumn);
        if (const auto *type = qobject_cast<QComboBox *>(ui->tableWidget->cellWidget(row, TypeColumn)))
            variable.type = type->currentData().toInt();
        // The shown default name is stored as no name, so it follows the language of whoever prints.
        if (variable.name == m_defaultNames.value(variable.attribute))
            variable.name.clear();
        // For example, a mac-inv-num row still showing its cached default name comes back with an
        // empty name, while a different typed name is kept.
        rows.append(variable);
    }
    return rows;
}

QString MarkerVarEditorWidget::errorString() const
{
    return m_errorString;
}

QString MarkerVarEditorWidget::errorFileName() const
{
    return m_errorFileName;
}

bool MarkerVarEditorWidget::confirmVariables()
{
    const MarkerVariableList rows = variables();
    // Each check stops at its first finding, so the user sees one problem at a time, and the
    // Yes/No question is asked only once every row to be written is valid.
    return refuseUnwritableRow(rows) && refuseRepeatedAttribute(rows) && confirmRowsWithoutAttribute(rows);
}

// A print job has each attribute once; which of two rows would be asked is anybody's guess.
bool MarkerVarEditorWidget::refuseRepeatedAttribute(const MarkerVariableList &rows)
{
    // Only the first repeat is reported; for example, attributes a, b, a give first 0 and again 2,
    // so rows 1 and 3 are named and row 3 becomes current.
    const QList<RepeatedAttribute> repeats = repeatedAttributes(rows);
    if (repeats.isEmpty())
        return true;
    const RepeatedAttribute &repeat = repeats.first();
    ui->tableWidget->setCurrentCell(repeat.again, AttributeColumn);
    QMessageBox::warning(this, tr("Error"),
                         tr("Rows %1 and %2 both request the attribute \"%3\"; an attribute can be requested only once.")
                             .arg(repeat.first + 1)
                             .arg(repeat.again + 1)
                             .arg(rows.at(repeat.again).attribute));
    return false;
}

// Refused rather than written: the file would give back another value, or drop the row, on the next read.
bool MarkerVarEditorWidget::refuseUnwritableRow(const MarkerVariableList &rows)
{
    // Rows without an attribute are not written, so a backslash typed in their name must not block
    // the save.
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row).attribute.isEmpty())
            continue;
        const auto problem = checkMarkerVariable(rows.at(row));
        if (!problem)
            continue;
        ui->tableWidget->setCurrentCell(row, columnOfField(problem->field));
        QMessageBox::warning(this, tr("Error"), tr("Row %1 cannot be saved: %2.").arg(row + 1).arg(problem->message));
        return false;
    }
    return true;
}

bool MarkerVarEditorWidget::confirmRowsWithoutAttribute(const MarkerVariableList &rows)
{
    QStringList numbers;
    int first = -1;
    for (int row = 0; row < rows.size(); ++row) {
        const MarkerVariable &variable = rows.at(row);
        if (!variable.attribute.isEmpty() || (variable.name.isEmpty() && variable.defaultValue.isEmpty()))
            continue;
        numbers.append(QString::number(row + 1));
        if (first < 0)
            first = row;
    }
    if (numbers.isEmpty())
        return true;
    // All affected row numbers fill %1, for example "2, 5"; No is the default button, and after No
    // the first of those rows becomes current.
    const QString text = tr("Rows without an attribute are not saved. The name or default value typed in row %1 will be lost. Save anyway?")
                             .arg(numbers.join(QLatin1String(", ")));
    if (QMessageBox::question(this, tr("Variable Request Settings"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        return true;
    ui->tableWidget->setCurrentCell(first, AttributeColumn);
    return false;
}

// When room is short, the display name gives way: the other columns are short codes and a choice.
void MarkerVarEditorWidget::fitColumnsToContents()
{
    // While the name column is Interactive, resizeColumnsToContents gives it its content width, so
    // the header length taken next is the sum of content widths; Stretch is then restored so the
    // column takes the spare room.
    QHeaderView *header = ui->tableWidget->horizontalHeader();
    header->setSectionResizeMode(NameColumn, QHeaderView::Interactive);
    ui->tableWidget->resizeColumnsToContents();
    m_fittedColumnsWidth = header->length();
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    updateGeometry();
}

QSize MarkerVarEditorWidget::sizeHint() const
{
    const QTableWidget *table = ui->tableWidget;
    const int frame = 2 * table->frameWidth();
    int width = frame + table->verticalHeader()->sizeHint().width() + table->verticalScrollBar()->sizeHint().width();
    width += m_fittedColumnsWidth;
    int height = frame + table->horizontalHeader()->sizeHint().height() + table->horizontalScrollBar()->sizeHint().height();
    // Only the first ShownRows rows count, so with 30 rows the hint fits 12.
    for (int row = 0; row < qMin(table->rowCount(), ShownRows); ++row)
        height += table->rowHeight(row);
    const QMargins margins = ui->gridLayout->contentsMargins();
    const QSize buttons = ui->addToolButton->sizeHint();
    width += margins.left() + margins.right();
    height += margins.top() + margins.bottom() + ui->gridLayout->verticalSpacing() + buttons.height();
    // Width is kept between 652 and 1100, and height is at least 337; for example, a computed 400
    // by 200 becomes 652 by 337.
    return QSize(qBound(DesignedSize.width(), width, WidestHint), qMax(DesignedSize.height(), height));
}

void MarkerVarEditorWidget::on_addToolButton_clicked()
{
    appendRow(MarkerVariable());
    const int row = ui->tableWidget->rowCount() - 1;
    ui->tableWidget->setCurrentCell(row, AttributeColumn);
    ui->tableWidget->editItem(ui->tableWidget->item(row, AttributeColumn));
}

void MarkerVarEditorWidget::on_removeToolButton_clicked()
{
    const int row = ui->tableWidget->currentRow();
    if (row >= 0)
        ui->tableWidget->removeRow(row);
}

void MarkerVarEditorWidget::on_moveUpButton_clicked()
{
    const int row = ui->tableWidget->currentRow();
    if (row > 0)
        moveRow(row, row - 1);
}

void MarkerVarEditorWidget::on_moveDownButton_clicked()
{
    const int row = ui->tableWidget->currentRow();
    // Passes row + 2 because moveRow inserts before its second argument: row 3 goes in before
    // index 5 and, once its old copy is removed, sits at 4.
    if (row >= 0 && row < ui->tableWidget->rowCount() - 1)
        moveRow(row, row + 2);
}

void MarkerVarEditorWidget::appendRow(const MarkerVariable &variable)
{
    QTableWidget *table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, AttributeColumn, new QTableWidgetItem(variable.attribute));
    // An empty name from the file shows the default name, for example "Inventory number" for
    // mac-inv-num; an unknown attribute shows none.
    const QString name = variable.name.isEmpty() ? m_defaultNames.value(variable.attribute) : variable.name;
    table->setItem(row, NameColumn, new QTableWidgetItem(name));
    table->setItem(row, DefaultValueColumn, new QTableWidgetItem(variable.defaultValue));
    table->setCellWidget(row, TypeColumn, createTypeComboBox(variable.type));
}

QComboBox *MarkerVarEditorWidget::createTypeComboBox(int type)
{
    auto *comboBox = new QComboBox;
    // The three types are added in enum order, each with its value as item data. findData gives -1
    // for, say, type 7, which qMax turns into index 0, Hidden.
    for (int value : {MarkerVariable::Hidden, MarkerVariable::Regular, MarkerVariable::Optional})
        comboBox->addItem(markerVariableTypeLabel(value), value);
    // A type the file should not hold shows as the first one, which is what the reader made of it anyway.
    comboBox->setCurrentIndex(qMax(0, comboBox->findData(type)));
    return comboBox;
}

// The item and combo box objects move with the row, so unfinished edits and the chosen type travel along.
void MarkerVarEditorWidget::moveRow(int from, int before)
{
    QTableWidget *table = ui->tableWidget;
    table->insertRow(before);
    // Inserting at before shifts the source down when it is at or after that index; for example,
    // moveRow(3, 2) reads from row 4.
    const int source = from < before ? from : from + 1;
    for (int column = AttributeColumn; column < TypeColumn; ++column)
        table->setItem(before, column, table->takeItem(source, column));
    table->setCellWidget(before, TypeColumn, table->cellWidget(source, TypeColumn));
    table->removeRow(source);
    // Keeps the moved row current: it ends at before - 1 when moving down and at before when
    // moving up.
    table->setCurrentCell(from < before ? before - 1 : before, AttributeColumn);
}

QString MarkerVarEditorWidget::cellText(int row, int column) const
{
    const QTableWidgetItem *item = ui->tableWidget->item(row, column);
    return item ? item->text() : QString();
}
