#pragma once

#include <QWizardPage>

class QLineEdit;
class QListWidget;

/**
 * The second page of the font wizard: the font name, and the list of every
 * file the installation would write, marked where one already exists.
 * Install is enabled only when nothing would be overwritten.
 */
class FontNamePage : public QWizardPage
{
    Q_OBJECT

public:
    explicit FontNamePage(QWidget *parent = nullptr);

    /// Rebuilds the conflict list; the wizard asks on every change of the font name.
    bool isComplete() const override;

private:
    QLineEdit *m_fontNameLineEdit;
    QListWidget *m_conflictsListWidget;
};
