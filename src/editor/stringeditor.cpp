/*
 * Dialog that edits one marker line: style, size, underline and family fields joined by ':',
 * followed by the line's text. setMarkerString loads the font fields into the controls, keeps
 * verbatim the ones the controls cannot show, and splits the text into a row of elements. The
 * dialog owns that row, and the LineWidget paints it through a pointer. Each slot edits the row or
 * the current element and then calls relayout, which refreshes the preview and re-checks the line,
 * so Ok is enabled only when lineProblem finds nothing. getMarkerString rebuilds the line from the
 * kept fields, the controls and the elements.
 */
#include "editor/stringeditor.h"
#include "ui_stringeditor.h"

#include "editor/linewidget.h"
#include "keldmarkerlog.h"
#include "model/markerlinerules.h"
#include "model/markerstring.h"
#include "variables/variablestore.h"

#include <QPushButton>
#include <QRegularExpressionValidator>

namespace
{
// The family written back when the loaded line has no complete font part.
const QString FixedFamily = QStringLiteral("PT Onyra Serif");
// Bold begins halfway between normal (50) and demi-bold (63).
constexpr int BoldWeight = 58;

bool matchesKind(const QString &name, MarkerElement::ElementType type)
{
    // Script and FreeIPA names carry their prefix, and any other name is a plain variable. Plain
    // text matches no name.
    const bool script = name.startsWith(QLatin1String("SCRIPT:"));
    const bool freeIpa = name.startsWith(QLatin1String("FREEIPA:"));
    switch (type) {
    case MarkerElement::Variable:
        return !script && !freeIpa;
    case MarkerElement::Script:
        return script;
    case MarkerElement::FreeIpaAttribute:
        return freeIpa;
    case MarkerElement::PlainText:
        break;
    }
    return false;
}

// A value from a file may be of any length; the note shows its start.
QString shortened(const QString &value)
{
    // A 40-character value shows as its first 29 characters plus an ellipsis.
    constexpr int shown = 30;
    return value.size() > shown ? value.left(shown - 1) + QChar(0x2026) : value;
}

// The reader strips white space at the end of a line, so a line never ends in it.
QString withoutTrailingSpace(QString text)
{
    int end = text.size();
    // Spaces and the characters from tab through carriage return are stripped. A text made only of
    // them becomes empty.
    while (end > 0 && (text.at(end - 1) == QLatin1Char(' ') || (text.at(end - 1) >= QLatin1Char('\t') && text.at(end - 1) <= QLatin1Char('\r')))) {
        --end;
    }
    text.truncate(end);
    return text;
}
}

