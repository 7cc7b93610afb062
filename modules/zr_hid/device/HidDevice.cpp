/*
 * Keeps the device's listener list. Adding skips null and listeners already listed, and removal
 * drops every copy.
 */
namespace juce
{
HidDevice::HidDevice (HidIOAccessor& accessor, HidPlatform::DeviceId id)
    : hidStruct (std::make_unique<HidDevStruct> (accessor, *this, id))
{
}

void HidDevice::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere (listener);
}

void HidDevice::removeListener (Listener* listener)
{
    listeners.removeAllInstancesOf (listener);
}

bool HidDevice::hasListener (Listener* listener) const
{
    return listeners.contains (listener);
}

int HidDevice::getNumListeners() const
{
    return listeners.size();
}
} // namespace juce
