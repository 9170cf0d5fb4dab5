/*
 * Tests how wizard answers become cupsd.conf and how they are read back. cupsdPlaceholders turns
 * answers into a table of named values, fillCupsdTemplate replaces {Name} marks in the text from
 * cupsdTemplate, cupsdConfFor produces a whole file, answersFromCupsdConf recovers answers from a
 * file, and networkChanges lists network directives that differ between two files. The line-based
 * helpers in the anonymous namespace split files into Limit and Location blocks and one-line
 * policy outlines, so tests compare structure rather than raw text. Several tests hard-code the
 * template's 357 lines, its section order, the contents of its four policies and its placeholder
 * names, so any template edit must update them together.
 */
#include "answercombinations.h"

#include "wizard/cupsdconfig.h"

#include <QTest>

// Both types are used as QTest data columns and must be registered for addColumn and QFETCH.
Q_DECLARE_METATYPE(WizardAnswers)
Q_DECLARE_METATYPE(CupsdPlaceholders)

using Mode = WizardAnswers::MarkingMode;
using Duplex = WizardAnswers::DuplexMode;

namespace
{
// The one extras flag sets all four switches together; tests that need a mix set fields
// afterwards, as configuredAnswers does.
WizardAnswers answers(Mode mode, Duplex duplex = Duplex::Disabled, bool extras = false, bool domain = false)
{
    WizardAnswers result;
    result.markingMode = mode;
    result.duplexMode = duplex;
    result.journal = extras;
    result.duplicate = extras;
    result.highIntegrity = extras;
    result.selectFont = extras;
    result.domain = domain;
    return result;
}

// The value the two MAC group placeholders take when the mode does not let owners act.
const QByteArray operators = "@lpmac @lpmac_zel";
// The same groups with @OWNER appended, for the modes that let job owners act.
const QByteArray operatorsAndOwner = "@lpmac @lpmac_zel @OWNER";

// Holds 14 entries; its key set doubles as the list of placeholder names the template must use,
// exactly and nothing more.
CupsdPlaceholders disabledTable()
{
    return {
        {"MacEnable", "off"},
        {"MacSetAttrsGroups", operators},
        {"MacMarkDocumentGroups", operators},
        {"MacDuplex", "off"},
        {"MacJournal", "off"},
        {"MacDuplicate", "off"},
        {"MacHighIntAdmin", "off"},
        {"MacSelectFont", "off"},
        {"Listen", "localhost:631"},
        {"Browsing", "No"},
        {"DefaultAuthType", "Basic"},
        {"DefaultPolicy", "default"},
        {"Allow", ""},
        {"ServerAlias", ""},
    };
}

/// The table of a marking mode without extras and outside a domain, with some values changed.
CupsdPlaceholders markingTable(const CupsdPlaceholders &changes)
{
    // Each change is inserted over the base table, so a key from changes replaces the default; for
    // example MacDuplex goes from off to fonarik in the user-marks row.
    CupsdPlaceholders table = disabledTable();
    table.insert("MacEnable", "on");
    table.insert("DefaultPolicy", "authenticated");
    table.insert("Allow", "Allow all");
    table.insert("ServerAlias", "ServerAlias *");
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        table.insert(it.key(), it.value());
    return table;
}

QByteArrayList lines(const QByteArray &text)
{
    // Splitting "a\nb\n" gives "a", "b" and an empty entry, which the next step drops; a carriage
    // return, if present, stays on each line.
    QByteArrayList result = text.split('\n');
    if (!result.isEmpty() && result.last().isEmpty())
        result.removeLast(); // the final line break ends the last line, it does not start one
    return result;
}

/// Directives of each <Limit> block of one policy, keyed by the block's operation list.
QMap<QByteArray, QByteArrayList> limitBlocks(const QByteArray &conf, const QByteArray &policy)
{
    // A QMap, so iteration and keys() follow sorted operation lists, not file order.
    QMap<QByteArray, QByteArrayList> blocks;
    bool inPolicy = false;
    QByteArray ops;
    for (const QByteArray &line : lines(conf)) {
        const QByteArray trimmed = line.trimmed();
        // Policy tags are matched exactly after trimming, so case matters. "<Limit " is 7 bytes
        // and the closing ">" one more, so mid(7, size-8) leaves the operation list, e.g.
        // "MAC-Mark-Document". Directives outside a Limit are ignored, comment lines are skipped,
        // and two Limit blocks with the same list would append into one entry.
        if (trimmed == "<Policy " + policy + ">")
            inPolicy = true;
        else if (trimmed == "</Policy>")
            inPolicy = false;
        else if (inPolicy && trimmed.startsWith("<Limit "))
            ops = trimmed.mid(7, trimmed.size() - 8);
        else if (inPolicy && trimmed == "</Limit>")
            ops.clear();
        else if (inPolicy && !ops.isEmpty() && !trimmed.startsWith('#'))
            blocks[ops].append(trimmed);
    }
    return blocks;
}

/// The lines inside each <Location> block, keyed by its path.
QMap<QByteArray, QByteArrayList> locationBlocks(const QByteArray &conf)
{
    QMap<QByteArray, QByteArrayList> blocks;
    QByteArray path;
    for (const QByteArray &line : lines(conf)) {
        // Unlike limitBlocks, lines are not trimmed: a tag counts only in the first column, and
        // the contents keep their two-space indent, which the location test relies on. "<Location
        // " is 10 bytes, so mid(10, size-11) leaves the path.
        if (line.startsWith("<Location "))
            path = line.mid(10, line.size() - 11);
        else if (line == "</Location>")
            path.clear();
        else if (!path.isEmpty())
            blocks[path].append(line);
    }
    return blocks;
}


/// One policy as "ops: directive; directive" per <Limit> block in file order,
/// after the directives that stand directly in the policy.
QByteArrayList policyOutline(const QByteArray &conf, const QByteArray &policy)
{
    QByteArrayList outline;
    bool inPolicy = false;
    QByteArray block;
    for (const QByteArray &line : lines(conf)) {
        const QByteArray trimmed = line.trimmed();
        // Blank and comment lines are skipped before any tag check, so a commented-out tag never
        // opens or closes a block.
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        if (trimmed == "<Policy " + policy + ">") {
            inPolicy = true;
        } else if (!inPolicy) {
            continue;
        } else if (trimmed == "</Policy>") {
            // Reading stops at the first closing tag after the wanted policy, so only the first
            // policy with that name is outlined.
            break;
        } else if (trimmed.startsWith("<Limit ")) {
            // A block entry starts as "ops:"; a Limit with no directives would be emitted as just
            // that.
            block = trimmed.mid(7, trimmed.size() - 8) + ':';
        } else if (trimmed == "</Limit>") {
            outline << block;
            block.clear();
        } else if (block.isEmpty()) {
            // A directive outside any Limit is listed on its own; a trailing comment on it stays,
            // since only lines starting with '#' are skipped.
            outline << trimmed;
        } else {
            // The first directive follows the colon after a space and later ones are joined by ";
            // ", so "<Limit All>" holding "Order deny,allow" becomes "All: Order deny,allow".
            block += (block.endsWith(':') ? " " : "; ") + trimmed;
        }
    }
    return outline;
}

// Operation lists as they stand in the template's Limit tags; outlines are compared as text, so
// the order of names matters.
const QByteArray JobOps = "Send-Document Send-URI Hold-Job Release-Job Restart-Job Purge-Jobs Set-Job-Attributes "
                          "Create-Job-Subscription Renew-Subscription Cancel-Subscription Get-Notifications Reprocess-Job "
                          "Cancel-Current-Job Suspend-Current-Job Resume-Job Cancel-My-Jobs Close-Job CUPS-Move-Job CUPS-Get-Document";
const QByteArray AdminOps = "CUPS-Add-Modify-Printer CUPS-Delete-Printer CUPS-Add-Modify-Class CUPS-Delete-Class CUPS-Set-Default";
const QByteArray PrinterOps = "Pause-Printer Resume-Printer Enable-Printer Disable-Printer Pause-Printer-After-Current-Job "
                              "Hold-New-Jobs Release-Held-New-Jobs Deactivate-Printer Activate-Printer Restart-Printer "
                              "Shutdown-Printer Startup-Printer Promote-Job Schedule-Job-After Cancel-Jobs CUPS-Accept-Jobs CUPS-Reject-Jobs";
// Groups shared by several varnel blocks in both Require and MacAdmin lines.
const QByteArray Operators = "@SYSTEM @lpmac @lpmac_zel";

/// The shape shared by the policies default, authenticated and kerberos.
QByteArrayList sharedPolicyOutline(const QByteArray &jobAuth, const QByteArray &adminOps)
{
    // The default policy passes no job authentication, so its job blocks have no AuthType line;
    // otherwise "AuthType X; " comes before the other directives.
    const QByteArray auth = jobAuth.isEmpty() ? QByteArray() : jobAuth + "; ";
    // The first entry keeps its "#tvx" trailing comment because policyOutline drops only whole
    // comment lines.
    return {
        "JobPrivateAccess @OWNER @SYSTEM @lpmac @lpmac_zel #tvx",
        "JobPrivateValues default",
        "SubscriptionPrivateAccess default",
        "SubscriptionPrivateValues default",
        "Create-Job Print-Job Print-URI Validate-Job: " + auth + "Order deny,allow",
        JobOps + ": " + auth + "Require user @OWNER @SYSTEM; Order deny,allow",
        adminOps + ": AuthType Default; Require user @SYSTEM; Order deny,allow",
        PrinterOps + ": AuthType Default; Require user @SYSTEM; Order deny,allow",
        "Cancel-Job CUPS-Authenticate-Job: " + auth + "Require user @OWNER @SYSTEM; Order deny,allow",
        "MAC-Get-Journal: AuthType Default; Require user @lpmac @lpmac_zel; MacAdmin user @lpmac @lpmac_zel; Order deny,allow",
        "All: Order deny,allow",
    };
}

// Outline of the template's varnel policy, where the MAC group placeholders still stand unfilled.
QByteArrayList varnelOutline()
{
    const QByteArray limited = ": AuthType Default; ";
    // The two entries sharing the subscription operations are separate Limit blocks with different
    // operation lists, so both appear.
    return {
        "JobPrivateAccess @OWNER @SYSTEM @lpmac @lpmac_zel",
        "JobPrivateValues default",
        "SubscriptionPrivateAccess default",
        "SubscriptionPrivateValues default",
        "Create-Job Print-Job Print-URI Validate-Job" + limited + "Require valid-user; Order deny,allow",
        "CUPS-Get-Document" + limited + "Require user @SYSTEM; Order deny,allow",
        "Purge-Jobs Reprocess-Job" + limited + "Require user @SYSTEM; Order deny,allow",
        "Hold-Job Release-Job Restart-Job Set-Job-Attributes Get-Job-Attributes Cancel-Current-Job Suspend-Current-Job "
        "Resume-Job Cancel-My-Jobs Close-Job" + limited + "Require user @OWNER " + Operators + "; MacAdmin user " + Operators
            + "; Order deny,allow",
        "Send-Document Send-URI Create-Job-Subscription Renew-Subscription Cancel-Subscription Get-Notifications" + limited
            + "Require user @OWNER @SYSTEM; Order deny,allow",
        "CUPS-Move-Job" + limited + "Require user " + Operators + "; MacAdmin user " + Operators + "; Order deny,allow",
        "MAC-Set-Job-Attributes MAC-Lock-Job MAC-Unlock-Job MAC-Get-Info" + limited
            + "Require user {MacSetAttrsGroups}; MacAdmin user {MacSetAttrsGroups}; Order deny,allow",
        "MAC-Mark-Document" + limited + "Require user {MacMarkDocumentGroups}; MacAdmin user {MacMarkDocumentGroups}; Order deny,allow",
        "MAC-Get-Journal" + limited + "Require user @lpmac @lpmac_zel; MacAdmin user @lpmac @lpmac_zel; Order deny,allow",
        "Create-Job-Subscription Renew-Subscription Cancel-Subscription Get-Notifications" + limited
            + "Require user @OWNER @SYSTEM; Order deny,allow",
        "CUPS-Add-Modify-Printer CUPS-Delete-Printer CUPS-Set-Default" + limited + "Require user @SYSTEM; Order deny,allow",
        "CUPS-Add-Modify-Class CUPS-Delete-Class" + limited + "Require user @SYSTEM; Order deny,allow",
        PrinterOps + limited + "Require user @SYSTEM; Order deny,allow",
        "Cancel-Job CUPS-Authenticate-Job" + limited + "Require user @OWNER " + Operators + "; MacAdmin user " + Operators
            + "; Order deny,allow",
        "Get-Printer-Attributes: Order deny,allow",
        "All" + limited + "Require valid-user; Order deny,allow",
    };
}

// Keys into limitBlocks for the two MAC blocks whose groups depend on the mode.
const QByteArray macSetAttrsOps = "MAC-Set-Job-Attributes MAC-Lock-Job MAC-Unlock-Job MAC-Get-Info";
const QByteArray macMarkOps = "MAC-Mark-Document";

QByteArray answersName(const WizardAnswers &a)
{
    // A row name and readable dump giving each field as a number, booleans as 0 or 1, so each of
    // the 384 combinations gets its own row tag and a mismatch prints both sides in full.
    return QByteArray::number(int(a.markingMode)) + "/duplex " + QByteArray::number(int(a.duplexMode)) + "/journal "
        + QByteArray::number(a.journal) + "/duplicate " + QByteArray::number(a.duplicate) + "/high "
        + QByteArray::number(a.highIntegrity) + "/font " + QByteArray::number(a.selectFont) + "/domain "
        + QByteArray::number(a.domain);
}

/// The file with the first line that is exactly `from` replaced by `to` (which may hold several lines).
QByteArray replacedLine(const QByteArray &conf, const QByteArray &from, const QByteArray &to)
{
    // Because lines drops the empty tail and the join adds back one final line break, replacing
    // with an empty string leaves an empty line and keeps the line count.
    QByteArrayList fileLines = lines(conf);
    const int index = fileLines.indexOf(from);
    // qFatal stops the whole run, so a template that no longer holds the expected line fails at
    // once rather than producing a row that tests nothing.
    if (index < 0)
        qFatal("The generated file has no line \"%s\"", from.constData());
    fileLines[index] = to;
    return fileLines.join('\n') + '\n';
}

/// A configuration a careful administrator would have set: marking by users, fonarik duplex, journal, high integrity, domain.
WizardAnswers configuredAnswers()
{
    // Journal and high integrity on while duplicate and select-font stay off, so the file holds
    // switches in both states and hand edits touch each kind.
    WizardAnswers a = answers(Mode::AllowUserToMark, Duplex::FonarikOnTheOtherSide, false, true);
    a.journal = true;
    a.highIntegrity = true;
    return a;
}
}

class TestCupsdConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placeholders_data();
    void placeholders();
    void fillsTemplate_data();
    void fillsTemplate();
    void generatedFileKeepsItsShape_data();
    void generatedFileKeepsItsShape();
    void ownerOnlyInTheModesMacBlocks_data();
    void ownerOnlyInTheModesMacBlocks();
    void locationsAllowAllOnlyWhenMarking_data();
    void locationsAllowAllOnlyWhenMarking();
    void templateHoldsOnlyListedPlaceholders();
    void templateMarkingBlock();
    void templateSectionsInOrder();
    void templatePolicies_data();
    void templatePolicies();
    void answersReadBackFromEveryGeneratedFile_data();
    void answersReadBackFromEveryGeneratedFile();
    void handEditsDoNotChangeTheAnswers_data();
    void handEditsDoNotChangeTheAnswers();
    void fileNotWrittenByTheWizardGivesNoAnswers_data();
    void fileNotWrittenByTheWizardGivesNoAnswers();
    void networkChangesBetweenTwoFiles_data();
    void networkChangesBetweenTwoFiles();
};

void TestCupsdConfig::placeholders_data()
{
    QTest::addColumn<WizardAnswers>("answers");
    QTest::addColumn<CupsdPlaceholders>("expected");

    // Disabled ignores every other answer and yields the fixed off table.
    QTest::newRow("disabled") << answers(Mode::Disabled) << disabledTable();
    QTest::newRow("disabled ignores every other answer")
        << answers(Mode::Disabled, Duplex::MarkerOnTheOtherSide, true, true) << disabledTable();
    // RestoreDefault maps to the same table as Disabled, whatever else was answered.
    QTest::newRow("restore default never marks")
        << answers(Mode::RestoreDefault, Duplex::FonarikOnTheOtherSide, true, true) << disabledTable();
    QTest::newRow("standard") << answers(Mode::Standard) << markingTable({});
    // The domain answer changes Listen, Browsing and DefaultAuthType, while each extra turns its
    // own Mac switch on.
    QTest::newRow("standard, every extra, marker duplex, domain")
        << answers(Mode::Standard, Duplex::MarkerOnTheOtherSide, true, true)
        << markingTable({{"MacDuplex", "marker"},
                         {"MacJournal", "on"},
                         {"MacDuplicate", "on"},
                         {"MacHighIntAdmin", "on"},
                         {"MacSelectFont", "on"},
                         {"Listen", "0.0.0.0:631"},
                         {"Browsing", "Yes"},
                         {"DefaultAuthType", "Negotiate"}});
    // Letting users mark adds @OWNER to both group placeholders; letting them set attributes adds
    // it to the set-attributes one only.
    QTest::newRow("user marks, fonarik duplex")
        << answers(Mode::AllowUserToMark, Duplex::FonarikOnTheOtherSide)
        << markingTable({{"MacDuplex", "fonarik"},
                         {"MacSetAttrsGroups", operatorsAndOwner},
                         {"MacMarkDocumentGroups", operatorsAndOwner}});
    QTest::newRow("user sets attributes")
        << answers(Mode::AllowUserToSetAttrs) << markingTable({{"MacSetAttrsGroups", operatorsAndOwner}});
}

