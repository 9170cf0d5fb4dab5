#pragma once

#include <QByteArray>
#include <QWizardPage>

class MarkerVarEditorWidget;

/// The variables users are asked for when they print, edited as in the variable request settings.
class MarkerVarEditorPage : public QWizardPage
{
    Q_OBJECT
    Q_PROPERTY(QByteArray markerVariables READ markerVariables)

public:
    explicit MarkerVarEditorPage(QWidget *parent = nullptr);

    /// The rows as the bytes of the variables file.
    QByteArray markerVariables() const;
    /// Finish waits while a row could not be saved as it stands.
    bool validatePage() override;
    /// Why the variables could not be read; empty when they were.
    QString loadProblem() const;

private:
    MarkerVarEditorWidget *m_widget;
    QString m_loadProblem;
};
