/*
 * Writes a band's audition id into FILTER AUDITION for one channel or both, and clears both on
 * release.
 */
#include "BandAudition.h"

namespace BandAudition
{
using namespace ParamData;

bool isHeardOnBothChannels (const juce::ZrParamsManager& hub)
{
    return hub.getParamValue (channelLinked) != 0.0f;
}

void start (juce::ZrParamsManager& hub, int channel, int auditionId, Source* source)
{
    // With AUDITING OPTION off nothing is written.
    if (! (bool) hub.getNonAutomatableParamValue (auditingOption))
        return;

    const int own = channel == 0 ? filterAuditionLeft : filterAuditionRight;
    const int other = channel == 0 ? filterAuditionRight : filterAuditionLeft;
    hub.setNonAutomatableParamValue (source, own, auditionId);

    // Only when CHANNEL LINKED is non-zero does the id also go to the other channel, after its
    // own.
    if (isHeardOnBothChannels (hub))
        hub.setNonAutomatableParamValue (source, other, auditionId);
}

void clearBothChannels (juce::ZrParamsManager& hub, Source* source)
{
    // Writing 0 to both channels ends the audition.
    hub.setNonAutomatableParamValue (source, filterAuditionLeft, 0);
    hub.setNonAutomatableParamValue (source, filterAuditionRight, 0);
}
} // namespace BandAudition