void TestCupsdConfig::placeholders()
{
    QFETCH(WizardAnswers, answers);
    QFETCH(CupsdPlaceholders, expected);
    const CupsdPlaceholders table = cupsdPlaceholders(answers);
    // A missing key reads as an empty value, which equals the expected empty Allow and ServerAlias
    // in the disabled table; the key count check after the loop catches that case as well as extra
    // keys.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(table.value(it.key()) == it.value(),
                 QByteArray(it.key() + " is \"" + table.value(it.key()) + "\", expected \"" + it.value() + "\"").constData());
    QCOMPARE(table.keys().size(), expected.size());
}

void TestCupsdConfig::fillsTemplate_data()
{
    QTest::addColumn<QByteArray>("templ");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("plain text passes") << QByteArray("LogLevel warn\n  # comment\n") << QByteArray("LogLevel warn\n  # comment\n");
    QTest::newRow("known name") << QByteArray("Listen {Listen}\n") << QByteArray("Listen localhost:631\n");
    // An unknown name fills as empty, leaving the two spaces around it.
    QTest::newRow("missing name fills as empty") << QByteArray("a {Nobody} b\n") << QByteArray("a  b\n");
    QTest::newRow("empty name") << QByteArray("a{}b\n") << QByteArray("ab\n");
    QTest::newRow("adjacent placeholders") << QByteArray("{MacEnable}{Browsing}\n") << QByteArray("offNo\n");
    QTest::newRow("value keeps indentation") << QByteArray("  {Allow}\n") << QByteArray("  x\n");
    // A closing brace with no opening one is dropped.
    QTest::newRow("stray closing brace is dropped") << QByteArray("a}b\n") << QByteArray("ab\n");
    // An unclosed brace drops the rest of the line but keeps its line break: "a {Listen" becomes
    // "a " and the next line is untouched.
    QTest::newRow("open brace at line end keeps the line break") << QByteArray("a {Listen\nb\n") << QByteArray("a \nb\n");
    QTest::newRow("no final line break") << QByteArray("{Listen}") << QByteArray("localhost:631");
    // Bytes above 0x7f and the carriage return pass unchanged, so the template is handled as
    // bytes, not decoded text.
    QTest::newRow("8-bit bytes pass") << QByteArray("# \xe4\xf6\r\n") << QByteArray("# \xe4\xf6\r\n");
}

