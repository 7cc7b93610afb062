#pragma once

namespace juce
{
// The maker's editor base. Besides the framework's editor it keeps a few
// values that belong to one open window only (never to the hub, so a host
// never saves them), each with its own listeners. One of them may be named as
// the window scale: parts of the window that size their text or strokes from
// it read it by walking up to their editor.
class ZrPluginEditor : public AudioProcessorEditor
{
public:
    class EditorParamListener
    {
    public:
        virtual ~EditorParamListener() = default;
        virtual void editorParamValueChanged (int id, var value) = 0;
    };

    struct EditorParamData
    {
        var value;
        Array<EditorParamListener*> listeners;
    };

    explicit ZrPluginEditor (AudioProcessor& processor);
    ~ZrPluginEditor() override;

    // Appends a record holding the value; returns its id.
    int addEditorParam (var initialValue);
    int getNumEditorParams() const noexcept { return editorParams.size(); }

    // Replaces the value of record id and tells its listeners in order, all
    // but the source. An id without a record is ignored.
    virtual void setEditorParamValue (EditorParamListener* source, int id, var value);

    // The value of record id; an id without a record reads as 0.
    var getEditorParamValue (int id) const;

    void addEditorParamListener (EditorParamListener* listener, int id);
    void removeEditorParamListener (EditorParamListener* listener, int id);

    // Which record holds the window scale; negative when none does.
    void setScaleEditorParamId (int id) noexcept { scaleEditorParamId = id; }
    int getScaleEditorParamId() const noexcept { return scaleEditorParamId; }

    // The window scale of the nearest editor enclosing the component: 1 when
    // there is no such editor or it names no scale record.
    static double getScaleOf (const Component& component);

private:
    OwnedArray<EditorParamData> editorParams;
    int scaleEditorParamId = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrPluginEditor)
};
} // namespace juce
