/*
 * Tests the two-page font installation wizard. On the first page, four read-only fields are filled
 * through browse buttons, and each browse button opens a file dialog that a ModalAnswerer answers
 * in turn. The second page takes a name and lists the charset file and four font files an
 * installation would write, each marked with a theme icon for whether a file already exists there.
 * Install (the Finish button) is enabled only when the name is not empty and no listed target
 * exists. FontFixture sets up its fonts before each test and tears them down after it.
 */
#include "fontfixture.h"
#include "../app/modalanswerer.h"

#include "fonts/fontwizard.h"

#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

/// Picking the four files and the name, and the live list of files an installation would overwrite.
class TestFontWizard : public QObject, public FontFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests. Test mode keeps QStandardPaths away from the user's real
    // folders, and the attribute makes file dialogs Qt widgets instead of platform dialogs.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // The icons tell conflicts apart; the test needs a theme that has both.
        QIcon::setThemeSearchPaths({QStringLiteral("/usr/share/icons")});
        // QIcon::name() returns a name only for icons created from a theme, so without this theme
        // the entries from listed() would lose their marks.
        QIcon::setThemeName(QStringLiteral("breeze"));
    }
    void init()
    {
        // Runs before each test, so every test starts from the fixture's fresh font files;
        // cleanup() removes them again.
        setUpFonts();
    }
    void cleanup()
    {
        tearDownFonts();
    }

    void hasTitlesAndInstallButton();
    void browseFillsFieldAndRemembersFolder();
    void nextNeedsAllFourFiles();
    void conflictListShowsEveryTarget_data();
    void conflictListShowsEveryTarget();
    void emptyNameKeepsListAndInstallDisabled();
    void nameIsOneFileName();

private:
    /// The wizard on its name page with four fonts chosen.
    void openNamePage(FontWizard &wizard, const QStringList &fonts);
    // Each row of the conflict list as its icon name, a blank, then its text, for example
    // "dialog-ok-apply /usr/share/cups/charsets/utf-8.Demo".
    static QStringList listed(const FontWizard &wizard);
};

// Looks the widget up by object name and returns null when none matches; hasTitlesAndInstallButton
// relies on that null to catch a renamed field.
static QLineEdit *lineEdit(const QWizard &wizard, const char *name)
{
    return wizard.findChild<QLineEdit *>(QLatin1String(name));
}

void TestFontWizard::hasTitlesAndInstallButton()
{
    FontWizard wizard;
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Font Installation"));
    QCOMPARE(wizard.buttonText(QWizard::FinishButton), QStringLiteral("Install"));
    QCOMPARE(wizard.pageIds().size(), 2);
    QCOMPARE(wizard.page(wizard.pageIds().at(0))->objectName(), QStringLiteral("FontSelectPage"));
    QCOMPARE(wizard.page(wizard.pageIds().at(0))->title(), QStringLiteral("Font Selection"));
    QCOMPARE(wizard.page(wizard.pageIds().at(0))->subTitle(), QStringLiteral("Select True Type font for every style"));
    QCOMPARE(wizard.page(wizard.pageIds().at(1))->objectName(), QStringLiteral("FontNamePage"));
    QCOMPARE(wizard.page(wizard.pageIds().at(1))->title(), QStringLiteral("Font Name"));
    QCOMPARE(wizard.page(wizard.pageIds().at(1))->subTitle(), QStringLiteral("Enter font name"));
    // Read-only fields can be filled only through the browse buttons or by code, which the other
    // tests do with setText.
    for (const char *name : {"normalLineEdit", "obliqueLineEdit", "boldLineEdit", "boldObliqueLineEdit"})
        QVERIFY2(lineEdit(wizard, name) && lineEdit(wizard, name)->isReadOnly(), name);
}