void TestCupsdConfig::fillsTemplate()
{
    QFETCH(QByteArray, templ);
    QFETCH(QByteArray, expected);
    // A hand-made table, not cupsdPlaceholders, so these rows test substitution alone.
    CupsdPlaceholders table = {{"Listen", "localhost:631"}, {"MacEnable", "off"}, {"Browsing", "No"}, {"Allow", "x"}};
    QCOMPARE(fillCupsdTemplate(templ, table), expected);
}

void TestCupsdConfig::generatedFileKeepsItsShape_data()
{
    QTest::addColumn<WizardAnswers>("answers");
    QTest::newRow("disabled") << answers(Mode::Disabled);
    QTest::newRow("restore default") << answers(Mode::RestoreDefault);
    QTest::newRow("standard") << answers(Mode::Standard);
    QTest::newRow("user marks, domain") << answers(Mode::AllowUserToMark, Duplex::MarkerOnTheOtherSide, true, true);
    QTest::newRow("user sets attributes") << answers(Mode::AllowUserToSetAttrs, Duplex::FonarikOnTheOtherSide);
}

void TestCupsdConfig::generatedFileKeepsItsShape()
{
    QFETCH(WizardAnswers, answers);
    const QByteArray conf = cupsdConfFor(answers);
    const QByteArrayList confLines = lines(conf);
    // Every mode gives the same 357 lines: an empty ServerAlias leaves an empty line and an empty
    // Allow leaves "  ", so no value adds or removes a line.
    QCOMPARE(confLines.size(), 357);
    QVERIFY(conf.endsWith('\n'));
    // Any brace left over means a placeholder was not filled or the template's braces are
    // unbalanced.
    QVERIFY2(!conf.contains('{') && !conf.contains('}'), "a brace is left in the generated file");
    QVERIFY2(!conf.contains('\t'), "a tab in the generated file");

    // Block tags start in the first column, <Limit> and what stands directly in a
    // block by two spaces, what stands in a <Limit> by four.
    int depth = 0;
    for (int i = 0; i < confLines.size(); ++i) {
        const QByteArray &line = confLines.at(i);
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#'))
            continue;
        // A closing tag lowers the depth before its indent is checked, so "</Limit>" must stand at
        // two spaces like its opening tag.
        if (trimmed.startsWith("</"))
            --depth;
        const QByteArray indent(2 * depth, ' ');
        // The character after the indent must not be a space, so over-indented lines fail too; the
        // line cannot be too short here because its trimmed text is not empty.
        QVERIFY2(line.startsWith(indent) && line.at(indent.size()) != ' ',
                 QByteArray("line " + QByteArray::number(i + 1) + " is not indented by " + QByteArray::number(indent.size()) + ": " + line).constData());
        // An opening tag raises the depth after its own indent is checked; Policy holding Limit
        // gives the deepest level, two.
        if (trimmed.startsWith('<') && !trimmed.startsWith("</"))
            ++depth;
        QVERIFY2(depth >= 0 && depth <= 2, QByteArray("blocks out of balance at line " + QByteArray::number(i + 1)).constData());
    }
    QCOMPARE(depth, 0);

    const int serverAliasLines = confLines.count("ServerAlias *");
    // The ServerAlias line is present exactly once in a marking file and absent otherwise.
    QCOMPARE(serverAliasLines, answers.marks() ? 1 : 0);
    const QByteArray expectedPolicy = answers.marks() ? "DefaultPolicy authenticated" : "DefaultPolicy default";
    QVERIFY(confLines.contains(expectedPolicy));
}

