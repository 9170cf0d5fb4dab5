/*
 * Tests the checker for marker templates and marker variables files. markerFileProblems reads
 * content as the given kind and returns its LineProblems, which each table compares as a whole
 * list, order included. markerFileKind chooses the kind from the file name first and the content
 * second. checkMarkerFiles reads a list of paths, writes 'path:line: message' findings to one
 * stream and read failures to the other, and returns CheckClean, CheckProblems or CheckUnreadable.
 * initTestCase must run first: it silences the reader's warnings and sets KELD_MARKER_SYSROOT to a
 * temporary root whose variables file requests one extra attribute.
 */
#include "lineproblemprinting.h"

#include "check/markerfilecheck.h"

#include <QDir>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTranslator>

// Needed so these types can serve as data-table columns and be read back with QFETCH.
Q_DECLARE_METATYPE(LineProblems)
Q_DECLARE_METATYPE(MarkerFileKind)

namespace
{
// Builds an expected problem from a UTF-8 literal, which keeps the tables short.
LineProblem at(int lineNumber, const char *message)
{
    return LineProblem{lineNumber, QString::fromUtf8(message)};
}

}

// Each data table feeds one function that compares the checker's whole answer; several cases write
// real files so that reading, file naming and status are covered too.
class TestMarkerFileCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void templateProblems_data();
    void templateProblems();
    void variablesProblems_data();
    void variablesProblems();
    void fileKind_data();
    void fileKind();
    void shippedDemoFilesAreClean();
    void sentenceIsTranslatedWithItsArgumentsAsTheyWere();
    void statusAndOutputOfSeveralFiles_data();
    void statusAndOutputOfSeveralFiles();
    void everyCaseGivesItsLineAndStatus_data();
    void everyCaseGivesItsLineAndStatus();

private:
    // Writes into m_dir and returns the full path. It returns an empty string when the file cannot
    // be opened or not every byte was written, so callers check for an empty result.
    QString writeFile(const QString &name, const QByteArray &content);

    // Holds the files of statusAndOutputOfSeveralFiles; every row rewrites them, and opening with
    // WriteOnly truncates what was there.
    QTemporaryDir m_dir;
    // Serves as the system root that holds the system's own variables file.
    QTemporaryDir m_root;
};

void TestMarkerFileCheck::initTestCase()
{
    // The reader also logs the lines it drops; here they are only findings.
    QLoggingCategory::setFilterRules(QStringLiteral("keld-admin-marker.warning=false"));
    QVERIFY(m_dir.isValid());
    // The system's own variables file requests one attribute beyond the built-in variables.
    QVERIFY(m_root.isValid());
    // Creates etc/cups under the root, where the system variables file is written.
    QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("etc/cups")));
    QFile system(m_root.filePath(QStringLiteral("etc/cups/cups-marker-vars.conf")));
    QVERIFY(system.open(QIODevice::WriteOnly));
    // 27 is the length of the line: 13 for the attribute, 9 for the name, three colons, the type
    // and the newline.
    QCOMPARE(system.write("mac-site-code:Site code::1\n"), qint64(27));
    system.close();
    // Set before any test function runs, so every check in this process sees the temporary root.
    qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root.path()));
}

QString TestMarkerFileCheck::writeFile(const QString &name, const QByteArray &content)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return file.fileName();
}

