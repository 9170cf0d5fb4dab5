#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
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
 *
 * A widget once answered waits on state before it is answered again: while
 * its answer is being delivered (a file dialog asking "replace?" becomes the
 * active modal widget once more when that box closes, before its own accept
 * has returned and hidden it), and afterwards until it has asked a question
 * of its own (another modal widget was answered since) and is still open, as
 * a dialog does that refuses its input and stays. A widget that closes is
 * forgotten. So answers that are clicked later, through the event loop, are
 * never taken for a new question.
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
            deliver(box, [box, button] { box->button(button)->click(); });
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
            deliver(dialog, [dialog] { QMetaObject::invokeMethod(dialog, "accept"); });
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
            deliver(dialog, [dialog] { dialog->reject(); });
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
            deliver(dialog, [dialog, code] { dialog->done(code); });
        });
    }

    /// Any other answer: `handler` gets the modal widget and answers it itself. It runs
    /// from the event loop, so it clicks directly: a click posted for later cannot be told
    /// from one that has returned, and the widget might be taken for a new question.
    void widget(const Handler &handler)
    {
        // Delivered like every other answer: what the handler clicks may open a
        // question and leave the widget open, to be answered again afterwards.
        m_handlers.append([this, handler](QWidget *widget) { deliver(widget, [handler, widget] { handler(widget); }); });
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
        // A progress dialog asks nothing; it closes by itself.
        if (!widget || isWaiting(widget) || qobject_cast<QProgressDialog *>(widget))
            return;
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
            deliver(dialog, [dialog] { dialog->reject(); });
    }

    struct Answered {
        QPointer<QWidget> widget;
        bool delivering = true;
        bool askedSince = false;
    };

    bool isWaiting(QWidget *widget)
    {
        m_answered.erase(std::remove_if(m_answered.begin(), m_answered.end(), [](const Answered &answered) {
                             return !answered.widget || !answered.widget->isVisible();
                         }),
                         m_answered.end());
        for (const Answered &answered : qAsConst(m_answered)) {
            if (answered.widget == widget)
                return answered.delivering || !answered.askedSince;
        }
        return false;
    }

    // Runs `answer` from the event loop; `widget` waits until the answer has returned and it has asked something since.
    void deliver(QWidget *widget, const std::function<void()> &answer)
    {
        for (Answered &answered : m_answered)
            answered.askedSince = true;
        m_answered.erase(std::remove_if(m_answered.begin(), m_answered.end(), [widget](const Answered &answered) { return answered.widget == widget; }),
                         m_answered.end());
        m_answered.append({widget});
        QPointer<QWidget> guard(widget);
        QMetaObject::invokeMethod(
            this,
            [this, guard, answer] {
                if (guard)
                    answer();
                for (Answered &answered : m_answered) {
                    if (answered.widget == guard)
                        answered.delivering = false;
                }
            },
            Qt::QueuedConnection);
    }

    QTimer m_timer;
    QList<Handler> m_handlers;
    QList<Seen> m_seen;
    QStringList m_unexpected;
    QList<Answered> m_answered;
};
