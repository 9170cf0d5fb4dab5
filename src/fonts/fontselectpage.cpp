/*
 * Sets up the file selection page from its designer form and registers the four style paths as
 * mandatory fields, which the name page reads later. Each browse button fills its own line edit
 * through a file dialog.
 */
#include "fonts/fontselectpage.h"
#include "ui_fontselectpage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

FontSelectPage::FontSelectPage(QWidget *parent)
    : QWizardPage(parent)
    , ui(new Ui_FontSelectPage)
    , m_lastDirectory(QDir::homePath())
{
    ui->setupUi(this);
    registerField(QStringLiteral("normal_font*"), ui->normalLineEdit);
    registerField(QStringLiteral("oblique_font*"), ui->obliqueLineEdit);
    registerField(QStringLiteral("bold_font*"), ui->boldLineEdit);
    registerField(QStringLiteral("bold_oblique_font*"), ui->boldObliqueLineEdit);
}

FontSelectPage::~FontSelectPage()
{
    delete ui;
}

void FontSelectPage::on_normalFontButton_clicked()
{
    browse(ui->normalLineEdit);
}

void FontSelectPage::on_obliqueFontButton_clicked()
{
    browse(ui->obliqueLineEdit);
}

void FontSelectPage::on_boldFontButton_clicked()
{
    browse(ui->boldLineEdit);
}

void FontSelectPage::on_boldObliqueButton_clicked()
{
    browse(ui->boldObliqueLineEdit);
}

void FontSelectPage::browse(QLineEdit *lineEdit)
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Select Font File"), m_lastDirectory, tr("TTF font (*.ttf)"));
    // A cancelled dialog returns an empty path, which leaves both the field and the starting
    // folder as they were.
    if (path.isEmpty())
        return;
    lineEdit->setText(path);
    m_lastDirectory = QFileInfo(path).absolutePath();
}
