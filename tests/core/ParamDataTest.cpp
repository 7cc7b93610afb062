/*
 * Checks the static parameter tables without building an instance. It covers host-visible names
 * and defaults of the automatable parameters, and the names, value kinds and defaults of the
 * non-automatable settings. It also covers the frequency and snapshot choice lists, and the
 * helpers that map a parameter between its two channels and find the nearest table entry.
 */
#include <gtest/gtest.h>

#include <TesselModules.h>

#include <array>
#include <cmath>

TEST (ParamData, MonoNamesAreTheChannelOneNamesWithoutSuffix)
{
    // Even ids are channel-one controls whose mono name is the full name without ' (CH1)'. Odd ids
    // have an empty mono name. The snapshot id keeps its own name.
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

    // Each name table ends with one extra empty entry just past its last id.
    EXPECT_STREQ (ParamData::paramName[ParamData::numParams], "");
    EXPECT_STREQ (ParamData::paramNameMono[ParamData::numParams], "");
    EXPECT_STREQ (ParamData::naParamName[ParamData::numNotAutomatableParams], "");
}

TEST (ParamData, HostParameterNamesAndDefaults)
{
    struct Row
    {
        int id;
        const char* name;
        float def;
    };
    // Ids pair CH1 at even and CH2 at odd numbers, with SNAPSHOT at 20 and CHANNEL LINKED at 21.
    // Frequency defaults are in Hz, for example HI BOOST KHz at 3000.
    const Row rows[] {
        { 0, "ENGAGE (CH1)", 1 },
        { 1, "ENGAGE (CH2)", 1 },
        { 2, "LO BOOST (CH1)", 0 },
        { 5, "LO CUT (CH2)", 0 },
        { 6, "LO Hz (CH1)", 20 },
        { 9, "HI BOOST CURVE (CH2)", 0 },
        { 10, "HI BOOST (CH1)", 0 },
        { 13, "HI BOOST KHz (CH2)", 3000 },
        { 14, "HI CUT (CH1)", 0 },
        { 17, "HI CUT KHz (CH2)", 5000 },
        { 18, "GAIN (CH1)", 0 },
        { 19, "GAIN (CH2)", 0 },
        { 20, "SNAPSHOT", 0 },
        { 21, "CHANNEL LINKED", 1 },
    };

    for (auto& r : rows)
    {
        EXPECT_STREQ (ParamData::paramName[r.id], r.name);
        EXPECT_EQ (ParamData::paramDefault[r.id], r.def) << r.name;
    }
}

TEST (ParamData, SettingNamesTypesAndDefaults)
{
    // The expected var kind of each default; the switch reports which kind check failed,
    // separately from the equality check.
    enum Type
    {
        boolean,
        integer,
        int64,
        dbl,
        text,
        array
    };
    struct Row
    {
        int id;
        const char* name;
        Type type;
        juce::var def;
    };

    // Builds an array var of doubles, the form the XY and XYQ drag handle defaults take.
    const auto arr = [] (std::initializer_list<double> v) {
        juce::Array<juce::var> a;
        for (auto d : v)
            a.add (d);
        return juce::var (a);
    };

    // MOUSE OVER PARAM's default is 0x80000000u cast to int, the most negative int.
    const Row rows[] {
        { 0, "IS CONNECTED", boolean, false },
        { 1, "CONNECTED DEV SN", int64, (juce::int64) 0 },
        { 2, "CONNECTED DEV CHANNEL", integer, 0 },
        { 3, "SHOULD BE CONNECTED", boolean, true },
        { 4, "CONNECTED DEVICE INFO", integer, -1 },
        { 5, "PROCESSOR BUS COUNT", integer, 2 },
        { 7, "SCALE FACTOR", dbl, 1.0 },
        { 12, "SELECTED PRESET", text, "Default" },
        { 13, "HARDWARE IN LEVEL L", dbl, -100.0 },
        { 18, "MOUSE OVER FILTER", integer, 16384 },
        { 21, "MOUSE OVER PARAM", integer, (int) 0x80000000u },
        { 22, "ANALYSER RESOLUTION", integer, 8 },
        { 23, "ANALYSER SPEED", dbl, 0.75 },
        { 25, "ANALYSER ZOOM", dbl, -80.0 },
        { 27, "ANALYSER ON/OFF", boolean, false },
        { 28, "ANALYSER CHANNEL", integer, 2 },
        { 31, "SELECTED CHANNEL", integer, 0 },
        { 40, "HANDLE XY DRAG LO CUT (LEFT)", array, arr ({ 20.0, 0.0 }) },
        { 45, "HANDLE XY DRAG HI CUT (RIGHT)", array, arr ({ 5000.0, 0.0 }) },
        { 47, "HANDLE XYQ DRAG HI BOOST (RIGHT)", array, arr ({ 3000.0, 0.0, 0.0 }) },
        { 49, "HINT DESCRIPTION", text, juce::String() },
        { 52, "CHART CURSOR XY COORD", array, arr ({ 0.0, 0.0 }) },
    };

    for (auto& r : rows)
    {
        SCOPED_TRACE (r.name);
        EXPECT_STREQ (ParamData::naParamName[r.id], r.name);
        const auto v = ParamData::getNotAutomatableDefault (r.id);

        switch (r.type)
        {
            case boolean: EXPECT_TRUE (v.isBool()); break;
            case integer: EXPECT_TRUE (v.isInt()); break;
            case int64: EXPECT_TRUE (v.isInt64()); break;
            case dbl: EXPECT_TRUE (v.isDouble()); break;
            case text: EXPECT_TRUE (v.isString()); break;
            case array: EXPECT_TRUE (v.isArray()); break;
        }

        // equalsWithSameType also fails if the kind differs, for example int 0 against int64 0.
        EXPECT_TRUE (v.equalsWithSameType (r.def));
    }

    // Beyond the sampled rows, every setting id must have a non-void default.
    for (int id = 0; id < ParamData::numNotAutomatableParams; ++id)
        EXPECT_FALSE (ParamData::getNotAutomatableDefault (id).isVoid()) << id;
}

