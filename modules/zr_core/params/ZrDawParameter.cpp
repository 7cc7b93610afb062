#include <charconv>

namespace juce
{
namespace
{
// Rounds halves to the even neighbour, as the host-facing index texts do.
int roundHalfToEven (double x)
{
    return (int) std::nearbyint (x);
}
} // namespace

ZrDawParameter::ZrDawParameter (ZrParamsManager& hubIn, int idIn, const String& nameIn, NormalisableRange<double> rangeIn,
                                float defaultValueInUnits, const String& labelIn, Category categoryIn)
    : AudioProcessorParameterWithID (ParameterID { isPositiveAndBelow (idIn, (int) ParamData::numParams) ? ParamData::paramId[idIn] : "unknown", 1 }, nameIn),
      hub (hubIn), id (idIn), range (std::move (rangeIn)), name (nameIn), label (labelIn), category (categoryIn)
{
    defaultValue = convertTo0to1 ((float) range.snapToLegalValue ((double) defaultValueInUnits));
    value.store (defaultValue);
    hub.registerHostChangeSource (this);
}

float ZrDawParameter::convertFrom0to1 (float normalised) const
{
    return (float) range.convertFrom0to1 (jlimit (0.0, 1.0, (double) normalised));
}

float ZrDawParameter::convertTo0to1 (float valueInUnits) const
{
    return (float) jlimit (0.0, 1.0, range.convertTo0to1 ((double) valueInUnits));
}

float ZrDawParameter::getValue() const { return value.load(); }
float ZrDawParameter::getDefaultValue() const { return defaultValue; }
String ZrDawParameter::getLabel() const { return label; }
AudioProcessorParameter::Category ZrDawParameter::getCategory() const { return category; }

void ZrDawParameter::setValue (float newValue)
{
    const auto old = value.exchange (newValue);

    // NaN on either side counts as a change.
    if (old == newValue)
        return;

    // Stored before the poller is told, and both sequentially consistent
    // with the poller's arming and look: a change the poller's last look
    // missed always wakes it.
    hostChangePending.store (true);
    hub.hostChangeArrived();
}

bool ZrDawParameter::deliverPendingHostChange()
{
    if (! hostChangePending.exchange (false))
        return false;

    // On the nearest legal value, as the host's text shows it: a host's 0.1
    // step arrives as exactly that step, never a hair below it (the unit
    // counts in whole tenths).
    hub.setParamValue (this, id, (float) range.snapToLegalValue ((double) convertFrom0to1 (value.load())));
    return true;
}

void ZrDawParameter::paramValueChanged (int, float newValue)
{
    const auto normalised = convertTo0to1 ((float) range.snapToLegalValue ((double) newValue));
    value.store (normalised);
    // Its inner setValue finds the stored value unchanged, so nothing returns to the hub.
    setValueNotifyingHost (normalised);
}

void ZrDawParameter::paramGestureChanged (int, bool starting)
{
    if (starting)
        beginChangeGesture();
    else
        endChangeGesture();
}

String ZrDawParameter::getName (int) const
{
    const SpinLock::ScopedLockType sl (nameLock);
    return name;
}

void ZrDawParameter::setName (const String& newName)
{
    const SpinLock::ScopedLockType sl (nameLock);
    name = newName;
}

String ZrDawParameter::getText (float normalisedValue, int) const
{
    const auto v = (float) range.snapToLegalValue (range.convertFrom0to1 (jlimit (0.0, 1.0, (double) normalisedValue)));
    // Always a point as decimal separator, whatever locale the host runs in:
    // the C library's formatting follows the process locale, to_chars never does.
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), (double) v, std::chars_format::fixed, decimalPlaces);
    return result.ec == std::errc() ? String (buffer, (size_t) (result.ptr - buffer)) : String();
}

float ZrDawParameter::getValueForText (const String& text) const
{
    auto t = text.trimStart();

    if (label.isNotEmpty() && t.endsWith (label))
        t = t.dropLastCharacters (label.length());

    while (t.startsWithChar ('+'))
        t = t.substring (1).trimStart();

    const auto number = t.initialSectionContainingOnly ("0123456789.,-").replaceCharacter (',', '.');
    return convertTo0to1 ((float) number.getDoubleValue());
}

//==============================================================================
ZrDawParameterChoice::ZrDawParameterChoice (ZrParamsManager& hubIn, int idIn, const String& nameIn, const StringArray& choicesIn,
                                            int defaultIndex, const String& labelIn, Category categoryIn)
    : ZrDawParameter (hubIn, idIn, nameIn, NormalisableRange<double> (0.0, (double) jmax (1, choicesIn.size() - 1), 1.0),
                      (float) defaultIndex, labelIn, categoryIn),
      choices (choicesIn)
{
}

String ZrDawParameterChoice::getText (float normalisedValue, int) const
{
    const auto index = (int) range.snapToLegalValue (range.convertFrom0to1 (jlimit (0.0, 1.0, (double) normalisedValue)));
    return isPositiveAndBelow (index, choices.size()) ? choices[index] : String();
}

float ZrDawParameterChoice::getValueForText (const String& text) const
{
    const auto index = choices.indexOf (text);

    if (index < 0 || choices.size() < 2)
        return 0.0f;

    return (float) index / (float) (choices.size() - 1);
}

//==============================================================================
ZrDawParameterRangedChoice::ZrDawParameterRangedChoice (ZrParamsManager& hubIn, int idIn, const String& nameIn,
                                                        NormalisableRange<double> rangeIn, float defaultValueInUnits,
                                                        const StringArray& choicesIn, const String& labelIn, Category categoryIn)
    : ZrDawParameter (hubIn, idIn, nameIn, std::move (rangeIn), defaultValueInUnits, labelIn, categoryIn),
      choices (choicesIn)
{
}

String ZrDawParameterRangedChoice::getText (float normalisedValue, int) const
{
    if (choices.isEmpty())
        return {};

    const auto last = choices.size() - 1;
    const auto index = jlimit (0, last, roundHalfToEven ((double) normalisedValue * last));
    return choices[index];
}

float ZrDawParameterRangedChoice::getValueForText (const String& text) const
{
    const auto index = choices.indexOf (text);

    if (index < 0 || choices.size() < 2)
        return 0.0f;

    return (float) index / (float) (choices.size() - 1);
}
} // namespace juce
