#include "wizard/markingsetupwizard.h"

#include "protocol/requestids.h"
#include "system/privilegedrequest.h"
#include "system/systempaths.h"
#include "wizard/changepreviewdialog.h"
#include "wizard/domainselectpage.h"
#include "wizard/duplexmodepage.h"
#include "wizard/extrasettingspage.h"
#include "wizard/markervareditorpage.h"
#include "wizard/markingmodepage.h"
#include "wizard/regularusers.h"
#include "wizard/selectprintadminpage.h"
#include "wizard/selectprintoperatorpage.h"
#include "wizard/warningpage.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QSettings>

namespace
{
const QString GeometryKey = QStringLiteral("MarkingSetupWizard/geometry");
const QByteArray PrintAdminGroup = QByteArrayLiteral("lpadmin");
const QByteArray PrintOperatorGroup = QByteArrayLiteral("lpmac");

// The factory files are sent as they are; a missing or unreadable one must never become an empty configuration.
bool readFactoryFile(QLatin1String logical, bool mayBeEmpty, QByteArray *content, QString *problem)
{
    QFile file(SystemPaths::resolve(logical));
    if (file.open(QIODevice::ReadOnly)) {
        *content = file.readAll();
        if (file.error() == QFileDevice::NoError && (mayBeEmpty || !content->isEmpty()))
            return true;
    }
    const QString reason = file.error() == QFileDevice::NoError ? MarkingSetupWizard::tr("the file is empty") : file.errorString();
    *problem = MarkingSetupWizard::tr("Unable to read the default configuration \"%1\". Error: %2\nNothing has been changed.").arg(file.fileName(), reason);
    return false;
}
}

MarkingSetupWizard::MarkingSetupWizard(QWidget *parent, const UserDirectory &directory)
    : QWizard(parent)
{
    setWindowTitle(tr("Marking Setup Wizard"));
    // Both user pages come from one pass over the user database.
    const QVector<RegularUser> users = regularUsers(directory, {PrintAdminGroup, PrintOperatorGroup});
    m_printAdminPage = new SelectPrintAdminPage(users, 0);
    m_printOperatorPage = new SelectPrintOperatorPage(users, 1);
    auto *markingMode = new MarkingModePage;
    addPage(new WarningPage);
    addPage(markingMode);
    addPage(new DuplexModePage);
    addPage(new ExtraSettingsPage);
    addPage(new DomainSelectPage);
    addPage(m_printAdminPage);
    addPage(m_printOperatorPage);
    addPage(new MarkerVarEditorPage);

    setOption(QWizard::HaveCustomButton1);
    // Apart from the buttons that walk through the pages, since it changes nothing.
    setButtonLayout({QWizard::CustomButton1, QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CommitButton,
                     QWizard::FinishButton, QWizard::CancelButton});
    setButtonText(QWizard::CustomButton1, tr("Show changes…"));
    connect(button(QWizard::CustomButton1), SIGNAL(clicked()), this, SLOT(showChanges()));
    connect(this, SIGNAL(currentIdChanged(int)), this, SLOT(updateShowChangesButton()));
    connect(markingMode, SIGNAL(finalPageChanged()), this, SLOT(updateShowChangesButton()));
    updateShowChangesButton();

    restoreGeometry(QSettings().value(GeometryKey).toByteArray());
}

MarkingSetupWizard::~MarkingSetupWizard()
{
    QSettings().setValue(GeometryKey, saveGeometry());
}

bool MarkingSetupWizard::fieldIsOn(const char *name) const
{
    return field(QLatin1String(name)).toBool();
}

WizardAnswers MarkingSetupWizard::answers() const
{
    using Mode = WizardAnswers::MarkingMode;
    using Duplex = WizardAnswers::DuplexMode;
    WizardAnswers answers;
    const std::pair<const char *, Mode> modes[] = {
        {"MarkingMode:Disabled", Mode::Disabled},
        {"MarkingMode:RestoreDefault", Mode::RestoreDefault},
        {"MarkingMode:Standard", Mode::Standard},
        {"MarkingMode:AllowUserToMark", Mode::AllowUserToMark},
        {"MarkingMode:AllowUserToSetAttrs", Mode::AllowUserToSetAttrs},
    };
    for (const auto &mode : modes) {
        if (fieldIsOn(mode.first)) {
            answers.markingMode = mode.second;
            break;
        }
    }
    if (fieldIsOn("DuplexMode:MarkerOnTheOtherSide"))
        answers.duplexMode = Duplex::MarkerOnTheOtherSide;
    else if (fieldIsOn("DuplexMode:FonarikOnTheOtherSide"))
        answers.duplexMode = Duplex::FonarikOnTheOtherSide;
    answers.journal = fieldIsOn("ExtraSettings:Journal");
    answers.duplicate = fieldIsOn("ExtraSettings:Duplicate");
    answers.highIntegrity = fieldIsOn("ExtraSettings:HighIntegrity");
    answers.selectFont = fieldIsOn("ExtraSettings:SelectFont");
    answers.domain = fieldIsOn("DomainSelect:Enabled");
    return answers;
}

