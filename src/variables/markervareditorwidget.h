#pragma once

#include "variables/markervariable.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QComboBox;

namespace Ui
{
class MarkerVarEditorWidget;
}

/**
 * A table of the variables users are asked for when they print: attribute,
 * display name, default value and request type, one row per variable.
 * It loads itself from the system file or the factory default; whoever embeds
 * it decides what to do with `variables()`.
 */
class MarkerVarEditorWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MarkerVarEditorWidget(QWidget *parent = nullptr);
    ~MarkerVarEditorWidget() override;

    /**
     * Appends the rows of the system file, or of the factory default when the
     * system file does not exist; false when the file to read cannot be
     * opened, so that an unreadable system file is never replaced by a list
     * it was not read into.
     */
    bool load();
    /// The rows in table order; a name still equal to the attribute's default name comes back empty.
    MarkerVariableList variables() const;
    QString errorString() const;
    /// The file a failed `load` could not open.
    QString errorFileName() const;

    /**
     * Whether the rows may be written as they stand. A row the variables file
     * would change, or one requesting an attribute an earlier row requests, is
     * refused with a message naming the rows and made current; rows without
     * an attribute but with a typed name or default value are dropped only
     * when the user agrees.
     */
    bool confirmVariables();

    /// Large enough to show every column and up to a dozen rows whole.
    QSize sizeHint() const override;

public Q_SLOTS:
    void on_addToolButton_clicked();
    void on_removeToolButton_clicked();
    void on_moveUpButton_clicked();
    void on_moveDownButton_clicked();

private:
    void appendRow(const MarkerVariable &variable);
    QComboBox *createTypeComboBox(int type);
    void moveRow(int from, int before);
    QString cellText(int row, int column) const;
    void fitColumnsToContents();
    bool refuseUnwritableRow(const MarkerVariableList &rows);
    bool refuseRepeatedAttribute(const MarkerVariableList &rows);
    bool confirmRowsWithoutAttribute(const MarkerVariableList &rows);

    std::unique_ptr<Ui::MarkerVarEditorWidget> ui;
    QString m_errorString;
    QString m_errorFileName;
    QHash<QString, QString> m_defaultNames;
    int m_fittedColumnsWidth = 0;
};
