/*
 * Drives a StringEditor dialog through its widgets and checks the marker line it reads and writes,
 * where a line is style, size, underline, family and element text joined by colons. The helpers in
 * the anonymous namespace find controls by object name, click elements by their drawn bounds and
 * fire combo-box activations, so each test acts much as a user would. Every test shares the
 * VariableStore singleton seeded in initTestCase, and the job-attribute test restores it
 * afterwards so that later tests see the same names. The template test also clears the
 * MarkerTemplate singleton before it saves and reloads.
 */
#include "editor/linewidget.h"
#include "editor/stringeditor.h"
#include "model/markerstring.h"
#include "model/markertemplate.h"
#include "variables/variablestore.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace
{
template<typename T>
T *child(const StringEditor &editor, const char *name)
{
    // Looks the control up by object name, so renaming a widget in the dialog breaks the test here
    // rather than deeper in a check.
    T *widget = editor.findChild<T *>(QString::fromLatin1(name));
    if (!widget) {
        // qFatal aborts the whole run, not just the current test function, because a missing
        // control makes every later check meaningless.
        qFatal("no %s", name);
    }
    return widget;
}

LineWidget *lineWidget(const StringEditor &editor)
{
    // A null name becomes a null QString, and findChild with a null name matches any object name,
    // so this returns the first LineWidget child.
    return child<LineWidget>(editor, nullptr);
}

int elementCount(const StringEditor &editor)
{
    // bounds() holds one right edge per element, so its size is the element count; an empty line
    // gives 0.
    return lineWidget(editor)->bounds().size();
}

// A click into the middle of an element's box, as the user picks it.
void pick(StringEditor &editor, int index)
{
    LineWidget *row = lineWidget(editor);
    // An element's box runs from the previous element's right edge, or from 0 for the first, to
    // its own right edge.
    const int left = index == 0 ? 0 : row->bounds().at(index - 1);
    // Clicks halfway between those edges and halfway down the row; with bounds {30, 60, 90} and
    // index 1 it clicks x = 45.
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint((left + row->bounds().at(index)) / 2, row->height() / 2));
}

void activate(QComboBox *box, int row)
{
    box->setCurrentIndex(row);
    // setCurrentIndex alone does not emit activated, which Qt only emits for user choices, so the
    // signal is raised by hand to reach the dialog's slots.
    Q_EMIT box->activated(row);
}

int typeRow(const StringEditor &editor, MarkerElement::ElementType type)
{
    // Searches by item data rather than row, so the tests do not depend on the order of the type
    // list; it yields -1 when the type is absent.
    return child<QComboBox>(editor, "m_typeComboBox")->findData(QVariant::fromValue(type));
}

QString enabledButtons(const StringEditor &editor)
{
    QStringList names;
    // The fixed order makes the joined result stable; with only Append and Delete enabled it reads
    // "Append,Delete".
    for (const char *name : {"m_appendButton", "m_prependButton", "m_leftButton", "m_rightButton", "m_deleteButton"}) {
        if (child<QPushButton>(editor, name)->isEnabled()) {
            names << child<QPushButton>(editor, name)->text();
        }
    }
    return names.join(QLatin1Char(','));
}

QString textOf(const StringEditor &editor)
{
    // The expectations compare this with element text only, such as "a{B}Nc", without the four
    // font fields in front of it.
    return markerText(editor.getMarkerString());
}

QString firstVariableNamed(bool (*matches)(const QString &))
{
    const QStringList names = VariableStore::instance().names();
    const auto it = std::find_if(names.cbegin(), names.cend(), matches);
    // Returns an empty string when no name matches, and otherwise the first match in the store's
    // name order.
    return it == names.cend() ? QString() : *it;
}
}

class TestStringEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode keeps settings and standard paths apart from the user's, and the clear starts
        // every run from empty settings.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("keld-admin-marker-test"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_stringeditor"));
        QSettings().clear();
        // The debug category must be on, or the messages that logsItsSteps expects are never
        // emitted and its ignoreMessage calls fail.
        QLoggingCategory::setFilterRules(QStringLiteral("keld-admin-marker.debug=true"));
        VariableStore &store = VariableStore::instance();
        // The two FREEIPA: names feed the FreeIPA-attribute tests; mail is added before cn, yet
        // the combo lists cn first.
        store.setVariable(QStringLiteral("FREEIPA:mail"), QStringLiteral("user@example.org"), QStringLiteral("Mail address"));
        store.setVariable(QStringLiteral("FREEIPA:cn"), QStringLiteral("User Name"), QStringLiteral("Common name"));
        // A name that would end its element early cannot be offered.
        store.setVariable(QStringLiteral("A}B"), QStringLiteral("v"), QStringLiteral("Broken name"));
    }

    void freshDialogOffersOnlyAppend()
    {
        StringEditor editor;
        // A new dialog has no elements and no selection, so only Append is enabled and the element
        // group stays disabled.
        QCOMPARE(editor.windowTitle(), QStringLiteral("String Editor"));
        QCOMPARE(enabledButtons(editor), QStringLiteral("Append"));
        QVERIFY(!child<QGroupBox>(editor, "m_elementBox")->isEnabled());
        QCOMPARE(child<QScrollArea>(editor, "m_scrollArea")->widget(), lineWidget(editor));
        QCOMPARE(child<QSpinBox>(editor, "m_fontSizeSpinBox")->minimum(), 8);
        QCOMPARE(child<QSpinBox>(editor, "m_fontSizeSpinBox")->maximum(), 40);
        auto *types = child<QComboBox>(editor, "m_typeComboBox");
        // The type combo is expected to hold exactly four kinds.
        QCOMPARE(types->count(), 4);
        const QStringList labels{QStringLiteral("Plain Text"), QStringLiteral("Variable"), QStringLiteral("Script"), QStringLiteral("FreeIPA attribute")};
        for (int row = 0; row < types->count(); ++row) {
            QCOMPARE(types->itemText(row), labels.at(row));
            // Each row's data is the ElementType whose value equals the row, which is why a logged
            // type of 3 means FreeIPA attribute.
            QCOMPARE(int(types->itemData(row).value<MarkerElement::ElementType>()), row);
        }
        auto *styles = child<QComboBox>(editor, "m_fontStyleComboBox");
        // The style combo keeps the written keyword as data and the readable label as text.
        QCOMPARE(styles->itemData(3).toString(), QStringLiteral("bolditalic"));
        QCOMPARE(styles->itemText(3), QStringLiteral("Bold Italic"));
    }

    void roundTrips_data()
    {
        QTest::addColumn<QString>("markerString");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<int>("elements");
        QTest::addColumn<QString>("result");

        // Each row gives the input line, what the style combo, size spin box and underline box
        // should show, the element count, and the line written back.
        QTest::newRow("unchanged") << "bolditalic:20:underline:PT Onyra Serif:{DATE}" << "bolditalic" << 20 << true << 1
                                   << "bolditalic:20:underline:PT Onyra Serif:{DATE}";
        // What the controls cannot show goes back as the line had it, not as they show it.
        QTest::newRow("family kept") << "normal:12::Arial:Page {CURRENT_PAGE} of [LABEL_NAME]" << "normal" << 12 << false << 4
                                     << "normal:12::Arial:Page {CURRENT_PAGE} of [LABEL_NAME]";
        // The spin box clamps 6 to its minimum of 8, but the line still writes 6 because that
        // control was never set.
        QTest::newRow("small size kept") << "bold:6::PT Onyra Serif:x" << "bold" << 8 << false << 1 << "bold:6::PT Onyra Serif:x";
        QTest::newRow("large size kept") << "italic:72::F:x" << "italic" << 40 << false << 1 << "italic:72::F:x";
        // Nothing in this line fits the controls, so they show their fallbacks (normal and the
        // spin maximum of 40) while the line is written back unchanged.
        QTest::newRow("nothing shown kept") << "weird:99999:strike:F:Page {CURRENT_PAGE}" << "normal" << 40 << false << 2
                                            << "weird:99999:strike:F:Page {CURRENT_PAGE}";
        QTest::newRow("size no number kept") << "normal:big::F:x" << "normal" << 12 << false << 1 << "normal:big::F:x";
        // Nested braces stay inside one element, so "{A{B}}" and "[C[D]]" count as two elements,
        // not four.
        QTest::newRow("nested braces") << "normal:12::F:{A{B}}[C[D]]" << "normal" << 12 << false << 2 << "normal:12::F:{A{B}}[C[D]]";
        // An element that is never closed is dropped when written: "a{B" leaves only the plain
        // "a".
        QTest::newRow("unclosed element") << "normal:12::F:a{B" << "normal" << 12 << false << 1 << "normal:12::F:a";
        QTest::newRow("script and FreeIPA") << "normal:12::F:{SCRIPT:/usr/bin/x}[FREEIPA:mail]" << "normal" << 12 << false << 2
                                            << "normal:12::F:{SCRIPT:/usr/bin/x}[FREEIPA:mail]";
        // Only the first four colons split fields, so colons in the element text survive.
        QTest::newRow("colons in text") << "normal:12::F:a:b:c" << "normal" << 12 << false << 1 << "normal:12::F:a:b:c";
        QTest::newRow("unknown style kept") << "heavy:12::F:x" << "normal" << 12 << false << 1 << "heavy:12::F:x";
        QTest::newRow("empty text") << "normal:14::F:" << "normal" << 14 << false << 0 << "normal:14::F:";
        // The trailing space of the last plain element is not written back.
        QTest::newRow("space at the end") << "normal:12::F:Page " << "normal" << 12 << false << 1 << "normal:12::F:Page";
        // An empty line takes the application font size clamped to 8..40 and a default family;
        // "%1" is replaced with that size in roundTrips, giving for example "normal:10::PT Onyra
        // Serif:" for a 10-point font.
        QTest::newRow("a new line") << "" << "normal" << qBound(8, QApplication::font().pointSize(), 40) << false << 0 << "normal:%1::PT Onyra Serif:";
    }

    void roundTrips()
    {
        QFETCH(QString, markerString);
        QFETCH(QString, style);
        QFETCH(int, size);
        QFETCH(bool, underline);
        QFETCH(int, elements);
        QFETCH(QString, result);
        StringEditor editor;
        editor.setMarkerString(markerString);
        QCOMPARE(child<QComboBox>(editor, "m_fontStyleComboBox")->currentData().toString(), style);
        QCOMPARE(child<QSpinBox>(editor, "m_fontSizeSpinBox")->value(), size);
        QCOMPARE(child<QCheckBox>(editor, "m_fontUnderLineCheckBox")->isChecked(), underline);
        QCOMPARE(elementCount(editor), elements);
        // The replace only matters for the "a new line" row; the other expected lines contain no
        // "%1".
        QCOMPARE(editor.getMarkerString(), QString(result).replace(QLatin1String("%1"), QString::number(size)));
    }

    void fontControlsFollowWeightAndStyle_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<QFont::Style>("fontStyle");
        QTest::addColumn<QString>("style");
        QTest::newRow("normal") << 50 << QFont::StyleNormal << "normal";
        // A weight of 57 still shows as normal and 58 as bold; oblique counts as italic, and bold
        // combines with italic.
        QTest::newRow("just below bold") << 57 << QFont::StyleNormal << "normal";
        QTest::newRow("bold threshold") << 58 << QFont::StyleNormal << "bold";
        QTest::newRow("italic") << 57 << QFont::StyleItalic << "italic";
        QTest::newRow("oblique") << 25 << QFont::StyleOblique << "italic";
        QTest::newRow("bold italic") << 75 << QFont::StyleItalic << "bolditalic";
    }

    void fontControlsFollowWeightAndStyle()
    {
        QFETCH(int, weight);
        QFETCH(QFont::Style, fontStyle);
        QFETCH(QString, style);
        // A size of 17 lies inside the spin box range, so the spin box shows it unclamped.
        QFont font(QStringLiteral("DejaVu Sans"), 17, weight);
        font.setStyle(fontStyle);
        font.setUnderline(true);
        StringEditor editor;
        editor.setFontControls(font);
        QCOMPARE(child<QComboBox>(editor, "m_fontStyleComboBox")->currentData().toString(), style);
        QCOMPARE(child<QSpinBox>(editor, "m_fontSizeSpinBox")->value(), 17);
        QVERIFY(child<QCheckBox>(editor, "m_fontUnderLineCheckBox")->isChecked());
    }

    // After each operation "N" is typed: it lands in the new selection when that is plain text.
    void editsTheRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selection");
        QTest::addColumn<QByteArray>("slot");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("newSelection");
        QTest::addColumn<QString>("buttons");

        // Each row gives the starting text, the element to click (-1 for none), the slot to call,
        // the text after "N" is typed, the element count, the new selection and the enabled
        // buttons.
        QTest::newRow("append with no selection") << "a{B}c" << -1 << QByteArray("appendElement") << "Na{B}c" << 4 << 0
                                                  << "Append,Prepend,Shift Right,Delete";
        // Append inserts a plain element after the selection and selects it: with {B} at 1
        // selected, the new element becomes index 2 and takes the "N".
        QTest::newRow("append after selection") << "a{B}c" << 1 << QByteArray("appendElement") << "a{B}Nc" << 4 << 2
                                                << "Append,Prepend,Shift Left,Shift Right,Delete";
        QTest::newRow("append at the end") << "a{B}c" << 2 << QByteArray("appendElement") << "a{B}cN" << 4 << 3 << "Append,Prepend,Shift Left,Delete";
        QTest::newRow("prepend") << "a{B}c" << 1 << QByteArray("prependElement") << "aN{B}c" << 4 << 1
                                 << "Append,Prepend,Shift Left,Shift Right,Delete";
        // Without a selection Prepend, the shifts and Delete do nothing, and the typed "N" goes
        // nowhere since the element editor is disabled.
        QTest::newRow("prepend without selection") << "a{B}c" << -1 << QByteArray("prependElement") << "a{B}c" << 3 << -1 << "Append";
        // Moving "c" from 2 to 1 gives a, c, {B}; the selection follows it, so "N" extends "c"
        // into "cN".
        QTest::newRow("shift left") << "a{B}c" << 2 << QByteArray("moveElementLeft") << "acN{B}" << 3 << 1
                                    << "Append,Prepend,Shift Left,Shift Right,Delete";
        // At either end a shift changes nothing and the selection stays, so "N" is added to the
        // element already selected.
        QTest::newRow("shift left at the start") << "a{B}c" << 0 << QByteArray("moveElementLeft") << "aN{B}c" << 3 << 0
                                                 << "Append,Prepend,Shift Right,Delete";
        QTest::newRow("shift right") << "a{B}c" << 0 << QByteArray("moveElementRight") << "{B}aNc" << 3 << 1
                                     << "Append,Prepend,Shift Left,Shift Right,Delete";
        QTest::newRow("shift right at the end") << "a{B}c" << 2 << QByteArray("moveElementRight") << "a{B}cN" << 3 << 2
                                                << "Append,Prepend,Shift Left,Delete";
        QTest::newRow("shift without selection") << "a{B}c" << -1 << QByteArray("moveElementRight") << "a{B}c" << 3 << -1 << "Append";
        // Deleting {B} selects the element that slid into its place, "c", which is now last, so
        // Shift Right is disabled.
        QTest::newRow("delete in the middle") << "a{B}c" << 1 << QByteArray("deleteElement") << "acN" << 2 << 1 << "Append,Prepend,Shift Left,Delete";
        // Deleting the last element selects the new last one, {B}; its text field is read-only, so
        // the typed "N" changes nothing.
        QTest::newRow("delete the last") << "a{B}c" << 2 << QByteArray("deleteElement") << "a{B}" << 2 << 1 << "Append,Prepend,Shift Left,Delete";
        // Deleting the only element leaves no selection, and only Append stays enabled.
        QTest::newRow("delete the only element") << "{B}" << 0 << QByteArray("deleteElement") << "" << 0 << -1 << "Append";
        QTest::newRow("delete without selection") << "a{B}c" << -1 << QByteArray("deleteElement") << "a{B}c" << 3 << -1 << "Append";
    }

    void editsTheRow()
    {
        QFETCH(QString, text);
        QFETCH(int, selection);
        QFETCH(QByteArray, slot);
        QFETCH(QString, result);
        QFETCH(int, elements);
        QFETCH(int, newSelection);
        QFETCH(QString, buttons);
        StringEditor editor;
        editor.setMarkerString(QStringLiteral("normal:12::F:") + text);
        if (selection >= 0) {
            pick(editor, selection);
        }
        QCOMPARE(lineWidget(editor)->currentIndex(), selection);
        // Calling the slot by name needs it to be a slot or invokable; invokeMethod returns false
        // for an unknown name, so a renamed slot fails here.
        QVERIFY(QMetaObject::invokeMethod(&editor, slot.constData()));
        // Typing after the operation shows which element, if any, the line edit now edits.
        QTest::keyClicks(child<QLineEdit>(editor, "m_textLineEdit"), QStringLiteral("N"));
        QCOMPARE(textOf(editor), result);
        QCOMPARE(elementCount(editor), elements);
        QCOMPARE(lineWidget(editor)->currentIndex(), newSelection);
        // The element group is enabled exactly when something is selected.
        QCOMPARE(child<QGroupBox>(editor, "m_elementBox")->isEnabled(), newSelection >= 0);
        QCOMPARE(enabledButtons(editor), buttons);
    }

    void showsTheSelectedElement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MarkerElement::ElementType>("type");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QString>("variable");

        // Each row gives the single element, the type it should show, the line edit's text,
        // whether that text is read-only, the multi-line box, and the selected variable name.
        QTest::newRow("plain") << "Page " << MarkerElement::PlainText << "Page " << false << false << "";
        QTest::newRow("variable") << "{DATE}" << MarkerElement::Variable << "22.01.2018" << true << false << "DATE";
        // Square brackets mark a multi-line element, and the line edit shows the variable's stored
        // value rather than its name.
        QTest::newRow("multi-line FreeIPA") << "[FREEIPA:mail]" << MarkerElement::FreeIpaAttribute << "user@example.org" << true << true << "FREEIPA:mail";
        // A name the store does not know shows an empty value and leaves no variable selected in
        // the combo.
        QTest::newRow("unknown variable") << "{NO_SUCH}" << MarkerElement::Variable << "" << true << false << "";
    }

    void showsTheSelectedElement()
    {
        QFETCH(QString, text);
        QFETCH(MarkerElement::ElementType, type);
        QFETCH(QString, shown);
        QFETCH(bool, readOnly);
        QFETCH(bool, multiLine);
        QFETCH(QString, variable);
        StringEditor editor;
        editor.setMarkerString(QStringLiteral("normal:12::F:") + text);
        // isVisible is false for any widget of an unshown window, so the dialog must be shown
        // before the visibility checks mean anything.
        editor.show();
        pick(editor, 0);
        QCOMPARE(child<QComboBox>(editor, "m_typeComboBox")->currentIndex(), typeRow(editor, type));
        auto *textEdit = child<QLineEdit>(editor, "m_textLineEdit");
        QCOMPARE(textEdit->text(), shown);
        QCOMPARE(textEdit->isReadOnly(), readOnly);
        auto *variables = child<QComboBox>(editor, "m_variableComboBox");
        // Plain text hides the variable combo, its label and the multi-line box; every other kind
        // shows them.
        QCOMPARE(variables->isVisible(), type != MarkerElement::PlainText);
        QCOMPARE(child<QWidget>(editor, "variableLabel")->isVisible(), type != MarkerElement::PlainText);
        QCOMPARE(child<QCheckBox>(editor, "m_multiLineCheckBox")->isVisible(), type != MarkerElement::PlainText);
        QCOMPARE(child<QCheckBox>(editor, "m_multiLineCheckBox")->isChecked(), multiLine);
        QCOMPARE(variables->currentData().toString(), variable);
    }

    void fillsVariablesByKind_data()
    {
        QTest::addColumn<MarkerElement::ElementType>("type");
        QTest::addColumn<QStringList>("names");
        QStringList variables;
        // Ordinary variables are every store name that lacks the FREEIPA: and SCRIPT: prefixes,
        // minus "A}B", which cannot be written inside an element.
        for (const QString &name : VariableStore::instance().names()) {
            if (!name.startsWith(QLatin1String("FREEIPA:")) && !name.startsWith(QLatin1String("SCRIPT:")) && name != QLatin1String("A}B")) {
                variables << name;
            }
        }
        QTest::newRow("variables") << MarkerElement::Variable << variables;
        QTest::newRow("no scripts in the store") << MarkerElement::Script << QStringList();
        // FreeIPA attributes are listed in name order, so cn precedes mail although mail was
        // stored first.
        QTest::newRow("FreeIPA in name order") << MarkerElement::FreeIpaAttribute << QStringList{QStringLiteral("FREEIPA:cn"), QStringLiteral("FREEIPA:mail")};
        QTest::newRow("plain text") << MarkerElement::PlainText << QStringList();
    }

    void fillsVariablesByKind()
    {
        QFETCH(MarkerElement::ElementType, type);
        QFETCH(QStringList, names);
        StringEditor editor;
        editor.setMarkerString(QStringLiteral("normal:12::F:x"));
        pick(editor, 0);
        // Selecting the element first enables the group, so the type change applies to that
        // element.
        activate(child<QComboBox>(editor, "m_typeComboBox"), typeRow(editor, type));
        auto *box = child<QComboBox>(editor, "m_variableComboBox");
        QStringList shown;
        for (int row = 0; row < box->count(); ++row) {
            shown << box->itemData(row).toString();
            // Each row shows the variable's description as text and keeps its name as data.
            QCOMPARE(box->itemText(row), VariableStore::instance().description(shown.last()));
        }
        QCOMPARE(shown, names);
    }

    void changesTheElementType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MarkerElement::ElementType>("type");
        QTest::addColumn<QString>("result");
        // Uses the same filter as the variable list, so the result is the first name that list
        // would offer; the captureless lambda converts to the function pointer the helper takes.
        const QString firstVariable = firstVariableNamed([](const QString &name) {
            return !name.startsWith(QLatin1String("FREEIPA:")) && !name.startsWith(QLatin1String("SCRIPT:")) && name != QLatin1String("A}B");
        });
        // Turning a variable into plain text empties its text instead of copying the name.
        QTest::newRow("variable to plain empties the text") << "[DATE]" << MarkerElement::PlainText << "";
        QTest::newRow("plain to variable takes the first") << "abc" << MarkerElement::Variable << QStringLiteral("{%1}").arg(firstVariable);
        // "[DATE]" is multi-line, so the new FreeIPA element keeps square brackets and takes the
        // first FreeIPA name, cn.
        QTest::newRow("keeps the multi-line flag") << "[DATE]" << MarkerElement::FreeIpaAttribute << "[FREEIPA:cn]";
        // With no script in the store the element gets an empty name and is written as "{}".
        QTest::newRow("a kind without names") << "{DATE}" << MarkerElement::Script << "{}";
        // Picking the type the element already has changes nothing.
        QTest::newRow("same kind keeps the text") << "abc" << MarkerElement::PlainText << "abc";
        QTest::newRow("same kind keeps the name") << "{DATE}" << MarkerElement::Variable << "{DATE}";
    }

    void changesTheElementType()
    {
        QFETCH(QString, text);
        QFETCH(MarkerElement::ElementType, type);
        QFETCH(QString, result);
        StringEditor editor;
        editor.setMarkerString(QStringLiteral("normal:12::F:") + text);
        editor.show();
        pick(editor, 0);
        activate(child<QComboBox>(editor, "m_typeComboBox"), typeRow(editor, type));
        QCOMPARE(textOf(editor), result);
        auto *textEdit = child<QLineEdit>(editor, "m_textLineEdit");
        QCOMPARE(textEdit->isReadOnly(), type != MarkerElement::PlainText);
        QCOMPARE(child<QComboBox>(editor, "m_variableComboBox")->isVisible(), type != MarkerElement::PlainText);
        if (type == MarkerElement::PlainText) {
            // Only plain text shows its own text in the line edit; other kinds show the variable's
            // value.
            QCOMPARE(textEdit->text(), result);
        }
    }

    void plainToVariableAndBack()
    {
        StringEditor editor;
        editor.setMarkerString(QStringLiteral("normal:12::F:{DATE}"));
        pick(editor, 0);
        auto *types = child<QComboBox>(editor, "m_typeComboBox");
        activate(types, typeRow(editor, MarkerElement::PlainText));
        // The switch to plain text empties the field instead of carrying over the variable's
        // value.
        QCOMPARE(child<QLineEdit>(editor, "m_textLineEdit")->text(), QString());
        activate(types, typeRow(editor, MarkerElement::Variable));
        auto *variables = child<QComboBox>(editor, "m_variableComboBox");
        // Switching back to Variable selects the first offered name, so the element is never left
        // without one.
        QCOMPARE(variables->currentIndex(), 0);
        const QString first = variables->itemData(0).toString();
        QCOMPARE(textOf(editor), QStringLiteral("{%1}").arg(first));
        QCOMPARE(child<QLineEdit>(editor, "m_textLineEdit")->text(), VariableStore::instance().value(first));
    }

    void changesVariableAndMultiLineMode()
    {
        StringEditor editor;
        editor.setMarkerString(QStringLiteral("normal:12::F:x{DATE}"));
        pick(editor, 1);
        auto *variables = child<QComboBox>(editor, "m_variableComboBox");
        const int row = variables->findData(QStringLiteral("CURRENT_PAGE"));
        QVERIFY(row >= 0);
        // findData looks up by variable name, so the row holds whatever description CURRENT_PAGE
        // has.
        activate(variables, row);
        QCOMPARE(textOf(editor), QStringLiteral("x{CURRENT_PAGE}"));
        QCOMPARE(child<QLineEdit>(editor, "m_textLineEdit")->text(), VariableStore::instance().value(QStringLiteral("CURRENT_PAGE")));
        // A variable element is drawn with its name, so its box is the name's width plus a margin
        // on each side plus one pixel.
        QCOMPARE(lineWidget(editor)->bounds().last(), lineWidget(editor)->bounds().first() + 1 + 2 * lineWidget(editor)->textMargin() + QFontMetrics(lineWidget(editor)->font()).horizontalAdvance(QStringLiteral("CURRENT_PAGE")));
        // Ticking the multi-line box changes the element's braces into square brackets without
        // changing its name.
        child<QCheckBox>(editor, "m_multiLineCheckBox")->click();
        QCOMPARE(textOf(editor), QStringLiteral("x[CURRENT_PAGE]"));
    }

    void typedTextShowsAtOnce()
    {
        StringEditor editor;
        editor.setMarkerString(QStringLiteral("normal:12::F:a{DATE}"));
        pick(editor, 0);
        // pick selects "a" and places the cursor at its end, so "bc" turns it into "abc".
        const int before = lineWidget(editor)->bounds().first();
        QTest::keyClicks(child<QLineEdit>(editor, "m_textLineEdit"), QStringLiteral("bc"));
        QCOMPARE(textOf(editor), QStringLiteral("abc{DATE}"));
        // The first element's right edge grows by the width "abc" has beyond "a", so the row is
        // laid out again on each keystroke.
        QCOMPARE(lineWidget(editor)->bounds().first(), before + QFontMetrics(lineWidget(editor)->font()).horizontalAdvance(QStringLiteral("abc")) - QFontMetrics(lineWidget(editor)->font()).horizontalAdvance(QStringLiteral("a")));
        // The row is resized to one pixel past the last right edge, so the scroll area always
        // covers every element.
        QCOMPARE(lineWidget(editor)->width(), lineWidget(editor)->bounds().last() + 1);
    }

    void plainTextCannotOpenAnElement_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        // An opening brace or bracket typed into plain text is dropped, while closing ones, colons
        // and equals signs are kept.
        QTest::newRow("brace") << "a{b}" << "ab}";
        QTest::newRow("bracket") << "[x]" << "x]";
        QTest::newRow("colon and equals") << "k: v = 1" << "k: v = 1";
    }

    void plainTextCannotOpenAnElement()
    {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        StringEditor editor;
        // Append with no selection creates a plain element and selects it, so the typed characters
        // land in it.
        editor.appendElement();
        QTest::keyClicks(child<QLineEdit>(editor, "m_textLineEdit"), typed);
        QCOMPARE(textOf(editor), result);
    }

    // Whatever the dialog writes, the template reader reads back unchanged.
    void editedLinesSurviveTheTemplateFile_data()
    {
        QTest::addColumn<QString>("markerString");
        QTest::addColumn<QString>("typed");
        // Each row gives a starting line and plain text to append; the written line must come back
        // unchanged from a saved template and from a fresh dialog.
        QTest::newRow("typed plain text") << "normal:12::F:" << "Level: {x} = [y] ";
        QTest::newRow("empty row") << "bold:9::F:" << "";
        QTest::newRow("nested names") << "normal:12::F:{A{B}}" << "tail";
        QTest::newRow("unclosed element") << "normal:12::F:a{B" << "b";
        QTest::newRow("stray closing") << "normal:12::F:a}b" << "]";
        QTest::newRow("multi-line FreeIPA") << "italic:12:underline:F:[FREEIPA:mail]" << "";
        QTest::newRow("only spaces") << "normal:12::F:" << "   ";
        QTest::newRow("non-ASCII") << "normal:12::F:" << QStringLiteral("Секретно №1");
    }

    void editedLinesSurviveTheTemplateFile()
    {
        QFETCH(QString, markerString);
        QFETCH(QString, typed);
        StringEditor editor;
        editor.setMarkerString(markerString);
        if (!typed.isEmpty()) {
            editor.appendElement();
            // One character at a time, as typing does, but beyond what key codes can spell.
            for (const QChar c : typed) {
                // QLineEdit::insert takes any character, including non-ASCII ones that
                // QTest::keyClicks cannot produce as key events.
                child<QLineEdit>(editor, "m_textLineEdit")->insert(c);
            }
        }
        const QString written = editor.getMarkerString();
        MarkerTemplate &document = MarkerTemplate::instance();
        // Clearing before and after the save ensures that what is compared afterwards can only
        // come from the buffer.
        document.clear();
        document.setStrings(Markers::Last, QStringLiteral("top-right"), {written});
        QBuffer file;
        QVERIFY(file.open(QIODevice::ReadWrite));
        document.save(file);
        document.clear();
        // save leaves the buffer at its end, so it must be rewound or load would read nothing.
        file.seek(0);
        document.load(file);
        QCOMPARE(document.strings(Markers::Last, QStringLiteral("top-right")), QStringList{written});
        StringEditor reopened;
        reopened.setMarkerString(written);
        // A second dialog must write the same line back, so reading and writing are stable, not
        // only one-way.
        QCOMPARE(reopened.getMarkerString(), written);
    }

    void logsItsSteps()
    {
        StringEditor editor;
        // ignoreMessage makes the test fail unless each listed debug message is actually emitted
        // before the function ends.
        editor.setMarkerString(QStringLiteral("bold:10::F:{DATE}"));
        QTest::ignoreMessage(QtDebugMsg, "void StringEditor::setCurrentElement(int)");
        QTest::ignoreMessage(QtDebugMsg, "void StringEditor::updateButtons()");
        QTest::ignoreMessage(QtDebugMsg, "m_currentIndex=0");
        pick(editor, 0);
        QTest::ignoreMessage(QtDebugMsg, "void StringEditor::changeElementType(int)");
        // 3 is the FreeIPA attribute row and value, per freshDialogOffersOnlyAppend.
        QTest::ignoreMessage(QtDebugMsg, "cur.m_type=3");
        activate(child<QComboBox>(editor, "m_typeComboBox"), typeRow(editor, MarkerElement::FreeIpaAttribute));
        QTest::ignoreMessage(QtDebugMsg, "QString StringEditor::getMarkerString() const");
        // The FreeIPA element takes the first FreeIPA name, cn, and keeps braces because {DATE}
        // was not multi-line.
        QTest::ignoreMessage(QtDebugMsg, "retval='bold:10::F:{FREEIPA:cn}'");
        editor.getMarkerString();
    }

    // Opening a line must not be a way to change it: what the controls cannot show stays until a control is set.
    void keptFieldsAreNamedUntilTheControlIsSet()
    {
        StringEditor editor;
        editor.setMarkerString(QStringLiteral("weird:99999:strike:Arial:x"));
        auto *kept = child<QLabel>(editor, "m_keptFontLabel");
        // The label names each kept value, so a user opening this line can see what the controls
        // do not show.
        QVERIFY(!kept->isHidden());
        for (const char *value : {"style \"weird\"", "size \"99999\"", "underline \"strike\""})
            QVERIFY2(kept->text().contains(QLatin1String(value)), qPrintable(kept->text()));
        // Unshowable font fields alone do not block OK.
        QVERIFY(child<QDialogButtonBox>(editor, "m_buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());

        // Row 1 writes "bold"; only the style field is replaced, and the kept size and underline
        // stay as they were.
        activate(child<QComboBox>(editor, "m_fontStyleComboBox"), 1);
        QCOMPARE(editor.getMarkerString(), QStringLiteral("bold:99999:strike:Arial:x"));
        child<QSpinBox>(editor, "m_fontSizeSpinBox")->setValue(20);
        QCOMPARE(editor.getMarkerString(), QStringLiteral("bold:20:strike:Arial:x"));
        QTest::mouseClick(child<QCheckBox>(editor, "m_fontUnderLineCheckBox"), Qt::LeftButton);
        QCOMPARE(editor.getMarkerString(), QStringLiteral("bold:20:underline:Arial:x"));
        // Once all three controls are set, nothing is kept and the label hides.
        QVERIFY(kept->isHidden());

        editor.setMarkerString(QStringLiteral("normal:12::F:a{B"));
        // Loading a new line refreshes the label; the dropped unclosed element "{B" is named there
        // too.
        QVERIFY2(kept->text().contains(QLatin1String("\"{B\"")), qPrintable(kept->text()));
    }

    void elementWithoutANameCannotBeConfirmed()
    {
        StringEditor editor;
        editor.setMarkerString(QStringLiteral("normal:12::F:Page {CURRENT_PAGE}{NUM_PAGES}"));
        QPushButton *ok = child<QDialogButtonBox>(editor, "m_buttonBox")->button(QDialogButtonBox::Ok);
        auto *problem = child<QLabel>(editor, "m_problemLabel");
        QVERIFY(ok->isEnabled());
        QVERIFY(problem->isHidden());

        // No script is known, so the new element has nothing to name.
        pick(editor, 1);
        editor.appendElement();
        activate(child<QComboBox>(editor, "m_typeComboBox"), typeRow(editor, MarkerElement::Script));
        QCOMPARE(textOf(editor), QStringLiteral("Page {CURRENT_PAGE}{}{NUM_PAGES}"));
        QVERIFY(!ok->isEnabled());
        QVERIFY(!problem->isHidden());
        QVERIFY2(problem->text().startsWith(QLatin1String("Element 3 names nothing.")), qPrintable(problem->text()));
        QVERIFY2(child<QLineEdit>(editor, "m_textLineEdit")->placeholderText().startsWith(QLatin1String("No script to choose")),
                 qPrintable(child<QLineEdit>(editor, "m_textLineEdit")->placeholderText()));

        activate(child<QComboBox>(editor, "m_typeComboBox"), typeRow(editor, MarkerElement::FreeIpaAttribute));
        // FreeIPA names exist, so the element gets cn and the line becomes valid again.
        QVERIFY(ok->isEnabled());
        QVERIFY(problem->isHidden());
        QVERIFY(child<QLineEdit>(editor, "m_textLineEdit")->placeholderText().isEmpty());

        // Read from a file, an empty element is just as unconfirmable, and a name can be chosen for it.
        editor.setMarkerString(QStringLiteral("normal:12::F:a{}"));
        // An empty element read from a line blocks OK just as an empty element created in the
        // dialog does.
        QVERIFY(!ok->isEnabled());
        QVERIFY2(problem->text().contains(QLatin1String("Choose one in the Variable list")), qPrintable(problem->text()));
    }

    void okWaitsForALineWithText()
    {
        StringEditor editor;
        editor.setMarkerString(QString());
        QPushButton *ok = child<QDialogButtonBox>(editor, "m_buttonBox")->button(QDialogButtonBox::Ok);
        QVERIFY(!ok->isEnabled());
        QCOMPARE(child<QLabel>(editor, "m_problemLabel")->text(), QStringLiteral("The line has no text"));
        editor.appendElement();
        child<QLineEdit>(editor, "m_textLineEdit")->insert(QStringLiteral("Secret"));
        QVERIFY(ok->isEnabled());
        child<QLineEdit>(editor, "m_textLineEdit")->selectAll();
        // Replacing the text with spaces counts as no text, so OK is disabled again.
        child<QLineEdit>(editor, "m_textLineEdit")->insert(QStringLiteral("  "));
        QVERIFY(!ok->isEnabled());
    }

    void jobAttributesOfTheSystemVariablesFileAreOffered()
    {
        // A temporary root stands in for the system root, so the test reads its own variables file
        // and never the machine's.
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("etc/cups")));
        QFile file(root.filePath(QStringLiteral("etc/cups/cups-marker-vars.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each line gives a name, a description, an empty field and 1; mac-inv-num has no
        // description of its own.
        const QByteArray requested("mac-room:Room::1\nmac-site-code:Site code::1\nmac-inv-num:::1\n");
        QCOMPARE(file.write(requested), qint64(requested.size()));
        file.close();
        VariableStore &store = VariableStore::instance();
        const QStringList storedNames = store.names();
        // The store's value is what the line edit shows, while the file supplies the description
        // "Site code".
        store.setVariable(QStringLiteral("mac-site-code"), QStringLiteral("S-7"), QString());
        qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(root.path()));

        StringEditor editor;
        editor.setMarkerString(QStringLiteral("normal:12::F:{mac-site-code}"));
        pick(editor, 0);
        // The environment variable can be removed here because the file has been read by the time
        // the element is picked, as the checks below rely on.
        qunsetenv("KELD_MARKER_SYSROOT");
        auto *box = child<QComboBox>(editor, "m_variableComboBox");
        const int room = box->findData(QStringLiteral("mac-room"));
        QVERIFY(room >= 0);
        QCOMPARE(box->itemText(room), QStringLiteral("Room"));
        QCOMPARE(box->itemText(box->currentIndex()), QStringLiteral("Site code"));
        QCOMPARE(child<QLineEdit>(editor, "m_textLineEdit")->text(), QStringLiteral("S-7"));
        // With no description in the file, the combo falls back to whatever the store gives for
        // that name.
        QCOMPARE(box->itemText(box->findData(QStringLiteral("mac-inv-num"))), store.description(QStringLiteral("mac-inv-num")));
        activate(box, room);
        QCOMPARE(textOf(editor), QStringLiteral("{mac-room}"));

        // The store itself is left as the other tests know it.
        const QMap<QString, QString> values = store.previewValues();
        QMap<QString, QString> descriptions;
        for (const QString &name : storedNames)
            descriptions.insert(name, store.description(name));
        store.clear();
        for (const QString &name : storedNames)
            store.setVariable(name, values.value(name), descriptions.value(name));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot in order.
QTEST_MAIN(TestStringEditor)
#include "tst_stringeditor.moc"
