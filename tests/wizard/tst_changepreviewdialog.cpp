/*
 * Tests ChangePreviewDialog, a read-only text view of what Finish would change: unified diffs of
 * cupsd.conf and the variables file against the copies on disk, plus who joins or leaves two
 * groups. SystemFixture writes the current files into a temporary root and points
 * KELD_MARKER_SYSROOT at it; it has to exist before the dialog is built, because the dialog reads
 * the current files while it is constructed. The helpers find the view by object name, split its
 * plain text into sections under the four fixed headings, and look up single text blocks, so tests
 * can check one section's lines and the background colour of one line.
 */
#include "../teststrings.h"

#include "wizard/changepreviewdialog.h"
#include "wizard/cupsdconfig.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTranslator>

namespace
{
// The backgrounds expected on added and removed lines; the dialog must use exactly these colours
// for the comparisons to pass.
const QColor AddedBackground(QStringLiteral("#e6ffec"));
const QColor RemovedBackground(QStringLiteral("#ffebe9"));

/// A sysroot with a current cupsd.conf and, when given, a current variables file.
class SystemFixture
{
public:
    // With QVERIFY inside a constructor a failed check only returns from the constructor; the
    // failure is recorded and the calling test goes on.
    SystemFixture(const QByteArray &cupsdConf, const QByteArray *variables)
    {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("etc/cups"))));
        write(QStringLiteral("etc/cups/cupsd.conf"), cupsdConf);
        // With a null pointer no variables file is written, which is how the missing-file and
        // unreadable-file tests start.
        if (variables)
            write(QStringLiteral("etc/cups/cups-marker-vars.conf"), *variables);
        // The tests expect files written under this root to appear under the /etc/cups headings,
        // so the dialog resolves its paths below this variable.
        qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root.path()));
    }
    // Unset here because the temporary directory is removed right after this body, when m_root is
    // destroyed; a later test must not see the stale root.
    ~SystemFixture() { qunsetenv("KELD_MARKER_SYSROOT"); }

    // Lets a test plant something of its own under the root, such as a folder where a file is
    // expected.
    QString path(const QString &relative) const { return m_root.filePath(relative); }

private:
    void write(const QString &relative, const QByteArray &bytes)
    {
        QFile file(m_root.filePath(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Compares the byte count written with the data size, so a short write fails the test.
        QCOMPARE(file.write(bytes), bytes.size());
    }

    QTemporaryDir m_root;
};

// findChild returns null if the object name changes, and every helper below would then dereference
// it.
QPlainTextEdit *view(const ChangePreviewDialog &dialog)
{
    return dialog.findChild<QPlainTextEdit *>(QStringLiteral("changesView"));
}

QStringList viewLines(const ChangePreviewDialog &dialog)
{
    // toPlainText joins text blocks with line breaks, so each list entry is the text of one block.
    return view(dialog)->toPlainText().split(QLatin1Char('\n'));
}

// Returns the first block whose text matches exactly, or an invalid block whose format holds no
// background, so a colour check on a missing line fails instead of crashing.
QTextBlock blockWithText(const ChangePreviewDialog &dialog, const QString &text)
{
    for (QTextBlock block = view(dialog)->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text() == text)
            return block;
    }
    return {};
}

/// The lines that follow a heading, up to the next heading.
QStringList section(const QStringList &lines, const QString &heading, const QStringList &headings)
{
    // indexOf matches whole lines, so a heading must equal the line exactly.
    const int start = lines.indexOf(heading);
    if (start < 0)
        return {QStringLiteral("heading missing: ") + heading};
    QStringList result;
    // Collection stops at the next line equal to any known heading or at the end of the text.
    for (int i = start + 1; i < lines.size() && !headings.contains(lines.at(i)); ++i)
        result << lines.at(i);
    while (!result.isEmpty() && result.last().isEmpty())
        result.removeLast(); // the empty line before the next heading
    return result;
}

const QString CupsdHeading = QStringLiteral("/etc/cups/cupsd.conf");
const QString VariablesHeading = QStringLiteral("/etc/cups/cups-marker-vars.conf");
const QString AdminsHeading = QStringLiteral("Print administrators (group lpadmin)");
const QString OperatorsHeading = QStringLiteral("Print operators (group lpmac)");
// This list only tells section where a section ends; the order in which the dialog shows the
// headings is checked separately.
const QStringList Headings{CupsdHeading, VariablesHeading, AdminsHeading, OperatorsHeading};
}

class TestChangePreviewDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsColouredDiffOfTheCurrentFile();
    void namesTheTwoFilesInTheUsersLanguage();
    void saysWhenNothingChanges();
    void showsAMissingFileAsCreated();
    void saysWhenTheCurrentFileCannotBeRead();
    void showsGroupChanges();
    void isReadOnly();
    void grabsAtItsRealSize();
};

