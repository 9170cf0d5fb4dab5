/*
 * Builds a two-page wizard, file selection then font name, with Finish relabelled Install.
 */
#include "fonts/fontwizard.h"

#include "fonts/fontnamepage.h"
#include "fonts/fontselectpage.h"

FontWizard::FontWizard(QWidget *parent)
    : QWizard(parent)
{
    setWindowTitle(tr("Font Installation"));
    setButtonText(QWizard::FinishButton, tr("Install"));
    addPage(new FontSelectPage(this));
    addPage(new FontNamePage(this));
}
