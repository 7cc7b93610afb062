#include <gtest/gtest.h>

#include <TesselModules.h>

TEST (ParamData, MonoNamesAreEmptyForTheSecondChannelAndChannelLinked)
{
    for (int id = 0; id < ParamData::numParams; ++id)
    {
        const juce::String mono (ParamData::paramNameMono[id]);

        if (id == ParamData::snapshot)
            EXPECT_EQ (mono, "SNAPSHOT");
        else if (id % 2 == 1)
            EXPECT_TRUE (mono.isEmpty()) << id;
        else
            EXPECT_EQ (mono + " (CH1)", juce::String (ParamData::paramName[id])) << id;
    }
}
