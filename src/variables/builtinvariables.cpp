/*
 * Holds the fixed table of built-in variables, each with a name, a description and a sample value
 * for previews. The table is built once on first call and handed out by reference. Descriptions
 * and samples are only marked for translation here, so the stored text is the English source that
 * translators see.
 */
#include "variables/builtinvariables.h"

#include <QCoreApplication>

namespace
{
// Turns three Latin-1 literals into one BuiltInVariable, filling its members in the order name,
// description, preview value; swapping two arguments would silently swap the texts shown.
BuiltInVariable variable(const char *name, const char *description, const char *previewValue)
{
    return BuiltInVariable{QString::fromLatin1(name), QString::fromLatin1(description), QString::fromLatin1(previewValue)};
}
}

// The function-local static is built once, even with concurrent first calls, so every caller gets
// a reference to the same vector, valid until the program exits. QT_TRANSLATE_NOOP returns its
// text unchanged, so a later lookup needs the context "Variables" and the exact literal; editing a
// literal here leaves its existing translations unused until they are redone.
const QVector<BuiltInVariable> &builtInVariables()
{
    // Descriptions and samples stay untranslated here; whoever shows them
    // translates them in the context "Variables".
    static const QVector<BuiltInVariable> variables{
        variable("CURRENT_COPY", QT_TRANSLATE_NOOP("Variables", "Number of currently printed copy"), QT_TRANSLATE_NOOP("Variables", "1")),
        variable("LABEL_NAME", QT_TRANSLATE_NOOP("Variables", "Job label"), QT_TRANSLATE_NOOP("Variables", "Level_1:Category_1")),
        variable("LABEL_NAME_FULL", QT_TRANSLATE_NOOP("Variables", "Full job label"), QT_TRANSLATE_NOOP("Variables", "Level_1:Category_1:Low")),
        variable("LEVEL_NAME", QT_TRANSLATE_NOOP("Variables", "Job level"), QT_TRANSLATE_NOOP("Variables", "Level_1")),
        variable("ILEVEL_NAME", QT_TRANSLATE_NOOP("Variables", "Job integrity level"), QT_TRANSLATE_NOOP("Variables", "Low")),
        variable("CATEGORY_NAME", QT_TRANSLATE_NOOP("Variables", "Job category name"), QT_TRANSLATE_NOOP("Variables", "Category_1")),
        variable("CURRENT_PAGE", QT_TRANSLATE_NOOP("Variables", "Current page"), QT_TRANSLATE_NOOP("Variables", "1")),
        variable("NUM_PAGES", QT_TRANSLATE_NOOP("Variables", "Number of pages"), QT_TRANSLATE_NOOP("Variables", "10")),
        variable("CURRENT_PAGE_CONTINUOUS",
                 QT_TRANSLATE_NOOP("Variables", "Current page (continuous numbering between copies)"),
                 QT_TRANSLATE_NOOP("Variables", "1")),
        variable("NUM_PAGES_CONTINUOUS", QT_TRANSLATE_NOOP("Variables", "Number of pages (including copies)"), QT_TRANSLATE_NOOP("Variables", "10")),
        variable("DATE", QT_TRANSLATE_NOOP("Variables", "Current date"), QT_TRANSLATE_NOOP("Variables", "22.01.2018")),
        variable("TIME", QT_TRANSLATE_NOOP("Variables", "Current time"), QT_TRANSLATE_NOOP("Variables", "10:30:54")),
        variable("mac-distribution", QT_TRANSLATE_NOOP("Variables", "Distribution list"), QT_TRANSLATE_NOOP("Variables", "address 1^address 2")),
        variable("mac-inv-num", QT_TRANSLATE_NOOP("Variables", "Job number, assigned by printing operator"), QT_TRANSLATE_NOOP("Variables", "001/X")),
        variable("mac-job-user-name", QT_TRANSLATE_NOOP("Variables", "Marker user name"), QT_TRANSLATE_NOOP("Variables", "user")),
        variable("mac-owner-phone", QT_TRANSLATE_NOOP("Variables", "User's working phone number"), QT_TRANSLATE_NOOP("Variables", "123-45-67")),
        variable("mac-workplace-id", QT_TRANSLATE_NOOP("Variables", "User's workstation name/ID"), QT_TRANSLATE_NOOP("Variables", "WORKSTATION-1")),
        variable("mac-job-mac-level-name", QT_TRANSLATE_NOOP("Variables", "Degree of secrecy"), QT_TRANSLATE_NOOP("Variables", "Top secret")),
        variable("mac-job-mac-level-reason", QT_TRANSLATE_NOOP("Variables", "Privacy reason (list item)"), QT_TRANSLATE_NOOP("Variables", "2")),
        variable("mac-job-user-full-name", QT_TRANSLATE_NOOP("Variables", "Marker user full name"), QT_TRANSLATE_NOOP("Variables", "Jack The Printer")),
        variable("mac-job-originating-user-full-name",
                 QT_TRANSLATE_NOOP("Variables", "Job originating user full name"),
                 QT_TRANSLATE_NOOP("Variables", "John Smith")),
        variable("job-name", QT_TRANSLATE_NOOP("Variables", "Job name, given by user"), QT_TRANSLATE_NOOP("Variables", "Spreadsheet 1")),
        variable("copies", QT_TRANSLATE_NOOP("Variables", "Total copies count"), QT_TRANSLATE_NOOP("Variables", "2")),
        variable("job-originating-user-name", QT_TRANSLATE_NOOP("Variables", "Job originating user name"), QT_TRANSLATE_NOOP("Variables", "user")),
    };
    // Entries reach callers in the order written above. Names come in two spellings, upper-case
    // with underscores and lower-case with hyphens; job-name, copies and job-originating-user-name
    // carry the names of standard IPP job attributes. Every sample is a string, numbers included,
    // so previews show it as written.
    return variables;
}