// Each row is the content of one template, with the problems expected in the order the checker
// gives them.
void TestMarkerFileCheck::templateProblems_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<LineProblems>("expected");

    // An unknown key, a position given as coordinates in braces and colons inside the text all
    // pass without a problem.
    QTest::newRow("clean") << QByteArray("fonarik_boundary=7\nunknown_key=kept\n\nfirst:bold:14:underline:F:top-left:Page {CURRENT_PAGE}\n"
                                         "any:normal:12::F:{10.5mm;20mm}:a=b\nlast:normal:12::F:x{1;2}y:a:b:c\n")
                           << LineProblems();
    QTest::newRow("empty file") << QByteArray() << LineProblems();
    // A leading byte order mark and CRLF line ends are accepted.
    QTest::newRow("byte order mark and CRLF") << QByteArray("\xef\xbb\xbf" "charset=utf-8\r\n\r\nfirst:normal:10::F:top-left:x\r\n") << LineProblems();
    QTest::newRow("dropped lines")
        << QByteArray("first:bold:14\n\nfirts:normal:12::F:top-left:x\nany:normal:12::F:middle:x\n")
        << LineProblems{at(1, "Incorrect marker format string 'first:bold:14'!"), at(3, "Unknown page type 'firts'!"), at(4, "Unknown position 'middle'!")};
    // One line can give several problems, in the order its text gives them.
    QTest::newRow("older form and names")
        << QByteArray("last:normal:12:F:bottom-center:Text\nfirst:normal:12::F:top-left:{LEV_NAME} {CAT_NAME}\n")
        << LineProblems{at(1, "Older marker line without an underline field: read with an empty one"),
                        at(2, "Older variable name '{LEV_NAME}' is read as '{LEVEL_NAME}'"),
                        at(2, "Older variable name '{CAT_NAME}' is read as '{CATEGORY_NAME}'")};
    // 'own=' with no value draws nothing. A repeated setting is reported at its first line, naming
    // the later line whose value wins.
    QTest::newRow("settings")
        << QByteArray("fonarik_boundary=\ncharset=koi8\nown=\ncharset=utf-8\n")
        << LineProblems{at(1, "Setting 'fonarik_boundary' has no value and is read as its default '5'"),
                        at(2, "Setting 'charset' is set again in line 4, whose value replaces this one")};
    QTest::newRow("encoding")
        << QByteArray("first:normal:12::F:top-left:a\0b\nfirst:normal:12::F:top-left:\xff\nfirst:normal:12::F:top-left:\xd0\xbf\0\n", 90)
        << LineProblems{at(1, "The line holds a NUL byte; what follows it is dropped"),
                        at(2, "The line is not valid UTF-8; the invalid bytes are read as replacement characters"), at(3, "The line has no text")};
    QTest::newRow("marker line rules")
        << QByteArray("first:normal:99999::F:top-left:x\nfirst:normal:0::F:top-left:x\nfirst:normal:abc::F:top-left:x\n"
                      "first:weird:12:strike:F:top-left:x\nfirst:normal:12:: :top-left:x\n"
                      "any:normal:12::F:bottom-left:Page {CURRENT_PAGE}{}{NUM_PAGES}\nany:normal:12::F:bottom-left:{DATE} and {unclosed\n"
                      "last:normal:8::F:top-left:smallest\nlast:normal:40::F:top-left:largest\nlast:normal:12::F:top-left:a}b\n")
        << LineProblems{at(1, "Size 99999 is outside the sizes 8 to 40"),
                        at(2, "Size 0 is outside the sizes 8 to 40"),
                        at(3, "Size 'abc' is not a number"),
                        at(4, "Style 'weird' is none of normal, bold, italic and bolditalic"),
                        at(4, "Underline 'strike' is neither empty nor 'underline'"),
                        at(5, "The font family is empty"),
                        at(6, "Element '{}' names no variable"),
                        at(7, "Element '{unclosed' is never closed; the preview leaves it out")};
    QTest::newRow("setting values read differently")
        << QByteArray("fonarik_boundary=abc\nreplace_underscore=yes\nreplace_underscore=1\n")
        << LineProblems{at(1, "Setting 'fonarik_boundary' value 'abc' is not a number and is read as 0"),
                        at(2, "Setting 'replace_underscore' value 'yes' is neither 0 nor 1 and is read as 0 (off)"),
                        at(2, "Setting 'replace_underscore' is set again in line 3, whose value replaces this one")};
}

void TestMarkerFileCheck::templateProblems()
{
    QFETCH(QByteArray, content);
    QFETCH(LineProblems, expected);
    QCOMPARE(markerFileProblems(MarkerFileKind::Template, content), expected);
}

