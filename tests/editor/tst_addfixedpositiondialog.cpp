/*
 * Checks AddFixedPositionDialog through its child widgets, found by object name: X and Y each have
 * a page-unit spin box and a millimetre spin box that mirror each other. Tests either type into
 * the boxes as a user would or set values directly, then read the result through xPosition and
 * yPosition or through the partner box's text. The expected texts use 0.376 mm per page unit, so
 * 20 page units show as 7.52 mm and 3.76 mm gives 10. The last test seeds the MarkerTemplate
 * singleton and checks that closing the dialog with either button leaves it as it was.
 */
#include "editor/addfixedpositiondialog.h"
#include "model/markertemplate.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace
{
// Returns the child of type T with the given object name. A missing child stops the whole run with
// qFatal instead of failing a single check, so a renamed widget in the form shows at once.
template<typename T>
T *field(const QObject &dialog, const QString &name)
{
    T *child = dialog.findChild<T *>(name);
    if (!child)
        qFatal("The dialog has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return child;
}

QDoubleSpinBox *spinBox(const QObject &dialog, const QString &name)
{
    return field<QDoubleSpinBox>(dialog, name);
}

// selectAll on a spin box selects the number but not its suffix, so the keystrokes replace the
// value while " pt" or " mm" stays.
void type(QDoubleSpinBox *box, const QString &text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}
}

class TestAddFixedPositionDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void buildsTheForm();
    void spinBoxesHaveTheirRanges_data();
    void spinBoxesHaveTheirRanges();
    void startsAtTwentyPageUnits();
    void typingMillimetresSetsPageUnits_data();
    void typingMillimetresSetsPageUnits();
    void typingPageUnitsShowsMillimetres_data();
    void typingPageUnitsShowsMillimetres();
    void partnerUpdateDoesNotBounceBack_data();
    void partnerUpdateDoesNotBounceBack();
    void leavesTheDocumentAlone_data();
    void leavesTheDocumentAlone();
};

void TestAddFixedPositionDialog::initTestCase()
{
    // The expected texts use a decimal point.
    QLocale::setDefault(QLocale::c());
}

void TestAddFixedPositionDialog::buildsTheForm()
{
    AddFixedPositionDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("AddFixedPositionDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Fixed Position Marker"));
    // The dialog is expected to open at this exact size.
    QCOMPARE(dialog.size(), QSize(274, 137));
    QCOMPARE(field<QLabel>(dialog, QStringLiteral("label"))->text(), QStringLiteral("X:"));
    QCOMPARE(field<QLabel>(dialog, QStringLiteral("label_2"))->text(), QStringLiteral("Y:"));
    QCOMPARE(field<QLabel>(dialog, QStringLiteral("label_3"))->text(), QStringLiteral("="));
    QCOMPARE(field<QLabel>(dialog, QStringLiteral("label_4"))->text(), QStringLiteral("="));
    const auto buttons = field<QDialogButtonBox>(dialog, QStringLiteral("m_buttonBox"));
    QCOMPARE(buttons->orientation(), Qt::Horizontal);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

void TestAddFixedPositionDialog::spinBoxesHaveTheirRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<double>("maximum");

    // Page-unit boxes allow values up to 9999.99, while millimetre boxes stop at 9999.0.
    QTest::newRow("x page units") << QStringLiteral("xposSpinBox") << QStringLiteral(" pt") << 9999.99;
    QTest::newRow("y page units") << QStringLiteral("yposSpinBox") << QStringLiteral(" pt") << 9999.99;
    QTest::newRow("x millimetres") << QStringLiteral("xposMmSpinBox") << QStringLiteral(" mm") << 9999.0;
    QTest::newRow("y millimetres") << QStringLiteral("yposMmSpinBox") << QStringLiteral(" mm") << 9999.0;
}

void TestAddFixedPositionDialog::spinBoxesHaveTheirRanges()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(double, maximum);

    AddFixedPositionDialog dialog;
    const QDoubleSpinBox *box = spinBox(dialog, name);
    QCOMPARE(box->suffix(), suffix);
    QCOMPARE(box->minimum(), 0.0);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->decimals(), 2);
}

void TestAddFixedPositionDialog::startsAtTwentyPageUnits()
{
    AddFixedPositionDialog dialog;
    QCOMPARE(dialog.xPosition(), 20.0);
    QCOMPARE(dialog.yPosition(), 20.0);
    // 20 × 0.376 = 7.52, shown with the box's two decimals and its suffix.
    QCOMPARE(spinBox(dialog, QStringLiteral("xposMmSpinBox"))->text(), QStringLiteral("7.52 mm"));
    QCOMPARE(spinBox(dialog, QStringLiteral("yposMmSpinBox"))->text(), QStringLiteral("7.52 mm"));
}

void TestAddFixedPositionDialog::typingMillimetresSetsPageUnits_data()
{
    QTest::addColumn<QString>("millimetreBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");

    // 3.76 / 0.376 = 10 and 37.6 / 0.376 = 100; the axis that was not typed into keeps its
    // starting 20.
    QTest::newRow("x") << QStringLiteral("xposMmSpinBox") << QStringLiteral("3.76") << 10.0 << 20.0;
    QTest::newRow("y") << QStringLiteral("yposMmSpinBox") << QStringLiteral("37.6") << 20.0 << 100.0;
    QTest::newRow("zero") << QStringLiteral("xposMmSpinBox") << QStringLiteral("0") << 0.0 << 20.0;
}

