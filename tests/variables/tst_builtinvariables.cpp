/*
 * Pins the built-in variable catalogue. For each position it checks the name, the untranslated
 * description and the preview value, and it separately checks that the catalogue has 24 entries
 * and is one shared list. Together these fix both the content and the order of the catalogue, so
 * inserting or reordering an entry fails the per-row checks.
 */
#include "variables/builtinvariables.h"

#include <QTest>

class TestBuiltInVariables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogueEntry_data();
    void catalogueEntry();
    void holdsExactlyTheCatalogue();
};

void TestBuiltInVariables::catalogueEntry_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("previewValue");

    // Rows are in catalogue order, and a row's position becomes the index it is compared at, so
    // this table must be reordered together with the catalogue.
    const char *const table[][3] = {
        {"CURRENT_COPY", "Number of currently printed copy", "1"},
        {"LABEL_NAME", "Job label", "Level_1:Category_1"},
        {"LABEL_NAME_FULL", "Full job label", "Level_1:Category_1:Low"},
        {"LEVEL_NAME", "Job level", "Level_1"},
        {"ILEVEL_NAME", "Job integrity level", "Low"},
        {"CATEGORY_NAME", "Job category name", "Category_1"},
        {"CURRENT_PAGE", "Current page", "1"},
        {"NUM_PAGES", "Number of pages", "10"},
        {"CURRENT_PAGE_CONTINUOUS", "Current page (continuous numbering between copies)", "1"},
        {"NUM_PAGES_CONTINUOUS", "Number of pages (including copies)", "10"},
        {"DATE", "Current date", "22.01.2018"},
        {"TIME", "Current time", "10:30:54"},
        {"mac-distribution", "Distribution list", "address 1^address 2"},
        {"mac-inv-num", "Job number, assigned by printing operator", "001/X"},
        {"mac-job-user-name", "Marker user name", "user"},
        {"mac-owner-phone", "User's working phone number", "123-45-67"},
        {"mac-workplace-id", "User's workstation name/ID", "WORKSTATION-1"},
        {"mac-job-mac-level-name", "Degree of secrecy", "Top secret"},
        {"mac-job-mac-level-reason", "Privacy reason (list item)", "2"},
        {"mac-job-user-full-name", "Marker user full name", "Jack The Printer"},
        {"mac-job-originating-user-full-name", "Job originating user full name", "John Smith"},
        {"job-name", "Job name, given by user", "Spreadsheet 1"},
        {"copies", "Total copies count", "2"},
        {"job-originating-user-name", "Job originating user name", "user"},
    };
    int index = 0;
    for (const auto &row : table) {
        // The attribute name doubles as the data tag, so a failure names the variable; index++
        // numbers the rows 0 to 23.
        QTest::newRow(row[0]) << index++ << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]) << QString::fromLatin1(row[2]);
    }
}

void TestBuiltInVariables::catalogueEntry()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, previewValue);
    // Checked first, so that a shorter catalogue fails this row instead of indexing past its end.
    QVERIFY(index < builtInVariables().size());
    const BuiltInVariable &variable = builtInVariables().at(index);
    QCOMPARE(variable.name, name);
    QCOMPARE(variable.description, description);
    QCOMPARE(variable.previewValue, previewValue);
}

void TestBuiltInVariables::holdsExactlyTheCatalogue()
{
    QCOMPARE(builtInVariables().size(), 24);
    // Both calls give the same address, so the function hands out one instance by reference rather
    // than building a new list each time.
    QCOMPARE(&builtInVariables(), &builtInVariables());
}

QTEST_GUILESS_MAIN(TestBuiltInVariables)
#include "tst_builtinvariables.moc"