StringEditor::StringEditor(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::StringEditor)
    , m_elements(new QList<MarkerElement>)
{
    // Runs before any element type is stored in a QVariant below.
    registerMarkerElementType();
    ui->setupUi(this);
    // The element form stays disabled until setCurrentElement finds a valid element.
    ui->m_elementBox->setEnabled(false);
    m_lineWidget = new LineWidget(this);
    m_lineWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui->m_scrollArea->setWidget(m_lineWidget);
    // Rows that plain text hides keep their room, so the form does not jump under the pointer.
    for (QWidget *widget : {static_cast<QWidget *>(ui->variableLabel), static_cast<QWidget *>(ui->m_variableComboBox), static_cast<QWidget *>(ui->m_multiLineCheckBox)}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }

    ui->m_typeComboBox->addItem(tr("Plain Text"), QVariant::fromValue(MarkerElement::PlainText));
    ui->m_typeComboBox->addItem(tr("Variable"), QVariant::fromValue(MarkerElement::Variable));
    ui->m_typeComboBox->addItem(tr("Script"), QVariant::fromValue(MarkerElement::Script));
    ui->m_typeComboBox->addItem(tr("FreeIPA attribute"), QVariant::fromValue(MarkerElement::FreeIpaAttribute));
    const QStringList &styles = MarkerLineRules::styles();
    // setFontControls finds entries by the data strings normal, bold, italic and bolditalic. A
    // style whose data is none of these is never selected by it.
    ui->m_fontStyleComboBox->addItem(tr("Normal"), styles.at(0));
    ui->m_fontStyleComboBox->addItem(tr("Bold"), styles.at(1));
    ui->m_fontStyleComboBox->addItem(tr("Italic"), styles.at(2));
    ui->m_fontStyleComboBox->addItem(tr("Bold Italic"), styles.at(3));
    // QSpinBox clamps any later setValue into this range.
    ui->m_fontSizeSpinBox->setRange(MarkerLineRules::MinimumSize, MarkerLineRules::MaximumSize);

    ui->m_appendButton->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    ui->m_prependButton->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    ui->m_leftButton->setIcon(QIcon::fromTheme(QStringLiteral("go-previous")));
    ui->m_rightButton->setIcon(QIcon::fromTheme(QStringLiteral("go-next")));
    ui->m_deleteButton->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));

    // Plain text that opened an element or broke the line would not read back as typed.
    ui->m_textLineEdit->setValidator(new QRegularExpressionValidator(plainTextPattern(), ui->m_textLineEdit));
    ui->m_textLineEdit->setToolTip(tr("\"{\" and \"[\" cannot be typed here: they start a variable."));

    connect(m_lineWidget, SIGNAL(currentIndexChanged(int)), this, SLOT(setCurrentElement(int)));
    connect(ui->m_typeComboBox, SIGNAL(activated(int)), this, SLOT(changeElementType(int)));
    connect(ui->m_variableComboBox, SIGNAL(activated(int)), this, SLOT(changeVariable(int)));
    connect(ui->m_textLineEdit, SIGNAL(textEdited(QString)), this, SLOT(changeElementText(QString)));
    connect(ui->m_multiLineCheckBox, SIGNAL(clicked(bool)), this, SLOT(changeElementMultiLineMode(bool)));
    connect(ui->m_appendButton, SIGNAL(clicked()), this, SLOT(appendElement()));
    connect(ui->m_prependButton, SIGNAL(clicked()), this, SLOT(prependElement()));
    connect(ui->m_leftButton, SIGNAL(clicked()), this, SLOT(moveElementLeft()));
    connect(ui->m_rightButton, SIGNAL(clicked()), this, SLOT(moveElementRight()));
    connect(ui->m_deleteButton, SIGNAL(clicked()), this, SLOT(deleteElement()));
    // activated, clicked and textEdited fire only on user action. valueChanged also fires on
    // setValue, so setting the spin box from code clears the kept size.
    connect(ui->m_fontStyleComboBox, SIGNAL(activated(int)), this, SLOT(replaceKeptStyle()));
    connect(ui->m_fontSizeSpinBox, SIGNAL(valueChanged(int)), this, SLOT(replaceKeptSize()));
    connect(ui->m_fontUnderLineCheckBox, SIGNAL(clicked(bool)), this, SLOT(replaceKeptUnderline()));
    m_family = FixedFamily;
    // The dialog starts with an empty row and no selection: no notes, only append enabled, and
    // acceptance checked for the empty line.
    showKeptFields();
    updateButtons();
    updateAcceptance();
}

StringEditor::~StringEditor()
{
    // Members are destroyed before the QWidget base deletes its children, so m_lineWidget would
    // outlive the list it points at. It is detached first.
    m_lineWidget->setElements(nullptr);
}

