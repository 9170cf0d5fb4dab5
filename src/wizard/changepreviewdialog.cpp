/*
 * Fills a read-only text view with the changes that finishing the wizard would make: group
 * membership first, then a diff of each file. Every line goes through appendLine, with formats
 * chosen by diffLineFormat. m_empty records whether the document's initial empty block is still
 * unused. That lets the first line fill it, and lets headings add a blank separator only after
 * something has been shown. A file that is missing or unreadable is compared as empty bytes, so
 * its new text shows as added.
 */
#include "changepreviewdialog.h"
#include "ui_changepreviewdialog.h"

#include "system/systempaths.h"
#include "wizard/regularusers.h"
#include "wizard/unifieddiff.h"

#include <QFile>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>

namespace
{
// The block format colours the background of the whole line; the char format colours and styles
// the text.
struct LineFormat {
    QTextBlockFormat block;
    QTextCharFormat chars;
};

// Fixed colours on both sides of each line, so the diff reads the same in a dark theme.
LineFormat diffLineFormat(DiffLineKind kind)
{
    LineFormat format;
    // Every coloured kind sets the foreground and background together, so text never sits on a
    // theme colour it was not chosen for.
    const auto colour = [&format](const char *foreground, const char *background) {
        format.chars.setForeground(QColor(QLatin1String(foreground)));
        format.block.setBackground(QColor(QLatin1String(background)));
    };
    switch (kind) {
    case DiffLineKind::Added:
        colour("#116329", "#e6ffec");
        break;
    case DiffLineKind::Removed:
        colour("#82071e", "#ffebe9");
        break;
    case DiffLineKind::Hunk:
        colour("#0550ae", "#ddf4ff");
        break;
    // Headers and notes change only weight or slant and keep the theme's colours.
    case DiffLineKind::FileHeader:
        format.chars.setFontWeight(QFont::Bold);
        break;
    case DiffLineKind::Note:
        format.chars.setFontItalic(true);
        break;
    case DiffLineKind::Context:
        break;
    }
    return format;
}

// Without a desktop the platform's fixed font can be a proportional one; a diff needs its columns.
QFont fixedFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo reports the font actually resolved, not the one requested. If that is not
    // fixed-pitch, the generic "monospace" family with a typewriter hint is asked for instead.
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}
}

ChangePreviewDialog::ChangePreviewDialog(const QByteArray &newCupsdConf,
                                         const QByteArray &newMarkerVariables,
                                         const GroupChange &administrators,
                                         const GroupChange &operators,
                                         QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ChangePreviewDialog>())
{
    ui->setupUi(this);
    // Set before any text is appended. Headings take their family from the dialog's font instead,
    // so they stand apart from the fixed-width diff.
    ui->changesView->setFont(fixedFont());
    // Who gains or loses rights is short and matters most: it comes first, the long configuration last.
    showGroupChange(tr("Print administrators (group lpadmin)"), administrators);
    showGroupChange(tr("Print operators (group lpmac)"), operators);
    showFileChange(SystemPaths::MarkerVariables, newMarkerVariables);
    showFileChange(SystemPaths::CupsdConf, newCupsdConf);
    // Appending leaves the view at its end; this makes it open at the first section.
    ui->changesView->moveCursor(QTextCursor::Start);
}

ChangePreviewDialog::~ChangePreviewDialog() = default;

void ChangePreviewDialog::showFileChange(const QString &logicalPath, const QByteArray &newBytes)
{
    appendHeading(logicalPath);
    QFile file(SystemPaths::resolve(logicalPath));
    QByteArray current;
    // In both failure cases current stays empty, so the diff below shows every new line as added.
    if (!file.exists()) {
        appendNote(tr("The file does not exist yet; Finish creates it."));
    } else if (!file.open(QIODevice::ReadOnly)) {
        appendNote(tr("The current file cannot be read (%1), so the whole new file is shown.").arg(file.errorString()));
    } else {
        current = file.readAll();
    }

    QString diff;
    QString error;
    // When the diff cannot be made, only the error note follows the heading.
    if (!unifiedDiff(current, newBytes, logicalPath, &diff, &error)) {
        appendNote(error);
        return;
    }
    // An empty diff means the current and new bytes match.
    if (diff.isEmpty()) {
        appendNote(tr("No change."));
        return;
    }
    // Without the chop, "a\nb\n" would split into "a", "b" and "" and add a blank context line at
    // the end.
    if (diff.endsWith(QLatin1Char('\n')))
        diff.chop(1);
    for (const QString &line : diff.split(QLatin1Char('\n')))
        appendDiffLine(line);
}

void ChangePreviewDialog::showGroupChange(const QString &title, const GroupChange &change)
{
    appendHeading(title);
    if (change.isEmpty()) {
        appendNote(tr("No change."));
        return;
    }
    // Added users are listed before removed ones, in the diff's own green and red.
    for (const QByteArray &user : change.added)
        appendLine(tr("+ %1 joins").arg(userDisplayName(user)), diffLineFormat(DiffLineKind::Added).block, diffLineFormat(DiffLineKind::Added).chars);
    for (const QByteArray &user : change.removed)
        appendLine(tr("- %1 leaves").arg(userDisplayName(user)), diffLineFormat(DiffLineKind::Removed).block, diffLineFormat(DiffLineKind::Removed).chars);
}

void ChangePreviewDialog::appendHeading(const QString &text)
{
    // The plain text view draws no block margins: an empty line sets the sections apart.
    if (!m_empty)
        appendLine(QString(), QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat chars;
    chars.setFontFamily(font().family());
    chars.setFontWeight(QFont::Bold);
    // The heading is 10 percent larger than the dialog font: 10 points become 11.
    chars.setFontPointSize(font().pointSizeF() * 1.1);
    appendLine(text, QTextBlockFormat(), chars);
}

void ChangePreviewDialog::appendDiffLine(const QString &line)
{
    // The format comes from the kind that diffLineKind assigns to the line.
    const LineFormat format = diffLineFormat(diffLineKind(line));
    appendLine(line, format.block, format.chars);
}

void ChangePreviewDialog::appendNote(const QString &text)
{
    const LineFormat format = diffLineFormat(DiffLineKind::Note);
    appendLine(text, format.block, format.chars);
}

void ChangePreviewDialog::appendLine(const QString &text, const QTextBlockFormat &blockFormat, const QTextCharFormat &charFormat)
{
    // A new cursor at the document's end each time, so lines append no matter where the user has
    // clicked.
    QTextCursor cursor(ui->changesView->document());
    cursor.movePosition(QTextCursor::End);
    // The document starts with one empty block: the first line fills it.
    if (m_empty) {
        cursor.setBlockFormat(blockFormat);
        cursor.setBlockCharFormat(charFormat);
        m_empty = false;
    } else {
        cursor.insertBlock(blockFormat, charFormat);
    }
    // The char format is passed again so the text itself gets the colour and weight, not only the
    // block.
    cursor.insertText(text, charFormat);
}