void TestFontWizard::browseFillsFieldAndRemembersFolder()
{
    FontWizard wizard;
    wizard.show();
    const QString regular = sourceFont(QStringLiteral("one/regular.ttf"));
    const QString heavy = sourceFont(QStringLiteral("two/heavy.ttf"));
    ModalAnswerer answerer;
    // The four answers are used in the order the buttons are clicked: normal gets regular, oblique
    // is cancelled, and bold and bold-oblique both get heavy.
    answerer.fileDialog(regular);
    answerer.cancelFileDialog();
    answerer.fileDialog(heavy);
    answerer.fileDialog(heavy);

    wizard.findChild<QToolButton *>(QStringLiteral("normalFontButton"))->click();
    wizard.findChild<QToolButton *>(QStringLiteral("obliqueFontButton"))->click();
    wizard.findChild<QToolButton *>(QStringLiteral("boldFontButton"))->click();
    wizard.findChild<QToolButton *>(QStringLiteral("boldObliqueButton"))->click();

    QVERIFY2(answerer.problems().isEmpty(), qPrintable(answerer.problems()));
    // seen() records each dialog that was shown. Its title, text and informativeText hold the
    // dialog's caption, start folder and file filter.
    QCOMPARE(answerer.seen().at(0).title, QStringLiteral("Select Font File"));
    // Nothing has been chosen yet, so the first dialog starts in the home folder.
    QCOMPARE(answerer.seen().at(0).text, QDir::homePath());
    QCOMPARE(answerer.seen().at(0).informativeText, QStringLiteral("TTF font (*.ttf)"));
    // A cancelled dialog changes neither the field nor the folder.
    QCOMPARE(answerer.seen().at(2).text, QFileInfo(regular).path());
    // The third answer stored heavy's folder, so the fourth dialog opens there.
    QCOMPARE(answerer.seen().at(3).text, QFileInfo(heavy).path());
    QCOMPARE(wizard.field(QStringLiteral("normal_font")).toString(), regular);
    // The oblique dialog was cancelled, so its field stays empty.
    QCOMPARE(wizard.field(QStringLiteral("oblique_font")).toString(), QString());
    QCOMPARE(wizard.field(QStringLiteral("bold_font")).toString(), heavy);
    QCOMPARE(wizard.field(QStringLiteral("bold_oblique_font")).toString(), heavy);
}

void TestFontWizard::nextNeedsAllFourFiles()
{
    FontWizard wizard;
    wizard.show();
    const char *const names[] = {"normalLineEdit", "obliqueLineEdit", "boldLineEdit", "boldObliqueLineEdit"};
    for (const char *name : names) {
        // Checked before each field is filled, so Next must stay disabled with zero, one, two and
        // three fields set.
        QVERIFY2(!wizard.button(QWizard::NextButton)->isEnabled(), name);
        // The paths need not exist: here only non-empty fields make the page complete.
        lineEdit(wizard, name)->setText(QStringLiteral("/f/%1.ttf").arg(QLatin1String(name)));
    }
    // All four fields are set only after the loop, so this is the first point where Next may be
    // enabled.
    QVERIFY(wizard.button(QWizard::NextButton)->isEnabled());
}

// fonts needs at least four entries, which fill the normal, oblique, bold and bold-oblique fields
// in that order.
void TestFontWizard::openNamePage(FontWizard &wizard, const QStringList &fonts)
{
    wizard.show();
    lineEdit(wizard, "normalLineEdit")->setText(fonts.at(0));
    lineEdit(wizard, "obliqueLineEdit")->setText(fonts.at(1));
    lineEdit(wizard, "boldLineEdit")->setText(fonts.at(2));
    lineEdit(wizard, "boldObliqueLineEdit")->setText(fonts.at(3));
    // next() moves on only when the first page is complete, and the comparison below confirms the
    // name page was reached.
    wizard.next();
    QCOMPARE(wizard.currentPage()->objectName(), QStringLiteral("FontNamePage"));
}

QStringList TestFontWizard::listed(const FontWizard &wizard)
{
    QStringList items;
    const auto *list = wizard.findChild<QListWidget *>(QStringLiteral("conflictsListWidget"));
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row)->icon().name() + QLatin1Char(' ') + list->item(row)->text();
    return items;
}