// Each row is the content of one variables file, with problems in the order the checker reports
// them.
void TestMarkerFileCheck::variablesProblems_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<LineProblems>("expected");

    // Full-line and indented comments, a trailing ' # note', escaped colons and empty name and
    // default fields all pass.
    QTest::newRow("clean") << QByteArray("# comment\n\n  # indented comment\nmac-inv-num:Inventory number:001/X:1 # note\n"
                                         "a:b\\:c:SCRIPT\\:/usr/bin/x:2\nmac-owner-phone:::0\n")
                           << LineProblems();
    // Fields are counted after the comment is cut: 'a:Name #1:x:1' loses everything from ' #',
    // which leaves 'a:Name', two fields.
    QTest::newRow("field count")
        << QByteArray("a:b:c\na:b:c:d:e\na:Name #1:x:1\n")
        << LineProblems{at(1, "Marker variable line with 3 fields instead of 4 is skipped: 'a:b:c'"),
                        at(2, "Marker variable line with 5 fields instead of 4 is skipped: 'a:b:c:d:e'"),
                        at(3, "Marker variable line with 2 fields instead of 4 is skipped: 'a:Name'")};
    QTest::newRow("changed fields")
        << QByteArray(":n:d:1\na:back\\slash:d\\:1:0\na:n:end\\:0\na:n:d: 1\na:n:d:3\n")
        << LineProblems{at(1, "Marker variable without an attribute is left out when the list is saved: ':n:d:1'"),
                        at(2, "The backslash in the name 'back\\slash' is removed"),
                        at(3, "Marker variable line with 3 fields instead of 4 is skipped: 'a:n:end\\:0'"),
                        at(4, "Request type ' 1' is none of 0, 1 and 2 and is read as 0 (Hidden)"),
                        at(4, "Attribute 'a' is requested again; line 2 already requests it"),
                        at(5, "Request type '3' is none of 0, 1 and 2 and is read as 0 (Hidden)"),
                        at(5, "Attribute 'a' is requested again; line 2 already requests it")};
    // Lines without an attribute are each reported on their own, but never as repeats of one
    // another.
    QTest::newRow("attribute requested twice")
        << QByteArray("mac-inv-num:Inventory number:001/X:1\nmac-owner-phone:::0\n:no attribute::0\n:again no attribute::0\nmac-inv-num:Number::2\n")
        << LineProblems{at(3, "Marker variable without an attribute is left out when the list is saved: ':no attribute::0'"),
                        at(4, "Marker variable without an attribute is left out when the list is saved: ':again no attribute::0'"),
                        at(5, "Attribute 'mac-inv-num' is requested again; line 1 already requests it")};
    // The file holds two backslashes before 'path', and the message quotes the value as it stands
    // in the file.
    QTest::newRow("default value backslash")
        << QByteArray("a:n:C\\\\path:1\n")
        << LineProblems{at(1, "The backslash in the default value 'C\\\\path' is removed")};
    QTest::newRow("encoding") << QByteArray("a:n:\xfe:1\n") << LineProblems{at(1, "The line is not valid UTF-8; the invalid bytes are read as replacement characters")};
}

void TestMarkerFileCheck::variablesProblems()
{
    QFETCH(QByteArray, content);
    QFETCH(LineProblems, expected);
    QCOMPARE(markerFileProblems(MarkerFileKind::Variables, content), expected);
}

// A known file name decides the kind even against its content. Otherwise the first meaningful line
// decides, and a file of nothing but comments counts as a variables file.
void TestMarkerFileCheck::fileKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<MarkerFileKind>("kind");

    const QByteArray variables("# attribute:name:default:type\nmac-inv-num::x=1:1\n");
    const QByteArray settings("\n# comment\ncharset=utf-8\n");
    const QByteArray markers("fonarik_gt_5:bold:14::F:top-center:{LABEL_NAME_FULL}\n");
    QTest::newRow("template by name") << QStringLiteral("marker.template") << variables << MarkerFileKind::Template;
    QTest::newRow("variables by name") << QStringLiteral("cups-marker-vars.conf") << settings << MarkerFileKind::Variables;
    QTest::newRow("factory variables by name") << QStringLiteral("cups-marker-vars.conf.default") << markers << MarkerFileKind::Variables;
    QTest::newRow("setting first") << QStringLiteral("site-a") << settings << MarkerFileKind::Template;
    QTest::newRow("marker line first") << QStringLiteral("site-a") << markers << MarkerFileKind::Template;
    QTest::newRow("variable line first") << QStringLiteral("site-a") << variables << MarkerFileKind::Variables;
    QTest::newRow("only comments") << QStringLiteral("site-a") << QByteArray("# nothing\n") << MarkerFileKind::Variables;
}

void TestMarkerFileCheck::fileKind()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(MarkerFileKind, kind);
    QCOMPARE(markerFileKind(name, content), kind);
}

