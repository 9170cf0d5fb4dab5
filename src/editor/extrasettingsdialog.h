#pragma once

#include <QDialog>

#include <memory>

namespace Ui
{
class ExtraSettingsDialog;
}

/// Edits the copy threshold, the charset and the underscore setting of the open template.
class ExtraSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ExtraSettingsDialog(QWidget *parent);
    ~ExtraSettingsDialog() override;

public Q_SLOTS:
    void accept() override;

private:
    void fillCharsets();

    std::unique_ptr<Ui::ExtraSettingsDialog> ui;
};
