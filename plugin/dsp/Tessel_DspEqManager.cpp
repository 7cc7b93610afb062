/*
 * Translates the host's audition settings and band controls into targets for the two-channel
 * audition chain it owns. Registration with the hub runs on the message thread, either at once or
 * posted through the async updater. Each registration delivers the current value immediately, so
 * the band settings and control values arrive during registerWithHub itself. The current band per
 * channel is kept in auditionBands. Every group of filter or mute targets ends with a publish, so
 * the chain's audio thread takes the group whole at its next block.
 */
#include "Tessel_DspEqManager.h"
#include "AuditionBands.h"

namespace
{
using namespace ParamData;

// Host parameters that steer the audition filters, in registration order.
constexpr int listenedParams[] { channelLinked, loHzCh1, loHzCh2, loCutCh1, loCutCh2, loBoostCh1, loBoostCh2,
                                 hiBoostCurveCh1, hiBoostCurveCh2, hiBoostKHzCh1, hiBoostKHzCh2,
                                 hiBoostCh1, hiBoostCh2, hiCutKHzCh1, hiCutKHzCh2, hiCutCh1, hiCutCh2 };

// Channel 0 maps to the left audition setting; any other value maps to the right.
constexpr int auditionSetting (int channel) { return channel == 0 ? filterAuditionLeft : filterAuditionRight; }

// A setting may hold any var (a saved state is outside input): anything that
// is not a whole number in int range becomes a band that matches no filter.
int toBand (const juce::var& value)
{
    // Ints and bools convert directly; strings are parsed as doubles and other vars are cast.
    if (value.isInt() || value.isBool())
        return (int) value;

    const double d = value.isString() ? value.toString().getDoubleValue() : (double) value;
    // Fractions are truncated, so "2.7" gives band 2. NaN fails both comparisons and, like 1e12,
    // gives -1.
    return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() ? (int) d : -1;
}

// A float parameter counts as off below 0.5, so a linked value of 0.4 reads as unlinked.
bool roundsToZero (float value) { return std::abs (value) < 0.5f; }
} // namespace

Tessel_DspEqManager::Tessel_DspEqManager (TesselParamsManager& hubIn) : hub (&hubIn)
{
}

Tessel_DspEqManager::~Tessel_DspEqManager()
{
    // A registration still queued for the message thread is dropped before the listeners are
    // removed.
    cancelPendingUpdate();
    removeAllParamListeners();
}

int Tessel_DspEqManager::getAuditionBand (int channel) const noexcept
{
    // Channels other than 0 and 1 report 0.
    return channel == 0 || channel == 1 ? auditionBands[channel].load() : 0;
}

void Tessel_DspEqManager::addAllParamListeners()
{
    // Off the message thread the registration is deferred to handleAsyncUpdate.
    if (juce::MessageManager::existsAndIsCurrentThread())
        registerWithHub();
    else
        triggerAsyncUpdate();
}

void Tessel_DspEqManager::handleAsyncUpdate()
{
    registerWithHub();
}

void Tessel_DspEqManager::registerWithHub()
{
    // Registered first: if auditing is on, its immediate delivery also registers both audition
    // settings, whose values then set each channel's band.
    hub->addNonAutomatableParamListener (this, auditingOption, juce::ZrParamsManager::notifyOnRegistration);

    // The deliveries of the band controls must not switch a running audition
    // to whichever band is delivered last; each channel keeps its own band.
    registering = true;

    for (int id : listenedParams)
        hub->addParamListener (this, id, juce::ZrParamsManager::notifyOnRegistration);

    registering = false;

    // With the flag cleared, each channel that is auditioning rebuilds its targets from the
    // control values now delivered.
    for (int channel : { 0, 1 })
        if (const int band = auditionBands[channel].load(); band != auditionNone)
            updateAuditionFilter (channel, (AuditionFilterId) band);
}

void Tessel_DspEqManager::removeAllParamListeners()
{
    // The audition settings are removed too, in case auditing was on.
    for (int id : { auditingOption, filterAuditionLeft, filterAuditionRight })
        hub->removeNonAutomatableParamListener (this, id);

    for (int id : listenedParams)
        hub->removeParamListener (this, id);
}

void Tessel_DspEqManager::nonAutomatableParamValueChanged (int id, juce::var value)
{
    if (id == filterAuditionLeft || id == filterAuditionRight)
    {
        setAuditionBand (id == filterAuditionLeft ? 0 : 1, toBand (value));
        return;
    }

    if (id != auditingOption)
        return;

    // Turning auditing on starts listening to both audition settings, and each delivers its value
    // at once.
    if ((bool) value)
    {
        hub->addNonAutomatableParamListener (this, filterAuditionLeft, juce::ZrParamsManager::notifyOnRegistration);
        hub->addNonAutomatableParamListener (this, filterAuditionRight, juce::ZrParamsManager::notifyOnRegistration);
        return;
    }

    // Turning auditing off writes auditionNone back to any auditioning setting, ends that
    // audition, and then stops listening.
    for (int channel : { 0, 1 })
    {
        if (toBand (hub->getNonAutomatableParamValue (auditionSetting (channel))) != auditionNone)
        {
            hub->setNonAutomatableParamValue (this, auditionSetting (channel), auditionNone);
            endAudition (channel);
        }
    }

    hub->removeNonAutomatableParamListener (this, filterAuditionLeft);
    hub->removeNonAutomatableParamListener (this, filterAuditionRight);
}

