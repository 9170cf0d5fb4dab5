#pragma once

#include "wizard/selectuserspage.h"

/// The members of the group lpadmin: the print administrators, who manage printers and classes.
class SelectPrintAdminPage : public SelectUsersPage
{
    Q_OBJECT

public:
    /// `group` is the number of lpadmin in the groups `users` were listed with.
    SelectPrintAdminPage(const QVector<RegularUser> &users, int group, QWidget *parent = nullptr);
};
