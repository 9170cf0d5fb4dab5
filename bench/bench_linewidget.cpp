// String editor: typing one character into a plain element of a 20-element
// line, and laying the line out when the dialog opens, against drawing the
// same element texts with bare QPainter calls, in the same process.

#include "editor/linewidget.h"
#include "editor/stringeditor.h"
#include "model/markerelement.h"
#include "model/markerstring.h"
#include "variables/variablestore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

#include <algorithm>

namespace
{
// Ten plain texts, each followed by a variable: twenty elements.
QString twentyElementLine()
{
    const QStringList names{QStringLiteral("CURRENT_PAGE"), QStringLiteral("NUM_PAGES"), QStringLiteral("LEVEL_NAME"), QStringLiteral("CATEGORY_NAME"),
                            QStringLiteral("DATE"), QStringLiteral("USER_NAME"), QStringLiteral("CURRENT_COPY"), QStringLiteral("LABEL_NAME"),
                            QStringLiteral("job-name"), QStringLiteral("copies")};
    QString line = QStringLiteral("normal:12::PT Onyra Serif:");
    for (int i = 0; i < names.size(); ++i) {
        line += QStringLiteral("part %1 of the line {%2}").arg(i).arg(names.at(i));
    }
    return line;
}

struct DrawnText {
    QString text;
    QPoint origin;
};

// The texts the row shows, at the places it shows them.
QVector<DrawnText> bareTexts(const LineWidget &row, const MarkerElementList &elements)
{
    QVector<DrawnText> drawn;
    int left = 0;
    for (int i = 0; i < elements.size(); ++i) {
        drawn.append({elements.at(i).m_text, QPoint(left + row.textMargin(), 2 * row.height() / 3)});
        left = row.bounds().at(i);
    }
    return drawn;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

template<typename Work>
double timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e3;
}
}

/*
 * The measurements take turns, one run each per round, so that a busy
 * neighbour on the machine slows all of them alike; medians are reported.
 *
 *   bench_linewidget [rounds]     (default 300)
 */
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    VariableStore::instance();
    const int rounds = qMax(1, app.arguments().value(1, QStringLiteral("300")).toInt());
    const QString line = twentyElementLine();
    const MarkerElementList elements = splitMarkerText(markerText(line));

    StringEditor editor;
    editor.setMarkerString(line);
    auto *row = editor.findChild<LineWidget *>();
    auto *textEdit = editor.findChild<QLineEdit *>(QStringLiteral("m_textLineEdit"));
    // A plain element in the middle of the row, picked as the user does.
    const int typed = 10;
    const int left = row->bounds().at(typed - 1);
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint((left + row->bounds().at(typed)) / 2, row->height() / 2));
    textEdit->end(false);
    const QVector<DrawnText> texts = bareTexts(*row, elements);
    QImage image(row->size() + QSize(40, 0), QImage::Format_ARGB32_Premultiplied);

    QVector<double> typing, opening, dialog, bare;
    const int warmUp = 20;
    for (int round = -warmUp; round < rounds; ++round) {
        // One character typed, taken back on the next round, so the line keeps its length.
        const double typingTime = timed([&] {
            if (round % 2 == 0)
                textEdit->insert(QStringLiteral("x"));
            else
                textEdit->backspace();
            row->render(&image);
        });
        // A row seen for the first time measures every element, as when the dialog opens.
        const double openingTime = timed([&] {
            LineWidget opened;
            opened.setElements(&elements);
            opened.render(&image);
        });
        const double dialogTime = timed([&] {
            StringEditor opened;
            opened.setMarkerString(line);
        });
        const double bareTime = timed([&] {
            QPainter painter(&image);
            painter.fillRect(QRect(QPoint(0, 0), row->size()), Qt::white);
            painter.setFont(row->font());
            for (const DrawnText &text : texts)
                painter.drawText(text.origin, text.text);
        });
        if (round >= 0) {
            typing << typingTime;
            opening << openingTime;
            dialog << dialogTime;
            bare << bareTime;
        }
    }

    QTextStream out(stdout);
    out << "rounds: " << rounds << ", elements: " << row->bounds().size() << Qt::endl;
    out << QStringLiteral("bare QPainter, same texts:       %1 us").arg(median(bare), 0, 'f', 1) << Qt::endl;
    out << QStringLiteral("type one character, lay out + paint: %1 us, ratio %2 (target <= 1.5)").arg(median(typing), 0, 'f', 1).arg(median(typing) / median(bare), 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("new row, lay out + paint:        %1 us, ratio %2").arg(median(opening), 0, 'f', 1).arg(median(opening) / median(bare), 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("whole dialog built and filled:   %1 us").arg(median(dialog), 0, 'f', 1) << Qt::endl;
    return 0;
}
