#include "wizard/markingsetupwizard.h"

#include "protocol/requestids.h"
#include "system/filereading.h"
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
#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>

namespace
{
using Mode = WizardAnswers::MarkingMode;
using Duplex = WizardAnswers::DuplexMode;

const QString GeometryKey = QStringLiteral("MarkingSetupWizard/geometry");
const QString NetworkChangeLabelName = QStringLiteral("networkChangeLabel");
const QByteArray PrintAdminGroup = QByteArrayLiteral("lpadmin");
const QByteArray PrintOperatorGroup = QByteArrayLiteral("lpmac");

// The field of each answer; reading, the first field that is on decides.
const std::pair<const char *, Mode> ModeFields[] = {
    {"MarkingMode:Disabled", Mode::Disabled},
    {"MarkingMode:RestoreDefault", Mode::RestoreDefault},
    {"MarkingMode:Standard", Mode::Standard},
    {"MarkingMode:AllowUserToMark", Mode::AllowUserToMark},
    {"MarkingMode:AllowUserToSetAttrs", Mode::AllowUserToSetAttrs},
};
const std::pair<const char *, Duplex> DuplexFields[] = {
    {"DuplexMode:Disabled", Duplex::Disabled},
    {"DuplexMode:MarkerOnTheOtherSide", Duplex::MarkerOnTheOtherSide},
    {"DuplexMode:FonarikOnTheOtherSide", Duplex::FonarikOnTheOtherSide},
};

// The factory files are sent as they are; a missing or unreadable one must never become an empty configuration.
bool readFactoryFile(QLatin1String logical, bool mayBeEmpty, QByteArray *content, QString *problem)
{
    const QString path = SystemPaths::resolve(logical);
    QString reason;
    const std::optional<QByteArray> read = readWholeFile(path, &reason);
    if (read && (mayBeEmpty || !read->isEmpty())) {
        *content = *read;
        return true;
    }
    if (read)
        reason = MarkingSetupWizard::tr("the file is empty");
    *problem = MarkingSetupWizard::tr("Unable to read the default configuration \"%1\". Error: %2\nNothing has been changed.").arg(path, reason);
    return false;
}

// Either page can be the one Finish is pressed on; the sentence goes above a page's closing stretch.
void addNetworkChangeLabel(QWizardPage *page)
{
    auto *label = new QLabel(page);
    label->setObjectName(NetworkChangeLabelName);
    label->setWordWrap(true);
    // Values come from a file anyone with root may have edited: shown as they are, never taken for markup.
    label->setTextFormat(Qt::PlainText);
    label->hide();
    auto *layout = qobject_cast<QBoxLayout *>(page->layout());
    const int last = layout->count() - 1;
    layout->insertWidget(last >= 0 && layout->itemAt(last)->spacerItem() ? last : last + 1, label);
}

// The values one side has and the other has not: "Listen /run/cups/cups.sock" stays and is not worth a word.
QString valuesOnlyIn(const QByteArrayList &values, const QByteArrayList &others)
{
    QByteArrayList lowerOthers;
    for (const QByteArray &other : others)
        lowerOthers << other.toLower();
    QByteArrayList only;
    for (const QByteArray &value : values) {
        if (!lowerOthers.contains(value.toLower()))
            only << value;
    }
    return only.isEmpty() ? MarkingSetupWizard::tr("none") : QString::fromUtf8(only.join(", "));
}
}

