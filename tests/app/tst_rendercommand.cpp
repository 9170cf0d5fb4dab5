/*
 * Tests the program's --render mode by running the built executable as a child process, in an
 * environment built by environmentWithoutDisplay, and checking its exit status, printed lines and
 * output files. For PNG output the same page type is redrawn in this process by the editor's
 * PageWidget and must match pixel for pixel. Before that redraw, the demo template is loaded into
 * the shared MarkerTemplate singleton and the preview values into the VariableStore singleton. For
 * PDF output, the text that pdftotext extracts must contain every line the template expands to.
 * Other cases cover one file per page type, byte-identical reruns, problems that are reported but
 * still rendered, argument failures, and output file names.
 */
#include "../testfiles.h"
#include "nodisplay.h"

#include "app/rendercommand.h"
#include "editor/pagewidget.h"
#include "model/markerstring.h"
#include "model/markertemplate.h"
#include "variables/builtinvariables.h"
#include "variables/variablestore.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// The demo sysroot's template and variables file, used by several cases both as command arguments
// and as the input for the in-process comparison.
const QString DemoTemplate = QStringLiteral(KELD_SOURCE_DIR "/data/demo-root/etc/cups/marker.template");
const QString DemoVariables = QStringLiteral(KELD_SOURCE_DIR "/data/demo-root/etc/cups/cups-marker-vars.conf");

// status keeps -1 when the child times out or crashes, so a check for 0, 1 or 2 then fails instead
// of matching a real exit code.
struct ProgramResult {
    int status = -1;
    QString out;
    QString err;
};

// Prepends "--render" to the arguments; desktop carries extra variables only for the second run in
// sameInputGivesSameBytes, and is empty otherwise.
ProgramResult render(const QStringList &arguments, const QProcessEnvironment &desktop = QProcessEnvironment())
{
    QProcess program;
    program.setProcessEnvironment(environmentWithoutDisplay(desktop));
    program.start(QStringLiteral(PROGRAM_PATH), QStringList{QStringLiteral("--render")} + arguments);
    ProgramResult result;
    // After 60 seconds without finishing, or after a crash, the default result is returned with
    // both output strings empty, so the streams are never read.
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = program.exitCode();
    result.out = QString::fromUtf8(program.readAllStandardOutput());
    result.err = QString::fromUtf8(program.readAllStandardError());
    return result;
}

// clear() runs before load(), so the singleton holds only these bytes and nothing from the
// template an earlier case loaded.
void loadTemplate(const QByteArray &content)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    MarkerTemplate::instance().clear();
    MarkerTemplate::instance().load(buffer);
}

// The editor's page preview of one page type, drawn in this process with the store's preview values.
QImage previewWidget(int pageType, const QSize &size)
{
    // The widget has no parent and is never shown; grab() still paints it at the size given, which
    // lets the PNG case compare against the command's output.
    PageWidget widget;
    widget.setStrings(Markers::PageType(pageType), MarkerTemplate::instance().strings(pageType));
    widget.resize(size);
    // Converting to RGB32 makes the comparison independent of the pixel format that grab() happens
    // to return.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The text lines a page type shows, as the preview expands them.
QStringList expandedTexts(int pageType, const QMap<QString, QString> &values)
{
    // The page counters are set on a copy, so the caller's map is left unchanged. Both counters
    // are "10", so wherever the template uses them the expected lines contain that number.
    QMap<QString, QString> withPage = values;
    withPage.insert(QStringLiteral("CURRENT_PAGE"), QStringLiteral("10"));
    withPage.insert(QStringLiteral("CURRENT_PAGE_CONTINUOUS"), QStringLiteral("10"));
    QStringList texts;
    // The position map is walked value by value; each string may expand to several lines, and each
    // line goes through markerText before it is collected.
    const PositionMap positions = MarkerTemplate::instance().strings(pageType);
    for (const QStringList &strings : positions) {
        for (const QString &string : strings) {
            for (const QString &line : expandMarkerString(string, withPage))
                texts << markerText(line);
        }
    }
    return texts;
}

// Collapses and trims whitespace, so the line breaks and spacing that pdftotext puts into the text
// layer do not defeat the contains() check.
QString simplified(const QString &text)
{
    return text.simplified();
}
}

class TestRenderCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pngIsThePreviewWidgetsPicture_data();
    void pngIsThePreviewWidgetsPicture();
    void pdfHoldsTheExpandedLinesAsText();
    void everyPageTypeWithLinesGetsItsFile();
    void sameInputGivesSameBytes();
    void problemsAreReportedAndStillRendered();
    void failures_data();
    void failures();
    void fileNames_data();
    void fileNames();
    void previewValuesComeFromTheCatalogueAndTheVariablesFile();

private:
    QTemporaryDir m_dir;
};

void TestRenderCommand::initTestCase()
{
    // The preview widget's store reads settings: never those of whoever runs the test.
    QStandardPaths::setTestModeEnabled(true);
    // Every output file of every case is written inside this temporary folder.
    QVERIFY(m_dir.isValid());
}

void TestRenderCommand::pngIsThePreviewWidgetsPicture_data()
{
    // An invalid size means no --size option is passed, and the output is then expected at
    // 595x842; variables true adds --variables with the demo file.
    QTest::addColumn<int>("pageType");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("variables");

    QTest::newRow("first page, default size") << int(Markers::First) << QSize() << false;
    QTest::newRow("last page with the variables file") << int(Markers::Last) << QSize(500, 600) << true;
    QTest::newRow("fonarik page, fixed markers") << int(Markers::Fonarik) << QSize(640, 900) << false;
    QTest::newRow("fonarik above the threshold, millimetres") << int(Markers::FonarikGt5) << QSize(595, 842) << true;
}

void TestRenderCommand::pngIsThePreviewWidgetsPicture()
{
    QFETCH(int, pageType);
    QFETCH(QSize, size);
    QFETCH(bool, variables);
    const QString output = m_dir.filePath(QStringLiteral("page.png"));
    // The integer page type from the data row is turned into the key that --page-type accepts.
    QStringList arguments{DemoTemplate, QStringLiteral("--output"), output, QStringLiteral("--page-type"), Markers::pageTypeKey(pageType)};
    if (size.isValid())
        arguments << QStringLiteral("--size") << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    if (variables)
        arguments << QStringLiteral("--variables") << DemoVariables;
    const ProgramResult result = render(arguments);
    // On failure, both output streams of the child are shown.
    QVERIFY2(result.status == 0, qPrintable(result.out + result.err));
    const QImage rendered(output);
    QVERIFY(!rendered.isNull());
    if (!size.isValid())
        QCOMPARE(rendered.size(), QSize(595, 842));

    // The in-process side repeats what the command did: the same template, a store loaded from
    // test-mode settings, and, for rows with variables, every preview value taken from the demo
    // file.
    loadTemplate(fileContents(DemoTemplate));
    VariableStore &store = VariableStore::instance();
    store.load();
    if (variables) {
        const QByteArray content = fileContents(DemoVariables);
        // renderPreviewValues gives the catalogue's sample values overlaid with those from the
        // file; each value is written into the store so that the widget sees it.
        const QMap<QString, QString> values = renderPreviewValues(&content);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store.setVariable(it.key(), it.value(), QString());
    }
    // The preview is drawn at the rendered image's size, so the two images have equal dimensions
    // even when --size was left out.
    const QImage preview = previewWidget(pageType, rendered.size());
    QCOMPARE(rendered.convertToFormat(QImage::Format_RGB32), preview);
}