void TestAddFixedPositionDialog::typingMillimetresSetsPageUnits()
{
    QFETCH(QString, millimetreBox);
    QFETCH(QString, typed);
    QFETCH(double, x);
    QFETCH(double, y);

    AddFixedPositionDialog dialog;
    type(spinBox(dialog, millimetreBox), typed);
    QCOMPARE(dialog.xPosition(), x);
    QCOMPARE(dialog.yPosition(), y);
}

void TestAddFixedPositionDialog::typingPageUnitsShowsMillimetres_data()
{
    QTest::addColumn<QString>("pageUnitBox");
    QTest::addColumn<QString>("millimetreBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("y") << QStringLiteral("yposSpinBox") << QStringLiteral("yposMmSpinBox") << QStringLiteral("100") << QStringLiteral("37.60 mm");
    // 250.5 × 0.376 = 94.188, which the box rounds to 94.19.
    QTest::newRow("x") << QStringLiteral("xposSpinBox") << QStringLiteral("xposMmSpinBox") << QStringLiteral("250.5") << QStringLiteral("94.19 mm");
}

void TestAddFixedPositionDialog::typingPageUnitsShowsMillimetres()
{
    QFETCH(QString, pageUnitBox);
    QFETCH(QString, millimetreBox);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    AddFixedPositionDialog dialog;
    type(spinBox(dialog, pageUnitBox), typed);
    QCOMPARE(spinBox(dialog, millimetreBox)->text(), shown);
}

void TestAddFixedPositionDialog::partnerUpdateDoesNotBounceBack_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("partnerValue");

    // 0.01 pt is 0.00376 mm, shown as 0.00 mm; bounced back it would wipe the 0.01 pt.
    QTest::newRow("x page units") << QStringLiteral("xposSpinBox") << QStringLiteral("xposMmSpinBox") << 0.01 << 0.0;
    // 0.02 × 0.376 = 0.00752 shows as 0.01 mm. Going from millimetres, 0.01 / 0.376 ≈ 0.0266
    // rounds to 0.03, and 1.0 / 0.376 ≈ 2.6596 rounds to 2.66.
    QTest::newRow("y page units") << QStringLiteral("yposSpinBox") << QStringLiteral("yposMmSpinBox") << 0.02 << 0.01;
    QTest::newRow("x millimetres") << QStringLiteral("xposMmSpinBox") << QStringLiteral("xposSpinBox") << 0.01 << 0.03;
    QTest::newRow("y millimetres") << QStringLiteral("yposMmSpinBox") << QStringLiteral("yposSpinBox") << 1.0 << 2.66;
}

void TestAddFixedPositionDialog::partnerUpdateDoesNotBounceBack()
{
    QFETCH(QString, source);
    QFETCH(QString, partner);
    QFETCH(double, value);
    QFETCH(double, partnerValue);

    AddFixedPositionDialog dialog;
    QDoubleSpinBox *sourceBox = spinBox(dialog, source);
    QDoubleSpinBox *partnerBox = spinBox(dialog, partner);
    // The spy must stay empty. The partner's value changes, but if it emitted valueChanged, the
    // dialog would convert the rounded value back and overwrite the source.
    QSignalSpy partnerChanges(partnerBox, qOverload<double>(&QDoubleSpinBox::valueChanged));
    // setValue rather than typing, so the exact value arrives in one step with no intermediate
    // keystrokes.
    sourceBox->setValue(value);

    QCOMPARE(sourceBox->value(), value);
    QCOMPARE(partnerBox->value(), partnerValue);
    QVERIFY2(partnerChanges.isEmpty(), "the partner box announced its change and could feed it back");
}

void TestAddFixedPositionDialog::leavesTheDocumentAlone_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");

    QTest::newRow("Ok") << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
}

void TestAddFixedPositionDialog::leavesTheDocumentAlone()
{
    QFETCH(int, button);
    QFETCH(int, result);
    // The document is a process-wide singleton, so it is cleared, seeded with one marker at
    // {10;20}, and its settings are kept for the later comparison.
    MarkerTemplate &document = MarkerTemplate::instance();
    document.clear();
    const QStringList lines{QStringLiteral("normal:12::Sans:Copy {COPY_NUMBER}")};
    document.setStrings(Markers::First, QStringLiteral("{10;20}"), lines);
    const QHash<QString, QString> settings = document.settings();

    AddFixedPositionDialog dialog;
    type(spinBox(dialog, QStringLiteral("xposSpinBox")), QStringLiteral("10"));
    // 7.52 mm converts to 20 page units, so both positions land on the seeded marker's
    // coordinates.
    type(spinBox(dialog, QStringLiteral("yposMmSpinBox")), QStringLiteral("7.52"));
    // The button column holds the standard button as an int, which is cast back here to pick it.
    field<QDialogButtonBox>(dialog, QStringLiteral("m_buttonBox"))->button(QDialogButtonBox::StandardButton(button))->click();

    QCOMPARE(dialog.result(), result);
    // The positions are still readable after either button.
    QCOMPARE(dialog.xPosition(), 10.0);
    QCOMPARE(dialog.yPosition(), 20.0);
    const PositionMap expected{{QStringLiteral("{10;20}"), lines}};
    // The dialog only reports positions: neither button adds, moves or duplicates a marker or
    // touches a setting.
    QCOMPARE(document.strings(Markers::First), expected);
    QCOMPARE(document.settings(), settings);
}

QTEST_MAIN(TestAddFixedPositionDialog)
#include "tst_addfixedpositiondialog.moc"
