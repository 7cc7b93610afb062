#pragma once

namespace juce
{
// A host parameter: a translator between the host's normalised 0..1 value and
// the hub's value of one id in the control's own unit. The hub stays the owner
// of the value; this object keeps only the normalised copy the host reads.
//
// The host's changes are stored atomically and picked up on the message
// thread by the hub's poller (see ZrParamsManager::deliverHostChanges), which
// coalesces like an asynchronous update but never posts from the audio thread;
// a save hands any change still waiting to the hub first.
class ZrDawParameter : public AudioProcessorParameterWithID,
                       public ZrParamsManager::AutomatableParamListener
{
public:
    // The host-facing id is ParamData::paramId[id].
    ZrDawParameter (ZrParamsManager& hub, int id, const String& name, NormalisableRange<double> range,
                    float defaultValueInUnits, const String& label = {},
                    Category category = genericParameter);

    // Host side, any thread.
    float getValue() const override;
    void setValue (float newValue) override;
    float getDefaultValue() const override;
    String getName (int maximumStringLength) const override;
    String getLabel() const override;
    String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const String& text) const override;
    Category getCategory() const override;

    // Hub side, message thread.
    using AutomatableParamListener::paramValueChanged;
    using AutomatableParamListener::paramGestureChanged;
    void paramValueChanged (int id, float value) override;
    void paramGestureChanged (int id, bool starting) override;

    // Hands a host change that is still waiting to the hub (message thread);
    // false when none waited.
    bool deliverPendingHostChange();

    // Replaces the name shown to the host; safe against concurrent getName.
    void setName (const String& newName);

    int getId() const noexcept { return id; }
    const NormalisableRange<double>& getRange() const noexcept { return range; }

    // The value in the control's unit for a normalised value, and back.
    float convertFrom0to1 (float normalised) const;
    float convertTo0to1 (float valueInUnits) const;

protected:
    ZrParamsManager& hub;
    const int id;
    const NormalisableRange<double> range;

private:
    std::atomic<float> value { 0.0f };
    float defaultValue = 0.0f;
    String name;
    mutable SpinLock nameLock;
    const String label;
    const Category category;
    const int decimalPlaces = 2;
    std::atomic<bool> hostChangePending { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZrDawParameter)
};

// A parameter whose steps are a list of texts, one per index 0..n-1.
class ZrDawParameterChoice : public ZrDawParameter
{
public:
    ZrDawParameterChoice (ZrParamsManager& hub, int id, const String& name, const StringArray& choices,
                          int defaultIndex, const String& label = {}, Category category = genericParameter);

    int getNumSteps() const override { return choices.size(); }
    bool isDiscrete() const override { return true; }
    String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const String& text) const override;

    const StringArray choices;
};

// A parameter in its own unit (hertz) whose normalised position is divided
// evenly among a list of texts.
class ZrDawParameterRangedChoice : public ZrDawParameter
{
public:
    ZrDawParameterRangedChoice (ZrParamsManager& hub, int id, const String& name, NormalisableRange<double> range,
                                float defaultValueInUnits, const StringArray& choices,
                                const String& label = {}, Category category = genericParameter);

    int getNumSteps() const override { return choices.size(); }
    bool isDiscrete() const override { return true; }
    String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const String& text) const override;

    const StringArray choices;
};

class ZrDawParameterBool : public ZrDawParameterChoice
{
public:
    using ZrDawParameterChoice::ZrDawParameterChoice;
    bool isBoolean() const override { return true; }
};

class ZrSnapshotParameter : public ZrDawParameterChoice
{
public:
    using ZrDawParameterChoice::ZrDawParameterChoice;
    bool isMetaParameter() const override { return true; }
};
} // namespace juce
