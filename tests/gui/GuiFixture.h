#pragma once

#include <gtest/gtest.h>

#include <support/InstanceFixture.h>

#include "PixelChecks.h"
#include "SyntheticMouse.h"

namespace tessel::test
{
// A window piece under test talks to a real parameter hub on a real
// plug-in instance. The process already runs in a temporary HOME and with
// a HID back end that finds nothing (see TestMain), so the connection
// manager's HID thread ends as soon as it starts. Cached images are
// dropped before and after every case: their keys are fixed per process,
// so otherwise the first size any test rendered would win.
class GuiFixture : public InstanceFixture
{
protected:
    void SetUp() override
    {
        juce::ImageCache::releaseUnusedImages();
        InstanceFixture::SetUp();
    }

    void TearDown() override
    {
        InstanceFixture::TearDown();
        juce::ImageCache::releaseUnusedImages();
    }
};

// For tests that need a real window on the desktop (display refresh,
// popups): they run under Xvfb, and skip where there is no display.
inline bool hasDisplay()
{
    return juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() != nullptr;
}
} // namespace tessel::test
