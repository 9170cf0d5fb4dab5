/*
 * Tests ExtraSettingsDialog, which shows and edits three values of the MarkerTemplate singleton:
 * fonarik_boundary, replace_underscore and charset. Before each test and each data row, init
 * points KELD_MARKER_SYSROOT at a fresh temporary directory and clears the document; cleanup
 * undoes both. As a result, the only charset files the dialog can list are the ones writeCharsets
 * puts under usr/share/cups/charsets there. A dialog reads the stored values when it is built, so
 * every test sets values and writes files first. Clicking Ok writes the shown values back, while
 * Cancel must write nothing.
 */
#include "editor/extrasettingsdialog.h"
#include "model/markertemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
// Looks a child up by object name given as a C string; a missing widget ends the whole run with
// qFatal.
template<typename T>
T *field(const QObject &dialog, const char *name)
{
    T *child = dialog.findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("The dialog has no %s named %s", T::staticMetaObject.className(), name);
    return child;
}

QSpinBox *thresholdBox(const QObject &dialog)
{
    return field<QSpinBox>(dialog, "fonarikThresholdSpinBox");
}

QComboBox *fontBox(const QObject &dialog)
{
    return field<QComboBox>(dialog, "fontComboBox");
}

QCheckBox *underscoreBox(const QObject &dialog)
{
    return field<QCheckBox>(dialog, "replaceUnderScoreCheckBox");
}

// Returns the item texts in list order, so order as well as content can be compared.
QStringList items(const QComboBox &box)
{
    QStringList texts;
    for (int row = 0; row < box.count(); ++row)
        texts << box.itemText(row);
    return texts;
}

// Clicks the standard button, which closes the dialog the way a user's click would.
void click(const QObject &dialog, QDialogButtonBox::StandardButton which)
{
    field<QDialogButtonBox>(dialog, "m_buttonBox")->button(which)->click();
}
}

class TestExtraSettingsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void buildsTheForm();
    void showsTheStoredSettings();
    void clampsTheStoredThreshold_data();
    void clampsTheStoredThreshold();
    void listsUtf8CharsetFilesSortedIgnoringCase();
    void noCharsetFilesGiveAnEmptyBoxAndAnEmptyCharset_data();
    void noCharsetFilesGiveAnEmptyBoxAndAnEmptyCharset();
    void selectsTheStoredCharsetExactly_data();
    void selectsTheStoredCharsetExactly();
    void okWritesAllThreeSettings();
    void cancelChangesNothing();

private:
    QString charsetsDir() const;
    // Creates the charsets folder and one small file per name. A failed check in here returns from
    // this helper only, though the calling test is already marked failed.
    void writeCharsets(const QStringList &names) const;

    // Held by pointer so each test gets a new directory and cleanup can delete it.
    std::unique_ptr<QTemporaryDir> m_sysroot;
};

void TestExtraSettingsDialog::init()
{
    m_sysroot = std::make_unique<QTemporaryDir>();
    QVERIFY(m_sysroot->isValid());
    // Set before any dialog is built, because the dialog looks for charset files under this root.
    qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_sysroot->path()));
    // Values left in the singleton by an earlier test would otherwise show up in the dialog.
    MarkerTemplate::instance().clear();
}

void TestExtraSettingsDialog::cleanup()
{
    // Unset before the directory goes away, so nothing later points into a deleted root.
    qunsetenv("KELD_MARKER_SYSROOT");
    m_sysroot.reset();
}

QString TestExtraSettingsDialog::charsetsDir() const
{
    return m_sysroot->filePath(QStringLiteral("usr/share/cups/charsets"));
}

void TestExtraSettingsDialog::writeCharsets(const QStringList &names) const
{
    QVERIFY(QDir().mkpath(charsetsDir()));
    for (const QString &name : names) {
        QFile file(charsetsDir() + QLatin1Char('/') + name);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
        file.write("charset utf8\n");
    }
}

