#include <support/InstanceFixture.h>

#include <gui/editor/TesselAudioProcessorEditor.h>
#include <gui/widgets/GuiTheme.h>

namespace
{
// A host closes its windows and instances; the framework then deletes its
// shared objects, and the host either opens the plug-in again or unloads it.
// What the window made must go with those objects: kept to the unload, it
// ends after the framework's own statics it was counted and cached in.
//
// These tests shut the framework's shared objects down in the middle of the
// process, so they run only as their process's one test, as ctest runs them.
class HostTeardown : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::testing::UnitTest::GetInstance()->test_to_run_count() != 1)
            GTEST_SKIP() << "shuts the framework's shared objects down: runs alone";
    }

    // Open, paint the whole window at scales 1 and 2, close.
    static void openPaintAndClose()
    {
        TesselPluginInstance instance;
        tessel::test::drainMessages();
        auto& hub = instance.paramsManager;

        {
            TesselAudioProcessorEditor editor (instance, hub);

            for (auto scale : { 1.0, 2.0 })
            {
                hub.setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, scale);
                juce::Image frame (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
                juce::Graphics g (frame);
                editor.paintEntireComponent (g, false);
                EXPECT_EQ (frame.getPixelAt (frame.getWidth() / 2, frame.getHeight() / 2).getAlpha(), 255) << scale;
            }
        }

        hub.setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, 1.0);
        tessel::test::drainMessages();
    }

    static std::vector<juce::Typeface::Ptr> windowFaces()
    {
        std::vector<juce::Typeface::Ptr> faces;

        for (auto* face : { &GuiTheme::calibriFont, &GuiTheme::calibriFontBold, &GuiTheme::russoOneFont,
                            &GuiTheme::latoFontBold, &GuiTheme::latoFontBoldItalic })
            faces.push_back (face().getTypefacePtr());

        return faces;
    }
};

TEST_F (HostTeardown, WindowFacesGoWithTheFramework)
{
    openPaintAndClose();
    const auto faces = windowFaces();

    juce::DeletedAtShutdown::deleteAll();

    for (auto& face : faces)
        EXPECT_EQ (face->getReferenceCount(), 1) << face->getName() << " " << face->getStyle();
}

// Opened again after the shutdown, the window makes the same faces anew and
// paints with them.
TEST_F (HostTeardown, WindowOpensAgainAfterTheFrameworkShutDown)
{
    openPaintAndClose();
    const auto before = windowFaces();

    juce::DeletedAtShutdown::deleteAll();
    openPaintAndClose();

    const auto after = windowFaces();
    ASSERT_EQ (after.size(), before.size());

    for (size_t i = 0; i < after.size(); ++i)
    {
        EXPECT_EQ (after[i]->getName(), before[i]->getName());
        EXPECT_EQ (after[i]->getStyle(), before[i]->getStyle());
    }
}
} // namespace
