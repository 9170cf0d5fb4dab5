#pragma once

#include <QWizardPage>

class QRadioButton;

/**
 * How marking works, or whether it is off. "Disabled" and "Restore default
 * configuration" make this the last page: the later pages only matter when
 * marking. The wizard follows `finalPageChanged` with its buttons.
 */
class MarkingModePage : public QWizardPage
{
    Q_OBJECT

public:
    explicit MarkingModePage(QWidget *parent = nullptr);

Q_SIGNALS:
    /// The page became, or stopped being, the last one.
    void finalPageChanged();

private Q_SLOTS:
    void disabledToggled(bool checked);
    void restoreDefaultToggled(bool checked);

private:
    void updateFinalPage(bool checked, const QRadioButton *other);

    QRadioButton *m_disabled;
    QRadioButton *m_standard;
    QRadioButton *m_allowUserToMark;
    QRadioButton *m_allowUserToSetAttrs;
    QRadioButton *m_restoreDefault;
};