// What the demo print server and the package ship must pass the check they are documented with.
void TestMarkerFileCheck::shippedDemoFilesAreClean()
{
    // Subdirectories are searched too. The expected count of 4 makes the test fail when a shipped
    // file is added or lost without this case being updated.
    QStringList files;
    QDirIterator it(QStringLiteral(KELD_SOURCE_DIR "/data/demo-root"), {QStringLiteral("*.template"), QStringLiteral("cups-marker-vars.conf*")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    QCOMPARE(files.size(), 4);
    QString output;
    QTextStream out(&output);
    // Both streams write into one string, so any finding or read error breaks the comparison
    // below.
    QTextStream err(&output);
    QCOMPARE(checkMarkerFiles(files, out, err), int(CheckClean));
    QCOMPARE(output, QString());
}

void TestMarkerFileCheck::statusAndOutputOfSeveralFiles_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expectedOut");
    QTest::addColumn<QString>("expectedErr");

    QTest::newRow("clean") << QStringList{QStringLiteral("good.template"), QStringLiteral("good.conf")} << int(CheckClean) << QString() << QString();
    QTest::newRow("problems")
        << QStringList{QStringLiteral("good.template"), QStringLiteral("bad.template"), QStringLiteral("bad.conf")} << int(CheckProblems)
        << QStringLiteral("@/bad.template:2: Unknown page type 'page'!\n@/bad.conf:1: Marker variable line with 1 fields instead of 4 is skipped: 'x'\n")
        << QString();
    // CheckUnreadable outranks CheckProblems, yet bad.template, listed after the missing file, is
    // still checked. A folder is reported on the error stream in the same way as an unreadable
    // file.
    QTest::newRow("unreadable wins, the rest is still checked")
        << QStringList{QStringLiteral("missing.template"), QStringLiteral("bad.template"), QStringLiteral(".")} << int(CheckUnreadable)
        << QStringLiteral("@/bad.template:2: Unknown page type 'page'!\n")
        << QStringLiteral("@/missing.template: cannot be read: No such file or directory\n@/.: is a folder, not a file\n");
}

void TestMarkerFileCheck::statusAndOutputOfSeveralFiles()
{
    QFETCH(QStringList, names);
    QFETCH(int, status);
    QFETCH(QString, expectedOut);
    QFETCH(QString, expectedErr);
    // Rewritten for every row with the same contents; each row chooses which of the files to pass.
    QVERIFY(!writeFile(QStringLiteral("good.template"), "charset=utf-8\n\nfirst:normal:10::F:top-left:x\n").isEmpty());
    QVERIFY(!writeFile(QStringLiteral("bad.template"), "charset=utf-8\npage:normal:10::F:top-left:x\n").isEmpty());
    QVERIFY(!writeFile(QStringLiteral("good.conf"), "mac-inv-num::001:1\n").isEmpty());
    QVERIFY(!writeFile(QStringLiteral("bad.conf"), "x\n").isEmpty());

    QStringList paths;
    for (const QString &name : qAsConst(names))
        paths << m_dir.filePath(name);
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(checkMarkerFiles(paths, outStream, errStream), status);
    // '@' in the table stands for the directory, whose path is only known at run time.
    QCOMPARE(out, QString(expectedOut).replace(QLatin1Char('@'), m_dir.path()));
    QCOMPARE(err, QString(expectedErr).replace(QLatin1Char('@'), m_dir.path()));
}

// Each row gives file names, their contents, the exact standard output and the returned status;
// the error stream must stay empty.
void TestMarkerFileCheck::everyCaseGivesItsLineAndStatus_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QByteArrayList>("contents");
    QTest::addColumn<QString>("expectedOut");
    QTest::addColumn<int>("status");

    // Builds a row for a single file.
    const auto one = [](const char *row, const char *name, const char *content, const char *out, int status) {
        QTest::newRow(row) << QStringList{QString::fromLatin1(name)} << QByteArrayList{QByteArray(content)} << QString::fromUtf8(out) << status;
    };
    one("fonarik_boundary not a number", "a.template", "fonarik_boundary=abc\n",
        "@/a.template:1: Setting 'fonarik_boundary' value 'abc' is not a number and is read as 0\n", CheckProblems);
    one("replace_underscore neither 0 nor 1", "a.template", "replace_underscore=yes\n",
        "@/a.template:1: Setting 'replace_underscore' value 'yes' is neither 0 nor 1 and is read as 0 (off)\n", CheckProblems);
    one("size out of range", "a.template", "first:normal:99999::F:top-left:x\n", "@/a.template:1: Size 99999 is outside the sizes 8 to 40\n", CheckProblems);
    one("size not a number", "a.template", "first:normal:big::F:top-left:x\n", "@/a.template:1: Size 'big' is not a number\n", CheckProblems);
    one("unknown style", "a.template", "first:weird:12::F:top-left:x\n",
        "@/a.template:1: Style 'weird' is none of normal, bold, italic and bolditalic\n", CheckProblems);
    one("unknown underline", "a.template", "first:normal:12:strike:F:top-left:x\n",
        "@/a.template:1: Underline 'strike' is neither empty nor 'underline'\n", CheckProblems);
    one("empty element", "a.template", "first:normal:12::F:top-left:Page {CURRENT_PAGE}{}{NUM_PAGES}\n",
        "@/a.template:1: Element '{}' names no variable\n", CheckProblems);
    // The error for a line comes before the warning for the same line, and the warning carries the
    // prefix 'warning: '.
    one("unknown variable and unbalanced braces", "a.template", "first:normal:12::F:top-left:{UNKNOWN_VAR} and {unclosed\n",
        "@/a.template:1: Element '{unclosed' is never closed; the preview leaves it out\n"
        "@/a.template:1: warning: Variable 'UNKNOWN_VAR' is neither built in nor requested in the variables file\n",
        CheckProblems);
    // A warning alone leaves the status CheckClean.
    one("an unknown variable alone is only a warning", "a.template", "first:normal:12::F:top-left:{UNKNOWN_VAR} [mac-site-code]\n",
        "@/a.template:1: warning: Variable 'UNKNOWN_VAR' is neither built in nor requested in the variables file\n", CheckClean);
    one("scripts and FreeIPA attributes are no variables", "a.template", "first:normal:12::F:top-left:{SCRIPT:/usr/bin/x}{FREEIPA:mail}\n", "",
        CheckClean);
    one("duplicate attribute", "a.conf", "mac-inv-num::001:1\nmac-inv-num::002:1\n",
        "@/a.conf:2: Attribute 'mac-inv-num' is requested again; line 1 already requests it\n", CheckProblems);
    // Checking a variables file together with a template makes the attributes it requests known:
    // mac-room passes and mac-desk only warns.
    QTest::newRow("a variables file checked alongside names its attributes")
        << QStringList{QStringLiteral("a.template"), QStringLiteral("site.conf")}
        << QByteArrayList{"first:normal:12::F:top-left:{mac-room} {mac-desk}\n", "mac-room:Room::1\n"}
        << QStringLiteral("@/a.template:1: warning: Variable 'mac-desk' is neither built in nor requested in the variables file\n") << int(CheckClean);
}

