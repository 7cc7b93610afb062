// The resize grip against a real hub: drags into SCALE FACTOR, the
// command-click back to 1, closing the analyser settings and being drawn only
// while the pointer is over the window.
#include <gui/GuiFixture.h>

#include <gui/widgets/ZR_MyResizableCornerComponent.h>

namespace
{
using namespace ParamData;
using tessel::test::SyntheticMouse;

const auto left = juce::ModifierKeys::leftButtonModifier;
const auto command = juce::ModifierKeys::commandModifier;

// The window is 1332 by 800 with its aspect ratio fixed and limits at half and twice that size;
// the 18-pixel grip sits in its bottom-right corner.
class CornerFixture : public tessel::test::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        window.setBounds (0, 0, 1332, 800);
        corner = std::make_unique<ZR_MyResizableCornerComponent> (&window, hub());
        corner->setFixedAspectRatio (1332.0 / 800.0);
        corner->setSizeAndLimits (1332, 800, 666, 400, 2664, 1600);
        corner->setBounds (1314, 782, 18, 18);
    }

    // The grip listens to the hub: it goes before the instance does.
    void TearDown() override
    {
        corner.reset();
        GuiFixture::TearDown();
    }

    double scale() { return (double) hub().getNonAutomatableParamValue (scaleFactor); }

    // Each move is an offset from the press at the grip's middle (9, 9); the release carries the
    // modifiers without the left button.
    void drag (int modifiers, std::initializer_list<juce::Point<float>> moves)
    {
        SyntheticMouse mouse (*corner);
        const juce::Point<float> press { 9.0f, 9.0f };
        mouse.press (press, juce::ModifierKeys (modifiers | left));
        for (auto m : moves)
            mouse.drag (press + m, juce::ModifierKeys (modifiers | left));
        mouse.release (press, juce::ModifierKeys (modifiers));
    }

    juce::Component window;
    std::unique_ptr<ZR_MyResizableCornerComponent> corner;
};

TEST_F (CornerFixture, HorizontalDragSetsTheScaleWithinItsLimits)
{
    struct Case
    {
        float dx, dy;
        double scale;
    };
    // Every case starts from 0.75, yet 333 pixels right gives 1.25 = (1332 + 333) / 1332, so the
    // scale comes from the window's width, not the old factor. Vertical movement is ignored (300
    // down stays 1.0), and ±5000 clamps to 0.5 and 2.0.
    for (auto c : { Case { 333.0f, 0.0f, 1.25 }, Case { -5000.0f, 0.0f, 0.5 }, Case { 5000.0f, 0.0f, 2.0 },
                    Case { 0.0f, 300.0f, 1.0 }, Case { 666.0f, -40.0f, 1.5 } })
    {
        hub().setNonAutomatableParamValue (nullptr, scaleFactor, 0.75);
        drag (0, { { c.dx, c.dy } });
        EXPECT_NEAR (scale(), c.scale, 1.0e-6) << c.dx << "," << c.dy;
    }

    EXPECT_FLOAT_EQ (corner->getMinScale(), 0.5f);
    EXPECT_FLOAT_EQ (corner->getMaxScale(), 2.0f);
}

TEST_F (CornerFixture, CommandClickSetsOneAndTheDragAfterItIsIgnored)
{
    hub().setNonAutomatableParamValue (nullptr, scaleFactor, 1.5);
    // Command sets 1.0 at the press, and both moves after it change nothing.
    drag (command, { { 200.0f, 0.0f }, { 400.0f, 0.0f } });
    EXPECT_DOUBLE_EQ (scale(), 1.0);

    drag (0, { { 333.0f, 0.0f } }); // the next press drags normally
    EXPECT_NEAR (scale(), 1.25, 1.0e-6);
}

TEST_F (CornerFixture, APressClosesTheAnalyserSettings)
{
    // The settings window closes on any press of the grip, with or without command, even when it
    // is not dragged.
    for (auto modifiers : { 0, (int) command })
    {
        hub().setNonAutomatableParamValue (nullptr, analyserSettingsWindowOpen, true);
        drag (modifiers, {});
        EXPECT_FALSE ((bool) hub().getNonAutomatableParamValue (analyserSettingsWindowOpen)) << modifiers;
    }
}

TEST_F (CornerFixture, DrawnOnlyWhileThePointerIsOverTheWindow)
{
    const auto greyAtCorner = [this] {
        // An alpha above 200 at (16, 16) means the grey is drawn there; (2, 2), toward the outer
        // corner, must stay fully clear.
        return tessel::test::alphaAt (tessel::test::renderOffscreen (*corner), 16, 16) > 200;
    };

    EXPECT_FALSE (greyAtCorner()); // before the first report
    // The grip is drawn only once the hub reports the pointer over the editor, and hides again
    // when it reports the pointer gone.
    hub().setNonAutomatableParamValue (nullptr, mouseOverEditor, true);
    EXPECT_TRUE (greyAtCorner());
    EXPECT_EQ (tessel::test::alphaAt (tessel::test::renderOffscreen (*corner), 2, 2), 0);
    hub().setNonAutomatableParamValue (nullptr, mouseOverEditor, false);
    EXPECT_FALSE (greyAtCorner());
}
} // namespace
