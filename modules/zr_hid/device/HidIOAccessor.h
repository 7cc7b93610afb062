#pragma once

namespace juce
{
class HidManager;

// The HID thread's hold on the platform: the ids it matches and, while the
// thread runs, the back end itself. Platform events are handed on to the
// manager, which owns the device list.
class HidIOAccessor final : public HidPlatform::MatchListener
{
public:
    HidIOAccessor (HidManager& owner, uint16 vendorId, uint16 productId);

    void hidDeviceMatched (HidPlatform::DeviceId device) override;
    void hidDeviceRemoved (HidPlatform::DeviceId device) override;
    void handleInputReport (HidDevice& device, const uint8* report, int length);

    HidManager& manager;
    const uint16 vendorId;
    const uint16 productId;
    std::unique_ptr<HidPlatform> platform; // only while the HID thread holds one

    JUCE_DECLARE_NON_COPYABLE (HidIOAccessor)
};
} // namespace juce
