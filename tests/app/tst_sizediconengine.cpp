/*
 * Checks SizedIconEngine, which maps pixel sizes to picture files. The files are written only
 * after the icon is built, so the right colours show that a picture is read when its size is
 * drawn. A single 48-pixel picture shows that smaller requests are scaled down while larger ones
 * stay at 48x48. main creates a QGuiApplication first, because pixmaps need one.
 */
#include "app/sizediconengine.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

// The program's built-in icon: pictures read when drawn, at the size drawn.
class tst_SizedIconEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAPictureOnlyWhenItsSizeIsDrawn()
    {
        QTemporaryDir folder;
        const QString small = folder.filePath(QStringLiteral("16.png"));
        const QString large = folder.filePath(QStringLiteral("48.png"));
        const QIcon icon(new SizedIconEngine({{16, small}, {48, large}}));
        // The sizes are listed from the map given to the engine, before either file exists on
        // disk.
        QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(48, 48)}));

        // Written after the icon was made: a file read on adding would be missing.
        QImage picture(48, 48, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(large));
        picture.fill(Qt::red);
        QVERIFY(picture.scaled(16, 16).save(small));

        const QImage drawnLarge = icon.pixmap(QSize(48, 48)).toImage();
        QCOMPARE(drawnLarge.size(), QSize(48, 48));
        QCOMPARE(QColor(drawnLarge.pixel(10, 10)), QColor(Qt::blue));
        QCOMPARE(QColor(icon.pixmap(QSize(16, 16)).toImage().pixel(5, 5)), QColor(Qt::red));
    }

    void scalesTheNearestLargerPicture()
    {
        QTemporaryDir folder;
        const QString large = folder.filePath(QStringLiteral("48.png"));
        QImage picture(48, 48, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(large));
        const QIcon icon(new SizedIconEngine({{48, large}}));
        QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
        // actualSize does not scale up: a 64x64 request is answered with the largest size
        // available, 48x48.
        QCOMPARE(icon.actualSize(QSize(64, 64)), QSize(48, 48));
        QCOMPARE(icon.pixmap(QSize(64, 64)).size(), QSize(48, 48));
    }
};

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    tst_SizedIconEngine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sizediconengine.moc"
