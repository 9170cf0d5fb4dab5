#pragma once

#include "wizard/selectuserspage.h"

/// The members of the group lpmac: the print operators, who mark jobs and read the journal.
class SelectPrintOperatorPage : public SelectUsersPage
{
    Q_OBJECT

public:
    /// `group` is the number of lpmac in the groups `users` were listed with.
    SelectPrintOperatorPage(const QVector<RegularUser> &users, int group, QWidget *parent = nullptr);
};
