#pragma once

#include "ZrParamTables.h"

// The vocabulary of the whole system: the numbering, names, choice texts and
// defaults of the 22 host parameters and the 53 settings. Everything else
// addresses a parameter or setting only by its number from these tables.
namespace ParamData
{
enum ParamEnum : int
{
    engageCh1 = 0,
    engageCh2,
    loBoostCh1,
    loBoostCh2,
    loCutCh1,
    loCutCh2,
    loHzCh1,
    loHzCh2,
    hiBoostCurveCh1,
    hiBoostCurveCh2,
    hiBoostCh1,
    hiBoostCh2,
    hiBoostKHzCh1,
    hiBoostKHzCh2,
    hiCutCh1,
    hiCutCh2,
    hiCutKHzCh1,
    hiCutKHzCh2,
    gainCh1,
    gainCh2,
    snapshot,
    channelLinked,
    numParams
};

// The ten controls of one hardware channel; host id = 2 * control + channel.
enum ControlEnum : int
{
    engage = 0,
    loBoost,
    loCut,
    loHz,
    hiBoostCurve,
    hiBoost,
    hiBoostKHz,
    hiCut,
    hiCutKHz,
    gain,
    numControls
};

enum NotAutomatableParamEnum : int
{
    isConnected = 0,
    connectedDevSn,
    connectedDevChannel,
    shouldBeConnected,
    connectedDeviceInfo,
    processorBusCount,
    quantizeKnobs,
    scaleFactor,
    snapshotVisible,
    canUndo,
    canRedo,
    canPaste,
    selectedPreset,
    hardwareInLevelL,
    hardwareInLevelR,
    hardwareOutLevelL,
    hardwareOutLevelR,
    mouseOverEditor,
    mouseOverFilter,
    mouseDragFilter,
    mouseOverChart,
    mouseOverParam,
    analyserResolution,
    analyserSpeed,
    analyserSlope,
    analyserZoom,
    analyserFreeze,
    analyserOnOff,
    analyserChannel,
    analyserHeight,
    analyserSettingsWindowOpen,
    selectedChannel,
    doubleWindow,
    auditingOption,
    filterAuditionLeft,
    filterAuditionRight,
    handleXDragHpfLeft,
    handleXDragHpfRight,
    handleXDragLpfLeft,
    handleXDragLpfRight,
    handleXYDragLoCutLeft,
    handleXYDragLoCutRight,
    handleXYDragLoBoostLeft,
    handleXYDragLoBoostRight,
    handleXYDragHiCutLeft,
    handleXYDragHiCutRight,
    handleXYQDragHiBoostLeft,
    handleXYQDragHiBoostRight,
    hintsVisible,
    hintDescription,
    automatableParamId,
    nonAutomatableParamId,
    chartCursorXYCoord,
    numNotAutomatableParams
};

enum ChannelId : int
{
    channel1 = 0,
    channel2 = 1
};

enum FilterHandleId : int
{
    leftLoBoost = 4,
    leftLoCut = 8,
    leftHiBoost = 16,
    leftHiCut = 32,
    rightLoBoost = 256,
    rightLoCut = 512,
    rightHiBoost = 1024,
    rightHiCut = 2048,
    leftChannelFlag = 4096,
    rightChannelFlag = 8192,
    noFilterHandle = 16384
};

enum AuditionFilterId : int
{
    auditionNone = 0,
    auditionLowBand = 1,
    auditionHiBoost = 2,
    auditionHiCut = 3
};

constexpr int numSnapshots = 32;

// "MOUSE OVER PARAM" value meaning no parameter is pointed at (only the sign bit).
constexpr int noParamMask = (int) 0x80000000u;

// Stable host-facing parameter ids. Hosts store automation under these:
// they never change, and each starts with a letter (LV2 needs that).
extern const char* const paramId[numParams];

extern const char* const paramName[numParams + 1];
extern const char* const paramNameMono[numParams + 1];
extern const char* const naParamName[numNotAutomatableParams + 1];

// Default of each host parameter, in the control's own unit.
constexpr float paramDefault[numParams] {
    1.0f, 1.0f, // ENGAGE
    0.0f, 0.0f, // LO BOOST
    0.0f, 0.0f, // LO CUT
    loHzValues[0], loHzValues[0], // LO Hz
    0.0f, 0.0f, // HI BOOST CURVE
    0.0f, 0.0f, // HI BOOST
    hiBoostKHzValues[0], hiBoostKHzValues[0], // HI BOOST KHz
    0.0f, 0.0f, // HI CUT
    hiCutKHzValues[0], hiCutKHzValues[0], // HI CUT KHz
    0.0f, 0.0f, // GAIN
    0.0f, // SNAPSHOT
    1.0f // CHANNEL LINKED
};

juce::StringArray getSnapshotChoices();
juce::StringArray getChoices (const char* const* texts, int count);

template <size_t N>
juce::StringArray getChoices (const char* const (&texts)[N])
{
    return getChoices (texts, (int) N);
}

// Default value of a setting, with the type it has at construction.
juce::var getNotAutomatableDefault (int id);

constexpr int channelOf (int id) noexcept { return id % 2; }
constexpr int controlOf (int id) noexcept { return id / 2; }
constexpr int otherChannelId (int id) noexcept { return id ^ 1; }
constexpr int idFor (int control, int channel) noexcept { return 2 * control + channel; }
constexpr bool isChannelControl (int id) noexcept { return id >= 0 && id < snapshot; }
constexpr bool isValidParamId (int id) noexcept { return id >= 0 && id < numParams; }
constexpr bool isValidNotAutomatableId (int id) noexcept { return id >= 0 && id < numNotAutomatableParams; }
} // namespace ParamData
