/*
 * Keeps per-window values as owned records whose id is their index. Each record has its own
 * listener list. Setting a value notifies every listener except the source. getScaleOf reads the
 * record marked as the window scale from the nearest editor, or 1.
 */
namespace juce
{
ZrPluginEditor::ZrPluginEditor (AudioProcessor& processorIn)
    : AudioProcessorEditor (processorIn)
{
}

ZrPluginEditor::~ZrPluginEditor() = default;

int ZrPluginEditor::addEditorParam (var initialValue)
{
    // Records are never removed, so ids stay valid: the first call returns 0, the second 1.
    auto* record = editorParams.add (new EditorParamData());
    record->value = std::move (initialValue);
    return editorParams.size() - 1;
}

void ZrPluginEditor::setEditorParamValue (EditorParamListener* source, int id, var value)
{
    // OwnedArray's operator[] yields null for any out-of-range id, negative ones included, so bad
    // ids do nothing.
    auto* record = editorParams[id];

    if (record == nullptr)
        return;

    record->value = value;

    // A listener may leave the list while it is being told; walk a copy.
    const auto listeners = record->listeners;

    // The contains check skips a listener that an earlier one removed during this walk.
    for (auto* listener : listeners)
        if (listener != source && record->listeners.contains (listener))
            listener->editorParamValueChanged (id, var (value));
}

var ZrPluginEditor::getEditorParamValue (int id) const
{
    if (auto* record = editorParams[id])
        return record->value;

    return 0;
}

void ZrPluginEditor::addEditorParamListener (EditorParamListener* listener, int id)
{
    if (auto* record = editorParams[id])
        record->listeners.addIfNotAlreadyThere (listener);
}

void ZrPluginEditor::removeEditorParamListener (EditorParamListener* listener, int id)
{
    if (auto* record = editorParams[id])
        record->listeners.removeAllInstancesOf (listener);
}

double ZrPluginEditor::getScaleOf (const Component& component)
{
    // The component may itself be the editor, which findParentComponentOfClass would miss because
    // it searches only parents.
    const auto* editor = dynamic_cast<const ZrPluginEditor*> (&component);

    if (editor == nullptr)
        editor = component.findParentComponentOfClass<ZrPluginEditor>();

    if (editor == nullptr || editor->scaleEditorParamId < 0)
        return 1.0;

    return (double) editor->getEditorParamValue (editor->scaleEditorParamId);
}
} // namespace juce
