/*
 * Checks the helper's user-facing sentences in two ways: every sentence literal found in the
 * helper's .cpp files must appear in helperSourceTexts(), and translatedHelperText() must
 * translate a composed message piece by piece. initTestCase installs a translator once for the
 * whole test case, before any data row runs. That translator upper-cases every source text of the
 * helper's context. The expected strings therefore show which parts were looked up and which
 * stayed as given: paths, user names, system error words and text that is not the helper's.
 */
#include "system/helpertexts.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

namespace
{
/// Translates the helper's context into capitals, which leaves every placeholder as it was.
class CapitalsTranslator : public QTranslator
{
public:
    // Returning an empty string for any other context counts as no translation, so
    // QCoreApplication falls back to the source text for those lookups.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // toUpper leaves digits and '%' alone, so a "%1" placeholder survives and is later filled
        // with its argument in the argument's own case.
        return qstrcmp(context, "KeldAdminMarkerHelper") == 0 ? QString::fromUtf8(sourceText).toUpper() : QString();
    }
    // A QTranslator with no loaded file reports itself empty. Overriding this keeps this one
    // counted as holding translations, although it loads nothing.
    bool isEmpty() const override
    {
        return false;
    }
};

// The sentences a source file hands to the helper's text functions, with C escapes undone.
QStringList sentencesIn(const QString &source)
{
    // Captures the body of the first string literal passed to helperText, refusal or openProblem,
    // escaped characters included. For example, refusal("Bad \"x\"") captures Bad \"x\".
    static const QRegularExpression call(QStringLiteral(R"re((?:helperText|refusal|openProblem)\(\s*"((?:[^"\\]|\\.)*)")re"));
    // Catches a whole `const char *text = ...;` statement so that every literal in it is
    // collected, such as both arms of a conditional choosing a sentence. The match stops at the
    // first semicolon.
    static const QRegularExpression choice(QStringLiteral(R"re(const char \*text = [^;]*;)re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList found;
    // Literals from direct calls come first, then those from text assignments; duplicates are
    // kept, and each is checked on its own.
    for (auto it = call.globalMatch(source); it.hasNext();)
        found << it.next().captured(1);
    for (auto it = choice.globalMatch(source); it.hasNext();) {
        const QString statement = it.next().captured(0);
        for (auto inner = literal.globalMatch(statement); inner.hasNext();)
            found << inner.next().captured(1);
    }
    // Only an escaped double quote is turned back into a quote. A literal with any other escape is
    // compared exactly as written in the source.
    for (QString &sentence : found)
        sentence.replace(QLatin1String("\\\""), QLatin1String("\""));
    return found;
}
}

class TestHelperTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everySentenceOfTheHelperIsKnown();
    void translated_data();
    void translated();

private:
    // Lives as long as the test object, so the pointer installed in initTestCase stays valid for
    // every test function.
    CapitalsTranslator m_translator;
};

void TestHelperTexts::initTestCase()
{
    QCoreApplication::installTranslator(&m_translator);
}

// A sentence the helper writes but this list lacks would reach the user untranslated.
void TestHelperTexts::everySentenceOfTheHelperIsKnown()
{
    const QStringList known = helperSourceTexts();
    // The macro is joined with the literal at compile time, so it must expand to a string literal.
    const QDir helper(QStringLiteral(KELD_SOURCE_DIR "/src/helper"));
    int checked = 0;
    // Only implementation files are scanned; headers are not searched for sentences.
    for (const QString &name : helper.entryList({QStringLiteral("*.cpp")})) {
        QFile file(helper.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QString &sentence : sentencesIn(QString::fromUtf8(file.readAll()))) {
            QVERIFY2(known.contains(sentence), qPrintable(QStringLiteral("%1: \"%2\" is not among the helper's known texts").arg(name, sentence)));
            ++checked;
        }
    }
    // Guards against a vacuous pass: a missing directory or patterns that no longer match would
    // otherwise check nothing and succeed.
    QVERIFY(checked > 20);
}

void TestHelperTexts::translated_data()
{
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one sentence") << QStringLiteral("Refused file name \"../../etc/passwd\": not a plain file name")
                                  << QStringLiteral("REFUSED FILE NAME \"../../etc/passwd\": NOT A PLAIN FILE NAME");
    // Only the fixed words are upper-cased; the path inserted into the sentence comes back
    // unchanged.
    QTest::newRow("the more specific sentence wins") << QStringLiteral("Refused staged file /run/user/1000/x/a.ttf: not a regular file")
                                                     << QStringLiteral("REFUSED STAGED FILE /run/user/1000/x/a.ttf: NOT A REGULAR FILE");
    // The part after the colon is the system's own error text, so it keeps its case while the
    // helper's sentence around it is translated.
    QTest::newRow("system words stay") << QStringLiteral("Unable to write /etc/cups/cupsd.conf: No space left on device")
                                       << QStringLiteral("UNABLE TO WRITE /etc/cups/cupsd.conf: No space left on device");
    QTest::newRow("sentence as an argument")
        << QStringLiteral("Unable to add nobody to the group lpadmin: /usr/sbin/adduser -- nobody lpadmin failed with exit code 1 (adduser: refused).")
        << QStringLiteral("UNABLE TO ADD nobody TO THE GROUP lpadmin: /usr/sbin/adduser -- nobody lpadmin FAILED WITH EXIT CODE 1 (adduser: refused).");
    QTest::newRow("sentences in a row, one in parentheses")
        << QStringLiteral("Unable to restart CUPS (systemctl restart cups failed with exit code 1 (Job for cups.service failed.)). "
                          "The previous configuration was restored, but CUPS did not start again.")
        << QStringLiteral("UNABLE TO RESTART CUPS (systemctl restart cups FAILED WITH EXIT CODE 1 (Job for cups.service failed.)). "
                          "THE PREVIOUS CONFIGURATION WAS RESTORED, BUT CUPS DID NOT START AGAIN.");
    QTest::newRow("sentence with parentheses of its own")
        << QStringLiteral("Unable to restart CUPS (systemctl restart cups crashed). The previous configuration could not be restored "
                          "(/etc/cups/cupsd.conf: Read-only file system), and CUPS did not start again.")
        << QStringLiteral("UNABLE TO RESTART CUPS (systemctl restart cups CRASHED). THE PREVIOUS CONFIGURATION COULD NOT BE RESTORED "
                          "(/etc/cups/cupsd.conf: Read-only file system), AND CUPS DID NOT START AGAIN.");
    // A sentence outside the helper's texts passes through untouched, and an empty input stays
    // empty.
    QTest::newRow("not the helper's") << QStringLiteral("Authorisation was refused (no agent).") << QStringLiteral("Authorisation was refused (no agent).");
    QTest::newRow("empty") << QString() << QString();
}

void TestHelperTexts::translated()
{
    QFETCH(QString, english);
    QFETCH(QString, expected);
    QCOMPARE(translatedHelperText(english), expected);
}

QTEST_GUILESS_MAIN(TestHelperTexts)

#include "tst_helpertexts.moc"
