/*
 * Implements a rendering mode that needs no display. It parses the arguments into RenderOptions
 * and runs the same file check as --check on the template and the optional variables file. It then
 * loads the template into the shared MarkerTemplate instance and paints either the one page type
 * asked for or every page type that has lines, to PNG or PDF. Preview values are the built-in
 * variables' previews, overridden by non-empty defaults from the variables file. renderMain pins
 * the platform, the scaling and the hash seed before the application exists, so equal input gives
 * equal files.
 */
#include "app/rendercommand.h"

#include "app/findingsoutput.h"
#include "check/markerfilecheck.h"
#include "editor/pagepainter.h"
#include "model/markertemplate.h"
#include "system/filereading.h"
#include "system/filewriting.h"
#include "variables/builtinvariables.h"
#include "variables/markervariable.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include <set>

namespace
{
// Exit statuses: Problems means every page was written but the check reported findings; Failed
// covers bad arguments, unreadable input and any page not written.
const int Rendered = 0;
const int Problems = 1;
const int Failed = 2;
// Used when --size is absent, grown to whatever the page's lines need at least.
const QSize DefaultSize(595, 842);
// The pattern allows five digits per side, so "99999x1" matches but is refused by this bound.
const int LargestSide = 10000;
const QString Prefix = QStringLiteral("keld-admin-marker --render: ");

QString usage()
{
    return QStringLiteral("Usage: keld-admin-marker --render TEMPLATE --output FILE [--page-type KEY] [--variables FILE] [--size WxH]");
}

QStringList pageTypeKeys()
{
    QStringList keys;
    for (int pageType = 0; pageType < Markers::PageTypeCount; ++pageType)
        keys << Markers::pageTypeKey(pageType);
    return keys;
}

QSize sizeFrom(const QString &text)
{
    // "800x600" gives 800x600; "0x600" matches but fails the range test; "800 x 600" or "-1x5" do
    // not match. Each refusal returns an invalid QSize, which takeValue reports.
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    const QSize size = match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    return size.width() >= 1 && size.height() >= 1 && size.width() <= LargestSide && size.height() <= LargestSide ? size : QSize();
}

// Stores the value of one option in `options`; false with the reason in `error`.
bool takeValue(const QString &option, const QString &value, RenderOptions &options, QString *error)
{
    // Only names in the valued list reach here, so the last branch is --size. error must be empty
    // on entry, since the result is read from it; renderOptionsFrom clears it.
    if (option == QLatin1String("--output")) {
        options.outputPath = value;
    } else if (option == QLatin1String("--variables")) {
        options.variablesPath = value;
    } else if (option == QLatin1String("--page-type")) {
        options.pageType = Markers::pageTypeFromKey(value);
        // A negative page type would also mean every page type later, so this error is the only
        // thing that stops an unknown key.
        if (options.pageType < 0)
            *error = QCoreApplication::translate("RenderCommand", "Wrong value '%1' for --page-type; allowed are: %2").arg(value, pageTypeKeys().join(QStringLiteral(", ")));
    } else {
        options.size = sizeFrom(value);
        if (!options.size.isValid())
            *error = QCoreApplication::translate("RenderCommand", "Wrong value '%1' for --size; it takes WIDTHxHEIGHT in pixels, each from 1 to %2").arg(value).arg(LargestSide);
    }
    return error->isEmpty();
}

// A file the check has just read; only a file changed in between can fail here.
std::optional<QByteArray> readCheckedFile(const QString &path, QTextStream &err)
{
    QString reason;
    const std::optional<QByteArray> content = readWholeFile(path, &reason);
    if (!content)
        err << path << ": " << QCoreApplication::translate("RenderCommand", "cannot be read: %1").arg(reason) << '\n';
    return content;
}

// One page type, painted by the preview's own painter with nothing selected or hovered.
void paintPage(QPaintDevice &device, int pageType, const QMap<QString, QString> &values, const QSize &size, std::set<QString> &fonts)
{
    PagePainter page(&device);
    page.setStrings(Markers::PageType(pageType), MarkerTemplate::instance().strings(pageType), values);
    // Each item's requested family is paired with the family the font system really picked; the
    // set sorts and drops duplicates across all pages.
    for (const PositionItem &item : page.items(size)) {
        for (const QFont &font : item.fonts)
            fonts.insert(QCoreApplication::translate("RenderCommand", "font '%1' is drawn with '%2'").arg(font.family(), QFontInfo(font).family()));
    }
    QPainter painter(&device);
    page.paint(painter, size, QGuiApplication::palette(), QString(), QString());
}

// Blanks keep every offset of the file's cross-reference table right.
QByteArray withoutCreationDate(QByteArray pdf)
{
    const QByteArray key("/CreationDate (");
    const int start = pdf.indexOf(key);
    const int end = start < 0 ? -1 : pdf.indexOf(')', start);
    // If the key starts at 100 and its closing parenthesis is at 130, the 31 bytes from 100 to 130
    // become spaces and the file length is unchanged. Without the key, start and end stay -1 and
    // the bytes are returned as they came.
    if (end > 0)
        pdf.replace(start, end + 1 - start, QByteArray(end + 1 - start, ' '));
    return pdf;
}

// A PDF page of the same size at the preview's resolution, so that text keeps its size
// against the page; it carries no creation date, so equal input gives equal bytes.
QByteArray pdfPage(int pageType, const QMap<QString, QString> &values, const QSize &size, std::set<QString> &fonts)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The offscreen platform's logical DPI, the same one the PNG path paints at.
    const int dpi = QImage(1, 1, QImage::Format_RGB32).logicalDpiX();
    QPdfWriter pdf(&buffer);
    pdf.setCreator(QStringLiteral("keld-admin-marker"));
    pdf.setResolution(dpi);
    pdf.setPageMargins(QMarginsF());
    // At 96 dpi a 595x842 pixel page becomes 446.25x631.5 points, so one writer unit is one
    // preview pixel.
    pdf.setPageSize(QPageSize(QSizeF(size) * 72.0 / dpi, QPageSize::Point));
    paintPage(pdf, pageType, values, size, fonts);
    return withoutCreationDate(buffer.data());
}

