// String editor: typing one character into a plain element of a 20-element
// line, and laying the line out when the dialog opens, against drawing the
// same element texts with bare QPainter calls, in the same process.

#include "benchtiming.h"

#include "editor/linewidget.h"
#include "editor/stringeditor.h"
#include "model/markerelement.h"
#include "model/markerstring.h"
#include "variables/variablestore.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTextStream>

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
}

/*
 *   bench_linewidget [rounds]     (default 300)
 */
int main(int argc, char **argv)
{
    BenchTiming::prepareProcess();
    QApplication app(argc, argv);
    VariableStore::instance();
    const int rounds = BenchTiming::roundsArgument(app, 300);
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

    const QVector<QVector<double>> times = BenchTiming::takeTurns(20, rounds, BenchTiming::Microseconds, {
        // One character typed, taken back on the next round, so the line keeps its length.
        [&](int round) {
            if (round % 2 == 0)
                textEdit->insert(QStringLiteral("x"));
            else
                textEdit->backspace();
            row->render(&image);
        },
        // A row seen for the first time measures every element, as when the dialog opens.
        [&](int) {
            LineWidget opened;
            opened.setElements(&elements);
            opened.render(&image);
        },
        [&](int) {
            StringEditor opened;
            opened.setMarkerString(line);
        },
        [&](int) {
            QPainter painter(&image);
            painter.fillRect(QRect(QPoint(0, 0), row->size()), Qt::white);
            painter.setFont(row->font());
            for (const DrawnText &text : texts)
                painter.drawText(text.origin, text.text);
        },
    });
    const double typing = BenchTiming::median(times.at(0));
    const double opening = BenchTiming::median(times.at(1));
    const double dialog = BenchTiming::median(times.at(2));
    const double bare = BenchTiming::median(times.at(3));

    QTextStream out(stdout);
    out << "rounds: " << rounds << ", elements: " << row->bounds().size() << Qt::endl;
    out << QStringLiteral("bare QPainter, same texts:       %1 us").arg(bare, 0, 'f', 1) << Qt::endl;
    out << QStringLiteral("type one character, lay out + paint: %1 us, ratio %2 (target <= 1.5)").arg(typing, 0, 'f', 1).arg(typing / bare, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("new row, lay out + paint:        %1 us, ratio %2").arg(opening, 0, 'f', 1).arg(opening / bare, 0, 'f', 2) << Qt::endl;
    out << QStringLiteral("whole dialog built and filled:   %1 us").arg(dialog, 0, 'f', 1) << Qt::endl;
    return 0;
}
