/*
 * Turns what controls publish on hover into hint text. The bar listens silently to the two id
 * settings, maps each id through TesselHintTexts, and writes the result into HINT DESCRIPTION for
 * the base to display.
 */
#include "HintBar.h"

HintBar::HintBar (juce::ZrParamsManager& paramsIn)
    : juce::zr_hint_bar (paramsIn, ParamData::hintDescription)
{
    subscriptions.addNonAutomatableParamListener (this, ParamData::automatableParamId, juce::ZrParamsManager::registerSilently);
    subscriptions.addNonAutomatableParamListener (this, ParamData::nonAutomatableParamId, juce::ZrParamsManager::registerSilently);
}

void HintBar::nonAutomatableParamValueChanged (int id, juce::var value)
{
    // The base sees every change first, including its own description setting.
    juce::zr_hint_bar::nonAutomatableParamValueChanged (id, value);

    if (id != ParamData::automatableParamId && id != ParamData::nonAutomatableParamId)
        return;

    // Written on every change, also when the text is the same: the hub tells
    // the base, which shows it.
    const auto published = (int) value;
    const auto text = id == ParamData::automatableParamId ? TesselHintTexts::forParameter (published)
                                                          : TesselHintTexts::forSetting (published);
    params.setNonAutomatableParamValue (nullptr, ParamData::hintDescription, text);
}
