#pragma once

namespace juce
{
// Routes the analyser settings of the hub into the analysis engine:
// ANALYSER RESOLUTION chooses the FFT size and ANALYSER ON/OFF switches the
// analyser. Registering delivers the current values at once, so a restored
// state reaches the engine too. Message thread.
class ZrFftSettingsRouter : private ZrParamsManager::NonAutomatableParamListener
{
public:
    ZrFftSettingsRouter (ZrParamsManager& hub, ZrFftProcessor& engine);
    ~ZrFftSettingsRouter() override;

    // 1 << (v + 3) for a resolution v of 0 to 13, 2048 for anything else,
    // including values that are not numbers at all (a damaged saved state).
    static int fftSizeForResolution (const var& value);

private:
    void nonAutomatableParamValueChanged (int id, var value) override;

    ZrParamsManager& hub;
    ZrFftProcessor& engine;

    JUCE_DECLARE_NON_COPYABLE (ZrFftSettingsRouter)
};
} // namespace juce
