// Feeds arbitrary bytes to the template reader and insists that what it
// keeps reads back unchanged after a save, and that the marker strings it
// keeps split and join without losing anything.
#include "model/markerelement.h"
#include "model/markerstring.h"
#include "model/markertemplate.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace
{
// Everything one load kept, the marker strings of each page type and the settings, so that a
// save-and-reload round trip can be judged with a single comparison.
struct Snapshot {
    QVector<PositionMap> markers;
    QHash<QString, QString> settings;

    bool operator==(const Snapshot &other) const
    {
        return markers == other.markers && settings == other.settings;
    }
};

// Loads `bytes` into the shared template and copies out what it kept; `markers` is filled in
// page-type order, so snapshots of two loads line up index by index.
Snapshot loadedFrom(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    MarkerTemplate &document = MarkerTemplate::instance();
    // The template is one instance reused for every input, so clearing it first keeps strings from
    // the previous input out of this snapshot.
    document.clear();
    document.load(buffer);
    Snapshot snapshot{{}, document.settings()};
    for (int pageType = 0; pageType < Markers::PageTypeCount; ++pageType) {
        snapshot.markers.append(document.strings(pageType));
    }
    return snapshot;
}

// Saves whatever the shared template holds at the moment, so it reflects the most recent
// loadedFrom call.
QByteArray saved()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    MarkerTemplate::instance().save(buffer);
    return buffer.data();
}

// abort() is what the fuzzer records as a crash, so a failed check keeps the input that caused it.
void check(bool condition)
{
    if (!condition) {
        abort();
    }
}

// The result of fixedPositionPoint is not used; the call only has to survive the position. Split,
// join and split again must give the same elements, and expansion against a small map whose keys
// include the text itself must not come out empty.
void exerciseMarkerString(const QString &position, const QString &markerString)
{
    fixedPositionPoint(position);
    const QString text = markerText(markerString);
    const MarkerElementList elements = splitMarkerText(text);
    check(splitMarkerText(joinMarkerElements(elements)) == elements);
    const QMap<QString, QString> values{{QStringLiteral("LEVEL_NAME"), QStringLiteral("a_b^c")}, {text, text}};
    check(!expandMarkerString(markerString, values).isEmpty());
}

void exerciseMarkerStrings(const Snapshot &snapshot)
{
    for (const PositionMap &positions : snapshot.markers) {
        for (auto position = positions.cbegin(); position != positions.cend(); ++position) {
            for (const QString &markerString : position.value()) {
                exerciseMarkerString(position.key(), markerString);
            }
        }
    }
}

// Installed as the message handler, this keeps the reader's log lines on malformed input out of
// the fuzzer's output.
void discardMessage(QtMsgType, const QMessageLogContext &, const QString &)
{
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(discardMessage);
    return 0;
}

// The input is loaded, saved, and the saved text loaded again. The reloaded content must equal
// what the input gave, and a second save must be as long as the first. Only then are the kept
// strings exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const Snapshot first = loadedFrom(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    const QByteArray text = saved();
    const Snapshot second = loadedFrom(text);
    check(first == second);
    check(saved().size() == text.size());
    exerciseMarkerStrings(first);
    return 0;
}