void TestCupsdConfig::ownerOnlyInTheModesMacBlocks_data()
{
    QTest::addColumn<WizardAnswers>("answers");
    QTest::addColumn<QByteArray>("setAttrsGroups");
    QTest::addColumn<QByteArray>("markGroups");

    QTest::newRow("disabled") << answers(Mode::Disabled) << operators << operators;
    QTest::newRow("standard") << answers(Mode::Standard) << operators << operators;
    QTest::newRow("user marks") << answers(Mode::AllowUserToMark) << operatorsAndOwner << operatorsAndOwner;
    QTest::newRow("user sets attributes") << answers(Mode::AllowUserToSetAttrs) << operatorsAndOwner << operators;
}

void TestCupsdConfig::ownerOnlyInTheModesMacBlocks()
{
    QFETCH(WizardAnswers, answers);
    QFETCH(QByteArray, setAttrsGroups);
    QFETCH(QByteArray, markGroups);
    // Groups are read from the varnel policy only; the MAC blocks in other policies are not
    // checked here.
    const QMap<QByteArray, QByteArrayList> blocks = limitBlocks(cupsdConfFor(answers), "varnel");
    QCOMPARE(blocks.value(macSetAttrsOps),
             QByteArrayList({"AuthType Default", "Require user " + setAttrsGroups, "MacAdmin user " + setAttrsGroups, "Order deny,allow"}));
    QCOMPARE(blocks.value(macMarkOps),
             QByteArrayList({"AuthType Default", "Require user " + markGroups, "MacAdmin user " + markGroups, "Order deny,allow"}));

    // Everywhere else @OWNER stands where the template put it, whatever the mode.
    QByteArrayList blocksWithOwner;
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it) {
        // Apart from the two MAC blocks, the blocks naming @OWNER must be the same four in every
        // mode, so the mode changes nothing else.
        if (it.key() != macSetAttrsOps && it.key() != macMarkOps && it.value().join('\n').contains("@OWNER"))
            blocksWithOwner.append(it.key());
    }
    // limitBlocks is a QMap, so these keys come in sorted order, "Cancel-Job" before
    // "Create-Job-Subscription" before "Hold-Job" before "Send-Document", not in file order.
    QCOMPARE(blocksWithOwner,
             QByteArrayList({"Cancel-Job CUPS-Authenticate-Job",
                             "Create-Job-Subscription Renew-Subscription Cancel-Subscription Get-Notifications",
                             "Hold-Job Release-Job Restart-Job Set-Job-Attributes Get-Job-Attributes Cancel-Current-Job "
                             "Suspend-Current-Job Resume-Job Cancel-My-Jobs Close-Job",
                             "Send-Document Send-URI Create-Job-Subscription Renew-Subscription Cancel-Subscription Get-Notifications"}));
}

void TestCupsdConfig::locationsAllowAllOnlyWhenMarking_data()
{
    QTest::addColumn<WizardAnswers>("answers");
    QTest::newRow("disabled") << answers(Mode::Disabled);
    QTest::newRow("restore default") << answers(Mode::RestoreDefault);
    QTest::newRow("standard") << answers(Mode::Standard);
    QTest::newRow("user marks") << answers(Mode::AllowUserToMark);
    QTest::newRow("user sets attributes, domain") << answers(Mode::AllowUserToSetAttrs, Duplex::Disabled, false, true);
}

void TestCupsdConfig::locationsAllowAllOnlyWhenMarking()
{
    QFETCH(WizardAnswers, answers);
    const QByteArray conf = cupsdConfFor(answers);
    const QMap<QByteArray, QByteArrayList> blocks = locationBlocks(conf);
    // Sorted QMap keys: "/" before "/admin" before "/admin/conf" before "/admin/log".
    QCOMPARE(blocks.keys(), QByteArrayList({"/", "/admin", "/admin/conf", "/admin/log"}));
    // "  " is what "  {Allow}" becomes with an empty Allow value; the untrimmed lines keep that
    // indent.
    const QByteArray allowLine = answers.marks() ? "  Allow all" : "  ";
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it) {
        QVERIFY2(it.value().endsWith(allowLine), QByteArray(it.key() + " does not end with \"" + allowLine + "\"").constData());
        // The line before the Allow line must be the Order line, so the Allow line follows Order
        // in every block.
        QCOMPARE(it.value().at(it.value().size() - 2), QByteArray("  Order allow,deny"));
    }
    // Four "Allow all" lines in a marking file, one per Location, and none elsewhere.
    QCOMPARE(conf.count("Allow all"), answers.marks() ? 4 : 0);
}

void TestCupsdConfig::templateHoldsOnlyListedPlaceholders()
{
    const QByteArray templ = cupsdTemplate();
    QCOMPARE(lines(templ).size(), 357);
    QSet<QByteArray> names;
    const QByteArrayList templLines = lines(templ);
    for (const QByteArray &line : templLines) {
        // Each opening brace is paired with the next closing brace after it, and the text between
        // is the name.
        for (int open = line.indexOf('{'); open >= 0; open = line.indexOf('{', open + 1)) {
            const int close = line.indexOf('}', open);
            QVERIFY2(close > open, QByteArray("an open brace without its closing one: " + line).constData());
            names.insert(line.mid(open + 1, close - open - 1));
        }
    }
    const QList<QByteArray> tableNames = disabledTable().keys();
    // The names used must equal the table's keys: no unknown name and no unused one.
    QCOMPARE(names, QSet<QByteArray>(tableNames.cbegin(), tableNames.cend()));
    // Equal brace counts also catch a stray closing brace that the pairing above would skip.
    QCOMPARE(templ.count('{'), templ.count('}'));
    // ServerAlias stands alone on its line, which is why an empty value leaves an empty line.
    QVERIFY(templLines.contains("{ServerAlias}"));
    QCOMPARE(templLines.count("  {Allow}"), 4);
}

