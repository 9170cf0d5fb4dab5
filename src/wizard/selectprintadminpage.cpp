/*
 * Builds the page that edits lpadmin membership from the shared user list, with its wizard fields
 * prefixed "SelectPrintAdmin".
 */
#include "wizard/selectprintadminpage.h"

SelectPrintAdminPage::SelectPrintAdminPage(const QVector<RegularUser> &users, int group, QWidget *parent)
    : SelectUsersPage(users, group, QStringLiteral("SelectPrintAdmin"), parent)
{
    setTitle(tr("Print Administrator"));
    setSubTitle(tr("Select print administrators"));
}