void TestRenderCommand::pdfHoldsTheExpandedLinesAsText()
{
    const QString output = m_dir.filePath(QStringLiteral("fonarik.pdf"));
    // The "--option=value" spelling is used here, while other cases pass the value as a separate
    // argument, so both forms are exercised.
    const ProgramResult result = render({DemoTemplate, QStringLiteral("--output=") + output, QStringLiteral("--page-type=fonarik"),
                                         QStringLiteral("--variables=") + DemoVariables});
    QVERIFY2(result.status == 0, qPrintable(result.out + result.err));
    QVERIFY(fileContents(output).startsWith("%PDF-"));
    QProcess pdftotext;
    // The "-" argument makes pdftotext write to standard output; the failure message after 30
    // seconds names the package to install.
    pdftotext.start(QStringLiteral("pdftotext"), {output, QStringLiteral("-")});
    QVERIFY2(pdftotext.waitForFinished(30000), "pdftotext is missing: tools/install-deps installs poppler-utils");
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString text = simplified(QString::fromUtf8(pdftotext.readAllStandardOutput()));

    loadTemplate(fileContents(DemoTemplate));
    const QByteArray variables = fileContents(DemoVariables);
    const QStringList lines = expandedTexts(Markers::Fonarik, renderPreviewValues(&variables));
    // The fonarik page of the demo data expands to six lines. Each one must appear in the text
    // layer after whitespace has been normalised on both sides.
    QCOMPARE(lines.size(), 6);
    for (const QString &line : lines)
        QVERIFY2(text.contains(simplified(line)), qPrintable(QStringLiteral("'%1' is not in the text layer: %2").arg(line, text)));
}

void TestRenderCommand::everyPageTypeWithLinesGetsItsFile()
{
    const QString templ = m_dir.filePath(QStringLiteral("two.template"));
    // Only the "any" and "fonarik_gt_5" page types have lines. With no --page-type, exactly these
    // two files must appear, each with the key inserted before ".png"; no file is written for
    // first, last or fonarik.
    QVERIFY(writeFile(templ, "any:normal:12::F:top-left:Any page\nfonarik_gt_5:normal:12::F:bottom-right:Many copies\n"));
    const QString output = m_dir.filePath(QStringLiteral("every/page.png"));
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("every"))));
    const ProgramResult result = render({templ, QStringLiteral("--output"), output});
    QVERIFY2(result.status == 0, qPrintable(result.out + result.err));
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("every"))).entryList(QDir::Files), (QStringList{QStringLiteral("page-any.png"), QStringLiteral("page-fonarik_gt_5.png")}));
    const QStringList printed = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Three lines are printed: one per file, giving its page type and its default 595x842 size,
    // followed by a note on which font draws the template's font 'F'.
    QCOMPARE(printed.size(), 3);
    QCOMPARE(printed.at(0), m_dir.filePath(QStringLiteral("every/page-any.png")) + QStringLiteral(": page type 'any', 595x842 pixels"));
    QCOMPARE(printed.at(1), m_dir.filePath(QStringLiteral("every/page-fonarik_gt_5.png")) + QStringLiteral(": page type 'fonarik_gt_5', 595x842 pixels"));
    QVERIFY2(printed.at(2).startsWith(QLatin1String("font 'F' is drawn with '")), qPrintable(printed.at(2)));
}

void TestRenderCommand::sameInputGivesSameBytes()
{
    // Each format is rendered twice from the same input. The second run adds a scale factor of 2,
    // a font DPI of 150 and a platform theme, and it must still produce exactly the same bytes.
    for (const QString &suffix : {QStringLiteral("png"), QStringLiteral("pdf")}) {
        QByteArray first;
        // The second run as on an administrator's desktop with its own scaling and colours.
        QProcessEnvironment desktop;
        desktop.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        desktop.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("150"));
        desktop.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("xdgdesktopportal"));
        for (int run = 0; run < 2; ++run) {
            const QString output = m_dir.filePath(QStringLiteral("same%1.%2").arg(run).arg(suffix));
            const ProgramResult result = render({DemoTemplate, QStringLiteral("--output"), output, QStringLiteral("--page-type"), QStringLiteral("last")},
                                                run == 0 ? QProcessEnvironment() : desktop);
            QVERIFY2(result.status == 0, qPrintable(result.err));
            if (run == 0)
                first = fileContents(output);
            else
                QVERIFY2(fileContents(output) == first, qPrintable(suffix));
        }
        // Two runs within one second would hide a date in the file.
        QVERIFY2(!first.contains("/CreationDate"), qPrintable(suffix));
    }
}

