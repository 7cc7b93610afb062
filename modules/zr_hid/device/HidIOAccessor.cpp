/*
 * Forwards platform events to the manager: matches and removals by id, and input reports through
 * the receiver registered for each open device, which hands its own HidDevice along.
 */
namespace juce
{
HidIOAccessor::HidIOAccessor (HidManager& owner, uint16 vendor, uint16 product)
    : manager (owner), vendorId (vendor), productId (product)
{
}

void HidIOAccessor::hidDeviceMatched (HidPlatform::DeviceId device)
{
    manager.deviceMatched (device);
}

void HidIOAccessor::hidDeviceRemoved (HidPlatform::DeviceId device)
{
    manager.deviceRemoved (device);
}

void HidIOAccessor::handleInputReport (HidDevice& device, const uint8* report, int length)
{
    manager.inputReport (device, report, length);
}

void HidDevStruct::hidInputReport (const uint8* report, int length)
{
    accessor.handleInputReport (device, report, length);
}
} // namespace juce
