// Feeds arbitrary bytes to the marker variables reader and insists that
// every variable it keeps survives a write and a read. The same bytes, cut
// into three fields, must pass the format check only when they survive too.
#include "variables/markervariable.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace
{
MarkerVariableList readFrom(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readMarkerVariables(buffer);
}

QByteArray written(const MarkerVariableList &variables)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeMarkerVariables(variables, buffer);
    return buffer.data();
}

void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

void checkFileRoundTrip(const QByteArray &bytes)
{
    MarkerVariableList kept;
    for (const MarkerVariable &variable : readFrom(bytes)) {
        // A variable without an attribute is left out of the file on purpose.
        if (!variable.attribute.isEmpty()) {
            check(!checkMarkerVariable(variable));
            kept.append(variable);
        }
    }
    check(readFrom(written(kept)) == kept);
}

void checkFormatCheck(const QByteArray &bytes)
{
    const QStringList fields = QString::fromUtf8(bytes).split(QChar(0x1f));
    if (fields.size() != 3 || fields.at(0).isEmpty()) {
        return;
    }
    const MarkerVariable variable{fields.at(0), fields.at(1), fields.at(2), int(bytes.size() % 4)};
    const bool survives = readFrom(written({variable})) == MarkerVariableList{variable};
    check(survives == !checkMarkerVariable(variable));
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    checkFileRoundTrip(bytes);
    checkFormatCheck(bytes);
    return 0;
}
