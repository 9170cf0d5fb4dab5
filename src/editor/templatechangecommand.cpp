/*
 * Restores whole editor states on undo and redo, and folds a following command into this one when
 * it begins at the page type and position where this one ended.
 */
#include "editor/templatechangecommand.h"

#include "editor/markerwidget.h"

TemplateChangeCommand::TemplateChangeCommand(MarkerWidget *editor, const QString &text, const EditorState &before, const EditorState &after, Id id)
    : QUndoCommand(text)
    , m_editor(editor)
    , m_before(before)
    , m_after(after)
    , m_id(id)
{
}

void TemplateChangeCommand::undo()
{
    m_editor->showState(m_before);
    m_done = false;
}

void TemplateChangeCommand::redo()
{
    // QUndoStack calls redo on push, and only undo clears m_done, so only a redo that follows an
    // undo shows m_after.
    if (!m_done)
        m_editor->showState(m_after);
    m_done = true;
}

int TemplateChangeCommand::id() const
{
    return m_id;
}

bool TemplateChangeCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const TemplateChangeCommand *>(other);
    if (next->m_before.place.pageType != m_after.place.pageType || next->m_before.place.position != m_after.place.position)
        return false;
    m_after = next->m_after;
    // A marker stepped away and back again is no change left to undo.
    setObsolete(m_after.document == m_before.document);
    return true;
}
