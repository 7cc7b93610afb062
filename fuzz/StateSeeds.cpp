// Writes the seed corpus of the state fuzzer: a few states as the plug-in
// itself saves them. Usage: tessel_state_seeds <folder>
#include <core/Main.h>

#include <iostream>

namespace
{
// Each state twice: as the host keeps it (even length) and with one byte
// more, which the fuzzer loads as a preset file (odd length; the reader
// ignores bytes after the tree).
void writeState (TesselPluginInstance& instance, const juce::File& file)
{
    juce::MemoryBlock block;
    instance.getStateInformation (block);

    if (block.getSize() % 2 != 0)
        block.append ("", 1);

    file.replaceWithData (block.getData(), block.getSize());
    block.append ("", 1);
    file.withFileExtension (".preset").replaceWithData (block.getData(), block.getSize());
}

// A session's worth of changes: every snapshot different, a unit, analyser
// and window choices.
void makeWorkedState (TesselParamsManager& hub, int selected, bool linked)
{
    auto& store = hub.getSnapshotStore();

    for (int row = 0; row < TesselSnapshotStore::numRows; ++row)
    {
        for (int control = ParamData::loBoost; control < ParamData::numControls; ++control)
            for (int channel = 0; channel < 2; ++channel)
                store.at (row, ParamData::idFor (control, channel)) = hub.getDawParameter (ParamData::idFor (control, channel))->convertFrom0to1 ((float) ((row * 7 + control * 3 + channel) % 11) / 10.0f);

        store.at (row, ParamData::engageCh2) = (float) (row % 2);
        store.at (row, ParamData::channelLinked) = linked ? 1.0f : 0.0f;
    }

    hub.applyValueAsGesture (ParamData::snapshot, (float) selected);

    hub.setNonAutomatableParamValue (nullptr, ParamData::connectedDevSn, (juce::int64) 2154873301);
    hub.setNonAutomatableParamValue (nullptr, ParamData::connectedDevChannel, 0);
    hub.setNonAutomatableParamValue (nullptr, ParamData::quantizeKnobs, true);
    hub.setNonAutomatableParamValue (nullptr, ParamData::scaleFactor, 1.25);
    hub.setNonAutomatableParamValue (nullptr, ParamData::selectedPreset, "*Mastering/Air lift");
    hub.setNonAutomatableParamValue (nullptr, ParamData::analyserOnOff, true);
    hub.setNonAutomatableParamValue (nullptr, ParamData::analyserResolution, 10);
    hub.setNonAutomatableParamValue (nullptr, ParamData::doubleWindow, true);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: tessel_state_seeds <folder>\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    folder.createDirectory();

    {
        TesselPluginInstance fresh;
        writeState (fresh, folder.getChildFile ("default.state"));
    }

    {
        TesselPluginInstance worked;
        makeWorkedState (worked.paramsManager, 12, true);
        writeState (worked, folder.getChildFile ("linked-snapshot-13.state"));
    }

    {
        TesselPluginInstance worked;
        makeWorkedState (worked.paramsManager, 31, false);
        writeState (worked, folder.getChildFile ("unlinked-snapshot-32.state"));
    }

    return 0;
}
