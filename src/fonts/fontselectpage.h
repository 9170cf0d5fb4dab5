#pragma once

#include <QWizardPage>

class QLineEdit;
class Ui_FontSelectPage;

/**
 * The first page of the font wizard: one TrueType file per style, each
 * chosen with its browse button; Next needs all four.
 */
class FontSelectPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit FontSelectPage(QWidget *parent = nullptr);
    ~FontSelectPage() override;

private Q_SLOTS:
    void on_normalFontButton_clicked();
    void on_obliqueFontButton_clicked();
    void on_boldFontButton_clicked();
    void on_boldObliqueButton_clicked();

private:
    void browse(QLineEdit *lineEdit);

    Ui_FontSelectPage *ui;
    /// Where the next file dialog opens: the folder of the last chosen file during this run.
    QString m_lastDirectory;
};
