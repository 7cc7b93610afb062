// The commands that belong to the plug-in instance itself: those that no
// listener on the command bus consumed.
#include "Main.h"

#include "CommandIds.h"

void TesselPluginInstance::commandFallback (std::unique_ptr<juce::ZrCommand> command)
{
    if (command == nullptr)
        return;

    namespace ids = Ids::zrTessel;
    const auto& id = command->id;

    if (id == ids::revertHardwareSettings)
        revertHardwareSettings();
    else if (id == ids::savePreset)
        presetManager.openSaveChooser();
    else if (id == ids::loadPreset)
        presetManager.openLoadChooser();
    else if (id == ids::showDeviceSelector)
        pendingCommand = std::move (command); // sent again when a window is created
}