bool MarkingSetupWizard::updateRequest(QVariantMap *request)
{
    const WizardAnswers given = answers();
    QByteArray cupsdConf;
    QByteArray variables;
    if (given.markingMode == WizardAnswers::MarkingMode::RestoreDefault) {
        QString problem;
        // A print server without variables to ask for is fine; CUPS without a configuration is not.
        if (!readFactoryFile(SystemPaths::FactoryCupsdConf, false, &cupsdConf, &problem)
            || !readFactoryFile(SystemPaths::FactoryMarkerVariables, true, &variables, &problem)) {
            QMessageBox::warning(this, tr("Error"), problem);
            return false;
        }
    } else {
        cupsdConf = cupsdConfFor(given);
        variables = field(QStringLiteral("MarkerVarEditorPage:markerVariables")).toByteArray();
    }
    // Only a marking mode changes memberships; the other modes send the group keys empty.
    const auto users = [this, &given](const char *name) {
        return given.marks() ? field(QLatin1String(name)).toStringList() : QStringList();
    };
    *request = QVariantMap{
        {QString(RequestIds::CupsdConfKey), cupsdConf},
        {QString(RequestIds::MarkerVariablesKey), variables},
        {QString(RequestIds::LpadminAddKey), users("SelectPrintAdmin:usersToAdd")},
        {QString(RequestIds::LpadminRemoveKey), users("SelectPrintAdmin:usersToRemove")},
        {QString(RequestIds::LpmacAddKey), users("SelectPrintOperator:usersToAdd")},
        {QString(RequestIds::LpmacRemoveKey), users("SelectPrintOperator:usersToRemove")},
    };
    return true;
}

void MarkingSetupWizard::accept()
{
    // The page Finish is pressed on gets its say before anything is sent, not after.
    QVariantMap request;
    if (!validateCurrentPage() || !updateRequest(&request))
        return;
    QString errorText;
    if (!PrivilegedRequest::runShowingWarnings(parentWidget(), QStringLiteral("update"), request, &errorText)) {
        QMessageBox::warning(parentWidget(), tr("Error"), tr("Unable to update CUPS configuration. Error: %1").arg(errorText));
        reject();
        return;
    }
    // QWizard::done would ask the page a second time.
    QDialog::done(QDialog::Accepted);
}

void MarkingSetupWizard::showChanges()
{
    QVariantMap request;
    if (!updateRequest(&request))
        return;
    const auto change = [&request](const SelectUsersPage *page, QLatin1String addKey, QLatin1String removeKey) {
        return GroupChange::between(page->members(), request.value(addKey).toStringList(), request.value(removeKey).toStringList());
    };
    ChangePreviewDialog dialog(request.value(RequestIds::CupsdConfKey).toByteArray(), request.value(RequestIds::MarkerVariablesKey).toByteArray(),
                               change(m_printAdminPage, RequestIds::LpadminAddKey, RequestIds::LpadminRemoveKey),
                               change(m_printOperatorPage, RequestIds::LpmacAddKey, RequestIds::LpmacRemoveKey), this);
    dialog.exec();
}

QSize MarkingSetupWizard::sizeHint() const
{
    const QSize shownPage = currentPage() ? currentPage()->sizeHint() : QSize(0, 0);
    QSize largestPage(0, 0);
    const QList<int> ids = pageIds();
    for (int id : ids)
        largestPage = largestPage.expandedTo(page(id)->sizeHint());
    return QWizard::sizeHint() + (largestPage - shownPage).expandedTo(QSize(0, 0));
}

// The change can be looked at from whichever page Finish is pressed on.
void MarkingSetupWizard::updateShowChangesButton()
{
    const QWizardPage *page = currentPage();
    button(QWizard::CustomButton1)->setVisible(page && page->isFinalPage());
}
