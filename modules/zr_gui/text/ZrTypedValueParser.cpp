namespace juce
{
namespace
{
// The unit's scaling forms: "3 kHz" in a Hz field, "2s" in a ms field,
// "-0.3b" in a dB field. Strips the unit and returns the scale factor.
float stripUnit (String& text, const String& unitInLowerCase)
{
    text = text.toLowerCase().trim();

    if (text.endsWith (unitInLowerCase))
    {
        text = text.dropLastCharacters (unitInLowerCase.length());

        if (unitInLowerCase == "hz" && text.getLastCharacter() == 'k')
        {
            text = text.dropLastCharacters (1);
            return 1000.0f;
        }

        return 1.0f;
    }

    if (text.getLastCharacter() == 's' && unitInLowerCase == "ms")
    {
        text = text.dropLastCharacters (1);
        return 1000.0f;
    }

    if (text.getLastCharacter() == 'b' && unitInLowerCase == "db")
    {
        text = text.dropLastCharacters (1);
        return 10.0f;
    }

    return 1.0f;
}

// Digits, a point and one each of the operators; a minus may come back
// once a digit has followed the previous one ("-5-3", never "5--3"), and
// a second point only once an operation has begun.
bool hasOnlyNumberCharacters (const String& text)
{
    int stars = 0, slashes = 0, colons = 0, pluses = 0, minuses = 0, points = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c == '*' || c == '/' || c == ':' || c == '+')
        {
            auto& counter = c == '*' ? stars : c == '/' ? slashes
                                           : c == ':'   ? colons
                                                        : pluses;

            if (counter > 0)
                return false;

            ++counter;
        }
        else if (c == '-')
        {
            if (minuses > 0)
                return false;

            ++minuses;
        }
        else if (c >= '0' && c <= '9')
        {
            if (minuses > 0)
                --minuses;
        }
        else if (c == '.')
        {
            if (points > 0 && stars + slashes + colons + pluses + minuses == 0)
                return false;

            ++points;
        }
        else
        {
            return false;
        }
    }

    return true;
}

// The longest leading decimal number; 0 when there is none. One too
// large for a float reads as infinite (narrowing it would be
// undefined), and is refused when the result is written.
float readLeadingNumber (const String& text)
{
    auto p = text.getCharPointer();
    const auto value = CharacterFunctions::readDoubleValue (p);
    constexpr auto largest = (double) std::numeric_limits<float>::max();

    if (std::abs (value) > largest)
        return value > 0.0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();

    return (float) value;
}

// Written the same on every machine, whatever the C++ locale: a fixed
// count of decimals, or (decimals < 0) six significant digits.
String formatNumber (float value, int decimals)
{
    // A negative zero ("-", "5*-0") is still zero.
    const auto v = value == 0.0f ? 0.0 : (double) value;

    std::ostringstream out;
    out.imbue (std::locale::classic());

    if (decimals >= 0)
        out << std::fixed << std::setprecision (decimals);

    out << v;
    return String (out.str());
}

// A number too long for single precision would come back as "inf" or
// "nan", which no field can clamp: such a text is refused.
bool writeIfFinite (String& text, float value, int decimals)
{
    if (! std::isfinite (value))
        return false;

    text = formatNumber (value, decimals);
    return true;
}

struct Operation
{
    int position;
    juce_wchar op;
};

// Only the operator of highest priority is evaluated, at its first
// occurrence; one in the first position is a sign, not an operation.
Operation findOperation (const String& text)
{
    for (auto op : { (juce_wchar) '/', (juce_wchar) ':', (juce_wchar) '*', (juce_wchar) '+' })
    {
        const auto position = text.indexOfChar (op);

        if (position > 0)
            return { position, op };
    }

    const auto minus = text.indexOfChar (1, '-');
    return { minus > 0 ? minus : -1, '-' };
}
} // namespace

bool isFormattedToNumber (String& text, String unit)
{
    if (text.isEmpty())
        return false;

    auto scale = 1.0f;

    if (unit.isNotEmpty())
        scale = stripUnit (text, unit.toLowerCase());

    text = text.trim().replaceCharacter (',', '.').removeCharacters (" ");

    if (text.isEmpty() || ! hasOnlyNumberCharacters (text))
        return false;

    const auto operation = findOperation (text);

    if (operation.position < 0)
        return writeIfFinite (text, scale * readLeadingNumber (text), -1);

    const auto a = readLeadingNumber (text.substring (0, operation.position));
    const auto b = readLeadingNumber (text.substring (operation.position + 1));

    switch (operation.op)
    {
        case '/':
        case ':':
            if (b == 0.0f)
            {
                text = "1000";
                return true;
            }

            return writeIfFinite (text, (scale * a) / b, 2);
        case '*': return writeIfFinite (text, (scale * a) * b, 2);
        case '+': return writeIfFinite (text, scale * (a + b), 2);
        default: return writeIfFinite (text, scale * (a - b), 2);
    }
}
} // namespace juce