bool writePage(QSaveFile &file, int pageType, const QMap<QString, QString> &values, const QSize &size, std::set<QString> &fonts)
{
    // The suffix alone decides: ".pdf" in any case gives PDF, and any other name gets PNG bytes.
    if (file.fileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return FileWriting::writeAll(file, pdfPage(pageType, values, size, fonts), nullptr);
    QImage image(size, QImage::Format_RGB32);
    paintPage(image, pageType, values, size, fonts);
    return image.save(&file, "PNG");
}

bool renderPage(const RenderOptions &options, int pageType, const QMap<QString, QString> &values, QTextStream &out, QTextStream &err, std::set<QString> &fonts)
{
    QSize size = options.size;
    // An invalid size means --size was not given.
    if (!size.isValid()) {
        PagePainter measure;
        measure.setStrings(Markers::PageType(pageType), MarkerTemplate::instance().strings(pageType), values);
        // A minimum size of 700x500 gives 700x842.
        size = DefaultSize.expandedTo(measure.minimumSize());
    }
    // A negative option page type means every page type is drawn, and each file name then carries
    // its page type's key.
    const QString path = renderFileName(options.outputPath, pageType, options.pageType < 0);
    QSaveFile file(path);
    // QSaveFile writes aside and only commit replaces the target, so a failed page leaves an
    // existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || !writePage(file, pageType, values, size, fonts) || !file.commit()) {
        err << Prefix << path << ": " << QCoreApplication::translate("RenderCommand", "cannot be written: %1").arg(file.errorString()) << '\n';
        return false;
    }
    out << QCoreApplication::translate("RenderCommand", "%1: page type '%2', %3x%4 pixels").arg(path, Markers::pageTypeKey(pageType)).arg(size.width()).arg(size.height()) << '\n';
    return true;
}

QList<int> pageTypesToRender(int pageType)
{
    if (pageType >= 0)
        return {pageType};
    QList<int> withLines;
    for (int candidate = 0; candidate < Markers::PageTypeCount; ++candidate) {
        if (!MarkerTemplate::instance().strings(candidate).isEmpty())
            withLines << candidate;
    }
    // A template without a single line still shows its empty first page, so a pipeline always has a picture.
    return withLines.isEmpty() ? QList<int>{Markers::First} : withLines;
}
}

std::optional<RenderOptions> renderOptionsFrom(const QStringList &arguments, QString *error)
{
    // Each of these takes a value, either as "--size=10x20" or as "--size 10x20".
    static const QStringList valued{QStringLiteral("--output"), QStringLiteral("--page-type"), QStringLiteral("--variables"), QStringLiteral("--size")};
    RenderOptions options;
    error->clear();
    for (int i = 0; i < arguments.size(); ++i) {
        const QString argument = arguments.at(i);
        // Anything not starting with "--" is the template path, a lone "-x" included; a second one
        // is an error.
        if (!argument.startsWith(QLatin1String("--"))) {
            if (!options.templatePath.isEmpty()) {
                *error = QCoreApplication::translate("RenderCommand", "Only one template can be rendered at a time: '%1' is a second one").arg(argument);
                return std::nullopt;
            }
            options.templatePath = argument;
            continue;
        }
        // equals > 0 splits "--output=a.png" into name and value; "--output=" yields an empty
        // value, which the test below reports as a missing output.
        const int equals = argument.indexOf(QLatin1Char('='));
        const QString option = equals > 0 ? argument.left(equals) : argument;
        if (!valued.contains(option)) {
            *error = QCoreApplication::translate("RenderCommand", "Unknown option '%1'; the options are: %2").arg(option, valued.join(QStringLiteral(", ")));
            return std::nullopt;
        }
        if (equals < 0 && i + 1 >= arguments.size()) {
            *error = QCoreApplication::translate("RenderCommand", "Option %1 needs a value").arg(option);
            return std::nullopt;
        }
        // ++i takes the next argument whatever it is, so "--output --size" stores "--size" as the
        // output path.
        if (!takeValue(option, equals > 0 ? argument.mid(equals + 1) : arguments.at(++i), options, error))
            return std::nullopt;
    }
    if (options.templatePath.isEmpty() || options.outputPath.isEmpty()) {
        *error = usage();
        return std::nullopt;
    }
    return options;
}

