/*
 * Routes two non-automatable hub values into the engine: the analyser resolution becomes an FFT
 * size through fftSizeForResolution, and the on/off value, cast to bool, switches the engine on or
 * off.
 */
namespace juce
{
ZrFftSettingsRouter::ZrFftSettingsRouter (ZrParamsManager& hubToRead, ZrFftProcessor& engineToSet)
    : hub (hubToRead), engine (engineToSet)
{
    hub.addNonAutomatableParamListener (this, ParamData::analyserResolution, ZrParamsManager::notifyOnRegistration);
    hub.addNonAutomatableParamListener (this, ParamData::analyserOnOff, ZrParamsManager::notifyOnRegistration);
}

ZrFftSettingsRouter::~ZrFftSettingsRouter()
{
    hub.removeNonAutomatableParamListener (this, ParamData::analyserOnOff);
    hub.removeNonAutomatableParamListener (this, ParamData::analyserResolution);
}

int ZrFftSettingsRouter::fftSizeForResolution (const var& value)
{
    constexpr int fallback = 2048;

    if (! (value.isInt() || value.isInt64() || value.isDouble() || value.isBool()))
        return fallback;

    const auto resolution = (double) value;

    // Written as a negated range test so that a NaN, which fails every comparison, also falls back
    // to 2048.
    if (! (resolution >= 0.0 && resolution < 14.0))
        return fallback;

    // The fraction is truncated: 8 gives 1 << 11 = 2048, 2.7 gives 1 << 5 = 32, and 13 gives
    // 65536, which setFftSize then rounds and clamps to the engine's own order limits.
    return 1 << ((int) resolution + 3);
}

void ZrFftSettingsRouter::nonAutomatableParamValueChanged (int id, var value)
{
    if (id == ParamData::analyserResolution)
        engine.setFftSize (fftSizeForResolution (value));
    else if (id == ParamData::analyserOnOff)
        engine.setActive ((bool) value);
}
} // namespace juce
