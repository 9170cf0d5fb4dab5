/*
 * Translates texts that the privileged helper sends back in their source language by matching them
 * against the helper's known sentences. Each sentence in HelperTexts is turned once into two
 * regular expressions: one for the whole text and one for a sentence starting at a position, with
 * a lazy capture for each %n placeholder. Sentences are tried with the longest literal part first.
 * translateText first tries a whole-text match, translating each captured argument recursively;
 * failing that, translateSequence walks the text, translating the inside of each pair of
 * parentheses and any sentence found at a word start, and copies everything else.
 */
#include "system/helpertexts.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>

namespace
{
// This context must equal the one in each QT_TRANSLATE_NOOP entry, or translate finds no
// translation.
const char HelperContext[] = "KeldAdminMarkerHelper";

// The helper's sentences, as its sources write them; a test holds this list and those sources together.
const char *const HelperTexts[] = {
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "%1 could not be started"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "%1 did not finish within %2 seconds"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "%1 crashed"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "%1 failed with exit code %2"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "The files written before could not all be put back (%1)."),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Unable to write %1: %2"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "The previous configuration was restored and CUPS runs again."),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "The previous configuration was restored, but CUPS did not start again."),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "The previous configuration could not be restored (%1), but CUPS runs again."),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "The previous configuration could not be restored (%1), and CUPS did not start again."),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Unable to restart CUPS"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Unable to add %1 to the group %2: %3."),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Unable to remove %1 from the group %2: %3."),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused value of \"%1\": not file content"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused value of \"%1\": larger than 1 MiB"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused value of \"%1\": not a list of user names"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused file name \"%1\": not a plain file name"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused user name \"%1\": not a valid user name"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused user name \"%1\": no such user"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused user name \"%1\": not in the system's character encoding"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staging directory %1: not a directory"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staging directory %1: not owned by the requesting user"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staging directory %1: writable by others than its owner"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staged file %1: not a regular file"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staged file %1: not owned by the requesting user"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staged file %1: has more than one name"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staged file %1: writable by others than its owner"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staged file %1: larger than %2 bytes"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused value of \"%1\": not a file name"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused value of \"%1\": not a list of file names"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused file name \"%1\": listed twice"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staging directory %1: %2"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staged file %1: not a regular file, a symbolic link"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused staged file %1: %2"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "larger than %1 bytes"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Unable to open the folder %1: %2"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Unable to install %1 as %2: %3"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused value of \"%1\": not a request token"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "Refused value of \"%1\": not true or false"),
    QT_TRANSLATE_NOOP("KeldAdminMarkerHelper", "The privileged helper is busy with another change, and nothing of this one was saved. Try again in a moment."),
};

/// One sentence as a pattern: the whole text, or the start of a longer one.
struct Sentence {
    // The untranslated text, used as the key for translate.
    const char *source;
    // Anchored with \A and \z, so the sentence must span the whole text.
    QRegularExpression whole;
    QRegularExpression start; ///< no pattern for a sentence that begins with a placeholder
    // For "%1 failed with exit code %2" this holds {1, 2}.
    QVector<int> numbers; ///< the placeholder number of each capture
    // The number of characters outside placeholders, which is the sort key.
    int literalLength = 0;
};

// "%1 crashed" gives the pattern "(.+?) crashed", whose whole form is "\A(.+?) crashed\z", a
// literalLength of 8 and no start pattern. A sentence without placeholders becomes its escaped
// text.
Sentence sentenceOf(const char *source)
{
    // Only single-digit placeholders, %1 to %9, are recognised.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d)"));
    const QString text = QString::fromUtf8(source);
    Sentence sentence{source, {}, {}, {}, 0};
    QString pattern;
    int from = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString literal = text.mid(from, match.capturedStart() - from);
        // The lazy capture gives each argument the shortest text that still lets the rest of the
        // pattern match.
        pattern += QRegularExpression::escape(literal) + QStringLiteral("(.+?)");
        sentence.literalLength += literal.size();
        sentence.numbers << match.captured(1).toInt();
        from = match.capturedEnd();
    }
    const QString tail = text.mid(from);
    pattern += QRegularExpression::escape(tail);
    sentence.literalLength += tail.size();
    sentence.whole.setPattern(QStringLiteral("\\A%1\\z").arg(pattern));
    if (!text.startsWith(QLatin1Char('%')))
        sentence.start.setPattern(tail.isEmpty() ? pattern + QStringLiteral("\\z") : pattern);
    return sentence;
}

// Longer sentences first, so that "Refused staged file %1: not a regular file" wins over "Refused staged file %1: %2".
const QVector<Sentence> &sentences()
{
    // The list is built once, on first use, by a function-local static.
    static const QVector<Sentence> all = [] {
        QVector<Sentence> list;
        for (const char *source : HelperTexts)
            list << sentenceOf(source);
        // stable_sort keeps sentences of equal literal length in their listed order.
        std::stable_sort(list.begin(), list.end(), [](const Sentence &a, const Sentence &b) {
            return a.literalLength > b.literalLength;
        });
        return list;
    }();
    return all;
}