void StringEditor::setMarkerString(const QString &markerString)
{
    // Order matters: setting the spin box runs replaceKeptSize, so the kept fields are read only
    // after the controls are set.
    setFontControls(markerFont(markerString));
    keepFontFields(markerString);
    const QString text = markerText(markerString);
    *m_elements = splitMarkerText(text);
    // Only an element left open at the end is lost in the split; the user is told which text.
    m_lostText = text.mid(joinMarkerElements(*m_elements).size());
    showKeptFields();
    m_lineWidget->setElements(m_elements.get());
    // A selection beyond the new row would point at nothing; one inside it shows its new element.
    if (m_currentIndex >= m_elements->size()) {
        m_lineWidget->setCurrentIndex(-1);
    }
    // An out-of-range index clears the form and buttons. Otherwise the form reloads whatever
    // element now sits at that index.
    setCurrentElement(m_currentIndex);
    updateAcceptance();
}

QString StringEditor::getMarkerString() const
{
    qCDebug(KELD_MARKER) << "QString StringEditor::getMarkerString() const";
    const QString retval = composedString();
    qCDebug(KELD_MARKER, "retval='%s'", qUtf8Printable(retval));
    return retval;
}

QString StringEditor::composedString() const
{
    // An unchecked box writes an empty underline field.
    const QString underline = ui->m_fontUnderLineCheckBox->isChecked() ? MarkerLineRules::underlineWord() : QString();
    // Each kept field wins over its control until the user touches that control. For example, size
    // 10, no underline and elements joining to "Hi " give S:10::F:Hi, with S the style and F the
    // family.
    const QStringList font{
        m_keptStyle.value_or(ui->m_fontStyleComboBox->currentData().toString()),
        m_keptSize.value_or(QString::number(ui->m_fontSizeSpinBox->value())),
        m_keptUnderline.value_or(underline),
        m_family,
    };
    return font.join(QLatin1Char(':')) + QLatin1Char(':') + withoutTrailingSpace(joinMarkerElements(*m_elements));
}

// Ok writes only a line that reads back as it stands and whose text the rules take;
// font fields kept from the edited line are the line's own business, not this edit's.
QString StringEditor::lineProblem() const
{
    // Named elements with a blank name are reported first, numbered from 1, with a hint on how to
    // fill them.
    for (int i = 0; i < m_elements->size(); ++i) {
        const MarkerElement &element = m_elements->at(i);
        if (element.m_type != MarkerElement::PlainText && element.m_text.trimmed().isEmpty())
            return tr("Element %1 names nothing. %2").arg(i + 1).arg(emptyElementHint(element.m_type));
    }
    const QString line = composedString();
    // The composed line must then pass the string rules. Only after that is its text checked, and
    // just the first text problem is shown.
    const QString problem = markerStringProblem(line);
    if (!problem.isEmpty())
        return tr("The line cannot be kept: %1.").arg(problem);
    const LineProblems textProblems = MarkerLineRules::textProblems(markerText(line));
    return textProblems.isEmpty() ? QString() : translatedLineProblem(textProblems.first());
}

void StringEditor::updateAcceptance()
{
    const QString problem = lineProblem();
    ui->m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
    ui->m_problemLabel->setText(problem);
    ui->m_problemLabel->setVisible(!problem.isEmpty());
}

void StringEditor::keepFontFields(const QString &markerString)
{
    // A negative markerFontEnd means no complete font part. Then nothing is kept and the fixed
    // family is used.
    const bool complete = markerFontEnd(markerString) >= 0;
    const QStringList fields = complete ? markerString.split(QLatin1Char(':')) : QStringList();
    m_family = complete ? fields.at(3) : FixedFamily;
    // A field is kept verbatim only when the rules reject it, so an unreadable size stays as
    // written while a valid one lives in the spin box. Splitting on ':' also cuts up the text, but
    // only the first four pieces are read.
    m_keptStyle = complete && !MarkerLineRules::isStyle(fields.at(0)) ? std::optional<QString>(fields.at(0)) : std::nullopt;
    m_keptSize = complete && !MarkerLineRules::size(fields.at(1)) ? std::optional<QString>(fields.at(1)) : std::nullopt;
    m_keptUnderline = complete && !MarkerLineRules::isUnderline(fields.at(2)) ? std::optional<QString>(fields.at(2)) : std::nullopt;
}

