/*
 * Drives a MarkerWidget through Qt Test to check how it loads, shows, edits, undoes and saves a
 * marker template kept in the MarkerTemplate singleton. Before each test, init writes a small
 * template into a temporary root and loads it into a fresh widget. It then finds the page preview,
 * the lines list, the page type combo box and the two coordinate spin boxes by type or object
 * name. Modal dialogs are answered by helpers that must be armed before the action that opens
 * them, because that action blocks until the dialog closes. The tests expect saves to the system
 * template to go through the PrivilegedRequest executor and other saves to write the file; tests
 * replace the executor and cleanup resets it.
 */
#include "system/privilegedrequest.h"
#include "system/systempaths.h"
#include "editor/markerwidget.h"
#include "editor/pagewidget.h"
#include "editor/stringeditor.h"
#include "model/markerstring.h"
#include "model/markertemplate.h"
#include "variables/variablestore.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>

#include <algorithm>
#include <functional>

namespace
{
// The application only routes drops that its own drag manager started; a drop built by
// the test goes straight to the widget's event handler.
void deliver(QWidget *widget, QDropEvent *event)
{
    // QWidget::event is protected, but QObject::event is public, so the call goes through a
    // QObject pointer; virtual dispatch still reaches the widget's own override.
    static_cast<QObject *>(widget)->event(event);
}

// Each line is page type, then style:size:underline:family, then position, then text. The first
// page holds three top-left lines, one top-center line, two lines at {20;20} and one at {40;40};
// the last page holds a top-center and a bottom-left line. The fonarik_boundary key comes before a
// blank line.
const QByteArray Template = "fonarik_boundary=5\n"
                            "\n"
                            "first:normal:10::PT Onyra Serif:top-left:L1\n"
                            "first:normal:10::PT Onyra Serif:top-left:L2\n"
                            "first:normal:10::PT Onyra Serif:top-left:L3\n"
                            "first:normal:10::PT Onyra Serif:top-center:first centre\n"
                            "first:normal:10::PT Onyra Serif:{20;20}:fixed A\n"
                            "first:normal:10::PT Onyra Serif:{20;20}:fixed B\n"
                            "first:normal:10::PT Onyra Serif:{40;40}:other fixed\n"
                            "last:normal:10::PT Onyra Serif:top-center:last centre\n"
                            "last:normal:10::PT Onyra Serif:bottom-left:last bottom\n";

// The single line the tests expect a newly added fixed marker to hold, in the list's form without
// page type or position.
const QString DefaultLine = QStringLiteral("normal:12::PT Onyra Serif:Click here to change this text");

// Reads straight from the singleton, so it shows what the widget wrote into the document rather
// than what the list displays; a position without lines gives an empty list.
QStringList stringsOf(const QString &position, int pageType = Markers::First)
{
    return MarkerTemplate::instance().strings(pageType, position);
}

// Finds the preview item drawn for a position by name; texts are as painted, so variables appear
// expanded. An absent position gives an empty list, which lets tests check that a position
// vanished from the preview.
QStringList previewTexts(PageWidget *page, const QString &position)
{
    const QList<PositionItem> &items = page->items();
    const auto it = std::find_if(items.cbegin(), items.cend(), [&position](const PositionItem &item) {
        return item.position == position;
    });
    return it == items.cend() ? QStringList() : it->texts;
}

void whenModal(const std::function<void(QWidget *)> &answer)
{
    // A zero timer runs on the next spin of an event loop, which is the modal dialog's own loop
    // opened by the action called right after arming. A failing QVERIFY2 returns only from the
    // lambda, recording the failure while the blocked caller carries on.
    QTimer::singleShot(0, [answer] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY2(modal, "no modal dialog opened");
        answer(modal);
    });
}

void clickButton(QWidget *dialog, QDialogButtonBox::StandardButton button)
{
    // Clicks a standard button of the dialog's first QDialogButtonBox; a dialog without one fails
    // the test and nothing is clicked.
    auto *box = dialog->findChild<QDialogButtonBox *>();
    QVERIFY(box);
    box->button(button)->click();
}

// The string editor of Add line and Edit line, answered with `text`.
void answerLineEditor(const QString &text, QString *shown = nullptr)
{
    // When shown is given, it receives the line the editor opened with, read before the text is
    // replaced and Ok pressed.
    whenModal([text, shown](QWidget *modal) {
        auto *editor = qobject_cast<StringEditor *>(modal);
        QVERIFY(editor);
        if (shown)
            *shown = editor->getMarkerString();
        editor->setMarkerString(text);
        clickButton(modal, QDialogButtonBox::Ok);
    });
}

/**
 * Answers the next message box with its default button and keeps what it said.
 * It polls, as a message may come from a queued call rather than from the action itself.
 */
class MessageAnswerer
{
public:
    MessageAnswerer()
    {
        // Polling starts at construction, so the answerer is built just before the step that may
        // raise a message; the first message box seen is recorded and answered, and then polling
        // stops, so one answerer handles one box.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            informativeText = box->informativeText();
            // With no default button the first button is clicked; the click is queued so it runs
            // from the event loop after this timer slot has returned.
            QMetaObject::invokeMethod(box->defaultButton() ? box->defaultButton() : box->buttons().first(), "click", Qt::QueuedConnection);
            m_timer.stop();
        });
        m_timer.start(10);
    }

    // Stays empty until a box is seen, so comparing it with an empty string checks that no message
    // appeared.
    QString text;
    QString informativeText;

private:
    // Owned by the answerer, so polling ends at the latest when the answerer goes out of scope.
    QTimer m_timer;
};

void dropOnto(PageWidget *page, const QPoint &point)
{
    // The drop carries the marker/move type with an empty payload and a move action; the tests
    // expect the current position to be what moves. Mime data and event live on the stack, which
    // works because delivery is synchronous.
    QMimeData mimeData;
    mimeData.setData(QStringLiteral("marker/move"), QByteArray());
    QDropEvent event(point, Qt::MoveAction, &mimeData, Qt::LeftButton, Qt::NoModifier);
    deliver(page, &event);
}
}

class TestMarkerWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode keeps QStandardPaths out of the user's real locations, and the names give
        // QSettings a store of its own, cleared in init. The temporary root holds etc/cups and
        // every file the tests write; its path is exported as KELD_MARKER_SYSROOT before any
        // widget is built.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("keld-admin-marker-test"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_markerwidget"));
        QVERIFY(m_root.isValid());
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("etc/cups")));
        qputenv("KELD_MARKER_SYSROOT", QFile::encodeName(m_root.path()));
        m_templatePath = m_root.filePath(QStringLiteral("edited.template"));
    }

    void init()
    {
        // Clearing the settings keeps splitter and toolbar state stored by an earlier test from
        // reaching this one.
        QSettings().clear();
        VariableStore::instance().load();
        QFile file(m_templatePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The template is rewritten before every test, so each test loads the same bytes whatever
        // earlier tests did to the document or the file.
        file.write(Template);
        file.close();
        m_widget.reset(new MarkerWidget);
        QVERIFY(m_widget->loadTemplate(m_templatePath));
        m_page = m_widget->findChild<PageWidget *>();
        m_list = m_widget->findChild<QListView *>(QStringLiteral("m_listView"));
        m_comboBox = m_widget->findChild<QComboBox *>(QStringLiteral("m_pageTypeComboBox"));
        m_xSpinBox = m_widget->findChild<QDoubleSpinBox *>(QStringLiteral("m_xSpinBox"));
        m_ySpinBox = m_widget->findChild<QDoubleSpinBox *>(QStringLiteral("m_ySpinBox"));
        QVERIFY(m_page && m_list && m_comboBox && m_xSpinBox && m_ySpinBox);
        // A fixed page size keeps the tests' points in fixed areas: on a 595 by 842 page, (300,
        // 100) lies near the middle of the top edge, where top-center is drawn, and (500, 700)
        // lies toward the bottom right.
        m_page->resize(595, 842);
    }

    void cleanup()
    {
        // Destroying the widget first lets it store its settings while the test's state is
        // current. Resetting the executor drops lambdas that captured the finished test's locals
        // by reference.
        m_widget.reset();
        PrivilegedRequest::setExecutor(PrivilegedRequest::Executor());
    }

    void constructionEmptiesTheDocument()
    {
        // A second widget is expected to empty the shared document's page strings while keeping
        // its key values, such as fonarik_boundary.
        QVERIFY(!stringsOf(QStringLiteral("top-left")).isEmpty());
        MarkerWidget other;
        QVERIFY(MarkerTemplate::instance().strings(Markers::First).isEmpty());
        QCOMPARE(MarkerTemplate::instance().value(QStringLiteral("fonarik_boundary")), QStringLiteral("5"));
    }

    void loadShowsFirstPageTopLeft()
    {
        // The list drops page type and position: first:normal:10::PT Onyra Serif:top-left:L1 is
        // shown as normal:10::PT Onyra Serif:L1. A named position hides the coordinate spin boxes.
        QCOMPARE(lines(), (QStringList{QStringLiteral("normal:10::PT Onyra Serif:L1"), QStringLiteral("normal:10::PT Onyra Serif:L2"), QStringLiteral("normal:10::PT Onyra Serif:L3")}));
        QCOMPARE(m_comboBox->currentIndex(), 0);
        QCOMPARE(previewTexts(m_page, QStringLiteral("top-center")), QStringList{QStringLiteral("first centre")});
        QCOMPARE(m_widget->findChild<QGroupBox *>(QStringLiteral("m_linesGroupBox"))->title(), QStringLiteral("First Page Only"));
        QVERIFY(!shown(m_xSpinBox));
    }

    void loadFailsForAMissingFileAndKeepsTheDocument()
    {
        // A failed load leaves the three top-left lines from init in place.
        QVERIFY(!m_widget->loadTemplate(m_root.filePath(QStringLiteral("missing.template"))));
        QCOMPARE(stringsOf(QStringLiteral("top-left")).size(), 3);
    }

    // A template too large to read in a moment: the window keeps answering while a progress window
    // shows how far reading is, and cancelling it leaves the open document as it was.
    void cancelledLoadLeavesTheDocument()
    {
        const QString path = m_root.filePath(QStringLiteral("large.template"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 300000 generated lines make reading last long enough for the watcher to see the progress
        // window; all go to top-right, which the small template leaves empty.
        for (int i = 0; i < 300000; ++i)
            QVERIFY(file.write(QStringLiteral("first:normal:10::PT Onyra Serif:top-right:Generated line %1\n").arg(i).toUtf8()) > 0);
        file.close();
        const MarkerTemplate::Snapshot before = MarkerTemplate::instance().snapshot();

        int eventsWhileReading = 0;
        QString progressLabel;
        QTimer watcher;
        // Each tick proves the event loop ran during reading; only the first progress dialog seen
        // is cancelled, and its label is kept for the check below.
        connect(&watcher, &QTimer::timeout, this, [&eventsWhileReading, &progressLabel] {
            ++eventsWhileReading;
            auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
            if (progress && progressLabel.isEmpty()) {
                progressLabel = progress->labelText();
                progress->cancel();
            }
        });
        watcher.start(5);
        QVERIFY(!m_widget->loadTemplate(path));
        watcher.stop();
        QVERIFY(m_widget->loadCancelled());
        QVERIFY2(eventsWhileReading > 0, "no event was handled while reading");
        QCOMPARE(progressLabel, QStringLiteral("Reading %1").arg(path));
        // Comparing whole snapshots shows that cancelling restores the entire document, not only
        // the position on screen.
        QVERIFY(MarkerTemplate::instance().snapshot() == before);
        QCOMPARE(lines().size(), 3);
        QCOMPARE(previewTexts(m_page, QStringLiteral("top-right")), QStringList());

        // A later complete load clears the cancelled flag again.
        QVERIFY(m_widget->loadTemplate(m_templatePath));
        QVERIFY(!m_widget->loadCancelled());
    }

    // A window too small for the page scrolls it: the scroll bar spans exactly the part out of view,
    // at either end the page's edge meets the view's, also after the page grew or shrank for its texts.
    void scrollBarSpansThePage_data()
    {
        // Each row lists string sets applied in turn to the first page's top-left, so the last set
        // decides the final page height. Sixty lines make the page taller; the third row grows it
        // and then shrinks it back.
        QTest::addColumn<QList<QStringList>>("shownInTurn");
        const QStringList few{QStringLiteral("normal:10::PT Onyra Serif:Short")};
        QStringList many;
        for (int i = 0; i < 60; ++i)
            many << QStringLiteral("normal:10::PT Onyra Serif:Line %1").arg(i);
        QTest::newRow("the usual page") << QList<QStringList>{few};
        QTest::newRow("a page grown for more lines") << QList<QStringList>{many};
        QTest::newRow("a page shrunk back") << QList<QStringList>{many, few};
    }

    void scrollBarSpansThePage()
    {
        QFETCH(QList<QStringList>, shownInTurn);
        auto *area = m_widget->findChild<QScrollArea *>();
        QVERIFY(area);
        // A window 300 high is shorter than the page, so the page must scroll.
        m_widget->resize(600, 300);
        m_widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
        for (const QStringList &strings : qAsConst(shownInTurn)) {
            m_page->setStrings(QStringLiteral("top-left"), Markers::First, strings);
            // What the page's timer would call next, called at once so each size is surely taken in turn.
            m_page->updateSize();
        }
        QScrollBar *bar = area->verticalScrollBar();
        const QWidget *view = area->viewport();
        QVERIFY(m_page->height() > view->height());
        // The range equals the hidden part: a page 900 high in a viewport 280 high gives a maximum
        // of 620. QTRY polls while events run, as the range can settle after the resize.
        QTRY_COMPARE(bar->maximum(), m_page->height() - view->height());
        QCOMPARE(bar->pageStep(), view->height());
        bar->setValue(bar->maximum());
        // At the far end the page's bottom edge must meet the viewport's; at the start its top
        // sits at 0.
        QTRY_COMPARE(m_page->geometry().bottom(), view->rect().bottom());
        bar->setValue(bar->minimum());
        QTRY_COMPARE(m_page->y(), 0);
    }

    void wholePageWidthShowsThePageUnscrolled_data()
    {
        QTest::addColumn<bool>("tallEnough");
        QTest::newRow("room for the whole page") << true;
        QTest::newRow("too short for the page") << false;
    }

    // Given the width its whole-page hint asks for, the editor shows the page's whole width, also
    // beside the vertical scroll bar of a window too short for the page, and the lines keep their pane.
    void wholePageWidthShowsThePageUnscrolled()
    {
        QFETCH(bool, tallEnough);
        auto *area = m_widget->findChild<QScrollArea *>();
        QVERIFY(area);
        // The hint is read after updateSize so it reflects the page's current size. Half the
        // height forces a vertical bar, whose width must still leave no horizontal scrolling, and
        // the lines pane keeps at least its hint width.
        m_page->updateSize();
        const QSize whole = m_widget->wholePageSizeHint();
        m_widget->resize(whole.width(), tallEnough ? whole.height() : whole.height() / 2);
        m_widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
        QCOMPARE(m_widget->width(), whole.width());
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(area->verticalScrollBar()->maximum() > 0, !tallEnough);
        QVERIFY(m_list->width() >= m_list->sizeHint().width());
    }

    // A first window wider than the page needs gives the room to the lines, which are wider than
    // their pane's hint; a split the user stored stays as it was.
    void firstShowGivesExtraWidthToTheLines_data()
    {
        QTest::addColumn<bool>("splitStored");
        QTest::newRow("first start") << false;
        QTest::newRow("split stored") << true;
    }

    void firstShowGivesExtraWidthToTheLines()
    {
        QFETCH(bool, splitStored);
        auto *splitter = m_widget->findChild<QSplitter *>();
        QVERIFY(splitter);
        if (splitStored) {
            // A throwaway splitter sized 900 to 300 yields a state stored under the widget's key;
            // a new widget is then built so it reads that state at construction.
            QSplitter stored(Qt::Horizontal);
            stored.addWidget(new QWidget);
            stored.addWidget(new QWidget);
            stored.setSizes({900, 300});
            QSettings().setValue(QStringLiteral("MarkerWidget/SplitterPos"), stored.saveState());
            m_widget.reset(new MarkerWidget);
            splitter = m_widget->findChild<QSplitter *>();
        }
        auto *area = m_widget->findChild<QScrollArea *>();
        m_widget->findChild<PageWidget *>()->updateSize();
        const QSize whole = m_widget->wholePageSizeHint();
        const int extra = 400;
        m_widget->resize(whole.width() + extra, whole.height());
        m_widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
        const QList<int> sizes = splitter->sizes();
        if (splitStored) {
            // The stored 900 to 300 split counts as kept while the first pane stays more than
            // twice the second.
            QVERIFY2(sizes.at(0) > 2 * sizes.at(1), qPrintable(QStringLiteral("%1 : %2").arg(sizes.at(0)).arg(sizes.at(1))));
            return;
        }
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        // On a first start the lines pane, the splitter's second widget, gets its hint width plus
        // all 400 extra pixels, and the page still needs no horizontal scrolling.
        QCOMPARE(sizes.at(1), splitter->widget(1)->sizeHint().width() + extra);
    }

    void pageTypeSwitchKeepsThePosition()
    {
        m_widget->setCurrentPosition(QStringLiteral("top-center"));
        // The combo box index equals the page type value. The list keeps top-center but shows the
        // last page's line, and the preview shows only last-page positions.
        m_comboBox->setCurrentIndex(Markers::Last);
        QCOMPARE(lines(), QStringList{QStringLiteral("normal:10::PT Onyra Serif:last centre")});
        QCOMPARE(previewTexts(m_page, QStringLiteral("bottom-left")), QStringList{QStringLiteral("last bottom")});
        QVERIFY(previewTexts(m_page, QStringLiteral("top-left")).isEmpty());
        QCOMPARE(m_widget->findChild<QGroupBox *>(QStringLiteral("m_linesGroupBox"))->title(), QStringLiteral("Last Page Only"));
    }

    void clickingThePreviewSelectsAPosition()
    {
        // (300, 100) falls in top-center on the 595-wide page, so the list switches to that
        // position's line.
        QTest::mouseClick(m_page, Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
        QCOMPARE(lines(), QStringList{QStringLiteral("normal:10::PT Onyra Serif:first centre")});
    }

    void addLinePlacesTheLine_data()
    {
        // A new line goes after the current row, or first when there is none: current row 1 gives
        // row 2, and current row 2, the last, gives row 3, the new end.
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<int>("expectedRow");
        QTest::newRow("no current row") << -1 << 0;
        QTest::newRow("second row current") << 1 << 2;
        QTest::newRow("last row current") << 2 << 3;
    }

    void addLinePlacesTheLine()
    {
        QFETCH(int, currentRow);
        QFETCH(int, expectedRow);
        if (currentRow >= 0)
            m_list->setCurrentIndex(m_list->model()->index(currentRow, 0));
        QSignalSpy modified(m_widget.get(), SIGNAL(modified()));
        const QString added = QStringLiteral("bold:12::PT Onyra Serif:Added {DATE}");
        QString shown = QStringLiteral("not shown");
        answerLineEditor(added, &shown);
        trigger(QStringLiteral("Add line"));
        // The editor opened by Add line holds a line whose text part markerText finds empty.
        QCOMPARE(markerText(shown), QString());
        QCOMPARE(stringsOf(QStringLiteral("top-left")).size(), 4);
        // The stored line keeps the {DATE} placeholder, while the preview shows it expanded.
        QCOMPARE(stringsOf(QStringLiteral("top-left")).at(expectedRow), added);
        QCOMPARE(m_list->currentIndex().row(), expectedRow);
        QVERIFY(modified.count() > 0);
        QVERIFY(previewTexts(m_page, QStringLiteral("top-left")).contains(QStringLiteral("Added 22.01.2018")));
    }

    void cancelledAddChangesNothing()
    {
        // Cancelling the editor must leave the strings alone and emit no modified signal.
        QSignalSpy modified(m_widget.get(), SIGNAL(modified()));
        whenModal([](QWidget *modal) {
            clickButton(modal, QDialogButtonBox::Cancel);
        });
        trigger(QStringLiteral("Add line"));
        QCOMPARE(stringsOf(QStringLiteral("top-left")).size(), 3);
        QCOMPARE(modified.count(), 0);
    }

    void editLineReplacesTheCurrentLine()
    {
        // Edit line stays disabled without a current row; the editor opens with the current line
        // in the list's form.
        QVERIFY(!action(QStringLiteral("Edit line"))->isEnabled());
        m_list->setCurrentIndex(m_list->model()->index(1, 0));
        QVERIFY(action(QStringLiteral("Edit line"))->isEnabled());
        QString shown;
        answerLineEditor(QStringLiteral("italic:9::PT Onyra Serif:edited"), &shown);
        trigger(QStringLiteral("Edit line"));
        QCOMPARE(shown, QStringLiteral("normal:10::PT Onyra Serif:L2"));
        QCOMPARE(stringsOf(QStringLiteral("top-left")).at(1), QStringLiteral("italic:9::PT Onyra Serif:edited"));
    }

    void movingALineWritesTheNewOrder()
    {
        QSignalSpy modified(m_widget.get(), &MarkerWidget::modified);
        // What a drag of the first line below the last one does to the model.
        QVERIFY(m_list->model()->moveRows(QModelIndex(), 0, 1, QModelIndex(), 3));
        const QStringList moved{QStringLiteral("normal:10::PT Onyra Serif:L2"),
                                QStringLiteral("normal:10::PT Onyra Serif:L3"),
                                QStringLiteral("normal:10::PT Onyra Serif:L1")};
        // Moving the first row after the last turns L1, L2, L3 into L2, L3, L1, both in the
        // document and in the preview.
        QCOMPARE(stringsOf(QStringLiteral("top-left")), moved);
        QCOMPARE(previewTexts(m_page, QStringLiteral("top-left")), QStringList({QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L1")}));
        QVERIFY(!modified.isEmpty());
    }

    void removingTheLastLineRemovesThePosition()
    {
        // top-center holds one line. Removing it drops the position from the first page, and with
        // no rows left the action is disabled again.
        m_widget->setCurrentPosition(QStringLiteral("top-center"));
        QVERIFY(!action(QStringLiteral("Remove line"))->isEnabled());
        m_list->setCurrentIndex(m_list->model()->index(0, 0));
        QVERIFY(action(QStringLiteral("Remove line"))->isEnabled());
        trigger(QStringLiteral("Remove line"));
        QVERIFY(!MarkerTemplate::instance().strings(Markers::First).contains(QStringLiteral("top-center")));
        QVERIFY(previewTexts(m_page, QStringLiteral("top-center")).isEmpty());
        QVERIFY(!action(QStringLiteral("Remove line"))->isEnabled());
    }

    void spinBoxesRenameTheFixedPosition()
    {
        // A fixed position is named by its coordinates. Setting x to 30.5 renames {20;20} to
        // {30.5;20} and carries both lines along, so the old name disappears from the document and
        // the preview.
        m_widget->setCurrentPosition(QStringLiteral("{20;20}"));
        QVERIFY(shown(m_xSpinBox));
        QCOMPARE(m_xSpinBox->value(), 20.0);
        QSignalSpy modified(m_widget.get(), SIGNAL(modified()));
        m_xSpinBox->setValue(30.5);
        QCOMPARE(stringsOf(QStringLiteral("{30.5;20}")), (QStringList{QStringLiteral("normal:10::PT Onyra Serif:fixed A"), QStringLiteral("normal:10::PT Onyra Serif:fixed B")}));
        QVERIFY(stringsOf(QStringLiteral("{20;20}")).isEmpty());
        QCOMPARE(lines().size(), 2);
        QVERIFY(modified.count() > 0);
        QCOMPARE(previewTexts(m_page, QStringLiteral("{30.5;20}")).size(), 2);
        QVERIFY(previewTexts(m_page, QStringLiteral("{20;20}")).isEmpty());

        // Changing y renames the position again, to {30.5;25}.
        m_ySpinBox->setValue(25);
        QVERIFY(!stringsOf(QStringLiteral("{30.5;25}")).isEmpty());

        // Choosing a named position hides both spin boxes.
        m_widget->setCurrentPosition(QStringLiteral("top-left"));
        QVERIFY(!shown(m_xSpinBox));
        QVERIFY(!shown(m_ySpinBox));
    }

    void spinBoxesDoNotSwallowAnotherMarker()
    {
        m_widget->setCurrentPosition(QStringLiteral("{20;20}"));
        // x set to 40 gives {40;20}; setting y to 40 would land on {40;40}, held by other fixed.
        // The widget refuses, says so, and puts y back to 20, leaving both markers whole.
        m_xSpinBox->setValue(40);
        MessageAnswerer seen;
        m_ySpinBox->setValue(40);
        QCOMPARE(seen.text, QStringLiteral("Another marker already stands at {40;40}. This marker stays at {40;20}."));
        QCOMPARE(stringsOf(QStringLiteral("{40;40}")), QStringList{QStringLiteral("normal:10::PT Onyra Serif:other fixed")});
        QCOMPARE(stringsOf(QStringLiteral("{40;20}")).size(), 2);
        QCOMPARE(m_ySpinBox->value(), 20.0);
    }

    void typedCoordinateIsAppliedWhenTypingEnds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expectedPosition");
        QTest::addColumn<QString>("message");
        // 100 is free; 700 lands on the occupant this test places at {20;700}, so that move is
        // refused and the marker stays at {20;20}.
        QTest::newRow("free position") << QStringLiteral("100") << QStringLiteral("{20;100}") << QString();
        QTest::newRow("taken position") << QStringLiteral("700") << QStringLiteral("{20;20}")
                                        << QStringLiteral("Another marker already stands at {20;700}. This marker stays at {20;20}.");
    }

    void typedCoordinateIsAppliedWhenTypingEnds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expectedPosition);
        QFETCH(QString, message);
        const QStringList occupant{QStringLiteral("normal:10::PT Onyra Serif:occupant")};
        // The occupant is written straight into the singleton, so refreshPreview makes the widget
        // take it in.
        MarkerTemplate::instance().setStrings(Markers::First, QStringLiteral("{20;700}"), occupant);
        m_widget->refreshPreview();
        m_widget->setCurrentPosition(QStringLiteral("{20;20}"));
        const QStringList moved = lines();
        // Selecting all makes the typed digits replace the 20 instead of being appended.
        m_ySpinBox->selectAll();
        QTest::keyClicks(m_ySpinBox, typed);
        // Nothing moves through the numbers on the way to the typed one.
        QCOMPARE(stringsOf(QStringLiteral("{20;20}")), moved);
        MessageAnswerer seen;
        // Return ends typing; the answerer is built just before because only this step may raise
        // the message.
        QTest::keyClick(m_ySpinBox, Qt::Key_Return);
        QCOMPARE(seen.text, message);
        QCOMPARE(stringsOf(expectedPosition), moved);
        QCOMPARE(stringsOf(QStringLiteral("{20;700}")), occupant);
        QCOMPARE(m_ySpinBox->value(), fixedPositionPoint(expectedPosition).y());
        // An accepted move makes one undo command; a refused one makes none.
        QCOMPARE(m_widget->undoStack()->count(), message.isEmpty() ? 1 : 0);
    }

    void pageTypeSwitchLeavesAFixedPositionTheNewPageLacks()
    {
        m_widget->setCurrentPosition(QStringLiteral("{20;20}"));
        m_comboBox->setCurrentIndex(Markers::Last);
        // The first named position holding lines on the last page.
        QCOMPARE(lines(), QStringList{QStringLiteral("normal:10::PT Onyra Serif:last centre")});
        QVERIFY(!shown(m_xSpinBox));
        // The fonarik page holds no lines, so the list is empty. {40;40}, chosen there, is still
        // the shown position after switching back to the first page, where it exists.
        m_comboBox->setCurrentIndex(Markers::Fonarik);
        QVERIFY(lines().isEmpty());
        m_widget->setCurrentPosition(QStringLiteral("{40;40}"));
        m_comboBox->setCurrentIndex(Markers::First);
        QCOMPARE(lines(), QStringList{QStringLiteral("normal:10::PT Onyra Serif:other fixed")});
    }

    void lineActionsNeedAVisibleSelection()
    {
        QVERIFY(!action(QStringLiteral("Remove line"))->isEnabled());
        // A list view that gets the focus makes its first row current without selecting it.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(m_list, &focusIn);
        QVERIFY(m_list->currentIndex().isValid());
        QVERIFY(!action(QStringLiteral("Remove line"))->isEnabled());
        QVERIFY(!action(QStringLiteral("Edit line"))->isEnabled());
        // Calling removeLine directly also removes nothing without a selection.
        m_widget->removeLine();
        QCOMPARE(lines().size(), 3);

        // Selecting row 1 enables the action, and triggering it removes L2.
        m_list->selectionModel()->select(m_list->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        QVERIFY(action(QStringLiteral("Remove line"))->isEnabled());
        trigger(QStringLiteral("Remove line"));
        QCOMPARE(lines(), (QStringList{QStringLiteral("normal:10::PT Onyra Serif:L1"), QStringLiteral("normal:10::PT Onyra Serif:L3")}));
    }

    void inlineEditorRefusesALineWithAReason()
    {
        const QModelIndex index = m_list->model()->index(0, 0);
        m_list->setCurrentIndex(index);
        // The inline editor on row 0 gets a line with too few fields. Return commits it, the
        // widget refuses it with a message, and the document and undo stack stay untouched.
        m_list->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(m_list->indexWidget(index));
        QVERIFY(editor);
        editor->setText(QStringLiteral("hello world"));
        MessageAnswerer seen;
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!seen.text.isEmpty());
        QCOMPARE(seen.text, QStringLiteral("A template cannot hold the line \"hello world\": it has fewer than the five fields style:size:underline:family:text."));
        QCOMPARE(stringsOf(QStringLiteral("top-left")).first(), QStringLiteral("normal:10::PT Onyra Serif:L1"));
        QCOMPARE(m_widget->undoStack()->count(), 0);
        // What was typed comes back in an editor, to be mended.
        QTRY_VERIFY(qobject_cast<QLineEdit *>(m_list->indexWidget(index)));
        QCOMPARE(qobject_cast<QLineEdit *>(m_list->indexWidget(index))->text(), QStringLiteral("hello world"));
    }

    void loadingTellsWhichLinesAreLeftOut()
    {
        const QString path = m_root.filePath(QStringLiteral("damaged.template"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written with its length: the NUL byte is part of the file.
        static const char content[] = "charset=utf-8\n"
                                      "first:normal:10::PT Onyra Serif:top-left:kept\n"
                                      "hello world\n"
                                      "\n"
                                      "first:normal:10::PT Onyra Serif:middle:lost\n"
                                      "paper:normal:10::PT Onyra Serif:top-left:lost too\n"
                                      "first:normal:10::PT Onyra Serif:top-left:caf\xe9 in Latin-1\n"
                                      "first:normal:10::PT Onyra Serif:top-left:cut\0 here\n";
        // sizeof counts the literal's closing NUL; subtracting one writes every byte through the
        // last newline, the embedded NUL included.
        QCOMPARE(file.write(content, sizeof content - 1), qint64(sizeof content - 1));
        file.close();
        MessageAnswerer seen;
        QVERIFY(m_widget->loadTemplate(path));
        QCOMPARE(seen.text, QStringLiteral("Some lines of %1 cannot be read as they stand and are left out or changed. Saving the template writes it without what was lost.").arg(path));
        QCOMPARE(seen.informativeText,
                 QStringLiteral("Line 3: Incorrect marker format string 'hello world'!\n"
                                "Line 5: Unknown position 'middle'!\n"
                                "Line 6: Unknown page type 'paper'!\n"
                                "Line 7: The line is not valid UTF-8; the invalid bytes are read as replacement characters\n"
                                "Line 8: The line holds a NUL byte; what follows it is dropped"));
        QCOMPARE(lines(),
                 QStringList({QStringLiteral("normal:10::PT Onyra Serif:kept"),
                              QStringLiteral("normal:10::PT Onyra Serif:caf\uFFFD in Latin-1"),
                              QStringLiteral("normal:10::PT Onyra Serif:cut")}));
    }

    void undoAndRedoRestoreTheSavedBytes_data()
    {
        // Each row names one kind of edit; prepareChange sets up the selection or position it
        // needs before the bytes before the change are taken.
        QTest::addColumn<int>("change");
        QTest::newRow("line added") << int(AddLine);
        QTest::newRow("line edited") << int(EditLine);
        QTest::newRow("line removed") << int(RemoveLine);
        QTest::newRow("line moved") << int(MoveLine);
        QTest::newRow("position dragged onto another") << int(DragPosition);
        QTest::newRow("fixed marker added") << int(AddFixedMarker);
        QTest::newRow("fixed marker moved in steps") << int(MoveFixedMarker);
        QTest::newRow("extra settings") << int(ExtraSettings);
    }

    void undoAndRedoRestoreTheSavedBytes()
    {
        QFETCH(int, change);
        prepareChange(Change(change));
        const QByteArray before = savedBytes();
        const QStringList linesBefore = lines();
        QSignalSpy modified(m_widget.get(), &MarkerWidget::modified);
        makeChange(Change(change));
        const QByteArray after = savedBytes();
        QVERIFY(after != before);
        QVERIFY(!modified.isEmpty());
        // Each change is expected to make exactly one undo command, including the three spin box
        // steps of MoveFixedMarker.
        QCOMPARE(m_widget->undoStack()->count(), 1);
        m_widget->undoStack()->undo();
        // Comparing written bytes checks that undo restores content and order alike, not only what
        // the list shows.
        QCOMPARE(savedBytes(), before);
        QCOMPARE(lines(), linesBefore);
        m_widget->undoStack()->redo();
        QCOMPARE(savedBytes(), after);
        // A second undo after redo shows that commands can be replayed in both directions.
        m_widget->undoStack()->undo();
        QCOMPARE(savedBytes(), before);
    }

    void loadingEmptiesTheUndoStack()
    {
        // The first call has no current row and records nothing, so only the second removal
        // counts.
        m_widget->removeLine();
        m_list->setCurrentIndex(m_list->model()->index(0, 0));
        m_widget->removeLine();
        QCOMPARE(m_widget->undoStack()->count(), 1);
        // Reloading empties the stack and marks it clean.
        QVERIFY(m_widget->loadTemplate(m_templatePath));
        QCOMPARE(m_widget->undoStack()->count(), 0);
        QVERIFY(m_widget->undoStack()->isClean());
    }

    void addFixedMarkerReplacesExistingLines()
    {
        // The dialog's spin boxes are set to the existing {20;20}. Its two lines are replaced by
        // the single default line, with one modified signal.
        m_widget->setCurrentPosition(QStringLiteral("{20;20}"));
        QSignalSpy modified(m_widget.get(), SIGNAL(modified()));
        whenModal([](QWidget *modal) {
            modal->findChild<QDoubleSpinBox *>(QStringLiteral("xposSpinBox"))->setValue(20);
            modal->findChild<QDoubleSpinBox *>(QStringLiteral("yposSpinBox"))->setValue(20);
            clickButton(modal, QDialogButtonBox::Ok);
        });
        trigger(QStringLiteral("Add marker with fixed position"));
        QCOMPARE(stringsOf(QStringLiteral("{20;20}")), QStringList{DefaultLine});
        QCOMPARE(modified.count(), 1);
        QCOMPARE(lines(), QStringList{DefaultLine});
        QCOMPARE(previewTexts(m_page, QStringLiteral("{20;20}")), QStringList{QStringLiteral("Click here to change this text")});
    }

    void extraSettingsChangeTheThresholdLabel()
    {
        QSignalSpy modified(m_widget.get(), SIGNAL(modified()));
        whenModal([](QWidget *modal) {
            // A threshold of 7 must show up in the combo box's fifth entry and emit one modified
            // signal.
            modal->findChild<QSpinBox *>(QStringLiteral("fonarikThresholdSpinBox"))->setValue(7);
            clickButton(modal, QDialogButtonBox::Ok);
        });
        m_widget->showSettings();
        QCOMPARE(m_comboBox->itemText(4), QStringLiteral("Fonarik Page (> 7 copies)"));
        QCOMPARE(modified.count(), 1);
    }

    void dropMovesTheMarkerAfterYes_data()
    {
        // Each row is the answer to the question raised by a drop on an occupied position.
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(QMessageBox::Yes);
        QTest::newRow("No") << int(QMessageBox::No);
    }

    void dropMovesTheMarkerAfterYes()
    {
        QFETCH(int, answer);
        // After init the current position is top-left, and that is what the drop at (300, 100) is
        // expected to move onto the occupied top-center.
        const QStringList dragged = stringsOf(QStringLiteral("top-left"));
        const QStringList occupant = stringsOf(QStringLiteral("top-center"));
        QSignalSpy modified(m_widget.get(), SIGNAL(modified()));
        whenModal([answer](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            box->button(QMessageBox::StandardButton(answer))->click();
        });
        dropOnto(m_page, QPoint(300, 100));
        if (answer == QMessageBox::No) {
            QCOMPARE(stringsOf(QStringLiteral("top-left")), dragged);
            QCOMPARE(stringsOf(QStringLiteral("top-center")), occupant);
            QCOMPARE(modified.count(), 0);
            return;
        }
        // After Yes, the top-left lines replace first centre, the list follows them to top-center,
        // and one modified signal is emitted.
        QVERIFY(stringsOf(QStringLiteral("top-left")).isEmpty());
        QCOMPARE(stringsOf(QStringLiteral("top-center")), dragged);
        QCOMPARE(lines(), dragged);
        QCOMPARE(previewTexts(m_page, QStringLiteral("top-center")).size(), 3);
        QVERIFY(previewTexts(m_page, QStringLiteral("top-left")).isEmpty());
        QCOMPARE(modified.count(), 1);
    }

    void dropOntoAnEmptyAreaMovesWithoutAsking()
    {
        const QStringList dragged = stringsOf(QStringLiteral("top-left"));
        // (500, 700) lands in bottom-right, which is empty on the first page, so the lines move
        // without a question.
        dropOnto(m_page, QPoint(500, 700));
        QCOMPARE(stringsOf(QStringLiteral("bottom-right")), dragged);
        QVERIFY(stringsOf(QStringLiteral("top-left")).isEmpty());
    }

    void savingTheSystemTemplateSendsAnUpdateRequest()
    {
        QString action;
        QVariantMap arguments;
        // The executor records the call and reports success without doing anything, so the request
        // can be inspected.
        PrivilegedRequest::setExecutor([&action, &arguments](const QString &name, const QVariantMap &map) {
            action = name;
            arguments = map;
            return PrivilegedRequest::Result{true, QString()};
        });
        const QString systemTemplate = SystemPaths::resolve(SystemPaths::SystemTemplate);
        QString errorText;
        QVERIFY(m_widget->saveTemplate(systemTemplate, errorText));
        QCOMPARE(action, QStringLiteral("update"));
        // The single key is the plain /etc/cups path, whatever SystemPaths resolved, and its value
        // must equal the bytes MarkerTemplate::save writes.
        QCOMPARE(arguments.keys(), QStringList{QStringLiteral("/etc/cups/marker.template")});
        QBuffer expected;
        expected.open(QIODevice::WriteOnly);
        MarkerTemplate::instance().save(expected);
        QCOMPARE(arguments.value(QStringLiteral("/etc/cups/marker.template")).toByteArray(), expected.data());
        QVERIFY2(!QFile::exists(systemTemplate), "the system template was written directly");
    }

    void failedUpdateRequestReportsItsError()
    {
        // The executor's error text is expected back verbatim in errorText.
        PrivilegedRequest::setExecutor([](const QString &, const QVariantMap &) {
            return PrivilegedRequest::Result{false, QStringLiteral("Authorization denied")};
        });
        QString errorText;
        QVERIFY(!m_widget->saveTemplate(SystemPaths::resolve(SystemPaths::SystemTemplate), errorText));
        QCOMPARE(errorText, QStringLiteral("Authorization denied"));
    }

    void savingAnotherPathWritesTheFile()
    {
        // An executor that fails would make this save fail if it were consulted for a path other
        // than the system template.
        PrivilegedRequest::setExecutor([](const QString &, const QVariantMap &) {
            return PrivilegedRequest::Result{false, QStringLiteral("must not be asked")};
        });
        const QString path = m_root.filePath(QStringLiteral("copy.template"));
        QString errorText;
        QVERIFY(m_widget->saveTemplate(path, errorText));
        // Clearing and then reloading round-trips the file, including the last page's lines.
        MarkerTemplate::instance().clear();
        QVERIFY(m_widget->loadTemplate(path));
        QCOMPARE(stringsOf(QStringLiteral("top-left")).size(), 3);
        QCOMPARE(stringsOf(QStringLiteral("bottom-left"), Markers::Last), QStringList{QStringLiteral("normal:10::PT Onyra Serif:last bottom")});
    }

    void failedSaveGivesTheSystemsReason()
    {
        QString errorText;
        // Missing parent directories make the save fail. The reason must be non-empty, must not
        // contain the path, and no file may appear.
        const QString missingDir = m_root.filePath(QStringLiteral("no/such/dir/x.template"));
        QVERIFY(!m_widget->saveTemplate(missingDir, errorText));
        QVERIFY2(!errorText.isEmpty(), "a failed save gave no reason");
        // The callers' messages name the file themselves; the reason must not repeat it.
        QVERIFY2(!errorText.contains(missingDir), qPrintable(errorText));
        QVERIFY(!QFile::exists(missingDir));
    }

    void settingsAreRestored()
    {
        // Hiding the toolbar and resizing the splitter, then destroying the widget, stores both
        // under MarkerWidget keys; a new widget must bring them back.
        m_widget->toolBar()->toggleViewAction()->setChecked(false);
        auto *splitter = m_widget->findChild<QSplitter *>();
        splitter->setSizes({100, 300});
        const QByteArray state = splitter->saveState();
        m_widget.reset();
        QCOMPARE(QSettings().value(QStringLiteral("MarkerWidget/ShowToolBar")).toBool(), false);
        QCOMPARE(QSettings().value(QStringLiteral("MarkerWidget/SplitterPos")).toByteArray(), state);
        MarkerWidget restored;
        QVERIFY(restored.toolBar()->isHidden());
        QCOMPARE(restored.toolBar()->objectName(), QStringLiteral("markerWidgetToolbar"));
        QCOMPARE(restored.findChild<QSplitter *>()->saveState(), state);
    }

private:
    // The kinds of edit the undo test covers; values travel through the test data as int.
    enum Change { AddLine, EditLine, RemoveLine, MoveLine, DragPosition, AddFixedMarker, MoveFixedMarker, ExtraSettings };

    void prepareChange(Change change)
    {
        // Add line at current row 0 puts the new line at row 1, Remove line removes L2, and
        // MoveFixedMarker needs a fixed position so the spin boxes are active; the others need no
        // setup.
        if (change == AddLine)
            m_list->setCurrentIndex(m_list->model()->index(0, 0));
        else if (change == RemoveLine)
            m_list->setCurrentIndex(m_list->model()->index(1, 0));
        else if (change == MoveFixedMarker)
            m_widget->setCurrentPosition(QStringLiteral("{20;20}"));
    }

    void makeChange(Change change)
    {
        switch (change) {
        case AddLine:
            answerLineEditor(QStringLiteral("bold:12::PT Onyra Serif:Added"));
            trigger(QStringLiteral("Add line"));
            break;
        case EditLine:
            // setData on the model is what an inline edit commits.
            m_list->model()->setData(m_list->model()->index(1, 0), QStringLiteral("italic:9::PT Onyra Serif:edited inline"));
            break;
        case RemoveLine:
            trigger(QStringLiteral("Remove line"));
            break;
        case MoveLine:
            // The same move as in movingALineWritesTheNewOrder: the first row goes after the last.
            m_list->model()->moveRows(QModelIndex(), 0, 1, QModelIndex(), 3);
            break;
        case DragPosition:
            whenModal([](QWidget *modal) {
                qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Yes)->click();
            });
            // The drop on top-center is answered Yes, so the top-left lines move there.
            dropOnto(m_page, QPoint(300, 100));
            break;
        case AddFixedMarker:
            whenModal([](QWidget *modal) {
                // Only x is changed in the dialog before Ok.
                modal->findChild<QDoubleSpinBox *>(QStringLiteral("xposSpinBox"))->setValue(100);
                clickButton(modal, QDialogButtonBox::Ok);
            });
            trigger(QStringLiteral("Add marker with fixed position"));
            break;
        case MoveFixedMarker:
            // Two x steps and one y step, which the undo test expects to form a single command.
            m_xSpinBox->stepUp();
            m_xSpinBox->stepUp();
            m_ySpinBox->stepUp();
            break;
        case ExtraSettings:
            whenModal([](QWidget *modal) {
                // A threshold of 9 is set before Ok.
                modal->findChild<QSpinBox *>(QStringLiteral("fonarikThresholdSpinBox"))->setValue(9);
                clickButton(modal, QDialogButtonBox::Ok);
            });
            m_widget->showSettings();
            break;
        }
    }

    QByteArray savedBytes()
    {
        // Saves to undo.template, overwriting it on each call, and reads it back. A failed save or
        // read gives an empty array, which makes the after-differs-from-before check fail.
        const QString path = m_root.filePath(QStringLiteral("undo.template"));
        QString errorText;
        if (!m_widget->saveTemplate(path, errorText))
            return QByteArray();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList lines() const
    {
        // The list's model is taken to be a QStringListModel; the result is the lines in the
        // list's form.
        return qobject_cast<QStringListModel *>(m_list->model())->stringList();
    }

    QAction *action(const QString &text) const
    {
        // Returns the first toolbar action with exactly this text, or nullptr when none matches.
        const QList<QAction *> actions = m_widget->toolBar()->actions();
        const auto it = std::find_if(actions.cbegin(), actions.cend(), [&text](const QAction *candidate) {
            return candidate->text() == text;
        });
        return it == actions.cend() ? nullptr : *it;
    }

    // The toolbar entry of a spin box, not the spin box itself, says whether it is offered.
    bool shown(QWidget *spinBox) const
    {
        // Matches the action whose widget is the spin box; a spin box counts as shown only when
        // that action is visible.
        const QList<QAction *> actions = m_widget->toolBar()->actions();
        return std::any_of(actions.cbegin(), actions.cend(), [this, spinBox](QAction *candidate) {
            return m_widget->toolBar()->widgetForAction(candidate) == spinBox && candidate->isVisible();
        });
    }

    void trigger(const QString &text) const
    {
        // A missing action fails the test and returns before triggering. Triggering is
        // synchronous, so a dialog it opens blocks until an armed answer closes it.
        QAction *found = action(text);
        QVERIFY2(found, qPrintable(text));
        found->trigger();
    }

    // Shared by all tests and removed with the test object, together with every file written under
    // it.
    QTemporaryDir m_root;
    QString m_templatePath;
    // Rebuilt in init for every test and destroyed in cleanup.
    std::unique_ptr<MarkerWidget> m_widget;
    // Children owned by the widget, found again in init; they are valid only while the widget
    // found there lives.
    PageWidget *m_page = nullptr;
    QListView *m_list = nullptr;
    QComboBox *m_comboBox = nullptr;
    QDoubleSpinBox *m_xSpinBox = nullptr;
    QDoubleSpinBox *m_ySpinBox = nullptr;
};

// QTEST_MAIN builds the QApplication that widgets and modal dialogs need, then runs each test slot
// between init and cleanup.
QTEST_MAIN(TestMarkerWidget)
#include "tst_markerwidget.moc"
