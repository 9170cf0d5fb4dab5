#pragma once

#include <QProgressDialog>

/**
 * The font installer's progress window. Only its Cancel button ends it early:
 * the title bar's close and Escape would hide it while the converter goes on
 * and leave the main window open to a second installation.
 */
class InstallProgressDialog : public QProgressDialog
{
    Q_OBJECT

public:
    explicit InstallProgressDialog(QWidget *parent);

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
};
