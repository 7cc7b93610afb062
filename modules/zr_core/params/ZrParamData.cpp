/*
 * Defines the tables ParamData.h declares: the host ids and the display names of parameters and
 * settings, each indexed by the enums there. It also builds the choice lists and gives each
 * setting's default. Each name table ends with one extra empty entry past its last name.
 * getNotAutomatableDefault turns a setting's number into a var of the type that setting has at
 * construction.
 */
namespace ParamData
{
// Must follow ParamEnum entry for entry, since ids are found by number. Too many entries fail to
// compile, and too few leave null pointers at the end.
const char* const paramId[numParams] {
    "engage_ch1", "engage_ch2",
    "lo_boost_ch1", "lo_boost_ch2",
    "lo_cut_ch1", "lo_cut_ch2",
    "lo_hz_ch1", "lo_hz_ch2",
    "hi_boost_curve_ch1", "hi_boost_curve_ch2",
    "hi_boost_ch1", "hi_boost_ch2",
    "hi_boost_khz_ch1", "hi_boost_khz_ch2",
    "hi_cut_ch1", "hi_cut_ch2",
    "hi_cut_khz_ch1", "hi_cut_khz_ch2",
    "gain_ch1", "gain_ch2",
    "snapshot",
    "channel_linked"
};

// One name per ParamEnum in the same order, plus an empty string at index numParams, so the name
// read for numParams is "" rather than past the array.
const char* const paramName[numParams + 1] {
    "ENGAGE (CH1)", "ENGAGE (CH2)",
    "LO BOOST (CH1)", "LO BOOST (CH2)",
    "LO CUT (CH1)", "LO CUT (CH2)",
    "LO Hz (CH1)", "LO Hz (CH2)",
    "HI BOOST CURVE (CH1)", "HI BOOST CURVE (CH2)",
    "HI BOOST (CH1)", "HI BOOST (CH2)",
    "HI BOOST KHz (CH1)", "HI BOOST KHz (CH2)",
    "HI CUT (CH1)", "HI CUT (CH2)",
    "HI CUT KHz (CH1)", "HI CUT KHz (CH2)",
    "GAIN (CH1)", "GAIN (CH2)",
    "SNAPSHOT",
    "CHANNEL LINKED",
    ""
};

// Only channel 1's controls and SNAPSHOT have names here. Every channel 2 slot and CHANNEL LINKED
// are empty. Size and trailing entry match paramName.
const char* const paramNameMono[numParams + 1] {
    "ENGAGE", "",
    "LO BOOST", "",
    "LO CUT", "",
    "LO Hz", "",
    "HI BOOST CURVE", "",
    "HI BOOST", "",
    "HI BOOST KHz", "",
    "HI CUT", "",
    "HI CUT KHz", "",
    "GAIN", "",
    "SNAPSHOT",
    "",
    ""
};

// Follows NotAutomatableParamEnum in order, with an empty string at index numNotAutomatableParams.
const char* const naParamName[numNotAutomatableParams + 1] {
    "IS CONNECTED",
    "CONNECTED DEV SN",
    "CONNECTED DEV CHANNEL",
    "SHOULD BE CONNECTED",
    "CONNECTED DEVICE INFO",
    "PROCESSOR BUS COUNT",
    "QUANTIZE KNOBS",
    "SCALE FACTOR",
    "SNAPSHOT VISIBLE",
    "CAN UNDO",
    "CAN REDO",
    "CAN PASTE",
    "SELECTED PRESET",
    "HARDWARE IN LEVEL L",
    "HARDWARE IN LEVEL R",
    "HARDWARE OUT LEVEL L",
    "HARDWARE OUT LEVEL R",
    "MOUSE OVER EDITOR",
    "MOUSE OVER FILTER",
    "MOUSE DRAG FILTER",
    "MOUSE OVER CHART",
    "MOUSE OVER PARAM",
    "ANALYSER RESOLUTION",
    "ANALYSER SPEED",
    "ANALYSER SLOPE",
    "ANALYSER ZOOM",
    "ANALYSER FREEZE",
    "ANALYSER ON/OFF",
    "ANALYSER CHANNEL",
    "ANALYSER HEIGHT",
    "ANALYSER SETTINGS WINDOW OPEN",
    "SELECTED CHANNEL",
    "DOUBLE WINDOW",
    "AUDITING OPTION",
    "FILTER AUDITION (LEFT)",
    "FILTER AUDITION (RIGHT)",
    "HANDLE X DRAG HPF (LEFT)",
    "HANDLE X DRAG HPF (RIGHT)",
    "HANDLE X DRAG LPF (LEFT)",
    "HANDLE X DRAG LPF (RIGHT)",
    "HANDLE XY DRAG LO CUT (LEFT)",
    "HANDLE XY DRAG LO CUT (RIGHT)",
    "HANDLE XY DRAG LO BOOST (LEFT)",
    "HANDLE XY DRAG LO BOOST (RIGHT)",
    "HANDLE XY DRAG HI CUT (LEFT)",
    "HANDLE XY DRAG HI CUT (RIGHT)",
    "HANDLE XYQ DRAG HI BOOST (LEFT)",
    "HANDLE XYQ DRAG HI BOOST (RIGHT)",
    "HINTS VISIBLE",
    "HINT DESCRIPTION",
    "AUTOMATABLE PARAM ID",
    "NON AUTOMATABLE PARAM ID",
    "CHART CURSOR XY COORD",
    ""
};

// Copies the first count C strings. The template overload in the header passes the array's own
// length.
juce::StringArray getChoices (const char* const* texts, int count)
{
    return juce::StringArray (texts, count);
}

juce::StringArray getSnapshotChoices()
{
    juce::StringArray choices;

    // Texts run "1" to "32", so choice index i shows the number i + 1 and index 0 shows "1".
    for (int i = 1; i <= numSnapshots; ++i)
        choices.add (juce::String (i));

    return choices;
}

// Wraps the numbers in a var holding an array, so a setting's default can be a list of numbers.
static juce::var doubles (std::initializer_list<double> values)
{
    juce::Array<juce::var> array;

    for (auto v : values)
        array.add (v);

    return juce::var (array);
}

juce::var getNotAutomatableDefault (int id)
{
    switch (id)
    {
        case isConnected: return false;
        // Cast so the var holds a 64-bit integer from the start rather than an int.
        case connectedDevSn: return (juce::int64) 0;
        case connectedDevChannel: return 0;
        case shouldBeConnected: return true;
        case connectedDeviceInfo: return -1;
        case processorBusCount: return 2;
        case quantizeKnobs: return false;
        case scaleFactor: return 1.0;
        case snapshotVisible: return false;
        case canUndo: return false;
        case canRedo: return false;
        case canPaste: return false;
        case selectedPreset: return "Default";
        case hardwareInLevelL:
        case hardwareInLevelR:
        case hardwareOutLevelL:
        case hardwareOutLevelR: return -100.0;
        case mouseOverEditor: return false;
        case mouseOverFilter:
        // Stored as a plain int. noFilterHandle (16384) is a bit of its own, above every handle
        // and channel flag.
        case mouseDragFilter: return (int) noFilterHandle;
        case mouseOverChart: return false;
        case mouseOverParam: return noParamMask;
        case analyserResolution: return 8;
        case analyserSpeed: return 0.75;
        case analyserSlope: return 0.0;
        case analyserZoom: return -80.0;
        case analyserFreeze: return false;
        case analyserOnOff: return false;
        case analyserChannel: return 2;
        case analyserHeight: return 1;
        case analyserSettingsWindowOpen: return false;
        case selectedChannel: return 0;
        case doubleWindow: return false;
        case auditingOption: return false;
        case filterAuditionLeft:
        case filterAuditionRight: return 0;
        case handleXDragHpfLeft:
        case handleXDragHpfRight:
        case handleXDragLpfLeft:
        case handleXDragLpfRight: return 0.0;
        case handleXYDragLoCutLeft:
        case handleXYDragLoCutRight:
        case handleXYDragLoBoostLeft:
        // Each first number equals the lowest choice of a frequency table: loHzValues[0] is 20,
        // hiCutKHzValues[0] is 5000 and hiBoostKHzValues[0] is 3000. HI BOOST's list has a third
        // number.
        case handleXYDragLoBoostRight: return doubles ({ 20.0, 0.0 });
        case handleXYDragHiCutLeft:
        case handleXYDragHiCutRight: return doubles ({ 5000.0, 0.0 });
        case handleXYQDragHiBoostLeft:
        case handleXYQDragHiBoostRight: return doubles ({ 3000.0, 0.0, 0.0 });
        case hintsVisible: return false;
        case hintDescription: return juce::String();
        case automatableParamId:
        case nonAutomatableParamId: return -1;
        case chartCursorXYCoord: return doubles ({ 0.0, 0.0 });
        // Any id outside the enum, numNotAutomatableParams included, gets a void var.
        default: return {};
    }
}
} // namespace ParamData
