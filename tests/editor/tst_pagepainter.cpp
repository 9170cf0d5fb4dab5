#include "editor/pagepainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

namespace
{
const QSize PageSize(595, 842);
const QString TopLeft = QStringLiteral("top-left");

QPalette colours()
{
    QPalette palette;
    palette.setColor(QPalette::AlternateBase, Qt::white);
    palette.setColor(QPalette::Window, Qt::lightGray);
    palette.setColor(QPalette::Highlight, Qt::yellow);
    palette.setColor(QPalette::WindowText, Qt::black);
    return palette;
}

QImage painted(PagePainter &page, const QString &current = QString())
{
    QImage image(PageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    QPainter painter(&image);
    page.paint(painter, PageSize, colours(), current, QString());
    return image;
}

int inkPixels(const QImage &image, const QRect &area, QRgb background)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixel(x, y) != background ? 1 : 0;
    }
    return ink;
}
}

// Painting a page needs no widget: a command-line rendering runs with a plain QGuiApplication.
class tst_PagePainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintsTheLinesOfEachPositionWhereTheyBelong()
    {
        PagePainter page;
        page.setStrings(Markers::First,
                        {{TopLeft, {QStringLiteral("normal:12::PT Onyra Serif:Page {CURRENT_PAGE}")}},
                         {QStringLiteral("{400;700}"), {QStringLiteral("bold:10::PT Onyra Serif:Fixed")}}},
                        {});
        const QImage image = painted(page);
        const QRgb paper = QColor(Qt::white).rgb();
        QVERIFY2(inkPixels(image, QRect(10, 10, 150, 30), paper) > 0, "the top-left line is not drawn");
        QVERIFY2(inkPixels(image, QRect(405, 705, 60, 20), paper) > 0, "the fixed marker is not drawn");
        QCOMPARE(inkPixels(image, QRect(220, 10, 150, 30), paper), 0);
        QVERIFY2(inkPixels(image, image.rect(), QColor(Qt::red).rgb()) == PageSize.width() * PageSize.height(), "part of the page is not painted");
        QCOMPARE(page.items(PageSize).size(), 7);
        QCOMPARE(page.items(PageSize).last().texts, QStringList{QStringLiteral("Fixed")});
        QCOMPARE(page.items(PageSize).at(4).texts, QStringList{QStringLiteral("Page 1")});
    }

    void marksTheCurrentPosition()
    {
        PagePainter page;
        const QImage image = painted(page, TopLeft);
        QCOMPARE(image.pixel(100, 300), QColor(Qt::yellow).rgb());
        QCOMPARE(image.pixel(300, 300), QColor(Qt::white).rgb());
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    tst_PagePainter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pagepainter.moc"
