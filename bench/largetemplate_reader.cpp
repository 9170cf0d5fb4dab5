// The yardstick of the large template benchmark: the core reader alone, from the file's
// bytes to the document, reporting "loaded <peak resident kB>".
#include "benchtiming.h"

#include "model/markertemplate.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QFile file(QCoreApplication::arguments().value(1));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    QByteArray bytes = file.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    MarkerTemplate::instance().load(buffer);
    QTextStream(stdout) << "loaded " << BenchTiming::peakResidentKilobytes() << " " << MarkerTemplate::instance().strings(Markers::First).value(QStringLiteral("top-left")).size() << Qt::endl;
    return 0;
}