void StringEditor::showKeptFields()
{
    QStringList kept;
    if (m_keptStyle)
        kept << tr("style \"%1\"").arg(shortened(*m_keptStyle));
    if (m_keptSize)
        kept << tr("size \"%1\"").arg(shortened(*m_keptSize));
    if (m_keptUnderline)
        kept << tr("underline \"%1\"").arg(shortened(*m_keptUnderline));
    QStringList notes;
    if (!kept.isEmpty())
        notes << tr("Kept from the line until set above: %1.").arg(kept.join(QLatin1String(", ")));
    if (!m_lostText.isEmpty())
        notes << tr("Left out: the element \"%1\" at the end is never closed.").arg(shortened(m_lostText));
    // One note a line and no wrapping: the dialog then grows to show them whole.
    ui->m_keptFontLabel->setText(notes.join(QLatin1Char('\n')));
    ui->m_keptFontLabel->setVisible(!notes.isEmpty());
}

void StringEditor::replaceKeptStyle()
{
    // Once the kept value is dropped, composedString takes the control's value.
    m_keptStyle.reset();
    showKeptFields();
}

void StringEditor::replaceKeptSize()
{
    m_keptSize.reset();
    showKeptFields();
}

void StringEditor::replaceKeptUnderline()
{
    m_keptUnderline.reset();
    showKeptFields();
}

