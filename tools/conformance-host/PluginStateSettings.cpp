/*
 * Writes chosen setting values into the plug-in's own tree inside a format's saved state.
 * stateWithSettings unwraps JUCE's binary XML when the bytes hold it, and otherwise treats them as
 * text. Either way it hands the text to withSettings, which finds the base64 token holding the
 * tree, sets the values, and splices the re-encoded token back in. An empty string from
 * withSettings means failure and becomes nullopt, which withoutSessionFlags turns back into the
 * unchanged input.
 */
#include "PluginStateSettings.h"

#include <zr_core/params/ZrParamData.h>

namespace tessel::host
{
namespace
{
juce::String withSettings (const juce::String& formatState, const std::map<int, juce::var>& settings)
{
    // Splitting on quotes, whitespace and markup punctuation isolates candidate tokens; only
    // tokens of 32 or more characters from this set are tried.
    const juce::String base64Chars (".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+");
    juce::StringArray tokens;
    tokens.addTokens (formatState, " \t\r\n\"'<>=;,", "");

    for (const auto& token : tokens)
    {
        if (token.length() < 32 || ! token.containsOnly (base64Chars))
            continue;

        juce::MemoryBlock data;
        if (! data.fromBase64Encoding (token))
            continue;

        auto root = juce::ValueTree::readFromData (data.getData(), data.getSize());
        // The first token that decodes into a tree of this root type is the only one edited;
        // others are skipped.
        if (! root.hasType ("ZR_TESSEL_1_0_0_BUILD"))
            continue;

        // Settings are matched two levels down: NA_PARAM children of the root's children, keyed by
        // their PARAM_ID.
        size_t written = 0;
        for (auto child : root)
            for (auto setting : child)
                if (auto found = settings.find ((int) setting.getProperty ("PARAM_ID", -1));
                    setting.hasType ("NA_PARAM") && found != settings.end())
                {
                    setting.setProperty ("VALUE", found->second, nullptr);
                    ++written;
                }

        // The count must equal the map's size exactly, so a missing id fails, and so does an id
        // found twice.
        if (written != settings.size())
            return {};

        juce::MemoryOutputStream out;
        root.writeToStream (out);
        // Every occurrence of the old token in the text is replaced.
        return formatState.replace (token, out.getMemoryBlock().toBase64Encoding());
    }

    return {};
}
} // namespace

std::optional<juce::MemoryBlock> stateWithSettings (const juce::MemoryBlock& formatState,
                                                    const std::map<int, juce::var>& settings)
{
    juce::MemoryBlock state;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (formatState.getData(), (int) formatState.getSize()))
    {
        const auto changed = withSettings (xml->toString(), settings);
        const auto parsed = juce::parseXML (changed);

        // An empty result means withSettings failed, even if the empty text happens to parse.
        if (changed.isEmpty() || parsed == nullptr)
            return std::nullopt;

        juce::AudioProcessor::copyXmlToBinary (*parsed, state);
        return state;
    }

    const auto changed = withSettings (formatState.toString(), settings);

    if (changed.isEmpty())
        return std::nullopt;

    state.append (changed.toRawUTF8(), changed.getNumBytesAsUTF8());
    return state;
}

juce::MemoryBlock withoutSessionFlags (const juce::MemoryBlock& formatState)
{
    using namespace ParamData;
    // When any of the flags cannot be found, the state is compared as it was saved.
    return stateWithSettings (formatState, { { canUndo, false }, { canRedo, false }, { canPaste, false } })
        .value_or (formatState);
}
} // namespace tessel::host
