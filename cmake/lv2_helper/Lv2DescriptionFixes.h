#pragma once

// The framework's LV2 description writer leaves a few statements that the LV2
// schemas reject, and hosts then drop what they carry (toggles and choices
// show as plain sliders). These edits run on the written .ttl files, so the
// bundle that ships validates and says what the plug-in is.

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tessel::lv2description
{
inline std::vector<std::string> splitLines (const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in (text);

    for (std::string line; std::getline (in, line);)
        lines.push_back (line);

    return lines;
}

inline std::string joinLines (const std::vector<std::string>& lines)
{
    std::string text;

    for (const auto& line : lines)
        text += line + "\n";

    return text;
}

inline bool startsWith (const std::string& s, const std::string& prefix)
{
    return s.compare (0, prefix.size(), prefix) == 0;
}

inline bool contains (const std::string& s, const std::string& part)
{
    return s.find (part) != std::string::npos;
}

// Removes one item line of an object list ("\t\titem ,"). When it was the
// last item, the line before it takes over its terminator.
inline void removeListItem (std::vector<std::string>& lines, size_t index)
{
    const auto& item = lines[index];
    const auto terminator = item.empty() ? ',' : item.back();

    if (terminator != ',' && index > 0 && ! lines[index - 1].empty() && lines[index - 1].back() == ',')
        lines[index - 1].back() = terminator;

    lines.erase (lines.begin() + (std::ptrdiff_t) index);
}

// Removes the items of one predicate's list (a line "\t<predicate>" followed
// by "\t\t<item> ," lines) that match.
inline void removeItemsOf (std::vector<std::string>& lines, const std::string& predicate,
                           const std::function<bool (const std::string&)>& matches)
{
    bool inList = false;

    for (size_t i = 0; i < lines.size();)
    {
        const auto& line = lines[i];

        if (startsWith (line, "\t") && ! startsWith (line, "\t\t"))
            inList = line == "\t" + predicate;

        if (inList && startsWith (line, "\t\t") && matches (line))
        {
            removeListItem (lines, i);
            continue;
        }

        ++i;
    }
}

// Plug-in parameters (lv2:Parameter) cannot carry port properties: a toggle
// is a parameter whose values are booleans, a choice is told by its
// labelled scale points, which stay.
inline std::string fixParameters (const std::string& dsp)
{
    auto lines = splitLines (dsp);
    size_t blockStart = 0;

    for (size_t i = 0; i < lines.size();)
    {
        if (lines[i].empty())
            blockStart = i + 1;

        if (startsWith (lines[i], "\tlv2:portProperty "))
        {
            if (contains (lines[i], "lv2:toggled"))
                for (size_t j = blockStart; j < i; ++j)
                    if (lines[j] == "\trdfs:range atom:Float ;")
                        lines[j] = "\trdfs:range atom:Bool ;";

            lines.erase (lines.begin() + (std::ptrdiff_t) i);
            continue;
        }

        ++i;
    }

    return joinLines (lines);
}

// The plug-in is an equaliser, the class hosts file it under (the writer
// names none), and also a doap:Project, the domain of its maintainer and
// release; its LV2 version is the stable one it is released as.
inline std::string fixPlugin (const std::string& dsp, int minorVersion, int microVersion)
{
    auto text = std::regex_replace (dsp, std::regex ("\ta lv2:Plugin ;"), "\ta lv2:Plugin , lv2:EQPlugin , doap:Project ;");
    text = std::regex_replace (text, std::regex ("lv2:minorVersion [0-9]+ ;"), "lv2:minorVersion " + std::to_string (minorVersion) + " ;");
    return std::regex_replace (text, std::regex ("lv2:microVersion [0-9]+ ;"), "lv2:microVersion " + std::to_string (microVersion) + " ;");
}

// ui:noUserResize is a feature, not extension data; opts:interface is
// extension data, not a feature.
inline std::string fixUi (const std::string& ui)
{
    auto lines = splitLines (ui);
    removeItemsOf (lines, "lv2:extensionData", [] (const std::string& l) { return contains (l, "ui:noUserResize"); });
    removeItemsOf (lines, "lv2:optionalFeature", [] (const std::string& l) { return contains (l, "opts:interface"); });
    return joinLines (lines);
}

// The property a program preset sets needs a definition of its own.
inline std::string fixManifest (const std::string& manifest, const std::string& pluginUri)
{
    const auto property = "<" + pluginUri + ":Program>";

    if (! contains (manifest, property))
        return manifest;

    return manifest + "\n" + property + "\n"
                                        "\ta <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ,\n"
                                        "\t\t<http://www.w3.org/2002/07/owl#DatatypeProperty> ;\n"
                                        "\trdfs:label \"program\" ;\n"
                                        "\trdfs:comment \"The index of the plug-in's program that a preset recalls.\" ;\n"
                                        "\trdfs:range xsd:int .\n";
}

inline bool rewrite (const std::string& path, const std::function<std::string (const std::string&)>& edit)
{
    std::ifstream in (path);

    if (! in)
        return false;

    std::stringstream buffer;
    buffer << in.rdbuf();
    in.close();

    std::ofstream out (path, std::ios::trunc);
    out << edit (buffer.str());
    return static_cast<bool> (out);
}

// Edits the description files that lie beside the plug-in binary.
inline bool fixBundle (const std::string& bundleDir, const std::string& pluginUri, int minorVersion, int microVersion)
{
    const auto dir = bundleDir.empty() ? std::string (".") : bundleDir;

    return rewrite (dir + "/dsp.ttl", [&] (const std::string& t) { return fixPlugin (fixParameters (t), minorVersion, microVersion); })
           && rewrite (dir + "/manifest.ttl", [&] (const std::string& t) { return fixManifest (t, pluginUri); })
           // A plug-in without a window has no ui.ttl.
           && (! std::ifstream (dir + "/ui.ttl") || rewrite (dir + "/ui.ttl", fixUi));
}
} // namespace tessel::lv2description
