/*
 * Runs the shipped FontForge converter on DejaVu TrueType fonts and proves that the Type 42
 * program it writes renders the same probe text as the source font. initTestCase checks that
 * fontforge, gs and compare are on the path and writes probe.ps once into m_dir. Each data row
 * then reuses that directory: it copies its font in, converts it, renders the probe twice through
 * Ghostscript into two PNGs, counts differing pixels with ImageMagick's compare, and makes sure
 * the picture is not blank. alias.ps, Fontmap and both PNGs are rewritten by every row, so rows
 * depend on running one after another.
 */
#include "fonts/charsetfile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

/**
 * The shipped converter with the real FontForge: the Type 42 font it writes
 * must draw exactly what the TrueType font draws, Latin and Cyrillic alike.
 * Ghostscript renders the same glyphs once from each; a missing glyph would
 * show as the .notdef box, which a mere "not blank" check would not notice.
 */
class TestType42Conversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void type42DrawsLikeTrueType_data();
    void type42DrawsLikeTrueType();

private:
    /// Runs a program to its end; returns its standard error, and its exit code in `exitCode`.
    static QByteArray run(const QString &program, const QStringList &arguments, int *exitCode);
    // Returns false when the file cannot be opened or when fewer bytes than given were written.
    static bool writeText(const QString &path, const QByteArray &text);
    // Renders probe.ps after the given extra inputs into a 460 by 80 PNG. Returns an empty string
    // on success, otherwise a message with Ghostscript's exit code and standard error.
    QString render(const QStringList &inputs, const QString &output);

    // Lives as long as the test object, so every row shares probe.ps and one directory, which is
    // deleted at the end.
    QTemporaryDir m_dir;
};

// "Hello Привет Жщ" by glyph name, so both fonts are asked for the very same glyphs.
static const char ProbeText[] =
    "%!PS\n"
    "/KeldProbe findfont dup /FontType get 42 ne { notAType42Font } if 40 scalefont setfont\n"
    "10 30 moveto\n"
    "[/H /e /l /l /o /space /uni041F /uni0440 /uni0438 /uni0432 /uni0435 /uni0442 /space /uni0416 /uni0449] { glyphshow } forall\n"
    "showpage\n";

void TestType42Conversion::initTestCase()
{
    // A missing tool fails initTestCase, and Qt then runs none of the rows.
    for (const char *program : {"fontforge", "gs", "compare"})
        QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing: run tools/install-deps").arg(QLatin1String(program))));
    QVERIFY(writeText(m_dir.filePath(QStringLiteral("probe.ps")), ProbeText));
}

QByteArray TestType42Conversion::run(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(program, arguments);
    // Waits without a time limit; a crash is reported as -1 so it can never pass as a zero exit
    // code.
    process.waitForFinished(-1);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardError();
}

bool TestType42Conversion::writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QString TestType42Conversion::render(const QStringList &inputs, const QString &output)
{
    int exitCode = 0;
    // At -r72 the -g size is the page in pixels, and -dNOPLATFONTS keeps host system fonts out of
    // the rendering. probe.ps goes last so the font that the earlier inputs define or map exists
    // when it calls findfont.
    const QByteArray errors = run(QStringLiteral("gs"),
                                  QStringList{QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                                              QStringLiteral("-dNOPLATFONTS"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r72"),
                                              QStringLiteral("-g460x80"), QStringLiteral("-sOutputFile=") + output}
                                      + inputs + QStringList{m_dir.filePath(QStringLiteral("probe.ps"))},
                                  &exitCode);
    return exitCode == 0 ? QString() : QStringLiteral("gs failed (%1): %2").arg(exitCode).arg(QString::fromLocal8Bit(errors));
}

void TestType42Conversion::type42DrawsLikeTrueType_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("Sans") << QStringLiteral("DejaVuSans.ttf") << QStringLiteral("DejaVuSans.ttf");
    QTest::newRow("Serif bold italic") << QStringLiteral("DejaVuSerif-BoldItalic.ttf") << QStringLiteral("DejaVuSerif-BoldItalic.ttf");
    // The face is copied under a name with extra dots, so the Type 42 name from
    // CharsetFile::type42FileName must match where the converter writes for such names too.
    QTest::newRow("dotted file name") << QStringLiteral("DejaVuSansMono.ttf") << QStringLiteral("Mono.Book.ttf");
}