void TestCupsdConfig::templateMarkingBlock()
{
    const QByteArrayList templLines = lines(cupsdTemplate());
    // indexOf returns the first "#tvx", the one opening the Mac directive block; another stands
    // before the varnel policy.
    const int start = templLines.indexOf("#tvx");
    QVERIFY(start > 0);
    const QByteArrayList expected = {
        "#tvx",
        "MacEnable {MacEnable}",
        "MacDuplicate {MacDuplicate}",
        "MacJournal {MacJournal}",
        "MacDuplex {MacDuplex}",
        "#MacConvertToPDF on",
        "MacHighIntAdmin {MacHighIntAdmin}",
        "MacSelectFont {MacSelectFont}",
        "#MacEnableFonarik on",
        "#MacAudit on",
        "#MyJobsAccessOnly off",
        QByteArray("#\\tvx"),
    };
    // The twelve lines must match in this order, commented-out directives included.
    QCOMPARE(templLines.mid(start, expected.size()), expected);
    // The template ends with the closing marker, right after the varnel policy's closing tag.
    QCOMPARE(templLines.last(), QByteArray("#\\tvx"));
    QCOMPARE(templLines.mid(templLines.size() - 2, 1), QByteArrayList({"</Policy>"}));
}

void TestCupsdConfig::templateSectionsInOrder()
{
    QByteArrayList directives;
    for (const QByteArray &line : lines(cupsdTemplate())) {
        // Lines in the first column that are neither comments nor closing tags: top-level
        // directives and opening tags, in file order.
        if (!line.isEmpty() && line.at(0) != ' ' && line.at(0) != '#' && !line.startsWith("</"))
            directives << line;
    }
    QCOMPARE(directives,
             QByteArrayList({"LogLevel warn",
                             "PageLogFormat",
                             "MaxLogSize 0",
                             "MacEnable {MacEnable}",
                             "MacDuplicate {MacDuplicate}",
                             "MacJournal {MacJournal}",
                             "MacDuplex {MacDuplex}",
                             "MacHighIntAdmin {MacHighIntAdmin}",
                             "MacSelectFont {MacSelectFont}",
                             "ErrorPolicy abort-job",
                             "Listen {Listen}",
                             "Listen /run/cups/cups.sock",
                             "Browsing {Browsing}",
                             "BrowseLocalProtocols dnssd",
                             "DefaultAuthType {DefaultAuthType}",
                             "DefaultPolicy {DefaultPolicy}",
                             "{ServerAlias}",
                             "WebInterface Yes",
                             "<Location />",
                             "<Location /admin>",
                             "<Location /admin/conf>",
                             "<Location /admin/log>",
                             "<Policy default>",
                             "<Policy authenticated>",
                             "<Policy kerberos>",
                             "<Policy varnel>"}));

    const QByteArrayList templLines = lines(cupsdTemplate());
    const int varnel = templLines.indexOf("<Policy varnel>");
    // The second "#tvx" and a comment line stand right before the varnel policy.
    QCOMPARE(templLines.mid(varnel - 2, 2), QByteArrayList({"#tvx", "# Set the VARNEL printer/job policies..."}));
    const QMap<QByteArray, QByteArrayList> locations = locationBlocks(cupsdTemplate());
    // The two top Locations hold only the Order line and the Allow placeholder.
    for (const QByteArray &path : {QByteArray("/"), QByteArray("/admin")})
        QCOMPARE(locations.value(path), QByteArrayList({"  Order allow,deny", "  {Allow}"}));
    // The two admin Locations also require authentication for @SYSTEM.
    for (const QByteArray &path : {QByteArray("/admin/conf"), QByteArray("/admin/log")})
        QCOMPARE(locations.value(path), QByteArrayList({"  AuthType Default", "  Require user @SYSTEM", "  Order allow,deny", "  {Allow}"}));
}

void TestCupsdConfig::templatePolicies_data()
{
    QTest::addColumn<QByteArray>("policy");
    QTest::addColumn<QByteArrayList>("outline");

    // The default policy's admin block also lists CUPS-Get-Devices, which the other two shared
    // policies lack.
    QTest::newRow("default") << QByteArray("default") << sharedPolicyOutline({}, AdminOps + " CUPS-Get-Devices");
    QTest::newRow("authenticated") << QByteArray("authenticated") << sharedPolicyOutline("AuthType Default", AdminOps);
    // The authenticated and kerberos outlines differ only in the AuthType their job blocks name.
    QTest::newRow("kerberos") << QByteArray("kerberos") << sharedPolicyOutline("AuthType Negotiate", AdminOps);
    QTest::newRow("varnel") << QByteArray("varnel") << varnelOutline();
}

void TestCupsdConfig::templatePolicies()
{
    QFETCH(QByteArray, policy);
    QFETCH(QByteArrayList, outline);
    const QByteArrayList actual = policyOutline(cupsdTemplate(), policy);
    // Runs to the longer list; value(i) gives an empty entry past the end of the shorter one, so a
    // missing or extra entry fails with its index.
    for (int i = 0; i < qMax(actual.size(), outline.size()); ++i)
        QVERIFY2(actual.value(i) == outline.value(i),
                 QByteArray("entry " + QByteArray::number(i) + ":\n  actual   " + actual.value(i) + "\n  expected " + outline.value(i)).constData());
}

void TestCupsdConfig::answersReadBackFromEveryGeneratedFile_data()
{
    QTest::addColumn<WizardAnswers>("written");
    QTest::addColumn<WizardAnswers>("expected");
    for (const WizardAnswers &a : everyAnswerCombination()) {
        // "Disabled" writes none of the other answers, so they read back as the wizard's initial values.
        const WizardAnswers expected = a.marks() ? a : answers(Mode::Disabled);
        // Each of the 384 combinations becomes a row named by answersName.
        QTest::newRow(answersName(a).constData()) << a << expected;
    }
    // RestoreDefault writes the same file as Disabled, so it reads back as Disabled with initial
    // values.
    QTest::newRow("restore default generated") << answers(Mode::RestoreDefault, Duplex::MarkerOnTheOtherSide, true, true)
                                               << answers(Mode::Disabled);
}

