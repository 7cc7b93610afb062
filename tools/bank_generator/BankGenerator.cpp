// Builds the built-in preset bank: reads the readable table of presets and
// writes a C++ source that embeds the bank as one binary value-tree stream.
//
//   tessel_bank_generator <table.txt> <output.cpp>
//
// Root "ZR_TESSEL_1_0_0_DEFAULT_PRESET_MEMORY"; one "ZR_TESSEL_1_0_0_BUILD"
// child per preset with PARENT_PATH and PRESET_NAME, one snapshot (SNAP_NO 0,
// the 22 host parameters) and a SETTINGS child with QUANTIZE KNOBS and
// SELECTED CHANNEL. A malformed table fails the build with its line number.

#include "TreeStreamWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace
{
constexpr int numControls = 10;
constexpr int numParams = 22;

// Host parameter names of one channel's controls, in id order; the second
// channel's id is the first's plus one. Checked against the plug-in's own
// table by the tests.
const char* const controlNames[numControls] {
    "ENGAGE", "LO BOOST", "LO CUT", "LO Hz", "HI BOOST CURVE",
    "HI BOOST", "HI BOOST KHz", "HI CUT", "HI CUT KHz", "GAIN"
};

enum Control
{
    engage,
    loBoost,
    loCut,
    loHz,
    hiBoostCurve,
    hiBoost,
    hiBoostKHz,
    hiCut,
    hiCutKHz,
    gain
};

using Channel = std::array<double, numControls>;

struct Preset
{
    std::string folder, name;
    bool linked = true;
    std::array<Channel, 2> channels {};
};

struct TableError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

std::string trim (const std::string& s)
{
    const auto first = s.find_first_not_of (" \t\r");

    if (first == std::string::npos)
        return {};

    return s.substr (first, s.find_last_not_of (" \t\r") - first + 1);
}

std::vector<std::string> split (const std::string& line, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream (line);

    for (std::string part; std::getline (stream, part, separator);)
        parts.push_back (trim (part));

    return parts;
}

// Folder and preset names become file and folder names below the preset
// folder; nothing in them may lead out of it.
void checkName (const std::string& text, const char* what)
{
    if (text.empty() || text.front() == '.' || text.find_first_of ("/\\:") != std::string::npos
        || text.find ("..") != std::string::npos)
        throw TableError (std::string ("unsafe or empty ") + what + " \"" + text + "\"");
}

bool isOneOf (double v, std::initializer_list<double> choices)
{
    return std::find (choices.begin(), choices.end(), v) != choices.end();
}

void checkRange (double v, double low, double high, const char* what)
{
    if (! (v >= low && v <= high))
        throw TableError (std::string (what) + " out of range");
}

Channel parseChannel (const std::string& text)
{
    std::stringstream stream (text);
    Channel c {};

    for (auto& v : c)
        if (! (stream >> v))
            throw TableError ("a channel needs ten numbers");

    if (std::string extra; stream >> extra)
        throw TableError ("a channel has more than ten numbers");

    if (! isOneOf (c[engage], { 0, 1 }))
        throw TableError ("ENGAGE must be 0 or 1");

    for (auto knob : { loBoost, loCut, hiBoostCurve, hiBoost, hiCut })
        checkRange (c[(size_t) knob], 0.0, 10.0, controlNames[knob]);

    checkRange (c[gain], -8.0, 8.0, "GAIN");

    if (! isOneOf (c[loHz], { 20, 30, 60, 100 }))
        throw TableError ("LO Hz must be 20, 30, 60 or 100");

    if (! isOneOf (c[hiBoostKHz], { 3, 4, 5, 6, 8, 10, 12, 16, 20, 28 }))
        throw TableError ("HI BOOST KHz must be one of its ten choices");

    if (! isOneOf (c[hiCutKHz], { 5, 10, 20 }))
        throw TableError ("HI CUT KHz must be 5, 10 or 20");

    // The plug-in's values are in hertz.
    c[hiBoostKHz] *= 1000.0;
    c[hiCutKHz] *= 1000.0;
    return c;
}

Preset parseRow (const std::string& line)
{
    const auto columns = split (line, '|');

    if (columns.size() != 5)
        throw TableError ("a row needs five columns");

    Preset p;
    p.folder = columns[0];
    p.name = columns[1];
    checkName (p.folder, "folder");
    checkName (p.name, "preset name");

    if (columns[2] != "0" && columns[2] != "1")
        throw TableError ("link must be 0 or 1");

    p.linked = columns[2] == "1";
    p.channels[0] = parseChannel (columns[3]);
    p.channels[1] = columns[4] == "same" ? p.channels[0] : parseChannel (columns[4]);
    return p;
}

std::vector<Preset> readTable (const char* path)
{
    std::ifstream in (path);

    if (! in)
        throw std::runtime_error (std::string ("cannot read ") + path);

    std::vector<Preset> presets;
    int lineNumber = 0;

    for (std::string line; std::getline (in, line);)
    {
        ++lineNumber;
        const auto text = trim (line);

        if (text.empty() || text.front() == '#')
            continue;

        try
        {
            presets.push_back (parseRow (text));
        }
        catch (const TableError& e)
        {
            throw std::runtime_error (std::string (path) + ":" + std::to_string (lineNumber) + ": " + e.what());
        }

        for (size_t i = 0; i + 1 < presets.size(); ++i)
            if (presets[i].folder == presets.back().folder && presets[i].name == presets.back().name)
                throw std::runtime_error (std::string (path) + ":" + std::to_string (lineNumber) + ": duplicate preset");
    }

    return presets;
}

std::string parameterName (int id)
{
    if (id == 20)
        return "SNAPSHOT";

    if (id == 21)
        return "CHANNEL LINKED";

    return std::string (controlNames[id / 2]) + (id % 2 == 0 ? " (CH1)" : " (CH2)");
}

double parameterValue (const Preset& p, int id)
{
    if (id == 20)
        return 0.0;

    if (id == 21)
        return p.linked ? 1.0 : 0.0;

    return p.channels[(size_t) (id % 2)][(size_t) (id / 2)];
}

void writePreset (bank::TreeStreamWriter& w, const Preset& p)
{
    w.beginTree ("ZR_TESSEL_1_0_0_BUILD", 2);
    w.property ("PARENT_PATH", p.folder);
    w.property ("PRESET_NAME", p.name);
    w.children (2);

    w.beginTree ("SNAPSHOT", 1);
    w.property ("SNAP_NO", 0);
    w.children (numParams);

    for (int id = 0; id < numParams; ++id)
    {
        w.beginTree ("PARAM", 3);
        w.property ("NAME", parameterName (id));
        w.property ("PARAM_ID", id);
        w.property ("VALUE", parameterValue (p, id));
        w.children (0);
    }

    w.beginTree ("SETTINGS", 0);
    w.children (2);

    w.beginTree ("NA_PARAM", 3);
    w.property ("NAME", "QUANTIZE KNOBS");
    w.property ("PARAM_ID", 6);
    w.property ("VALUE", false);
    w.children (0);

    w.beginTree ("NA_PARAM", 3);
    w.property ("NAME", "SELECTED CHANNEL");
    w.property ("PARAM_ID", 31);
    w.property ("VALUE", 0);
    w.children (0);
}

void writeSource (const char* path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out (path, std::ios::trunc);
    out << "// Generated from the built-in preset table by tessel_bank_generator. Do not edit.\n"
        << "#include <core/PresetBankData.h>\n\n"
        << "namespace TesselPresetBankData\n{\n"
        << "    const int size = " << bytes.size() << ";\n\n"
        << "    const unsigned char data[] = {";

    for (size_t i = 0; i < bytes.size(); ++i)
        out << (i % 20 == 0 ? "\n        " : " ") << (int) bytes[i] << ",";

    out << "\n    };\n}\n";

    if (! out)
        throw std::runtime_error (std::string ("cannot write ") + path);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: tessel_bank_generator <table.txt> <output.cpp>\n";
        return 2;
    }

    try
    {
        const auto presets = readTable (argv[1]);

        bank::TreeStreamWriter writer;
        writer.beginTree ("ZR_TESSEL_1_0_0_DEFAULT_PRESET_MEMORY", 0);
        writer.children ((int) presets.size());

        for (const auto& p : presets)
            writePreset (writer, p);

        writeSource (argv[2], writer.data());
    }
    catch (const std::exception& e)
    {
        std::cerr << "tessel_bank_generator: " << e.what() << "\n";
        std::remove (argv[2]);
        return 1;
    }

    return 0;
}
