#pragma once

#include "wizard/cupsdconfig.h"
#include "wizard/userdirectory.h"

#include <QVariantMap>
#include <QWizard>

/**
 * Switches page marking in the CUPS scheduler on or off and chooses how it
 * behaves. The pages only collect answers; Finish sends the new cupsd.conf,
 * the variables file and the group changes in one privileged request.
 */
class SelectUsersPage;

class MarkingSetupWizard : public QWizard
{
    Q_OBJECT

public:
    /// The user pages list the accounts of `directory`, read once here.
    explicit MarkingSetupWizard(QWidget *parent, const UserDirectory &directory = UserDirectory::system());
    ~MarkingSetupWizard() override;

    /// The answers of the pages that shape cupsd.conf.
    WizardAnswers answers() const;
    /// Sends the request; on failure says so and closes as rejected.
    void accept() override;
    /// Room for the largest page, so that no page opens cramped.
    QSize sizeHint() const override;

private Q_SLOTS:
    void showChanges();
    void updateShowChangesButton();

private:
    /// What Finish sends; false after telling the user why nothing can be sent.
    bool updateRequest(QVariantMap *request);
    bool fieldIsOn(const char *name) const;

    SelectUsersPage *m_printAdminPage;
    SelectUsersPage *m_printOperatorPage;
};
