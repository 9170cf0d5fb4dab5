#pragma once

#include "wizard/cupsdconfig.h"
#include "wizard/userdirectory.h"

#include <QVariantMap>
#include <QWizard>

class MarkerVarEditorPage;
class WarningPage;

/**
 * Switches page marking in the CUPS scheduler on or off and chooses how it
 * behaves. The pages open with the answers the current cupsd.conf was
 * written from, and only collect answers; Finish sends the new cupsd.conf,
 * the variables file and the group changes in one privileged request. A
 * failed request leaves the wizard open with every answer.
 */
class MarkingSetupWizard : public QWizard
{
    Q_OBJECT

public:
    /// The user pages list the accounts of `directory`, read once here.
    explicit MarkingSetupWizard(QWidget *parent, const UserDirectory &directory = UserDirectory::system());
    ~MarkingSetupWizard() override;

    /// The answers of the pages that shape cupsd.conf.
    WizardAnswers answers() const;
    /// Sends the request; on failure says so and stays open.
    void accept() override;
    /// Room for the largest page, so that no page opens cramped.
    QSize sizeHint() const override;

private Q_SLOTS:
    void showChanges();
    void updateFinalPageButtons();

private:
    /// Reads the current cupsd.conf, puts its answers on the pages and says on the first page which answers they are.
    void startFromCurrentConfiguration();
    void setAnswers(const WizardAnswers &answers);
    /// What Finish sends; false after telling the user why nothing can be sent.
    bool updateRequest(QVariantMap *request);
    /// The cupsd.conf Finish would send; nothing when the factory file it would take cannot be read.
    std::optional<QByteArray> cupsdConfToSend(QString *problem) const;
    /// The sentence about how Finish changes listening and authentication; empty when it does not.
    QString networkChangeSentence() const;
    /// Shows the sentence on a page that can be the last one; an empty one hides it.
    void showNetworkChange(QWizardPage *page, const QString &sentence);
    bool fieldIsOn(const char *name) const;

    WarningPage *m_warningPage;
    MarkerVarEditorPage *m_variablesPage;
    /// The current cupsd.conf as read when the wizard opened; nothing when it could not be read.
    std::optional<QByteArray> m_currentCupsdConf;
};