void TestChangePreviewDialog::showsColouredDiffOfTheCurrentFile()
{
    const QByteArray variables = "job-title:Title:x:1\n";
    SystemFixture system("LogLevel warn\nMacEnable off\nMaxLogSize 0\n", &variables);
    // The current and new variables are the same, so only the cupsd.conf section holds a diff; the
    // two empty group changes give "No change." sections.
    ChangePreviewDialog dialog("LogLevel warn\nMacEnable on\nMaxLogSize 0\n", variables, {}, {}, nullptr);

    QCOMPARE(section(viewLines(dialog), CupsdHeading, Headings),
             strings({"--- /etc/cups/cupsd.conf (current)",
                          "+++ /etc/cups/cupsd.conf (new)",
                          "@@ -1,3 +1,3 @@",
                          " LogLevel warn",
                          "-MacEnable off",
                          "+MacEnable on",
                          " MaxLogSize 0"}));
    QCOMPARE(blockWithText(dialog, QStringLiteral("+MacEnable on")).blockFormat().background().color(), AddedBackground);
    QCOMPARE(blockWithText(dialog, QStringLiteral("-MacEnable off")).blockFormat().background().color(), RemovedBackground);
    // Context lines must carry no background property at all, not merely a white one.
    QVERIFY(!blockWithText(dialog, QStringLiteral(" LogLevel warn")).blockFormat().hasProperty(QTextFormat::BackgroundBrush));
}

/// The two labels of a diff in Russian; the program's translation may not have them yet.
class DiffLabelTranslator : public QTranslator
{
public:
    // An empty result means no translation here, so any other context or text keeps its source
    // wording.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "UnifiedDiff") != 0)
            return QString();
        if (qstrcmp(sourceText, "%1 (current)") == 0)
            return QStringLiteral("%1 (сейчас)");
        if (qstrcmp(sourceText, "%1 (new)") == 0)
            return QStringLiteral("%1 (будет)");
        return QString();
    }
    // A QTranslator with nothing loaded reports itself empty; overriding this makes Qt treat this
    // one as holding translations.
    bool isEmpty() const override
    {
        return false;
    }
};

void TestChangePreviewDialog::namesTheTwoFilesInTheUsersLanguage()
{
    const QByteArray variables = "job-title:Title:x:1\n";
    SystemFixture system("MacEnable off\n", &variables);
    DiffLabelTranslator russian;
    // The translator is installed only while the dialog is built and removed before the checks, so
    // the labels must be translated when the text is built and kept afterwards.
    QCoreApplication::installTranslator(&russian);
    ChangePreviewDialog dialog("MacEnable on\n", variables, {}, {}, nullptr);
    QCoreApplication::removeTranslator(&russian);

    QCOMPARE(section(viewLines(dialog), CupsdHeading, Headings).mid(0, 2),
             strings({"--- /etc/cups/cupsd.conf (сейчас)", "+++ /etc/cups/cupsd.conf (будет)"}));
    // Colouring must follow the leading "+" and not depend on the translated label lines.
    QCOMPARE(blockWithText(dialog, QStringLiteral("+MacEnable on")).blockFormat().background().color(), AddedBackground);
}

void TestChangePreviewDialog::saysWhenNothingChanges()
{
    // The same generated file serves as current and new, and the variables match too, so every
    // section, the group sections included, must read "No change."
    const QByteArray conf = cupsdConfFor(WizardAnswers());
    const QByteArray variables = "job-title:Title:x:1\n";
    SystemFixture system(conf, &variables);
    ChangePreviewDialog dialog(conf, variables, {}, {}, nullptr);

    // Diff lines start with a marker character or a space, so filtering the view for lines
    // starting with "/" or "Print " leaves just the four headings in display order.
    const QStringList lines = viewLines(dialog);
    for (const QString &heading : Headings)
        QCOMPARE(section(lines, heading, Headings), QStringList{QStringLiteral("No change.")});
    // Rights first, the long configuration last.
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^/|^Print "))),
             QStringList({AdminsHeading, OperatorsHeading, VariablesHeading, CupsdHeading}));
}

void TestChangePreviewDialog::showsAMissingFileAsCreated()
{
    // No variables file is written, so the dialog finds none on disk.
    SystemFixture system("LogLevel warn\n", nullptr);
    ChangePreviewDialog dialog("LogLevel warn\n", "job-title:Title:x:1\n", {}, {}, nullptr);

    const QStringList lines = section(viewLines(dialog), VariablesHeading, Headings);
    // The note comes first in the section, before the diff.
    QCOMPARE(lines.value(0), QStringLiteral("The file does not exist yet; Finish creates it."));
    // The hunk header "-0,0 +1" means no old lines and one new line; the last line shows it added.
    QCOMPARE(lines.mid(lines.size() - 2), strings({"@@ -0,0 +1 @@", "+job-title:Title:x:1"}));
}