void TestCupsdConfig::answersReadBackFromEveryGeneratedFile()
{
    QFETCH(WizardAnswers, written);
    QFETCH(WizardAnswers, expected);
    // A generated file must always give answers; a null result fails before the comparison.
    const std::optional<WizardAnswers> read = answersFromCupsdConf(cupsdConfFor(written));
    QVERIFY2(read, "a generated file gave no answers");
    QVERIFY2(*read == expected, answersName(*read).constData());
}

void TestCupsdConfig::handEditsDoNotChangeTheAnswers_data()
{
    QTest::addColumn<WizardAnswers>("written");
    QTest::addColumn<QByteArray>("edited");

    // Each base file is generated once, and every row below is an edited copy of one of them.
    const WizardAnswers configured = configuredAnswers();
    const QByteArray conf = cupsdConfFor(configured);
    const WizardAnswers standard = answers(Mode::Standard, Duplex::MarkerOnTheOtherSide);
    const QByteArray standardConf = cupsdConfFor(standard);
    const WizardAnswers setAttrs = answers(Mode::AllowUserToSetAttrs);
    const QByteArray setAttrsConf = cupsdConfFor(setAttrs);
    const WizardAnswers disabled = answers(Mode::Disabled);
    const QByteArray disabledConf = cupsdConfFor(disabled);

    // "MacDuplexing" starts like MacDuplex, so the reader must match whole directive names.
    QTest::newRow("unknown directives") << configured
                                        << replacedLine(conf, "MacEnable on",
                                                        "MacEnable on\nMacFrobnicate off\nMaxJobs 500\nMacDuplexing marker");
    // Directives inside an added block, even Mac and auth ones, must not count as top-level
    // settings.
    QTest::newRow("unknown block") << configured
                                   << conf + "<Printer p1>\n  MacEnable off\n  DefaultAuthType Basic\n</Printer>\n";
    QTest::newRow("comments") << configured
                              << replacedLine(conf, "MacJournal on", "# The journal is kept for audit\nMacJournal on");
    QTest::newRow("trailing comment") << configured << replacedLine(conf, "MacDuplex fonarik", "MacDuplex fonarik # back side");
    // Commented-out copies with other values, placed after the real lines, must not override them;
    // one is indented.
    QTest::newRow("commented-out copies after") << configured
                                                << replacedLine(conf, "MacSelectFont off",
                                                                "MacSelectFont off\n#MacEnable off\n# MacDuplex off\n"
                                                                "#MacJournal off\n  #DefaultAuthType Basic");
    // A commented copy before the real line must not be taken either.
    QTest::newRow("commented-out copy before") << standard
                                               << replacedLine(standardConf, "MacDuplex marker",
                                                               "#MacDuplex fonarik\nMacDuplex marker");
    // @OWNER in a commented line of the MAC-Mark-Document block must not make a standard file look
    // like user marking.
    QTest::newRow("commented-out owner") << standard
                                         << replacedLine(standardConf, "    Require user @lpmac @lpmac_zel",
                                                         "    #Require user @lpmac @lpmac_zel @OWNER\n"
                                                         "    Require user @lpmac @lpmac_zel");
    // Tabs, including leading and trailing ones, separate names and values just like spaces.
    QTest::newRow("tabs") << configured
                          << replacedLine(replacedLine(conf, "MacEnable on", "MacEnable\ton"), "DefaultAuthType Negotiate",
                                          "\tDefaultAuthType\t\tNegotiate\t");
    QTest::newRow("leading blanks") << configured
                                    << replacedLine(replacedLine(conf, "MacHighIntAdmin on", "   MacHighIntAdmin on"),
                                                    "MacEnable on", " MacEnable   on  ");
    // Directive names and values are read regardless of case.
    QTest::newRow("any case") << configured
                              << replacedLine(replacedLine(replacedLine(conf, "MacEnable on", "macenable ON"),
                                                           "MacDuplex fonarik", "MACDUPLEX Fonarik"),
                                              "DefaultAuthType Negotiate", "defaultauthtype NEGOTIATE");
    // Block tags, operation names and @OWNER are read regardless of case too.
    QTest::newRow("any case in the blocks") << configured << QByteArray(conf).replace("@OWNER", "@owner")
                                                                 .replace("<Policy varnel>", "<POLICY Varnel>")
                                                                 .replace("<Limit MAC-Mark-Document>", "<limit mac-mark-document>");
    QTest::newRow("CRLF") << configured << QByteArray(conf).replace("\n", "\r\n");
    QTest::newRow("CRLF standard") << standard << QByteArray(standardConf).replace("\n", "\r\n");
    // chopped(1) drops the final line break.
    QTest::newRow("no final line break") << configured << conf.chopped(1);
    // A closing tag with no opening one at the top must not hide the directives that follow.
    QTest::newRow("stray end tag") << configured << "</Location>\n" + conf;
    // replacedLine changes the first such Limit line, which is in the default policy, so @OWNER
    // lands in a MAC-Mark-Document block outside varnel and must not turn set-attributes into user
    // marking.
    QTest::newRow("owner in another policy") << setAttrs
                                             << replacedLine(setAttrsConf, "  <Limit Cancel-Job CUPS-Authenticate-Job>",
                                                             "  <Limit MAC-Mark-Document>\n    Require user @OWNER\n"
                                                             "  </Limit>\n  <Limit Cancel-Job CUPS-Authenticate-Job>");
    QTest::newRow("disabled with unknown directives")
        << disabled << replacedLine(disabledConf, "MacEnable off", "MacEnable off\nMacFrobnicate on\n#MacEnable on");
    // The disabled rows check that edits also leave a file with marking off reading as Disabled.
    QTest::newRow("disabled in any case, CRLF") << disabled
                                                << QByteArray(replacedLine(disabledConf, "MacEnable off", "\tmacENABLE Off"))
                                                       .replace("\n", "\r\n");
}