void TestType42Conversion::type42DrawsLikeTrueType()
{
    QFETCH(QString, face);
    QFETCH(QString, fileName);
    const QString trueType = m_dir.filePath(fileName);
    const QString type42 = m_dir.filePath(CharsetFile::type42FileName(fileName));
    // QFile::copy refuses to overwrite an existing file, so any earlier copy is removed first.
    QFile::remove(trueType);
    QVERIFY(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + face, trueType));

    int exitCode = 0;
    // The converter script is started directly with the TrueType path as its only argument; on
    // failure its standard error becomes the test message.
    const QByteArray converterErrors = run(QStringLiteral(KELD_SOURCE_DIR "/data/converter.pe"), {trueType}, &exitCode);
    QVERIFY2(exitCode == 0, converterErrors.constData());
    QFile converted(type42);
    QVERIFY2(converted.open(QIODevice::ReadOnly), qPrintable(type42 + QStringLiteral(" was not written")));
    const QByteArray program = converted.readAll();
    QVERIFY(program.startsWith("%!PS-TrueTypeFont"));
    // The font name is chosen inside the converted program, so it is read back here because the
    // alias below must look the font up by it.
    const QRegularExpressionMatch fontName = QRegularExpression(QStringLiteral("/FontName /(\\S+) def")).match(QString::fromLatin1(program));
    QVERIFY(fontName.hasMatch());

    // The Type 42 program defines its font; the TrueType file comes in through a font map, as Ghostscript loads fonts.
    const QString alias = m_dir.filePath(QStringLiteral("alias.ps"));
    // The alias re-registers that font as /KeldProbe, the name the probe asks for; the probe also
    // stops on an undefined name if the font it finds is not FontType 42.
    QVERIFY(writeText(alias, "/KeldProbe /" + fontName.captured(1).toLatin1() + " findfont definefont pop\n"));
    const QString fontmap = m_dir.filePath(QStringLiteral("Fontmap"));
    QVERIFY(writeText(fontmap, "/KeldProbe (" + QFile::encodeName(trueType) + ") ;\n"));
    const QString fromType42 = m_dir.filePath(QStringLiteral("type42.png"));
    const QString fromTrueType = m_dir.filePath(QStringLiteral("truetype.png"));
    QString problem = render({type42, alias}, fromType42);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Here Ghostscript resolves /KeldProbe through the Fontmap to the copied TrueType file, which
    // it finds in m_dir through FONTPATH.
    problem = render({QStringLiteral("-sFONTMAP=") + fontmap, QStringLiteral("-sFONTPATH=") + m_dir.path()}, fromTrueType);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // compare -metric AE prints the count of differing pixels on standard error, which run
    // returns, and sends the difference image to null: so none is written.
    const QByteArray differentPixels = run(QStringLiteral("compare"),
                                           {QStringLiteral("-metric"), QStringLiteral("AE"), fromType42, fromTrueType, QStringLiteral("null:")}, &exitCode);
    QVERIFY2(differentPixels.trimmed() == "0", differentPixels.constData());
    // A non-zero exit code means compare either saw a difference or failed.
    QCOMPARE(exitCode, 0);

    // Equal images are no proof if both are empty.
    const QImage image(fromType42);
    // Counts pixels darker than mid grey; the text must cover more than 1000 of the 460 × 80 =
    // 36800 pixels.
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 128;
    }
    QVERIFY2(inked > 1000, qPrintable(QStringLiteral("only %1 dark pixels").arg(inked)));
}

QTEST_GUILESS_MAIN(TestType42Conversion)

#include "tst_type42conversion.moc"
