// Scan, instantiate and the parameter list a host shows.
#include "ExpectedParameters.h"
#include "HostFixture.h"

namespace tessel::host
{
namespace
{
// The texts a host shows for each step of a discrete parameter.
juce::String stepTexts (const juce::AudioProcessorParameter& p)
{
    juce::StringArray texts;
    const auto last = juce::jmax (1, p.getNumSteps() - 1);

    for (int step = 0; step < p.getNumSteps(); ++step)
        texts.add (p.getText ((float) step / (float) last, 1024));

    return texts.joinIntoString ("|");
}
} // namespace

using Scan = HostFixture;

TEST_F (Scan, FindsTheBundleAndNamesThePlugin)
{
    const auto* description = format().getDescription();
    ASSERT_NE (description, nullptr) << format().getScanReport();
    EXPECT_EQ (description->name, "ZR Tessel");
    EXPECT_EQ (description->manufacturerName, "Zorvane");
    EXPECT_FALSE (description->isInstrument);

    auto instance = createPrepared();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "ZR Tessel");
}

TEST_F (Scan, ShowsTheHostParametersInIdOrder)
{
    auto instance = createPrepared();
    ASSERT_NE (instance, nullptr);

    const auto expected = expectedParameters();
    auto params = instance->getParameters();

    // Both wrappers add the format's bypass switch to the plug-in's own
    // parameters; it is the host's, not one of the 22.
    params.removeFirstMatchingValue (instance->getBypassParameter());

    juce::StringArray names;

    for (auto* p : params)
        names.add (p->getName (1024));

    ASSERT_EQ ((size_t) params.size(), expected.size()) << names.joinIntoString (", ");

    // LV2 parameters carry no order: JUCE's host, like others, sorts them
    // by URI. There each one is looked up by its name instead.
    if (isLv2())
    {
        const auto shown = params;

        for (size_t id = 0; id < expected.size(); ++id)
        {
            const auto index = names.indexOf (expected[id].name);
            ASSERT_GE (index, 0) << "no parameter named " << expected[id].name;
            params.set ((int) id, shown[index]);
        }
    }

    for (size_t id = 0; id < expected.size(); ++id)
    {
        SCOPED_TRACE ("parameter " + juce::String ((int) id) + " " + expected[id].name);
        auto* p = params[(int) id];

        EXPECT_EQ (p->getName (1024), expected[id].name);
        // A fresh instance sits on its defaults.
        EXPECT_FLOAT_EQ (p->getValue(), p->getDefaultValue());

        // An LV2 parameter is a toggle by its boolean values and a choice
        // by its labelled scale points; JUCE's host reads choices only from
        // a port property the LV2 schemas do not allow on parameters, so
        // tools/lv2-host checks those. LV2 carries no value texts either: a
        // host prints values itself.
        if (isLv2())
        {
            const auto isToggle = expected[id].choices == juce::StringArray ("OFF", "ON");
            EXPECT_EQ (p->isBoolean(), isToggle);
            continue;
        }

        if (! expected[id].choices.isEmpty())
        {
            EXPECT_TRUE (p->isDiscrete());
            EXPECT_EQ (p->getNumSteps(), expected[id].choices.size());
            EXPECT_EQ (stepTexts (*p), expected[id].choices.joinIntoString ("|"));
        }

        EXPECT_EQ (p->getText (p->getDefaultValue(), 1024), expected[id].defaultText);
    }
}
} // namespace tessel::host
