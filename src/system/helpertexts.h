#pragma once

#include <QString>
#include <QStringList>

/**
 * The root helper answers in English: it runs without the user's locale. Its
 * sentences are translated here, where they are shown, in the helper's
 * context "KeldAdminMarkerHelper": every known sentence of the text, the
 * arguments filled into it and the texts in parentheses, which are often a
 * sentence of their own (a failed command within a failed restart). Words the
 * helper did not write, such as a system error or a program's own output,
 * stay as they are.
 */
QString translatedHelperText(const QString &text);

/// Every sentence the helper writes, untranslated, with its %1 placeholders.
QStringList helperSourceTexts();