void TestRenderCommand::problemsAreReportedAndStillRendered()
{
    const QString templ = m_dir.filePath(QStringLiteral("bad.template"));
    QVERIFY(writeFile(templ, "first:normal:12::F:top-left:Kept\nfirst:normal:12::F:middle:Dropped\n"));
    const QString variables = m_dir.filePath(QStringLiteral("bad-vars.conf"));
    QVERIFY(writeFile(variables, "a:b:c\n"));
    const QString output = m_dir.filePath(QStringLiteral("bad.png"));
    const ProgramResult result = render({templ, QStringLiteral("--output"), output, QStringLiteral("--page-type"), QStringLiteral("first"),
                                         QStringLiteral("--variables"), variables});
    // Problems found in the input files give exit status 1, and the messages come on standard
    // output: template first, then variables file. The image is still written and its page type
    // line is still printed.
    QCOMPARE(result.status, 1);
    QVERIFY2(result.out.startsWith(templ + QStringLiteral(":2: Unknown position 'middle'!\n") + variables
                                   + QStringLiteral(":1: Marker variable line with 3 fields instead of 4 is skipped: 'a:b:c'\n")),
             qPrintable(result.out));
    QVERIFY2(result.out.contains(output + QStringLiteral(": page type 'first'")), qPrintable(result.out));
    QVERIFY(!QImage(output).isNull());
}

void TestRenderCommand::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // No case may create this file, and failures() checks afterwards that it does not exist.
    const QString output = QStringLiteral("/tmp/never-written.png");
    const QString prefix = QStringLiteral("keld-admin-marker --render: ");
    const QString usage = prefix + QStringLiteral("Usage: keld-admin-marker --render TEMPLATE --output FILE [--page-type KEY] [--variables FILE] [--size WxH]");
    QTest::newRow("no output") << QStringList{DemoTemplate} << usage;
    QTest::newRow("no template") << QStringList{QStringLiteral("--output"), output} << usage;
    QTest::newRow("output without value") << QStringList{DemoTemplate, QStringLiteral("--output")} << prefix + QStringLiteral("Option --output needs a value");
    QTest::newRow("wrong page type") << QStringList{DemoTemplate, QStringLiteral("--output"), output, QStringLiteral("--page-type"), QStringLiteral("second")}
                                     << prefix + QStringLiteral("Wrong value 'second' for --page-type; allowed are: first, last, any, fonarik, fonarik_gt_5");
    // "600" lacks the WIDTHxHEIGHT form and "0x10" has a width below 1; both get the same message,
    // which gives the range of 1 to 10000.
    QTest::newRow("wrong size") << QStringList{DemoTemplate, QStringLiteral("--output"), output, QStringLiteral("--size=600")}
                                << prefix + QStringLiteral("Wrong value '600' for --size; it takes WIDTHxHEIGHT in pixels, each from 1 to 10000");
    QTest::newRow("empty size") << QStringList{DemoTemplate, QStringLiteral("--output"), output, QStringLiteral("--size=0x10")}
                                << prefix + QStringLiteral("Wrong value '0x10' for --size; it takes WIDTHxHEIGHT in pixels, each from 1 to 10000");
    QTest::newRow("unknown option") << QStringList{DemoTemplate, QStringLiteral("--output"), output, QStringLiteral("--dpi"), QStringLiteral("300")}
                                    << prefix + QStringLiteral("Unknown option '--dpi'; the options are: --output, --page-type, --variables, --size");
    QTest::newRow("two templates") << QStringList{DemoTemplate, DemoTemplate, QStringLiteral("--output"), output}
                                   << prefix + QStringLiteral("Only one template can be rendered at a time: '%1' is a second one").arg(DemoTemplate);
    QTest::newRow("missing template") << QStringList{QStringLiteral("/nonexistent.template"), QStringLiteral("--output"), output}
                                      << QStringLiteral("/nonexistent.template: cannot be read: No such file or directory");
    QTest::newRow("template is a folder") << QStringList{QStringLiteral("/tmp"), QStringLiteral("--output"), output}
                                          << QStringLiteral("/tmp: is a folder, not a file");
    QTest::newRow("missing variables") << QStringList{DemoTemplate, QStringLiteral("--output"), output, QStringLiteral("--variables"), QStringLiteral("/nonexistent.conf")}
                                       << QStringLiteral("/nonexistent.conf: cannot be read: No such file or directory");
    // Only the text up to "cannot be written: " is matched, since the system's error text follows
    // it.
    QTest::newRow("output folder missing") << QStringList{DemoTemplate, QStringLiteral("--output"), QStringLiteral("/nonexistent/page.png"), QStringLiteral("--page-type"), QStringLiteral("any")}
                                           << prefix + QStringLiteral("/nonexistent/page.png: cannot be written: ");
}