MarkingSetupWizard::MarkingSetupWizard(QWidget *parent, const UserDirectory &directory)
    : QWizard(parent)
    , m_warningPage(new WarningPage)
    , m_variablesPage(new MarkerVarEditorPage)
{
    setWindowTitle(tr("Marking Setup Wizard"));
    // Both user pages come from one pass over the user database.
    const QVector<RegularUser> users = regularUsers(directory, {PrintAdminGroup, PrintOperatorGroup});
    auto *markingMode = new MarkingModePage;
    addPage(m_warningPage);
    addPage(markingMode);
    addPage(new DuplexModePage);
    addPage(new ExtraSettingsPage);
    addPage(new DomainSelectPage);
    addPage(new SelectPrintAdminPage(users, 0));
    addPage(new SelectPrintOperatorPage(users, 1));
    addPage(m_variablesPage);
    addNetworkChangeLabel(markingMode);
    addNetworkChangeLabel(m_variablesPage);

    setOption(QWizard::HaveCustomButton1);
    // Apart from the buttons that walk through the pages, since it changes nothing.
    setButtonLayout({QWizard::CustomButton1, QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CommitButton,
                     QWizard::FinishButton, QWizard::CancelButton});
    setButtonText(QWizard::CustomButton1, tr("Show changes…"));
    connect(button(QWizard::CustomButton1), SIGNAL(clicked()), this, SLOT(showChanges()));
    connect(this, SIGNAL(currentIdChanged(int)), this, SLOT(updateFinalPageButtons()));
    connect(markingMode, SIGNAL(finalPageChanged()), this, SLOT(updateFinalPageButtons()));
    startFromCurrentConfiguration();
    updateFinalPageButtons();

    restoreGeometry(QSettings().value(GeometryKey).toByteArray());
}

void MarkingSetupWizard::startFromCurrentConfiguration()
{
    const QString logical = SystemPaths::CupsdConf;
    QFile file(SystemPaths::resolve(logical));
    if (!file.exists()) {
        m_warningPage->setOrigin(tr("The pages show the initial values, because %1 does not exist.").arg(logical));
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_warningPage->setOrigin(tr("The pages show the initial values, because %1 cannot be read: %2.").arg(logical, file.errorString()));
        return;
    }
    m_currentCupsdConf = file.readAll();
    const std::optional<WizardAnswers> current = answersFromCupsdConf(*m_currentCupsdConf);
    if (!current) {
        m_warningPage->setOrigin(tr("The pages show the initial values, because %1 was not written by this wizard.").arg(logical));
        return;
    }
    setAnswers(*current);
    m_warningPage->setOrigin(tr("The pages show the configuration in %1, as this wizard wrote it.").arg(logical));
}

void MarkingSetupWizard::setAnswers(const WizardAnswers &answers)
{
    // Checking a radio button unchecks the others of its page.
    for (const auto &mode : ModeFields) {
        if (mode.second == answers.markingMode)
            setField(QLatin1String(mode.first), true);
    }
    for (const auto &duplex : DuplexFields) {
        if (duplex.second == answers.duplexMode)
            setField(QLatin1String(duplex.first), true);
    }
    setField(QStringLiteral("ExtraSettings:Journal"), answers.journal);
    setField(QStringLiteral("ExtraSettings:Duplicate"), answers.duplicate);
    setField(QStringLiteral("ExtraSettings:HighIntegrity"), answers.highIntegrity);
    setField(QStringLiteral("ExtraSettings:SelectFont"), answers.selectFont);
    setField(answers.domain ? QStringLiteral("DomainSelect:Enabled") : QStringLiteral("DomainSelect:Disabled"), true);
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
    WizardAnswers answers;
    for (const auto &mode : ModeFields) {
        if (fieldIsOn(mode.first)) {
            answers.markingMode = mode.second;
            break;
        }
    }
    for (const auto &duplex : DuplexFields) {
        if (fieldIsOn(duplex.first))
            answers.duplexMode = duplex.second;
    }
    answers.journal = fieldIsOn("ExtraSettings:Journal");
    answers.duplicate = fieldIsOn("ExtraSettings:Duplicate");
    answers.highIntegrity = fieldIsOn("ExtraSettings:HighIntegrity");
    answers.selectFont = fieldIsOn("ExtraSettings:SelectFont");
    answers.domain = fieldIsOn("DomainSelect:Enabled");
    return answers;
}

std::optional<QByteArray> MarkingSetupWizard::cupsdConfToSend(QString *problem) const
{
    const WizardAnswers given = answers();
    if (given.markingMode != Mode::RestoreDefault)
        return cupsdConfFor(given);
    QByteArray factory;
    // CUPS without a configuration is no print server at all.
    if (!readFactoryFile(SystemPaths::FactoryCupsdConf, false, &factory, problem))
        return std::nullopt;
    return factory;
}