void TestExtraSettingsDialog::buildsTheForm()
{
    ExtraSettingsDialog dialog(nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("ExtraSettingsDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Extra Marker Settings"));
    QCOMPARE(dialog.size(), QSize(488, 176));
    QCOMPARE(field<QLabel>(dialog, "label")->text(), QStringLiteral("\"Fonarik\" copies threshold:"));
    QCOMPARE(field<QLabel>(dialog, "label_3")->text(), QStringLiteral("Font:"));
    QCOMPARE(underscoreBox(dialog)->text(), QStringLiteral("Replace underscore by space in the level/category names"));
    // The threshold box accepts 2 to 99; the clamping rows rely on these bounds.
    QCOMPARE(thresholdBox(dialog)->minimum(), 2);
    QCOMPARE(thresholdBox(dialog)->maximum(), 99);
    const auto buttons = field<QDialogButtonBox>(dialog, "m_buttonBox");
    QCOMPARE(buttons->orientation(), Qt::Horizontal);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

void TestExtraSettingsDialog::showsTheStoredSettings()
{
    // Written before the dialog is built, since the list is read at construction.
    writeCharsets({QStringLiteral("utf-8"), QStringLiteral("utf-8.koi8-r")});
    MarkerTemplate &document = MarkerTemplate::instance();
    document.setValue(QStringLiteral("fonarik_boundary"), QStringLiteral("12"));
    document.setValue(QStringLiteral("replace_underscore"), QStringLiteral("1"));
    document.setValue(QStringLiteral("charset"), QStringLiteral("utf-8.koi8-r"));

    ExtraSettingsDialog dialog(nullptr);
    QCOMPARE(thresholdBox(dialog)->value(), 12);
    QVERIFY(underscoreBox(dialog)->isChecked());
    QCOMPARE(fontBox(dialog)->currentText(), QStringLiteral("utf-8.koi8-r"));
}

void TestExtraSettingsDialog::clampsTheStoredThreshold_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");

    QTest::newRow("above the maximum") << QStringLiteral("150") << 99;
    QTest::newRow("the maximum") << QStringLiteral("99") << 99;
    // Anything below 2, and text that is not a number, both come out as the minimum of 2.
    QTest::newRow("below the minimum") << QStringLiteral("1") << 2;
    QTest::newRow("not a number") << QStringLiteral("many") << 2;
}

void TestExtraSettingsDialog::clampsTheStoredThreshold()
{
    QFETCH(QString, stored);
    QFETCH(int, shown);
    MarkerTemplate::instance().setValue(QStringLiteral("fonarik_boundary"), stored);

    ExtraSettingsDialog dialog(nullptr);
    QCOMPARE(thresholdBox(dialog)->value(), shown);
    click(dialog, QDialogButtonBox::Ok);
    // Ok writes the shown, clamped value, so a stored 150 becomes 99 afterwards.
    QCOMPARE(MarkerTemplate::instance().value(QStringLiteral("fonarik_boundary")), QString::number(shown));
}

void TestExtraSettingsDialog::listsUtf8CharsetFilesSortedIgnoringCase()
{
    // Only a file named utf-8, or one starting with utf-8., is listed; koi8-r, utf-8x and xutf-8
    // are left out. The order a, B, c shows that the sort ignores case, and the bare utf-8 sorts
    // first.
    writeCharsets({QStringLiteral("utf-8.c"),
                   QStringLiteral("utf-8.B"),
                   QStringLiteral("utf-8"),
                   QStringLiteral("utf-8.a"),
                   QStringLiteral("koi8-r"),
                   QStringLiteral("utf-8x"),
                   QStringLiteral("xutf-8")});
    // A folder named like a charset is no charset file.
    QVERIFY(QDir().mkpath(charsetsDir() + QStringLiteral("/utf-8.dir")));

    ExtraSettingsDialog dialog(nullptr);
    const QStringList expected{QStringLiteral("utf-8"), QStringLiteral("utf-8.a"), QStringLiteral("utf-8.B"), QStringLiteral("utf-8.c")};
    QCOMPARE(items(*fontBox(dialog)), expected);
}

void TestExtraSettingsDialog::noCharsetFilesGiveAnEmptyBoxAndAnEmptyCharset_data()
{
    QTest::addColumn<bool>("createFolder");
    QTest::addColumn<QStringList>("files");

    // Three ways to end with no listed charset: no folder, an empty folder, and a folder holding
    // only non-UTF-8 names.
    QTest::newRow("missing folder") << false << QStringList();
    QTest::newRow("empty folder") << true << QStringList();
    QTest::newRow("only other charsets") << true << QStringList{QStringLiteral("koi8-r"), QStringLiteral("cp1251")};
}

