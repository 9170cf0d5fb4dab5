#pragma once

#include <QWizard>

/**
 * Picks four TrueType files and a font name for installation. It changes
 * nothing itself: the caller reads the fields "font_name", "normal_font",
 * "oblique_font", "bold_font" and "bold_oblique_font" after acceptance.
 */
class FontWizard : public QWizard
{
    Q_OBJECT

public:
    explicit FontWizard(QWidget *parent = nullptr);
};