void TestChangePreviewDialog::saysWhenTheCurrentFileCannotBeRead()
{
    SystemFixture system("LogLevel warn\n", nullptr);
    // A folder in place of the file cannot be read, even by root.
    QVERIFY(QDir().mkpath(system.path(QStringLiteral("etc/cups/cups-marker-vars.conf"))));
    ChangePreviewDialog dialog("LogLevel warn\n", "job-title:Title:x:1\n", {}, {}, nullptr);

    const QStringList lines = section(viewLines(dialog), VariablesHeading, Headings);
    // Only the start is checked, since the text in parentheses comes from the system.
    QVERIFY2(lines.value(0).startsWith(QLatin1String("The current file cannot be read (")), qPrintable(lines.value(0)));
    // After the note the diff is still shown against empty content, ending with the added line.
    QCOMPARE(lines.last(), QStringLiteral("+job-title:Title:x:1"));
}

void TestChangePreviewDialog::showsGroupChanges()
{
    SystemFixture system("LogLevel warn\n", nullptr);
    // From these three lists the expected section has bob joining and ann leaving, joins listed
    // first; carl and eve give no line.
    const GroupChange administrators = GroupChange::between(userNames({"ann", "carl"}), userNames({"bob", "carl"}), userNames({"ann", "eve"}));
    // An empty new variables file is passed; only the administrators' section is checked against
    // the group change.
    ChangePreviewDialog dialog("LogLevel warn\n", QByteArray(), administrators, {}, nullptr);

    const QStringList lines = viewLines(dialog);
    QCOMPARE(section(lines, AdminsHeading, Headings), strings({"+ bob joins", "- ann leaves"}));
    // The operators' change was left default-constructed, which shows as no change.
    QCOMPARE(section(lines, OperatorsHeading, Headings), QStringList{QStringLiteral("No change.")});
    QCOMPARE(blockWithText(dialog, QStringLiteral("+ bob joins")).blockFormat().background().color(), AddedBackground);
}

void TestChangePreviewDialog::isReadOnly()
{
    SystemFixture system("LogLevel warn\n", nullptr);
    ChangePreviewDialog dialog("LogLevel info\n", QByteArray(), {}, {}, nullptr);
    // Text before and after typing is compared, so any edit that reaches the view fails the test.
    const QString before = view(dialog)->toPlainText();
    // Focus is set first so the key clicks go to the view itself.
    view(dialog)->setFocus();
    QTest::keyClicks(view(dialog), QStringLiteral("typed"));
    QCOMPARE(view(dialog)->toPlainText(), before);
}

void TestChangePreviewDialog::grabsAtItsRealSize()
{
    // A realistic change: from "only operators mark" to "users mark their own jobs" inside a domain.
    const QByteArray variables = "job-title:Title:x:1\nmac-level:Level:x:1\n";
    // The current system holds the default answers' file, and the new one differs in mode, domain
    // and journal, so the view is filled with a realistic long diff.
    SystemFixture system(cupsdConfFor(WizardAnswers()), &variables);
    WizardAnswers answers;
    answers.markingMode = WizardAnswers::MarkingMode::AllowUserToMark;
    answers.domain = true;
    answers.journal = true;
    // One variable's value changes and both groups change, so all four sections show content in
    // the screenshot.
    ChangePreviewDialog dialog(cupsdConfFor(answers), "job-title:Title:x:1\nmac-level:Level:x:2\n",
                               GroupChange::between(userNames({"ann"}), userNames({"ann", "bob"}), userNames({"carl"})),
                               GroupChange::between(userNames({"dora"}), {}, userNames({"dora"})),
                               nullptr);
    // The dialog is shown and exposed before grabbing, so its layout is done and the size is
    // final.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPixmap shot = dialog.grab();
    // The expected size is fixed at 760 × 560; changing the dialog's size or size policy breaks
    // this check.
    QCOMPARE(shot.size(), QSize(760, 560));
    const QString folder = qEnvironmentVariable("KELD_SCREENSHOT_DIR");
    // The screenshot is saved only when KELD_SCREENSHOT_DIR is set and non-empty; otherwise only
    // the size is checked.
    if (!folder.isEmpty())
        QVERIFY(shot.save(folder + QStringLiteral("/wizard-changes.png")));
}

QTEST_MAIN(TestChangePreviewDialog)
#include "tst_changepreviewdialog.moc"
