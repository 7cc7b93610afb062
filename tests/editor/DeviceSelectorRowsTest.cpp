/*
 * Checks makeDeviceRows, which turns the HID manager's connection list into selector rows, and the
 * look of DeviceRowComponent. With two buses each unit gives one row; any other bus count, 0 and 3
 * included, gives one row per channel. Each row is reduced to a string of name, button text,
 * whether its button shows and whether this instance holds it. Two do-nothing listeners stand in
 * for bridges, so ownership is matched by address.
 */
#include <gtest/gtest.h>

#include <gui/PixelChecks.h>
#include <gui/editor/DeviceSelector.h>
#include <support/CaseNames.h>

namespace tessel::test
{
namespace
{
using Status = TesselHidManager::ConnectionStatus;

struct FakeBridge : juce::HidDevice::Listener
{
    // Ignores every report; only the object's address is used.
    void hidDeviceReceiveCallback (char*, int, char*&, int&) override {}
};

// mine stands for this instance's bridge, other for another instance's.
FakeBridge mine, other;

// "name|button text|button|blue": the button part only when it is shown
// (and so enabled), blue only for the row this instance holds.
std::string describeRow (const DeviceRow& row)
{
    // A mono row held elsewhere, for example, ends in "CHL|DISCONNECT" with neither optional part.
    return (row.getName() + "|" + row.getButtonText() + (row.enabled ? "|button" : "") + (row.connectedHere ? "|blue" : ""))
        .toStdString();
}

struct RowsCase
{
    const char* name;
    int busCount;
    // A raw number rather than the enum, so a status outside the named ones can be fed in.
    juce::uint32 status;
    // The listeners holding channel 0 and channel 1 of the unit.
    juce::HidDevice::Listener *owner0, *owner1;
    bool holdsStereo, holdsChannel; // which bridge this instance has: `mine`
    std::vector<std::string> expected;
};

class DeviceRows : public ::testing::TestWithParam<RowsCase>
{
};

TEST_P (DeviceRows, FollowStatusOwnerAndLayout)
{
    const auto& c = GetParam();
    // A single unit with a fixed serial, so every row must carry that serial.
    const std::vector<Status> list { { 0x1234567890ab, c.status, c.owner0, c.owner1 } };

    // This instance's bridge is passed as stereo or as channel bridge depending on the case, and
    // as nullptr otherwise.
    const auto rows = makeDeviceRows (list, c.busCount, c.holdsStereo ? &mine : nullptr, c.holdsChannel ? &mine : nullptr);

    std::vector<std::string> described;
    for (const auto& row : rows)
    {
        described.push_back (describeRow (row));
        EXPECT_EQ (row.serialNumber, 0x1234567890ab);
    }

    EXPECT_EQ (described, c.expected);
}

// The odd state 7 is expected to behave like busy: CONNECT text with no button.
const juce::uint32 freeUnit = Status::free, openUnit = Status::open, busyUnit = Status::busy, oddState = 7;

// An open unit with only channel 0 held elsewhere still shows DISCONNECT without a button in
// stereo; an open unit with both channels held by another stereo bridge blocks both mono rows.
INSTANTIATE_TEST_SUITE_P (
    Table, DeviceRows,
    ::testing::Values (
        RowsCase { "StereoFree", 2, freeUnit, nullptr, nullptr, false, false, { "ZR Tessel|CONNECT|button" } },
        RowsCase { "StereoBusy", 2, busyUnit, nullptr, nullptr, false, false, { "ZR Tessel|CONNECT" } },
        RowsCase { "StereoOddState", 2, oddState, nullptr, nullptr, false, false, { "ZR Tessel|CONNECT" } },
        RowsCase { "StereoHeldHere", 2, openUnit, &mine, &mine, true, false, { "ZR Tessel|DISCONNECT|button|blue" } },
        RowsCase { "StereoHeldElsewhere", 2, openUnit, &other, &other, true, false, { "ZR Tessel|DISCONNECT" } },
        RowsCase { "StereoHeldByMonoInstances", 2, openUnit, &other, nullptr, false, false, { "ZR Tessel|DISCONNECT" } },
        RowsCase { "MonoFree", 1, freeUnit, nullptr, nullptr, false, false, { "ZR Tessel, CHL|CONNECT|button", "ZR Tessel, CHR|CONNECT|button" } },
        RowsCase { "MonoBusy", 1, busyUnit, nullptr, nullptr, false, false, { "ZR Tessel, CHL|CONNECT", "ZR Tessel, CHR|CONNECT" } },
        RowsCase { "MonoLeftHereRightFree", 1, openUnit, &mine, nullptr, false, true, { "ZR Tessel, CHL|DISCONNECT|button|blue", "ZR Tessel, CHR|CONNECT|button" } },
        RowsCase { "MonoRightHereLeftElsewhere", 1, openUnit, &other, &mine, false, true, { "ZR Tessel, CHL|DISCONNECT", "ZR Tessel, CHR|DISCONNECT|button|blue" } },
        RowsCase { "MonoUnitHeldByStereo", 1, openUnit, &other, &other, false, true, { "ZR Tessel, CHL|DISCONNECT", "ZR Tessel, CHR|DISCONNECT" } },
        RowsCase { "NoLayoutGivesChannelRows", 0, freeUnit, nullptr, nullptr, false, false, { "ZR Tessel, CHL|CONNECT|button", "ZR Tessel, CHR|CONNECT|button" } },
        RowsCase { "ThreeChannelsGiveChannelRows", 3, freeUnit, nullptr, nullptr, false, false, { "ZR Tessel, CHL|CONNECT|button", "ZR Tessel, CHR|CONNECT|button" } }),
    tessel::test::byCaseName);

TEST (DeviceRowsOrder, FollowTheConnectionList)
{
    // Serials are given out of numeric order, so rows must follow the list rather than sorting.
    const std::vector<Status> list { { 7, Status::free, nullptr, nullptr }, { 3, Status::free, nullptr, nullptr } };

    const auto stereo = makeDeviceRows (list, 2, nullptr, nullptr);
    ASSERT_EQ (stereo.size(), 2u);
    EXPECT_EQ (stereo[0].serialNumber, 7);
    EXPECT_EQ (stereo[1].serialNumber, 3);

    const auto mono = makeDeviceRows (list, 1, nullptr, nullptr);
    ASSERT_EQ (mono.size(), 4u);
    // Mono rows go 7 left, 7 right, 3 left, 3 right, so index 1 is unit 7's channel 1 and index 2
    // is unit 3's channel 0.
    EXPECT_EQ (std::make_pair (mono[1].serialNumber, mono[1].channel), std::make_pair (juce::int64 { 7 }, 1));
    EXPECT_EQ (std::make_pair (mono[2].serialNumber, mono[2].channel), std::make_pair (juce::int64 { 3 }, 0));

    // An empty list gives no rows.
    EXPECT_TRUE (makeDeviceRows ({}, 2, nullptr, nullptr).empty());
}

//==============================================================================
juce::Image render (DeviceRowComponent& row)
{
    int w = 0, h = 0;
    // getIdealSize fills w and h; the row is sized to them before a snapshot at scale 1.
    row.getIdealSize (w, h);
    row.setBounds (0, 0, w, h);
    return row.createComponentSnapshot (row.getLocalBounds(), false, 1.0f);
}

TEST (DeviceRowComponentLook, ButtonOnlyWhereTheRowMayActAndBlueWhereHeldHere)
{
    // Serial 5 as a whole-unit row with all three flags set: a visible DISCONNECT button and a
    // blue name.
    DeviceRowComponent row ({ 5, DeviceRow::wholeUnit, true, true, true }, nullptr);
    auto image = render (row);

    EXPECT_EQ (image.getWidth(), 600);
    // The 125-wide button ends at 595, 5 short of the row's 600 width.
    EXPECT_EQ (row.getButton().getBounds(), juce::Rectangle<int> (470, 5, 125, 40));
    EXPECT_TRUE (row.getButton().isVisible());
    EXPECT_EQ (row.getButton().getButtonText(), "DISCONNECT");

    // The name's glyphs: the brightest pixels of its area carry the colour.
    auto brightest = [] (const juce::Image& im, juce::Rectangle<int> area) {
        // Starts transparent, so the most opaque pixel found wins, which lies inside the glyphs.
        juce::Colour best = juce::Colours::transparentBlack;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (const auto c = im.getPixelAt (x, y); c.getAlpha() > best.getAlpha())
                    best = c;
        return best;
    };

    const juce::Rectangle<int> nameArea (10, 10, 120, 30);
    // The colour may be up to 40 away, to allow for anti-aliasing.
    EXPECT_LE (colourDistance (brightest (image, nameArea), juce::Colour (0xff0092ff)), 40)
        << describe (brightest (image, nameArea));

    // The same row held elsewhere: grey name, no button.
    row.setRow ({ 5, 0, true, false, false });
    image = render (row);
    EXPECT_EQ (image.getWidth(), 650);
    EXPECT_FALSE (row.getButton().isVisible());
    EXPECT_FALSE (row.getButton().isEnabled());
    EXPECT_LE (colourDistance (brightest (image, nameArea), juce::Colour (0xffb3b6bd)), 40)
        << describe (brightest (image, nameArea));
    // The button's area stays almost fully transparent, so no button is drawn there.
    EXPECT_LT (meanColour (image, { 530, 10, 100, 30 }).getAlpha(), 10) << "no button drawn";
}
} // namespace
} // namespace tessel::test