// Each ')' must close an earlier '('. "a (b) c" is balanced; "x) (y" is not, because the depth
// drops below zero.
bool isBalanced(const QString &text)
{
    int depth = 0;
    for (const QChar c : text) {
        depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

QString translateText(const QString &text);

// The translated sentence with its arguments, each translated in turn; empty when a capture
// breaks a pair of parentheses, which means the sentence was matched across another one.
QString filledSentence(const Sentence &sentence, const QRegularExpressionMatch &match)
{
    QVector<QString> arguments(sentence.numbers.size());
    for (int capture = 0; capture < sentence.numbers.size(); ++capture) {
        const QString argument = match.captured(capture + 1);
        if (!isBalanced(argument))
            return QString();
        const int number = sentence.numbers.at(capture);
        if (number >= 1 && number <= arguments.size())
            arguments[number - 1] = translateText(argument);
    }
    // Without a translation, Qt returns the source itself.
    QString translated = QCoreApplication::translate(HelperContext, sentence.source);
    // The listed sentences have at most two placeholders.
    switch (arguments.size()) {
    case 0:
        return translated;
    case 1:
        return translated.arg(arguments.at(0));
    case 2:
        return translated.arg(arguments.at(0), arguments.at(1));
    default:
        return translated.arg(arguments.at(0), arguments.at(1), arguments.at(2));
    }
}

// The index of the ')' that brings the depth back to zero from `open`, or -1 when the parenthesis
// never closes. For "(a(b))" and 0 this is 5.
int closingParenthesis(const QString &text, int open)
{
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        depth += text.at(i) == QLatin1Char('(') ? 1 : text.at(i) == QLatin1Char(')') ? -1 : 0;
        if (depth == 0)
            return i;
    }
    return -1;
}

// The sentence that starts at `*at`, translated and appended to `result`; `*at` moves past it.
bool appendSentenceAt(const QString &text, int *at, QString *result)
{
    // Sentences that begin with a placeholder have no start pattern and are skipped.
    for (const Sentence &sentence : sentences()) {
        if (sentence.start.pattern().isEmpty())
            continue;
        // AnchoredMatchOption makes the match begin exactly at `*at` instead of anywhere after it.
        const QRegularExpressionMatch match = sentence.start.match(text, *at, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
        if (!match.hasMatch())
            continue;
        const QString filled = filledSentence(sentence, match);
        // An unbalanced capture rejects this sentence, and the next one is tried.
        if (filled.isEmpty())
            continue;
        *result += filled;
        *at = match.capturedEnd();
        return true;
    }
    return false;
}

// A text made of sentences and other words: each sentence found where a word starts is
// translated, and so is the inside of each pair of parentheses; the rest is kept.
QString translateSequence(const QString &text)
{
    // For example, "Unable to restart CUPS (Unable to write /x: No space left on device)" is
    // handled in three steps: the first sentence is translated at position 0, the space is copied,
    // and the parenthesised part goes to translateText, where it matches as a whole sentence.
    QString result;
    int at = 0;
    while (at < text.size()) {
        if (text.at(at) == QLatin1Char('(')) {
            const int close = closingParenthesis(text, at);
            // An unclosed '(' falls through and is handled like any other character.
            if (close > at) {
                result += QLatin1Char('(') + translateText(text.mid(at + 1, close - at - 1)) + QLatin1Char(')');
                at = close + 1;
                continue;
            }
        }
        // A sentence is only looked for where a word begins, never in the middle of one.
        const bool wordStart = at == 0 || text.at(at - 1).isSpace();
        // When nothing matches, one character is copied and the walk moves on by one.
        if (!wordStart || !appendSentenceAt(text, &at, &result))
            result += text.at(at++);
    }
    return result;
}

// A whole-text match rejected because of unbalanced captures lets the next sentence try, before
// the text is split into a sequence.
QString translateText(const QString &text)
{
    for (const Sentence &sentence : sentences()) {
        const QRegularExpressionMatch match = sentence.whole.match(text);
        if (!match.hasMatch())
            continue;
        const QString filled = filledSentence(sentence, match);
        if (!filled.isEmpty())
            return filled;
    }
    return translateSequence(text);
}
}

// Text that matches no sentence comes back with only its known parts translated, and an empty text
// comes back empty.
QString translatedHelperText(const QString &text)
{
    return translateText(text);
}

// The raw sentences, in the listed order rather than the sorted one.
QStringList helperSourceTexts()
{
    QStringList texts;
    for (const char *source : HelperTexts)
        texts << QString::fromUtf8(source);
    return texts;
}
