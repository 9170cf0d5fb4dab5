#pragma once

#include <QProcessEnvironment>

/**
 * The environment of the built program as a merge request's pipeline or a
 * fleet's configuration management starts it: no display at all, and not
 * offscreen either, with `extra` on top of the test's own environment.
 */
inline QProcessEnvironment environmentWithoutDisplay(const QProcessEnvironment &extra = QProcessEnvironment())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(extra);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}