QMap<QString, QString> renderPreviewValues(const QByteArray *variables)
{
    QMap<QString, QString> values;
    // Built-in previews go in first, so file defaults with the same name overwrite them, and an
    // empty default keeps the built-in one.
    for (const BuiltInVariable &variable : builtInVariables())
        values.insert(variable.name, variable.previewValue);
    if (!variables)
        return values;
    QBuffer buffer;
    buffer.setData(*variables);
    buffer.open(QIODevice::ReadOnly);
    for (const MarkerVariable &variable : readMarkerVariables(buffer)) {
        if (!variable.defaultValue.isEmpty())
            values.insert(variable.attribute, variable.defaultValue);
    }
    return values;
}

QString renderFileName(const QString &output, int pageType, bool everyPageType)
{
    if (!everyPageType)
        return output;
    const QString key = QLatin1Char('-') + Markers::pageTypeKey(pageType);
    const QString name = QFileInfo(output).fileName();
    // dot <= 0 covers both no dot and a leading dot: "out/page.png" becomes "out/page-KEY.png",
    // "out/page" and "out/.png" just get "-KEY" appended. Only the file name is searched, so dots
    // in folders do not count.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return output + key;
    // output.size() - name.size() is the length of the folder part kept in front.
    return output.left(output.size() - name.size() + dot) + key + name.mid(dot);
}

int renderCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString error;
    const std::optional<RenderOptions> options = renderOptionsFrom(arguments, &error);
    if (!options) {
        err << Prefix << error << '\n';
        return Failed;
    }
    // The findings and the status of --check for the same files, so that a pipeline's two steps agree.
    QStringList checked{options->templatePath};
    if (!options->variablesPath.isEmpty())
        checked << options->variablesPath;
    // The check prints its findings first; only an unreadable file stops here, and findings only
    // change the final status.
    const int check = checkMarkerFiles(checked, out, err);
    if (check == CheckUnreadable)
        return Failed;
    const std::optional<QByteArray> templ = readCheckedFile(options->templatePath, err);
    // An empty array keeps the optional engaged when no variables file was given, so the test
    // below only catches a failed read.
    const std::optional<QByteArray> variables = options->variablesPath.isEmpty() ? QByteArray() : readCheckedFile(options->variablesPath, err);
    if (!templ || !variables)
        return Failed;
    QBuffer buffer;
    buffer.setData(*templ);
    buffer.open(QIODevice::ReadOnly);
    // The instance is shared, so whatever it held is cleared before this template loads.
    MarkerTemplate::instance().clear();
    MarkerTemplate::instance().load(buffer);
    const QMap<QString, QString> values = renderPreviewValues(options->variablesPath.isEmpty() ? nullptr : &*variables);
    std::set<QString> fonts;
    bool written = true;
    for (const int pageType : pageTypesToRender(options->pageType))
        written = renderPage(*options, pageType, values, out, err, fonts) && written;
    // The font lines come after all pages, sorted and each listed once.
    for (const QString &font : fonts)
        out << font << '\n';
    out.flush();
    err.flush();
    if (!written)
        return Failed;
    return check == CheckProblems ? Problems : Rendered;
}

int renderMain(int argc, char **argv)
{
    // No display is needed, nor wanted: the picture must not depend on the desktop it is drawn
    // on, its colour scheme (a platform theme reads the user's), nor its scaling.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are read when the application starts, so they must be set and unset before it is
    // built.
    for (const char *desktop : {"QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI"})
        qunsetenv(desktop);
    // The PDF writer lists its fonts in hash order: a fixed seed gives the same bytes on every run.
    qSetGlobalQHashSeed(0);
    QGuiApplication app(argc, argv);
    return runWithFindingsOutput([](QTextStream &out, QTextStream &err) {
        // mid(2) skips the program name and the mode switch before the render options.
        return renderCommand(QCoreApplication::arguments().mid(2), out, err);
    });
}