void Tessel_DspEqManager::setAuditionBand (int channel, int band)
{
    // A repeated band changes nothing, not even the mutes.
    if (band == auditionBands[channel].load())
        return;

    // Stored before updateAuditionFilter, which sets targets only while the stored band is active.
    auditionBands[channel].store (band);
    updateAuditionFilter (channel, (AuditionFilterId) band);

    // Unlinked, only the auditioned channel is heard; linked, both audition together.
    const int other = 1 - channel;

    // Ending leaves the other channel unmuted; starting mutes it only when unlinked, and linked
    // channels keep their mutes.
    if (band == auditionNone)
        setMuted (other, false);
    else if (! isLinked())
        setMuted (other, true);
}

void Tessel_DspEqManager::endAudition (int channel)
{
    // updateAuditionFilter turns both stages off and unmutes this channel; the other channel is
    // unmuted here.
    auditionBands[channel].store (auditionNone);
    updateAuditionFilter (channel, auditionNone);
    setMuted (1 - channel, false);
}

void Tessel_DspEqManager::paramValueChanged (int id, float value)
{
    if (id == channelLinked)
    {
        // Unlinking while a channel auditions mutes the other one.
        if (! roundsToZero (value))
            return;

        if (auditionBands[0].load() != auditionNone)
            setMuted (1, true);
        else if (auditionBands[1].load() != auditionNone)
            setMuted (0, true);

        return;
    }

    // Only ids from loBoostCh1 to hiCutKHzCh2 in ParamData's numbering go on; any other id changes
    // nothing here.
    if (id < loBoostCh1 || id > hiCutKHzCh2)
        return;

    const int channel = channelOf (id);

    // A control moved during an audition switches the channel to that control's band.
    if (registering || auditionBands[channel].load() == auditionNone)
        return;

    // Each control group rebuilds the targets of its own band from the hub's current values.
    switch (controlOf (id))
    {
        case loBoost:
        case loCut:
        case loHz:
            setLowBandTargets (channel);
            break;
        case hiBoostCurve:
        case hiBoost:
        case hiBoostKHz:
            updateAuditionFilter (channel, auditionHiBoost);
            break;
        case hiCut:
        case hiCutKHz:
            setHiCutTargets (channel);
            break;
        default:
            break;
    }
}

void Tessel_DspEqManager::updateAuditionFilter (int channel, AuditionFilterId band)
{
    if (channel != 0 && channel != 1)
        return;

    auto& chain = auditionChain;

    // No band turns both stages off and lifts this channel's mute.
    if (band == auditionNone)
    {
        chain.getHighPass().setMode (channel, Tessel_DspFilterStage::off);
        chain.getLowPass().setMode (channel, Tessel_DspFilterStage::off);
        setMuted (channel, false);
    }

    // A band that is not stored as active sets no targets.
    if (auditionBands[channel].load() == auditionNone)
        return;

    switch (band)
    {
        case auditionHiCut: setHiCutTargets (channel); break;
        case auditionHiBoost: setHiBoostTargets (channel); break;
        case auditionLowBand: setLowBandTargets (channel); break;
        case auditionNone:
        default: break;
    }
}

void Tessel_DspEqManager::setMuted (int channel, bool shouldBeMuted)
{
    // Publishing also lets the audio thread take any pending cutoff or mode change for the
    // channel.
    auditionChain.setMuted (channel, shouldBeMuted);
    auditionChain.publish (channel);
}

void Tessel_DspEqManager::setLowBandTargets (int channel)
{
    // A low-pass just above LO Hz: what LO BOOST and LO CUT act on.
    auditionChain.getLowPass().setCutoff (channel, (double) controlValue (loHz, channel) + AuditionBands::lowBandAboveLoHz);
    auditionChain.getHighPass().setMode (channel, Tessel_DspFilterStage::off);
    auditionChain.getLowPass().setMode (channel, Tessel_DspFilterStage::oneSection);
    // Publishing after all three writes makes the audio thread take the cutoff and both modes in
    // the same block.
    auditionChain.publish (channel);
}

void Tessel_DspEqManager::setHiBoostTargets (int channel)
{
    // A band-pass around the boost frequency, wider as CURVE opens the bandwidth.
    using namespace AuditionBands;
    const float f = controlValue (hiBoostKHz, channel);
    const float k = controlValue (hiBoostCurve, channel);
    const float w = hiBoostWidthPerHz * f + hiBoostWidthOffsetHz;
    // At CURVE 0 the width is w; at knobFullScale it grows by hiBoostCurveWideningTenths tenths of
    // w.
    const float bw = w * (1.0f + k / knobFullScale * hiBoostCurveWideningTenths / 10.0f);

    auto& chain = auditionChain;
    // Cutoffs that fall below 5 Hz or above 0.49 of the rate are limited by the stage on the audio
    // thread.
    chain.getHighPass().setCutoff (channel, f - bw / hiBoostHighPassDivisor);
    chain.getHighPass().setMode (channel, Tessel_DspFilterStage::twoSections);
    chain.getLowPass().setCutoff (channel, f + hiBoostLowPassFactor * bw);
    chain.getLowPass().setMode (channel, Tessel_DspFilterStage::twoSections);
    chain.publish (channel);
}

void Tessel_DspEqManager::setHiCutTargets (int channel)
{
    // A high-pass 2 kHz below HI CUT KHz: the region the cut acts on.
    auto& chain = auditionChain;
    chain.getLowPass().setMode (channel, Tessel_DspFilterStage::off);
    chain.getHighPass().setCutoff (channel, controlValue (hiCutKHz, channel) - AuditionBands::hiCutBelowHz);
    chain.getHighPass().setMode (channel, Tessel_DspFilterStage::oneSection);
    chain.publish (channel);
}

float Tessel_DspEqManager::controlValue (int control, int channel) const
{
    // idFor picks the hub id of the control for the given channel.
    return hub->getParamValue (idFor (control, channel));
}

bool Tessel_DspEqManager::isLinked() const
{
    return ! roundsToZero (hub->getParamValue (channelLinked));
}
