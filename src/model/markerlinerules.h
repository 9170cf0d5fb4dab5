#pragma once

#include "model/lineproblem.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

/**
 * The one set of rules for a marker line style:size:underline:family:text.
 * The reader's problem list, the file check, both line editors and the page
 * preview all ask here, so that no door lets in what another refuses.
 */
namespace MarkerLineRules
{
/// The sizes the string editor offers, and the only ones a line may state.
constexpr int MinimumSize = 8;
constexpr int MaximumSize = 40;

/// "normal", "bold", "italic" and "bolditalic", in the order the string editor offers them.
const QStringList &styles();
bool isStyle(const QString &style);
/// The size a field states, when it is a decimal number from MinimumSize to MaximumSize.
std::optional<int> size(const QString &field);
/// An underline field is either empty or this word.
QString underlineWord();
bool isUnderline(const QString &field);

/**
 * Everything the rules refuse in a marker string, field by field, then its
 * text; each problem's line number is 0. A string of fewer than five fields
 * gives that one problem.
 */
LineProblems problems(const QString &markerString);
/// What the rules refuse in a marker text alone: no text, an element naming nothing, an element never closed.
LineProblems textProblems(const QString &text);
/// The first problem in the user's language, or an empty string when the rules take the line.
QString firstProblem(const QString &markerString);

/// The names of the variable elements of a text (neither script nor FreeIPA attribute nor empty), in text order.
QStringList variableNames(const QString &text);

/// The font a preview draws a line in: a size the rules refuse is drawn at the nearest size they take.
QFont previewFont(const QString &markerString);
}
