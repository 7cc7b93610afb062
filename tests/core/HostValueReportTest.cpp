// An LV2 host learns a parameter's value only from a change the plug-in
// reports, and the LV2 client starts listening after constructing the
// instance, right before it prepares it: that preparation reports every
// current value. Other formats ask for values and hear nothing extra.
#include <support/InstanceFixture.h>

#include <thread>

namespace
{
using namespace ParamData;

struct ProcessorSpy : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        values.emplace_back (index, value);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> values;
};

struct Case
{
    juce::AudioProcessor::WrapperType wrapper;
    bool reportsValues;
};

class HostValueReport : public ::testing::TestWithParam<Case>
{};

TEST_P (HostValueReport, PreparationReportsEveryValueOnlyToLv2)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (GetParam().wrapper);
    auto instance = std::make_unique<TesselPluginInstance>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    tessel::test::drainMessages();

    // A value the hub holds before the host listens, as after a state
    // the host handed over at instantiation.
    instance->paramsManager.applyValueAsGesture (gainCh2, -3.5f);

    ProcessorSpy spy;
    juce::AudioProcessor& processor = *instance;
    processor.addListener (&spy);
    std::thread host ([&] { processor.prepareToPlay (48000.0, 256); });
    host.join();
    processor.removeListener (&spy);

    if (! GetParam().reportsValues)
    {
        EXPECT_TRUE (spy.values.empty());
    }
    else
    {
        ASSERT_EQ (spy.values.size(), (size_t) numParams);

        for (int id = 0; id < numParams; ++id)
        {
            EXPECT_EQ (spy.values[(size_t) id].first, id);
            EXPECT_FLOAT_EQ (spy.values[(size_t) id].second, instance->getParameters()[id]->getValue()) << paramName[id];
        }

        EXPECT_FLOAT_EQ (spy.values[gainCh2].second, (8.0f - 3.5f) / 16.0f);
    }

    instance.reset();
    tessel::test::drainMessages();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostValueReport, ::testing::Values (Case { juce::AudioProcessor::wrapperType_LV2, true }, Case { juce::AudioProcessor::wrapperType_VST3, false }, Case { juce::AudioProcessor::wrapperType_Standalone, false }),
                          [] (const auto& info) { return juce::String (juce::AudioProcessor::getWrapperTypeDescription (info.param.wrapper)).removeCharacters (" ").toStdString(); });
} // namespace
