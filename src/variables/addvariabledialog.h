/*
 * Declares the dialog for a new custom variable: the accessors read its three fields after it
 * closes, and the slots fill the name field.
 */
#pragma once

#include <QDialog>

#include <memory>

namespace Ui
{
class AddVariableDialog;
}

/// Asks for one new custom variable whose name is not taken yet.
class AddVariableDialog : public QDialog
{
    Q_OBJECT

public:
    AddVariableDialog(const QStringList &existingNames, QWidget *parent);
    ~AddVariableDialog() override;

    QString variable() const;
    QString value() const;
    QString description() const;

public Q_SLOTS:
    // Connected by its name when setupUi auto-connects slots; keeps OK enabled only for a new,
    // non-empty name.
    void on_variableLineEdit_textChanged(const QString &text);
    void setJobAttribute();
    void setFreeIpaAttribute();
    void setScript();

private:
    void setNameFromAnswer(const QString &title, const QString &label, const QString &pattern);

    std::unique_ptr<Ui::AddVariableDialog> ui;
    QStringList m_existingNames;
};
