#pragma once

#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

/// What `keld-admin-marker --render` is asked to draw, and where.
struct RenderOptions {
    QString templatePath;
    QString outputPath;
    /// A Markers::PageType, or -1 for every page type that has lines.
    int pageType = -1;
    QString variablesPath;
    /// Invalid for the default: a page of 595 × 842 pixels, larger where the lines need it.
    QSize size;
};

/**
 * The options after "--render": TEMPLATE --output FILE [--page-type KEY]
 * [--variables FILE] [--size WxH], a value also after "=". Nothing, and in
 * `error` a sentence naming the option and what it allows, when one is wrong.
 */
std::optional<RenderOptions> renderOptionsFrom(const QStringList &arguments, QString *error);

/**
 * The preview values of a rendering: the built-in variables' sample values as
 * the program ships them, then the default value of every variable of the
 * marker variables file `variables` (when given) that has one. Never the
 * user's own settings, so every machine draws the same text.
 */
QMap<QString, QString> renderPreviewValues(const QByteArray *variables);

/// The file one page type goes to: `output` itself for a single page type, else with "-KEY" before its suffix.
QString renderFileName(const QString &output, int pageType, bool everyPageType);

/**
 * Checks the template and the variables file as `--check` does, with its
 * output, then draws the page preview of the template (the same PagePainter
 * as the editor's preview, nothing selected) into a PNG, or a PDF when the
 * file name ends in ".pdf", with vector text. Writes every file written and
 * the fonts the lines were drawn with to `out`; a file that cannot be read or
 * written to `err`.
 *
 * Returns 0; 1 when the check found problems (the pages are drawn all the
 * same); 2 for wrong options or a file that cannot be read or written.
 */
int renderCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

/// The whole program for "--render": a GUI application on the offscreen platform, whatever display there is.
int renderMain(int argc, char **argv);
