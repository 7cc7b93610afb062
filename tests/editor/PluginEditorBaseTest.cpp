/*
 * Tests the editor base's parameter records and listener lists on a bare subclass over a real
 * instance. Records are numbered from 0 as they are added, and listeners register against one id.
 * Setting a value tells each listener of that id in the order they were added, except the one
 * passed as the source. The scale lookup reads the record named as the scale on the editor that
 * holds a component.
 */
#include <support/InstanceFixture.h>

namespace
{
// The base with nothing in it, on a real instance.
struct BareEditor : juce::ZrPluginEditor
{
    using juce::ZrPluginEditor::ZrPluginEditor;
};

// Appends "tag:id=value" to a log shared by several recorders, so the order across listeners can
// be checked; onChange lets a test act from inside a notification.
struct Recorder : juce::ZrPluginEditor::EditorParamListener
{
    Recorder (std::vector<std::string>& logIn, std::string tagIn) : log (logIn), tag (std::move (tagIn)) {}
    void editorParamValueChanged (int id, juce::var value) override
    {
        log.push_back (tag + ":" + std::to_string (id) + "=" + value.toString().toStdString());
        if (onChange)
            onChange();
    }
    std::vector<std::string>& log;
    std::string tag;
    std::function<void()> onChange;
};

using PluginEditorBase = tessel::test::InstanceFixture;

TEST_F (PluginEditorBase, ListenersAreToldInOrderExceptTheSource)
{
    BareEditor editor (*instance);
    // The first record gets id 0; later tests rely on that.
    const auto id = editor.addEditorParam (1.0);
    EXPECT_EQ (id, 0);

    std::vector<std::string> log;
    Recorder a (log, "a"), b (log, "b");
    editor.addEditorParamListener (&a, id);
    editor.addEditorParamListener (&b, id);
    // Adding the same listener twice must not make it hear twice: the expected log holds one "a"
    // entry for 1.5.
    editor.addEditorParamListener (&a, id); // once only

    editor.setEditorParamValue (nullptr, id, 1.5);
    // With a as the source, only b is told of 2.0, so the log ends "a:0=1.5", "b:0=1.5",
    // "b:0=2.0".
    editor.setEditorParamValue (&a, id, 2.0);
    EXPECT_EQ (log, (std::vector<std::string> { "a:0=1.5", "b:0=1.5", "b:0=2.0" }));
    EXPECT_EQ ((double) editor.getEditorParamValue (id), 2.0);

    editor.removeEditorParamListener (&b, id);
    editor.setEditorParamValue (nullptr, id, 3.0);
    EXPECT_EQ (log.back(), "a:0=3.0");
    // After b leaves, only a hears 3.0, which makes four entries in all.
    EXPECT_EQ (log.size(), 4u);
}

TEST_F (PluginEditorBase, IdsWithoutARecordAreIgnoredAndReadAsZero)
{
    BareEditor editor (*instance);
    std::vector<std::string> log;
    Recorder a (log, "a");

    // No record was added, so -1, 0 and 3 all lack one: adding a listener and setting a value do
    // nothing, and reading gives 0.
    for (int id : { -1, 0, 3 })
    {
        editor.addEditorParamListener (&a, id);
        editor.setEditorParamValue (nullptr, id, 5);
        EXPECT_EQ ((int) editor.getEditorParamValue (id), 0) << id;
    }
    EXPECT_TRUE (log.empty());
    EXPECT_EQ (editor.getNumEditorParams(), 0);
}

TEST_F (PluginEditorBase, AListenerLeavingDuringANotificationIsNotCalledAfterwards)
{
    BareEditor editor (*instance);
    const auto id = editor.addEditorParam (0);
    std::vector<std::string> log;
    Recorder a (log, "a"), b (log, "b");
    // a removes b while a is being told; b was added after a, so b must not be called for that
    // same value.
    a.onChange = [&] { editor.removeEditorParamListener (&b, id); };
    editor.addEditorParamListener (&a, id);
    editor.addEditorParamListener (&b, id);

    editor.setEditorParamValue (nullptr, id, 1);
    EXPECT_EQ (log, (std::vector<std::string> { "a:0=1" }));
}

TEST_F (PluginEditorBase, ScaleOfAComponentComesFromTheNearestEditor)
{
    BareEditor editor (*instance);
    juce::Component outer, inner, alone;
    editor.addAndMakeVisible (outer);
    outer.addAndMakeVisible (inner);

    // With no record named as the scale, every component reads 1.0.
    EXPECT_EQ (juce::ZrPluginEditor::getScaleOf (inner), 1.0); // no scale record named

    // This record gets id 0, so setting id 0 below sets the scale.
    editor.setScaleEditorParamId (editor.addEditorParam (1.0));
    editor.setEditorParamValue (nullptr, 0, 1.75);
    EXPECT_EQ (juce::ZrPluginEditor::getScaleOf (inner), 1.75);
    EXPECT_EQ (juce::ZrPluginEditor::getScaleOf (editor), 1.75);
    // A component outside any editor keeps 1.0.
    EXPECT_EQ (juce::ZrPluginEditor::getScaleOf (alone), 1.0);

    editor.setScaleEditorParamId (4); // named, but no such record
    // Id 4 has no record, and a missing record reads as 0, so the scale found is 0.0.
    EXPECT_EQ (juce::ZrPluginEditor::getScaleOf (inner), 0.0);
}
} // namespace