bool MarkingSetupWizard::updateRequest(QVariantMap *request)
{
    const WizardAnswers given = answers();
    QString problem;
    const std::optional<QByteArray> cupsdConf = cupsdConfToSend(&problem);
    QByteArray variables;
    bool ready = cupsdConf.has_value();
    if (ready && given.markingMode == Mode::RestoreDefault) {
        // A print server without variables to ask for is fine.
        ready = readFactoryFile(SystemPaths::FactoryMarkerVariables, true, &variables, &problem);
    } else if (ready) {
        problem = m_variablesPage->loadProblem();
        ready = problem.isEmpty();
        variables = field(QStringLiteral("MarkerVarEditorPage:markerVariables")).toByteArray();
    }
    if (!ready) {
        QMessageBox::warning(this, tr("Error"), problem);
        return false;
    }
    // Only a marking mode changes memberships; the other modes send the group keys empty.
    const auto users = [this, &given](const char *name) {
        return QVariant::fromValue(given.marks() ? field(QLatin1String(name)).value<QByteArrayList>() : QByteArrayList());
    };
    *request = QVariantMap{
        {QString(RequestIds::CupsdConfKey), *cupsdConf},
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
    if (!PrivilegedRequest::runShowingWarnings(this, QStringLiteral("update"), request, &errorText)) {
        // Every answer stays, so the administrator can try again or cancel.
        QMessageBox::warning(this, tr("Error"), tr("Unable to update CUPS configuration. Error: %1").arg(errorText));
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
    const auto change = [&request](QLatin1String addKey, QLatin1String removeKey) {
        return GroupChange{request.value(addKey).value<QByteArrayList>(), request.value(removeKey).value<QByteArrayList>()};
    };
    ChangePreviewDialog dialog(request.value(RequestIds::CupsdConfKey).toByteArray(), request.value(RequestIds::MarkerVariablesKey).toByteArray(),
                               change(RequestIds::LpadminAddKey, RequestIds::LpadminRemoveKey),
                               change(RequestIds::LpmacAddKey, RequestIds::LpmacRemoveKey), this);
    dialog.exec();
}

QString MarkingSetupWizard::networkChangeSentence() const
{
    QString problem;
    const std::optional<QByteArray> next = cupsdConfToSend(&problem);
    if (!m_currentCupsdConf || !next)
        return QString();
    const QVector<NetworkChange> changes = networkChanges(*m_currentCupsdConf, *next);
    if (changes.isEmpty())
        return QString();
    QStringList parts;
    for (const NetworkChange &change : changes) {
        parts << tr("%1 %2 becomes %3")
                     .arg(QString::fromUtf8(change.directive), valuesOnlyIn(change.before, change.after), valuesOnlyIn(change.after, change.before));
    }
    return tr("Finish changes how CUPS listens and authenticates: %1.").arg(parts.join(QStringLiteral(", ")));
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

// The change can be looked at, and its effect on the network read, on whichever page Finish is pressed on.
void MarkingSetupWizard::updateFinalPageButtons()
{
    QWizardPage *page = currentPage();
    const bool final = page && page->isFinalPage();
    button(QWizard::CustomButton1)->setVisible(final);
    if (!page) // before the wizard is shown
        return;
    // QWizard shows Next again whenever it enters a page that has pages after it.
    button(QWizard::NextButton)->setVisible(!final);
    showNetworkChange(page, final ? networkChangeSentence() : QString());
}

void MarkingSetupWizard::showNetworkChange(QWizardPage *page, const QString &sentence)
{
    auto *label = page->findChild<QLabel *>(NetworkChangeLabelName);
    if (!label)
        return;
    label->setText(sentence);
    label->setVisible(!sentence.isEmpty());
    // The window was sized without the sentence; it grows rather than cut it off.
    if (label->isVisible()) {
        page->layout()->activate();
        const int missing = label->heightForWidth(label->width()) - label->height();
        if (missing > 0)
            resize(width(), height() + missing);
    }
}