void TestRenderCommand::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const ProgramResult result = render(arguments);
    // Every row here must end with status 2, which keeps usage and file-access failures apart from
    // the status 1 given for reported problems.
    QCOMPARE(result.status, 2);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/never-written.png")));
}

void TestRenderCommand::fileNames_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("every");
    QTest::addColumn<QString>("expected");

    // With every false the name stays as given. With every true, "-fonarik_gt_5" is inserted
    // before the last suffix and the suffix keeps its case ("page.PDF" becomes
    // "page-fonarik_gt_5.PDF"). A name without a suffix, such as "out.d/page" (the dot is in the
    // folder) or the hidden "out/.page", gets the key appended at the end. In "review.v2.png" only
    // the last dot starts the suffix.
    QTest::newRow("one page type keeps the name") << QStringLiteral("out/page.png") << false << QStringLiteral("out/page.png");
    QTest::newRow("key before the suffix") << QStringLiteral("out/page.png") << true << QStringLiteral("out/page-fonarik_gt_5.png");
    QTest::newRow("pdf") << QStringLiteral("page.PDF") << true << QStringLiteral("page-fonarik_gt_5.PDF");
    QTest::newRow("no suffix") << QStringLiteral("out.d/page") << true << QStringLiteral("out.d/page-fonarik_gt_5");
    QTest::newRow("hidden file") << QStringLiteral("out/.page") << true << QStringLiteral("out/.page-fonarik_gt_5");
    QTest::newRow("two dots") << QStringLiteral("review.v2.png") << true << QStringLiteral("review.v2-fonarik_gt_5.png");
}

void TestRenderCommand::fileNames()
{
    QFETCH(QString, output);
    QFETCH(bool, every);
    QFETCH(QString, expected);
    QCOMPARE(renderFileName(output, Markers::FonarikGt5, every), expected);
}

// Whatever the user's own store holds, a rendering shows the catalogue's sample values.
void TestRenderCommand::previewValuesComeFromTheCatalogueAndTheVariablesFile()
{
    // The value set in the user's store must not appear in either result.
    VariableStore::instance().setVariable(QStringLiteral("DATE"), QStringLiteral("from the user's settings"), QString());
    QMap<QString, QString> catalogue;
    for (const BuiltInVariable &variable : builtInVariables())
        catalogue.insert(variable.name, variable.previewValue);
    // With no file, the result is exactly the catalogue's preview values, keyed by variable name.
    QCOMPARE(renderPreviewValues(nullptr), catalogue);

    // The third field of each line is the value. DATE replaces the catalogue's value and mac-room
    // is added, while mac-empty, whose value is empty, adds no entry to the result.
    const QByteArray variables("DATE:Date:01.01.2030:0\nmac-room:Room:B 12:1\nmac-empty:Empty::2\n");
    QMap<QString, QString> expected = catalogue;
    expected.insert(QStringLiteral("DATE"), QStringLiteral("01.01.2030"));
    expected.insert(QStringLiteral("mac-room"), QStringLiteral("B 12"));
    QCOMPARE(renderPreviewValues(&variables), expected);
}

QTEST_MAIN(TestRenderCommand)
#include "tst_rendercommand.moc"