void StringEditor::setFontControls(const QFont &font)
{
    const bool bold = font.weight() >= BoldWeight;
    // Italic and oblique both count as not upright and map to an italic style.
    const bool upright = font.style() == QFont::StyleNormal;
    const QString style = upright ? (bold ? QStringLiteral("bold") : QStringLiteral("normal")) : (bold ? QStringLiteral("bolditalic") : QStringLiteral("italic"));
    ui->m_fontStyleComboBox->setCurrentIndex(ui->m_fontStyleComboBox->findData(style, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // A font sized in pixels reports point size -1, which the spin box clamps to its minimum.
    ui->m_fontSizeSpinBox->setValue(font.pointSize());
    ui->m_fontUnderLineCheckBox->setChecked(font.underline());
}

void StringEditor::updatePreview()
{
    m_lineWidget->update();
}

void StringEditor::updateButtons()
{
    qCDebug(KELD_MARKER) << "void StringEditor::updateButtons()";
    qCDebug(KELD_MARKER, "m_currentIndex=%d", m_currentIndex);
    const bool selected = hasCurrentElement();
    // Append needs no selection: with none, m_currentIndex is -1 and appendElement inserts at 0.
    ui->m_appendButton->setEnabled(true);
    ui->m_prependButton->setEnabled(selected);
    ui->m_deleteButton->setEnabled(selected);
    // With three elements, index 0 can only move right and index 2 only left.
    ui->m_leftButton->setEnabled(selected && m_currentIndex > 0);
    ui->m_rightButton->setEnabled(selected && m_currentIndex < m_elements->size() - 1);
}

void StringEditor::setCurrentElement(int index)
{
    qCDebug(KELD_MARKER) << "void StringEditor::setCurrentElement(int)";
    // Any index outside the row, including -1, drops the selection.
    if (index < 0 || index >= m_elements->size()) {
        m_currentIndex = -1;
        ui->m_elementBox->setEnabled(false);
        updateButtons();
        return;
    }
    m_currentIndex = index;
    ui->m_elementBox->setEnabled(true);
    const MarkerElement &element = m_elements->at(index);
    ui->m_typeComboBox->setCurrentIndex(ui->m_typeComboBox->findData(QVariant::fromValue(element.m_type)));
    // The variable list is rebuilt for the element's kind before the name is looked up in it.
    fillVariables(element.m_type);
    if (element.m_type == MarkerElement::PlainText) {
        showPlainText(element.m_text);
        // A picked piece of text is there to be typed into.
        ui->m_textLineEdit->setFocus();
    } else {
        // A name that is not offered gives findData -1, so the combo shows no choice while the
        // field still shows that name's value.
        ui->m_variableComboBox->setCurrentIndex(ui->m_variableComboBox->findData(element.m_text));
        showNamedElement(element);
    }
    updateButtons();
}

void StringEditor::changeElementType(int type)
{
    qCDebug(KELD_MARKER) << "void StringEditor::changeElementType(int)";
    if (!hasCurrentElement()) {
        return;
    }
    MarkerElement &element = currentElement();
    const auto newType = ui->m_typeComboBox->itemData(type).value<MarkerElement::ElementType>();
    qCDebug(KELD_MARKER, "cur.m_type=%d", int(newType));
    // Choosing the kind the element already has must not throw away its text or name.
    if (newType == element.m_type) {
        return;
    }
    element.m_type = newType;
    fillVariables(newType);
    if (newType == MarkerElement::PlainText) {
        // Plain text starts empty rather than taking the variable's name as its text.
        element.m_text.clear();
        element.m_multiLine = false;
        showPlainText(QString());
    } else {
        ui->m_variableComboBox->setCurrentIndex(0);
        // The first offered name is taken. If none is offered, itemData(0) is invalid, the name
        // becomes empty and lineProblem then blocks Ok with a hint.
        element.m_text = ui->m_variableComboBox->itemData(0).toString();
        showNamedElement(element);
    }
    relayout();
}

void StringEditor::changeElementText(const QString &text)
{
    qCDebug(KELD_MARKER) << "void StringEditor::changeElementText(const QString&)";
    if (!hasCurrentElement()) {
        return;
    }
    // textEdited fires only on typing, so setText in showPlainText and showNamedElement never
    // comes back here. The field is read-only for named elements.
    currentElement().m_text = text;
    relayout();
}

void StringEditor::changeElementMultiLineMode(bool mode)
{
    qCDebug(KELD_MARKER) << "void StringEditor::changeElementMultiLineMode(bool)";
    if (!hasCurrentElement()) {
        return;
    }
    currentElement().m_multiLine = mode;
    relayout();
}

void StringEditor::changeVariable(int index)
{
    qCDebug(KELD_MARKER) << "void StringEditor::changeVariable(int)";
    if (!hasCurrentElement()) {
        return;
    }
    MarkerElement &element = currentElement();
    element.m_text = ui->m_variableComboBox->itemData(index).toString();
    // The read-only field shows the chosen name's preview value, not the name.
    ui->m_textLineEdit->setText(VariableStore::instance().value(element.m_text));
    relayout();
}

void StringEditor::appendElement()
{
    // Inserts after the selection, or at the front when nothing is selected.
    insertElement(m_currentIndex + 1);
}

void StringEditor::prependElement()
{
    if (hasCurrentElement()) {
        insertElement(m_currentIndex);
    }
}

void StringEditor::moveElementLeft()
{
    if (hasCurrentElement() && m_currentIndex >= 1) {
        // The selection follows the moved element to its new index.
        m_elements->swapItemsAt(m_currentIndex, m_currentIndex - 1);
        selectAfterRowChange(m_currentIndex - 1);
    }
}

void StringEditor::moveElementRight()
{
    if (hasCurrentElement() && m_currentIndex < m_elements->size() - 1) {
        m_elements->swapItemsAt(m_currentIndex, m_currentIndex + 1);
        selectAfterRowChange(m_currentIndex + 1);
    }
}

void StringEditor::deleteElement()
{
    if (!hasCurrentElement()) {
        return;
    }
    m_elements->removeAt(m_currentIndex);
    // The element that moved into the gap is selected, or else the new last one. Deleting index 2
    // of three selects index 1, and deleting the only element clears the selection.
    selectAfterRowChange(m_elements->isEmpty() ? -1 : qMin(m_currentIndex, m_elements->size() - 1));
}

bool StringEditor::hasCurrentElement() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_elements->size();
}

MarkerElement &StringEditor::currentElement()
{
    // Callers check hasCurrentElement first, because the index is not checked here.
    return (*m_elements)[m_currentIndex];
}

QMap<QString, QString> StringEditor::offeredVariables(MarkerElement::ElementType type) const
{
    // A copy of the store's name-to-description map, filtered in place by kind and by whether the
    // name can be written back.
    QMap<QString, QString> offered = VariableStore::instance().offeredDescriptions();
    for (auto it = offered.begin(); it != offered.end();) {
        // A name that would close its element early could not be read back from the template.
        if (matchesKind(it.key(), type) && isWritableElement(MarkerElement{type, it.key(), false}))
            ++it;
        else
            it = offered.erase(it);
    }
    return offered;
}

QString StringEditor::emptyElementHint(MarkerElement::ElementType type) const
{
    // When names of this kind exist, the user only has to pick one. Otherwise the hint says how to
    // add one of this kind.
    if (!offeredVariables(type).isEmpty())
        return tr("Choose one in the Variable list, or make it plain text.");
    switch (type) {
    case MarkerElement::Script:
        return tr("No script to choose: add a variable \"SCRIPT:\" and its path under Variable Preview Settings.");
    case MarkerElement::FreeIpaAttribute:
        return tr("No FreeIPA attribute to choose: add a variable \"FREEIPA:\" and its name under Variable Preview Settings.");
    default:
        return tr("No variable to choose: add one under Variable Preview Settings.");
    }
}

void StringEditor::fillVariables(MarkerElement::ElementType type)
{
    ui->m_variableComboBox->clear();
    const QMap<QString, QString> offered = offeredVariables(type);
    // The description is the shown label and the name is the item data, in the map's name order.
    for (auto it = offered.cbegin(); it != offered.cend(); ++it)
        ui->m_variableComboBox->addItem(it.value(), it.key());
}

void StringEditor::showPlainText(const QString &text)
{
    ui->m_variableComboBox->hide();
    ui->m_variableComboBox->setEnabled(false);
    ui->variableLabel->hide();
    ui->m_multiLineCheckBox->hide();
    // Unchecked so a hidden box never keeps a stale state.
    ui->m_multiLineCheckBox->setChecked(false);
    ui->m_textLineEdit->setReadOnly(false);
    ui->m_textLineEdit->setPlaceholderText(QString());
    ui->m_textLineEdit->setText(text);
}

void StringEditor::showNamedElement(const MarkerElement &element)
{
    ui->m_textLineEdit->setText(VariableStore::instance().value(element.m_text));
    ui->m_textLineEdit->setReadOnly(true);
    // An element without a name says in its own row why it cannot stay so.
    ui->m_textLineEdit->setPlaceholderText(element.m_text.trimmed().isEmpty() ? emptyElementHint(element.m_type) : QString());
    ui->variableLabel->show();
    ui->m_variableComboBox->show();
    ui->m_variableComboBox->setEnabled(true);
    ui->m_multiLineCheckBox->show();
    ui->m_multiLineCheckBox->setChecked(element.m_multiLine);
}

void StringEditor::relayout()
{
    // The LineWidget lays out the changed row before it repaints, and the Ok check runs on the
    // same elements.
    m_lineWidget->updateLayout();
    updatePreview();
    updateAcceptance();
}

void StringEditor::insertElement(int index)
{
    // A new element is empty plain text, so the blank-name check in lineProblem does not apply to
    // it.
    m_elements->insert(index, MarkerElement{MarkerElement::PlainText, QString(), false});
    selectAfterRowChange(index);
}

void StringEditor::selectAfterRowChange(int index)
{
    // The LineWidget gets the new index and is laid out before setCurrentElement loads that
    // element into the form.
    m_lineWidget->setCurrentIndex(index);
    relayout();
    setCurrentElement(index);
}
