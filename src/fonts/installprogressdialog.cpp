#include "fonts/installprogressdialog.h"

#include <QCloseEvent>

InstallProgressDialog::InstallProgressDialog(QWidget *parent)
    : QProgressDialog(parent)
{
}

// Escape lands here; the Cancel button does not.
void InstallProgressDialog::reject()
{
}

void InstallProgressDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