TEST (ParamData, ChoiceListsKeepTheirOwnOrder)
{
    // Choices come out in table order, and the count is how many entries are read.
    EXPECT_EQ (ParamData::getChoices (ParamData::hiBoostKHzChoices, 10).joinIntoString (","), "3k,4k,5k,6k,8k,10k,12k,16k,20k,28k");
    EXPECT_EQ (ParamData::getChoices (ParamData::hiCutKHzChoices, 3).joinIntoString (","), "5k,10k,20k");
    EXPECT_EQ (ParamData::getChoices (ParamData::loHzChoices, 4).joinIntoString (","), "20,30,60,100");

    // Snapshot labels run from 1 to 32, one higher than their zero-based index.
    const auto snapshots = ParamData::getSnapshotChoices();
    ASSERT_EQ (snapshots.size(), 32);
    EXPECT_EQ (snapshots[0], "1");
    EXPECT_EQ (snapshots[31], "32");
}

TEST (ParamData, ChannelArithmetic)
{
    // otherChannelId swaps CH1 and CH2 of the same control. controlOf drops the channel, and
    // channelOf gives 1 for a CH2 id.
    EXPECT_EQ (ParamData::otherChannelId (ParamData::loBoostCh1), ParamData::loBoostCh2);
    EXPECT_EQ (ParamData::otherChannelId (ParamData::gainCh2), ParamData::gainCh1);
    EXPECT_EQ (ParamData::controlOf (ParamData::hiCutKHzCh2), ParamData::hiCutKHz);
    EXPECT_EQ (ParamData::channelOf (ParamData::hiCutKHzCh2), 1);
}

// The HI CUT knob's positions are found by this one search, on the unit's
// side (tenths) and in the analyser (knob units) alike.
TEST (ParamData, NearestIndexTakesTheUpperOfTwoAtEqualDistance)
{
    // Worked values: 1.5 is 1.5 from both 0 and 3, so the tie goes up to index 1. 5.0 ties between
    // 3 and 7 and gives 2, and 9.0 ties between 7 and 11 and gives 3. Inputs past either end clamp
    // to the first or last index, and NaN gives 0.
    constexpr std::array<float, 4> table { 0.0f, 3.0f, 7.0f, 11.0f };
    struct Case
    {
        float x;
        int index;
    };
    const Case cases[] { { -1.0f, 0 }, { 0.0f, 0 }, { 1.4f, 0 }, { 1.5f, 1 }, { 3.0f, 1 }, { 4.9f, 1 }, { 5.0f, 2 }, { 9.0f, 3 }, { 11.0f, 3 }, { 50.0f, 3 }, { std::nanf (""), 0 } };

    for (const auto& c : cases)
        EXPECT_EQ (ParamData::nearestIndexOf (table, c.x), c.index) << c.x;
}