void TestCupsdConfig::handEditsDoNotChangeTheAnswers()
{
    QFETCH(WizardAnswers, written);
    QFETCH(QByteArray, edited);
    // Guards against an edit that matched nothing, which would make the row test nothing.
    QVERIFY2(edited != cupsdConfFor(written), "the edit changed nothing");
    const std::optional<WizardAnswers> read = answersFromCupsdConf(edited);
    QVERIFY2(read, "the edited file gave no answers");
    // The names are compared rather than the structs, so a mismatch prints every field of both.
    QCOMPARE(answersName(*read), answersName(written));
}

void TestCupsdConfig::fileNotWrittenByTheWizardGivesNoAnswers_data()
{
    QTest::addColumn<QByteArray>("conf");
    const QByteArray conf = cupsdConfFor(configuredAnswers());
    // An empty file yields no answers.
    QTest::newRow("empty") << QByteArray();
    // A top-level, uncommented MacEnable with that exact name is required for a file to count as
    // the wizard's; each row removes or hides it in another way.
    QTest::newRow("no MacEnable") << replacedLine(conf, "MacEnable on", "");
    QTest::newRow("MacEnable commented out") << replacedLine(conf, "MacEnable on", "#MacEnable on");
    // MacEnable inside a block does not count as the top-level directive.
    QTest::newRow("MacEnable only in a block") << replacedLine(conf, "MacEnable on", "<Location /x>\nMacEnable on\n</Location>");
    QTest::newRow("MacEnable only in a comment line") << replacedLine(conf, "MacEnable on", "# MacEnable on: marking");
    QTest::newRow("similar name") << replacedLine(conf, "MacEnable on", "MacEnabled on");
    QTest::newRow("plain scheduler file") << QByteArray("LogLevel warn\nListen localhost:631\nBrowsing Off\n"
                                                        "DefaultAuthType Basic\n<Location />\n  Order allow,deny\n"
                                                        "</Location>\n");
}

void TestCupsdConfig::fileNotWrittenByTheWizardGivesNoAnswers()
{
    QFETCH(QByteArray, conf);
    const std::optional<WizardAnswers> read = answersFromCupsdConf(conf);
    // The message is built only if answers came back, which is exactly when the check fails.
    QVERIFY2(!read, read ? answersName(*read).constData() : "");
}

void TestCupsdConfig::networkChangesBetweenTwoFiles_data()
{
    QTest::addColumn<QByteArray>("current");
    QTest::addColumn<QByteArray>("next");
    QTest::addColumn<QByteArrayList>("expected"); ///< "Directive: before | after"

    // Only the domain answer separates these two Standard files' network settings.
    const QByteArray domainConf = cupsdConfFor(answers(Mode::Standard, Duplex::Disabled, false, true));
    const QByteArray localConf = cupsdConfFor(answers(Mode::Standard));
    const QByteArray disabledConf = cupsdConfFor(answers(Mode::Disabled));
    QTest::newRow("same file") << domainConf << domainConf << QByteArrayList();
    // Marking answers alone change no network directive.
    QTest::newRow("only marking answers differ") << localConf << cupsdConfFor(answers(Mode::AllowUserToMark, Duplex::MarkerOnTheOtherSide, true))
                                                 << QByteArrayList();
    QTest::newRow("disabled on a domain server")
        << domainConf << disabledConf
        << QByteArrayList{"Listen: 0.0.0.0:631, /run/cups/cups.sock | localhost:631, /run/cups/cups.sock", "Browsing: Yes | No",
                          "DefaultAuthType: Negotiate | Basic", "DefaultPolicy: authenticated | default", "ServerAlias: * | "};
    QTest::newRow("disabled on a local server") << localConf << disabledConf
                                                << QByteArrayList{"DefaultPolicy: authenticated | default", "ServerAlias: * | "};
    QTest::newRow("leaving the domain") << domainConf << localConf
                                        << QByteArrayList{"Listen: 0.0.0.0:631, /run/cups/cups.sock | localhost:631, /run/cups/cups.sock",
                                                          "Browsing: Yes | No", "DefaultAuthType: Negotiate | Basic"};
    // Case, a trailing comment and CRLF in the current file must not read as a change in Browsing.
    QTest::newRow("hand-edited case, comments, CRLF") << QByteArray(replacedLine(domainConf, "Browsing Yes", "  browsing YES # announce"))
                                                             .replace("\n", "\r\n")
                                                      << domainConf << QByteArrayList();
    // Directives inside a Location are ignored, so the added Listen and DefaultAuthType change
    // nothing.
    QTest::newRow("directives inside blocks do not count")
        << replacedLine(localConf, "<Location />", "<Location />\n  DefaultAuthType Negotiate\n  Listen 0.0.0.0:631") << localConf << QByteArrayList();
    // A directive missing from the current file gives an empty before list, and values are
    // compared as text, so "*:631" differs from the localhost form.
    QTest::newRow("a file not written by the wizard") << QByteArray("Listen *:631\nBrowsing On\n") << localConf
                                                      << QByteArrayList{"Listen: *:631 | localhost:631, /run/cups/cups.sock", "Browsing: On | No",
                                                                        "DefaultAuthType:  | Basic", "DefaultPolicy:  | authenticated",
                                                                        "ServerAlias:  | *"};
}

void TestCupsdConfig::networkChangesBetweenTwoFiles()
{
    QFETCH(QByteArray, current);
    QFETCH(QByteArray, next);
    QFETCH(QByteArrayList, expected);
    QByteArrayList changes;
    // Each change is flattened to "Directive: before | after", values joined by ", ", so a row
    // compares whole changes and their order in one list.
    for (const NetworkChange &change : networkChanges(current, next))
        changes << change.directive + ": " + change.before.join(", ") + " | " + change.after.join(", ");
    QCOMPARE(changes, expected);
}

QTEST_GUILESS_MAIN(TestCupsdConfig)
#include "tst_cupsdconfig.moc"