void TestFontWizard::conflictListShowsEveryTarget_data()
{
    // Each row names the text typed, the files created beforehand, and the expected list. The list
    // holds the charset file first, then the normal, oblique, bold and bold-oblique fonts.
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("expected");

    const QString ok = QStringLiteral("dialog-ok-apply ");
    const QString cancel = QStringLiteral("dialog-cancel ");
    const QString fonts = QStringLiteral("/usr/share/cups/fonts/");
    // Each font target keeps the source file's name up to its last dot and ends in .t42, so
    // "Sans.Oblique.ttf" becomes "Sans.Oblique.t42".
    const QStringList styles{fonts + QStringLiteral("Sans.t42"), fonts + QStringLiteral("Sans.Oblique.t42"), fonts + QStringLiteral("Sans-Bold.t42"),
                             fonts + QStringLiteral("Sans-BoldOblique.t42")};
    const QString demo = QStringLiteral("/usr/share/cups/charsets/utf-8.Demo");
    // The list with all five targets marked free, the given charset path first.
    auto allOk = [&](const QString &charset) {
        QStringList items{ok + charset};
        for (const QString &style : styles)
            items << ok + style;
        return items;
    };
    QTest::newRow("new name, nothing installed") << QStringLiteral("Demo") << QStringList() << allOk(demo);
    // Typing "Demo" targets utf-8.Demo, which already exists, so only that row turns to cancel.
    QTest::newRow("prefix added before the check") << QStringLiteral("Demo") << QStringList{demo} << QStringList(allOk(demo)).replaceInStrings(ok + demo, cancel + demo);
    // A name already starting with "utf-8." is not prefixed a second time.
    QTest::newRow("prefix typed") << QStringLiteral("utf-8.Demo") << QStringList{demo} << QStringList(allOk(demo)).replaceInStrings(ok + demo, cancel + demo);
    const QString upper = QStringLiteral("/usr/share/cups/charsets/utf-8.UTF-8.Demo");
    // The prefix check is case-sensitive: "UTF-8.Demo" gets the prefix, so the target becomes
    // utf-8.UTF-8.Demo and the existing UTF-8.Demo file does not conflict.
    QTest::newRow("upper-case prefix is no prefix") << QStringLiteral("UTF-8.Demo") << QStringList{QStringLiteral("/usr/share/cups/charsets/UTF-8.Demo")} << allOk(upper);
    QStringList boldInstalled = allOk(demo);
    // Index 3, because row 0 holds the charset file and the bold font is the third style.
    boldInstalled[3] = cancel + styles.at(2);
    QTest::newRow("bold font installed, new name") << QStringLiteral("Demo") << QStringList{styles.at(2)} << boldInstalled;
    QStringList dottedInstalled = allOk(demo);
    // Row 2 is the oblique font. Its dotted name is matched whole, not cut at the first dot.
    dottedInstalled[2] = cancel + styles.at(1);
    QTest::newRow("dotted file name named whole") << QStringLiteral("Demo") << QStringList{styles.at(1)} << dottedInstalled;
    // Only the exact target with .t42 counts; a file named after the base name alone is not a
    // conflict.
    QTest::newRow("base name up to the first dot is no conflict") << QStringLiteral("Demo") << QStringList{fonts + QStringLiteral("Sans.Oblique")} << allOk(demo);
}

void TestFontWizard::conflictListShowsEveryTarget()
{
    QFETCH(QString, fontName);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, expected);
    for (const QString &path : existing)
        QVERIFY(QFile(SystemPaths::resolve(path)).open(QIODevice::WriteOnly));
    FontWizard wizard;
    openNamePage(wizard, {QStringLiteral("/f/Sans.ttf"), QStringLiteral("/f/Sans.Oblique.ttf"), QStringLiteral("/f/Sans-Bold.ttf"),
                          QStringLiteral("/f/Sans-BoldOblique.ttf")});

    // Typed one key at a time, so the list is rebuilt on every edit, and only the state after the
    // last key is compared.
    QTest::keyClicks(lineEdit(wizard, "fontNameLineEdit"), fontName);

    QCOMPARE(listed(wizard), expected);
    // Install is enabled exactly when no row carries the cancel icon.
    QCOMPARE(wizard.button(QWizard::FinishButton)->isEnabled(), !expected.join(QLatin1Char('\n')).contains(QLatin1String("dialog-cancel")));
}

void TestFontWizard::emptyNameKeepsListAndInstallDisabled()
{
    FontWizard wizard;
    openNamePage(wizard, {QStringLiteral("/f/a.ttf"), QStringLiteral("/f/b.ttf"), QStringLiteral("/f/c.ttf"), QStringLiteral("/f/d.ttf")});
    QTest::keyClicks(lineEdit(wizard, "fontNameLineEdit"), QStringLiteral("X"));
    const QStringList shown = listed(wizard);
    // Five rows: the charset file plus the four fonts.
    QCOMPARE(shown.size(), 5);
    QVERIFY(wizard.button(QWizard::FinishButton)->isEnabled());

    // Deleting the only character leaves the name empty.
    QTest::keyClick(lineEdit(wizard, "fontNameLineEdit"), Qt::Key_Backspace);

    // With an empty name, the list keeps the rows shown for the last non-empty name, while Install
    // becomes disabled.
    QCOMPARE(listed(wizard), shown);
    QVERIFY(!wizard.button(QWizard::FinishButton)->isEnabled());
}

void TestFontWizard::nameIsOneFileName()
{
    FontWizard wizard;
    openNamePage(wizard, {QStringLiteral("/f/a.ttf"), QStringLiteral("/f/b.ttf"), QStringLiteral("/f/c.ttf"), QStringLiteral("/f/d.ttf")});
    // The name becomes a file in the charset folder: no folder separators, no blanks.
    QTest::keyClicks(lineEdit(wizard, "fontNameLineEdit"), QStringLiteral("../My Serif"));
    // The slash and the blank are dropped, while the dots stay.
    QCOMPARE(wizard.field(QStringLiteral("font_name")).toString(), QStringLiteral("..MySerif"));
    // The charset target is "utf-8." followed by the cleaned name, which gives three dots in a row
    // here.
    QCOMPARE(listed(wizard).first(), QStringLiteral("dialog-ok-apply /usr/share/cups/charsets/utf-8...MySerif"));
}

QTEST_MAIN(TestFontWizard)

#include "tst_fontwizard.moc"
