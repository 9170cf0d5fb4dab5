#pragma once

#include "model/lineproblem.h"

#include <QHash>
#include <QMap>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QIODevice;

namespace Markers
{
/// The value is the row of the page type list and the key of the outer marker map.
enum PageType {
    First = 0,
    Last = 1,
    Any = 2,
    Fonarik = 3,
    FonarikGt5 = 4,
};
constexpr int PageTypeCount = 5;

/// The key of a page type in a template file ("first", "last", ...).
QString pageTypeKey(int pageType);
/// The page type of a file key, or -1 when the key is none of the five.
int pageTypeFromKey(const QString &key);
}

using PositionMap = QMap<QString, QStringList>;

/// Told how many bytes of the device reading has passed, every few hundred lines; false stops reading.
using ReadProgress = std::function<bool(qint64 bytesRead)>;

/// The one template document the whole program edits.
class MarkerTemplate
{
public:
    static MarkerTemplate &instance();

    /// The whole content at one moment; copies share their data until one of them changes.
    struct Snapshot {
        QMap<int, PositionMap> markers;
        QHash<QString, QString> settings;
        bool operator==(const Snapshot &other) const;
        bool operator!=(const Snapshot &other) const;
    };

    void clear();
    /// Reads a template; what it drops or changes is added to `problems` when given.
    /// False when `progress` stopped it: the document then holds only the lines read until then.
    bool load(QIODevice &device, LineProblems *problems = nullptr, const ReadProgress &progress = {});
    /// What loading `device` would drop or change, and the lines the marker line
    /// rules refuse, line by line in file order; the document itself is left alone.
    /// With `knownVariables`, a variable element naming none of them is a warning.
    static LineProblems readProblems(QIODevice &device, const QSet<QString> *knownVariables = nullptr);
    /// Writes the whole document; false when a write fails or comes up short, with the reason in `errorText` when given.
    bool save(QIODevice &device, QString *errorText = nullptr) const;

    PositionMap strings(int pageType) const;
    QStringList strings(int pageType, const QString &position) const;
    void setStrings(int pageType, const QString &position, const QStringList &strings);

    QString value(const QString &key) const;
    bool boolValue(const QString &key) const;
    int intValue(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);

    /// Every setting, for tests and the fuzzer's fixed-point check.
    QHash<QString, QString> settings() const;

    Snapshot snapshot() const;
    void restore(const Snapshot &snapshot);

private:
    MarkerTemplate() = default;
    /// With `checkRules`, the problem list also holds the lines the marker line rules refuse;
    /// opening a file in the editor only needs what reading loses.
    bool read(QIODevice &device, LineProblems *problems, bool checkRules, const QSet<QString> *knownVariables,
              const ReadProgress &progress = {});

    QMap<int, PositionMap> m_markers;
    QHash<QString, QString> m_settings;
};

/// The six named positions in their fixed order.
QStringList markerPositions();
/// Page units of a fixed position "{x;y}" or "{xmm;ymm}"; (0, 0) for any other string.
QPointF fixedPositionPoint(const QString &position);