// Each case of the table is one file as an administrator would check it before distributing it.
void TestMarkerFileCheck::everyCaseGivesItsLineAndStatus()
{
    QFETCH(QStringList, names);
    QFETCH(QByteArrayList, contents);
    QFETCH(QString, expectedOut);
    QFETCH(int, status);
    // A new directory for every row, so no file of an earlier row lies beside this row's files.
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < names.size(); ++i) {
        QFile file(dir.filePath(names.at(i)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents.at(i)), qint64(contents.at(i).size()));
        paths << file.fileName();
    }
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(checkMarkerFiles(paths, outStream, errStream), status);
    QCOMPARE(out, QString(expectedOut).replace(QLatin1Char('@'), dir.path()));
    QCOMPARE(err, QString());
}

namespace
{
/// Translates the context "LineProblem" into capitals, which leaves every placeholder as it was.
class CapitalsTranslator : public QTranslator
{
public:
    // Any other context gets an empty string, which Qt reads as having no translation.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return qstrcmp(context, "LineProblem") == 0 ? QString::fromUtf8(sourceText).toUpper() : QString();
    }
    // Reports that it holds translations.
    bool isEmpty() const override
    {
        return false;
    }
};
}

// The window shows the reader's sentences in the user's language; the log and --check keep them in English.
void TestMarkerFileCheck::sentenceIsTranslatedWithItsArgumentsAsTheyWere()
{
    // The first line gives a defaulted setting and the second a dropped line, one problem each.
    const LineProblems problems = markerFileProblems(MarkerFileKind::Template, "fonarik_boundary=\nfirts:normal:12::F:top-left:x\n");
    QCOMPARE(problems.size(), 2);
    CapitalsTranslator capitals;
    QCoreApplication::installTranslator(&capitals);
    // Translated while the translator is installed. The expected texts show the sentence in
    // capitals, while the setting name and the default '5' are filled in unchanged.
    const QString defaulted = translatedLineProblem(problems.at(0));
    const QString dropped = translatedLineProblem(problems.at(1));
    QCoreApplication::removeTranslator(&capitals);
    QCOMPARE(defaulted, QStringLiteral("SETTING 'fonarik_boundary' HAS NO VALUE AND IS READ AS ITS DEFAULT '5'"));
    QCOMPARE(dropped, QStringLiteral("UNKNOWN PAGE TYPE 'firts'!"));
    // The stored message stays in English; only translatedLineProblem returns the translated form.
    QCOMPARE(problems.at(1).message, QStringLiteral("Unknown page type 'firts'!"));
    // Only a line the reader drops is flagged as dropped; a setting read with its default is not.
    QVERIFY(problems.at(1).dropped);
    QVERIFY(!problems.at(0).dropped);
}

QTEST_GUILESS_MAIN(TestMarkerFileCheck)

#include "tst_markerfilecheck.moc"
