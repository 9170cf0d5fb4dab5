// The yardstick of the large template benchmark: the core reader alone, from the file's
// bytes to the document, reporting "loaded <peak resident kB>".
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
    QFile status(QStringLiteral("/proc/self/status"));
    QByteArray peak("0");
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).replace("kB", "").trimmed();
        }
    }
    QTextStream(stdout) << "loaded " << peak << " " << MarkerTemplate::instance().strings(Markers::First).value(QStringLiteral("top-left")).size() << Qt::endl;
    return 0;
}