void TestExtraSettingsDialog::noCharsetFilesGiveAnEmptyBoxAndAnEmptyCharset()
{
    QFETCH(bool, createFolder);
    QFETCH(QStringList, files);
    if (createFolder)
        writeCharsets(files);

    ExtraSettingsDialog dialog(nullptr);
    QCOMPARE(fontBox(dialog)->count(), 0);
    click(dialog, QDialogButtonBox::Ok);
    // Ok must still write the charset key, with an empty value, rather than leave it out.
    QVERIFY2(MarkerTemplate::instance().settings().contains(QStringLiteral("charset")), "Ok dropped the charset setting");
    QCOMPARE(MarkerTemplate::instance().value(QStringLiteral("charset")), QString());
}

void TestExtraSettingsDialog::selectsTheStoredCharsetExactly_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selected");

    QTest::newRow("listed") << QStringLiteral("utf-8.koi8-r") << QStringLiteral("utf-8.koi8-r");
    QTest::newRow("listed first") << QStringLiteral("utf-8") << QStringLiteral("utf-8");
    // Matching is case-sensitive, so a name that differs only in case is not found and the first
    // item is selected instead.
    QTest::newRow("other case") << QStringLiteral("UTF-8.KOI8-R") << QStringLiteral("utf-8");
    // An unknown or empty stored name also falls back to the first item, utf-8.
    QTest::newRow("unknown") << QStringLiteral("utf-8.gone") << QStringLiteral("utf-8");
    QTest::newRow("empty") << QString() << QStringLiteral("utf-8");
}

void TestExtraSettingsDialog::selectsTheStoredCharsetExactly()
{
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    writeCharsets({QStringLiteral("utf-8"), QStringLiteral("utf-8.cp1251"), QStringLiteral("utf-8.koi8-r")});
    MarkerTemplate::instance().setValue(QStringLiteral("charset"), stored);

    ExtraSettingsDialog dialog(nullptr);
    QCOMPARE(fontBox(dialog)->currentText(), selected);
    click(dialog, QDialogButtonBox::Ok);
    // Ok then stores the selected name, so a fallback replaces the stored one.
    QCOMPARE(MarkerTemplate::instance().value(QStringLiteral("charset")), selected);
}

void TestExtraSettingsDialog::okWritesAllThreeSettings()
{
    writeCharsets({QStringLiteral("utf-8"), QStringLiteral("utf-8.cp1251")});
    ExtraSettingsDialog dialog(nullptr);
    thresholdBox(dialog)->setValue(7);
    underscoreBox(dialog)->setChecked(true);
    fontBox(dialog)->setCurrentText(QStringLiteral("utf-8.cp1251"));

    click(dialog, QDialogButtonBox::Ok);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const MarkerTemplate &document = MarkerTemplate::instance();
    QCOMPARE(document.value(QStringLiteral("fonarik_boundary")), QStringLiteral("7"));
    QCOMPARE(document.value(QStringLiteral("replace_underscore")), QStringLiteral("1"));
    QCOMPARE(document.value(QStringLiteral("charset")), QStringLiteral("utf-8.cp1251"));

    // A second dialog reads the stored 1 back as checked; unchecking it must store 0 rather than
    // drop the key.
    ExtraSettingsDialog again(nullptr);
    underscoreBox(again)->setChecked(false);
    click(again, QDialogButtonBox::Ok);
    QCOMPARE(document.value(QStringLiteral("replace_underscore")), QStringLiteral("0"));
}

void TestExtraSettingsDialog::cancelChangesNothing()
{
    writeCharsets({QStringLiteral("utf-8"), QStringLiteral("utf-8.cp1251")});
    MarkerTemplate &document = MarkerTemplate::instance();
    // An unknown charset and an out-of-range threshold would both be rewritten by Ok.
    document.setValue(QStringLiteral("charset"), QStringLiteral("utf-8.gone"));
    document.setValue(QStringLiteral("fonarik_boundary"), QStringLiteral("150"));
    // The whole settings hash is kept, so any key that Cancel adds, removes or changes fails the
    // comparison.
    const QHash<QString, QString> before = document.settings();

    ExtraSettingsDialog dialog(nullptr);
    // Every field is changed first, so Cancel has something to discard.
    thresholdBox(dialog)->setValue(3);
    underscoreBox(dialog)->setChecked(true);
    fontBox(dialog)->setCurrentText(QStringLiteral("utf-8.cp1251"));
    click(dialog, QDialogButtonBox::Cancel);

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(document.settings(), before);
}

QTEST_MAIN(TestExtraSettingsDialog)
#include "tst_extrasettingsdialog.moc"
