/*
 * Builds the page that edits lpmac membership from the shared user list, with its wizard fields
 * prefixed "SelectPrintOperator".
 */
#include "wizard/selectprintoperatorpage.h"

SelectPrintOperatorPage::SelectPrintOperatorPage(const QVector<RegularUser> &users, int group, QWidget *parent)
    : SelectUsersPage(users, group, QStringLiteral("SelectPrintOperator"), parent)
{
    setTitle(tr("Print Operator"));
    setSubTitle(tr("Select print operators"));
}
