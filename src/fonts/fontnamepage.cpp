/*
 * Builds the font name page, whose name field is required and takes no slash or whitespace. The
 * page counts as complete only when none of the paths the installation would write exists yet
 * under the resolved system paths.
 */
#include "fonts/fontnamepage.h"

#include "fonts/charsetfile.h"
#include "system/systempaths.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>

FontNamePage::FontNamePage(QWidget *parent)
    : QWizardPage(parent)
    , m_fontNameLineEdit(new QLineEdit(this))
    , m_conflictsListWidget(new QListWidget(this))
{
    setObjectName(QStringLiteral("FontNamePage"));
    setTitle(tr("Font Name"));
    setSubTitle(tr("Enter font name"));
    m_fontNameLineEdit->setObjectName(QStringLiteral("fontNameLineEdit"));
    m_conflictsListWidget->setObjectName(QStringLiteral("conflictsListWidget"));
    // The name becomes a file name in the charset folder and a word in the template's settings.
    m_fontNameLineEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^/\\s]*")), m_fontNameLineEdit));

    auto *layout = new QFormLayout(this);
    layout->addRow(tr("Font name:"), m_fontNameLineEdit);
    layout->addRow(new QLabel(tr("Conflicts:"), this));
    layout->addRow(m_conflictsListWidget);
    // The trailing star makes the field mandatory, so the base isComplete fails while the name is
    // empty and Install stays disabled.
    registerField(QStringLiteral("font_name*"), m_fontNameLineEdit);
}

bool FontNamePage::isComplete() const
{
    if (!QWizardPage::isComplete())
        return false;
    // Cleared on each call, so the list shows only the paths for the current name.
    m_conflictsListWidget->clear();
    const QStringList fonts{field(QStringLiteral("normal_font")).toString(), field(QStringLiteral("oblique_font")).toString(),
                            field(QStringLiteral("bold_font")).toString(), field(QStringLiteral("bold_oblique_font")).toString()};
    bool complete = true;
    for (const QString &path : CharsetFile::installedPaths(field(QStringLiteral("font_name")).toString(), fonts)) {
        const bool exists = QFileInfo::exists(SystemPaths::resolve(path));
        // The loop goes on after the first conflict, so every path is listed; one existing Type 42
        // file marks its row with the cancel icon and keeps Install disabled.
        complete = complete && !exists;
        new QListWidgetItem(QIcon::fromTheme(exists ? QStringLiteral("dialog-cancel") : QStringLiteral("dialog-ok-apply")), path,
                            m_conflictsListWidget);
    }
    return complete;
}
