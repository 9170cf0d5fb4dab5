#pragma once

#include "benchtiming.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

/**
 * Shared by the start-up programs the start-up benchmark compares: once the window
 * has painted for the first time, print "painted <peak resident kB> <width> <height>"
 * with the window's size, and quit.
 */
class FirstPaintReporter : public QObject
{
public:
    explicit FirstPaintReporter(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // Report once the paint event has been handled, not when it arrives.
            QTimer::singleShot(0, this, &FirstPaintReporter::report);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        QTextStream(stdout) << "painted " << BenchTiming::peakResidentKilobytes() << ' ' << m_window->width() << ' ' << m_window->height() << Qt::endl;
        QCoreApplication::quit();
    }

    QWidget *m_window;
    bool m_painted = false;
};
