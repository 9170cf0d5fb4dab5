#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

/// What a modal widget showed before the test answered it.
struct Seen {
    QString title;
    QString text;
    QString informativeText;
};

/**
 * Answers the modal widgets a user action opens, in the order given. It looks
 * for them from a timer, so the action under test can run its own modal loops;
 * answers are clicked through the event loop, never from inside the timer.
 */
class ModalAnswerer : public QObject
{
public:
    using Handler = std::function<void(QWidget *)>;

    ModalAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
        m_timer.start(10);
    }

    void messageBox(QMessageBox::StandardButton button)
    {
        m_handlers.append([this, button](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box || !box->button(button)) {
                refuse(widget);
                return;
            }
            m_seen.append({box->windowTitle(), box->text(), box->informativeText()});
            QMetaObject::invokeMethod(box->button(button), "click", Qt::QueuedConnection);
        });
    }

    void fileDialog(const QString &path, const QString &filter = QString())
    {
        m_handlers.append([this, path, filter](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            if (!dialog) {
                refuse(widget);
                return;
            }
            m_seen.append({dialog->windowTitle(), dialog->directory().absolutePath(), dialog->nameFilters().join(QLatin1String(";;"))});
            if (!filter.isEmpty())
                dialog->selectNameFilter(filter);
            // Typed like a user would: selectFile leaves a focused name field alone.
            auto *nameEdit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (nameEdit)
                nameEdit->setText(path);
            else
                dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
    }

    void cancelFileDialog()
    {
        m_handlers.append([this](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            if (!dialog) {
                refuse(widget);
                return;
            }
            m_seen.append({dialog->windowTitle(), QString(), QString()});
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
    }

    void dialog(QDialog::DialogCode code)
    {
        m_handlers.append([this, code](QWidget *widget) {
            auto *dialog = qobject_cast<QDialog *>(widget);
            if (!dialog) {
                refuse(widget);
                return;
            }
            m_seen.append({QLatin1String(dialog->metaObject()->className()), QString(), QString()});
            QMetaObject::invokeMethod(dialog, "done", Qt::QueuedConnection, Q_ARG(int, code));
        });
    }

    /// Any other answer: `handler` gets the modal widget and answers it itself.
    void widget(const Handler &handler)
    {
        m_handlers.append(handler);
    }

    const QList<Seen> &seen() const
    {
        return m_seen;
    }
    /// Empty when every expected widget came and nothing else did.
    QString problems() const
    {
        QStringList problems = m_unexpected;
        if (!m_handlers.isEmpty())
            problems << QStringLiteral("%1 expected modal widget(s) never appeared").arg(m_handlers.size());
        return problems.join(QLatin1String("; "));
    }

private:
    void poll()
    {
        QWidget *widget = QApplication::activeModalWidget();
        if (!widget || widget == m_lastHandled)
            return;
        m_lastHandled = widget;
        if (m_handlers.isEmpty()) {
            refuse(widget);
            return;
        }
        m_handlers.takeFirst()(widget);
    }

    void refuse(QWidget *widget)
    {
        const auto *box = qobject_cast<QMessageBox *>(widget);
        m_unexpected << QStringLiteral("unexpected %1 \"%2\" %3").arg(QLatin1String(widget->metaObject()->className()), widget->windowTitle(), box ? box->text() : QString());
        if (auto *dialog = qobject_cast<QDialog *>(widget))
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    }

    QTimer m_timer;
    QList<Handler> m_handlers;
    QList<Seen> m_seen;
    QStringList m_unexpected;
    QPointer<QWidget> m_lastHandled;
};
