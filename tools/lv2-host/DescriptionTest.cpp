// How a host presents the plug-in follows from its description alone:
// toggles, choices with their texts, whether the plug-in is stable, presets.
#include "Lv2Session.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/presets/presets.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace tessel::lv2host
{
namespace
{
// RDF and RDFS terms the description uses for labels, scale point values and parameter ranges.
const std::string rdfsLabel = "http://www.w3.org/2000/01/rdf-schema#label";
const std::string rdfValue = "http://www.w3.org/1999/02/22-rdf-syntax-ns#value";
const std::string rdfsRange = "http://www.w3.org/2000/01/rdf-schema#range";

// One choice as the description offers it: its text and the value a host stores when it is picked.
struct ScalePoint
{
    std::string label;
    float value;
};

// Reads the scale points of the parameter with this label straight from the world's description;
// an unknown label gives an empty list, and points lacking a label or a value are skipped.
std::vector<ScalePoint> scalePointsOf (const std::string& parameterLabel)
{
    auto& world = Lv2World::get();
    const auto* p = world.findParameter (parameterLabel);

    if (p == nullptr)
        return {};

    std::vector<ScalePoint> points;
    auto* subject = lilv_new_uri (world.world(), p->uri.c_str());
    auto* nodes = lilv_world_find_nodes (world.world(), subject, world.uri (LV2_CORE__scalePoint), nullptr);

    LILV_FOREACH (nodes, i, nodes)
    {
        const auto* point = lilv_nodes_get (nodes, i);
        auto* label = lilv_world_get (world.world(), point, world.uri (rdfsLabel), nullptr);
        auto* value = lilv_world_get (world.world(), point, world.uri (rdfValue), nullptr);

        if (label != nullptr && value != nullptr)
            points.push_back ({ lilv_node_as_string (label), lilv_node_as_float (value) });

        lilv_node_free (label);
        lilv_node_free (value);
    }

    lilv_nodes_free (nodes);
    lilv_node_free (subject);
    // Sorting by value lets the points be compared in order with the expected texts, whatever
    // order the description lists them in.
    std::sort (points.begin(), points.end(), [] (const auto& a, const auto& b) { return a.value < b.value; });
    return points;
}

// True when the description states this type as the parameter's rdfs:range; an unknown label gives
// false.
bool hasRange (const std::string& parameterLabel, const char* type)
{
    auto& world = Lv2World::get();
    const auto* p = world.findParameter (parameterLabel);

    if (p == nullptr)
        return false;

    auto* subject = lilv_new_uri (world.world(), p->uri.c_str());
    const auto result = lilv_world_ask (world.world(), subject, world.uri (rdfsRange), world.uri (type));
    lilv_node_free (subject);
    return result;
}

// The expected description of one parameter: its label, its range type and its choice texts in
// value order.
struct ParameterKind
{
    const char* label;
    const char* range;
    std::vector<std::string> choices; // empty: no choices to offer
};

class DescribedParameter : public ::testing::TestWithParam<ParameterKind>
{};
} // namespace

TEST_P (DescribedParameter, HasItsKindAndChoiceTexts)
{
    const auto& kind = GetParam();
    // ASSERT ends this case when the label is missing, so the range and choice checks never run on
    // an absent parameter.
    ASSERT_NE (Lv2World::get().findParameter (kind.label), nullptr) << kind.label;
    EXPECT_TRUE (hasRange (kind.label, kind.range)) << kind.label;

    const auto points = scalePointsOf (kind.label);
    ASSERT_EQ (points.size(), kind.choices.size()) << kind.label;

    for (size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_EQ (points[i].label, kind.choices[i]) << kind.label;
        // Choices must be spread evenly over 0 to 1 within 1e-5; with four points the expected
        // values are 0, 1/3, 2/3 and 1.
        EXPECT_NEAR (points[i].value, (float) i / (float) (points.size() - 1), 1.0e-5f) << kind.label;
    }
}

// Six kinds are checked: two boolean toggles, three stepped filter choices and GAIN, a float with
// no choices.
INSTANTIATE_TEST_SUITE_P (Lv2, DescribedParameter, ::testing::Values (ParameterKind { "ENGAGE (CH1)", LV2_ATOM__Bool, { "OFF", "ON" } }, ParameterKind { "CHANNEL LINKED", LV2_ATOM__Bool, { "OFF", "ON" } }, ParameterKind { "LO Hz (CH2)", LV2_ATOM__Float, { "20", "30", "60", "100" } }, ParameterKind { "HI BOOST KHz (CH1)", LV2_ATOM__Float, { "3k", "4k", "5k", "6k", "8k", "10k", "12k", "16k", "20k", "28k" } }, ParameterKind { "HI CUT KHz (CH2)", LV2_ATOM__Float, { "5k", "10k", "20k" } }, ParameterKind { "GAIN (CH1)", LV2_ATOM__Float, {} }),
                          [] (const auto& info) {
                              // Test names come from the labels, with every character that is not
                              // a letter or digit replaced by an underscore; for example "ENGAGE
                              // (CH1)" becomes ENGAGE__CH1_.
                              std::string name = info.param.label;
                              std::replace_if (
                                  name.begin(), name.end(), [] (char c) { return ! std::isalnum ((unsigned char) c); }, '_');
                              return name;
                          });

TEST (Description, DeclaresAStableVersion)
{
    auto& world = Lv2World::get();
    ASSERT_NE (world.plugin(), nullptr);
    // lv2:minorVersion is read from the plug-in's own URI subject.
    auto* minor = lilv_world_get (world.world(), lilv_plugin_get_uri (world.plugin()), world.uri (LV2_CORE__minorVersion), nullptr);
    ASSERT_NE (minor, nullptr);

    // Hosts treat a zero or odd minor version as an unstable plug-in.
    const auto value = lilv_node_as_int (minor);
    lilv_node_free (minor);
    // Taken together, the two checks require an even minor version of 2 or more.
    EXPECT_GT (value, 0);
    EXPECT_EQ (value % 2, 0);
}

// Hosts file a plug-in under the class lilv finds for it once every bundle
// on their path is loaded, the LV2 specifications with the class tree among
// them; a plug-in of no known class shows as a generic one.
TEST (Description, IsFiledAsAnEqualiser)
{
    ASSERT_NE (Lv2World::get().plugin(), nullptr);
    const std::string pluginUri = lilv_node_as_uri (lilv_plugin_get_uri (Lv2World::get().plugin()));

    // Trailing slashes are stripped first so that find_last_of finds the separator before the
    // bundle's own name; for example "/x/y/plugin.lv2/" gives the folder "/x/y".
    auto bundle = Lv2World::getBundlePath();
    while (! bundle.empty() && bundle.back() == '/')
        bundle.pop_back();
    const auto folder = bundle.substr (0, bundle.find_last_of ('/'));

    // A separate world is used because the shared one loads only the bundle, which has no class
    // tree.
    auto* world = lilv_world_new();
    auto* path = lilv_new_string (world, (folder + ":/usr/lib/lv2").c_str());
    lilv_world_set_option (world, LILV_OPTION_LV2_PATH, path);
    lilv_world_load_all (world);

    auto* uri = lilv_new_uri (world, pluginUri.c_str());
    // The text reported when the plug-in is not found, so a failure prints a readable value rather
    // than a null string.
    std::string pluginClass = "(not found)";

    if (const auto* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri))
        pluginClass = lilv_node_as_uri (lilv_plugin_class_get_uri (lilv_plugin_get_class (plugin)));

    lilv_node_free (uri);
    lilv_node_free (path);
    lilv_world_free (world);
    EXPECT_EQ (pluginClass, LV2_CORE__EQPlugin);
}

TEST (Description, TheOneProgramIsNamedDefault)
{
    auto& world = Lv2World::get();
    ASSERT_NE (world.plugin(), nullptr);
    auto* presets = lilv_plugin_get_related (world.plugin(), world.uri (LV2_PRESETS__Preset));
    // Exactly one preset must be related to the plug-in.
    ASSERT_EQ (lilv_nodes_size (presets), 1u);

    const auto* preset = lilv_nodes_get (presets, lilv_nodes_begin (presets));
    // The files describing the preset are loaded before its label is read from the world.
    lilv_world_load_resource (world.world(), preset);
    auto* label = lilv_world_get (world.world(), preset, world.uri (rdfsLabel), nullptr);
    ASSERT_NE (label, nullptr);
    EXPECT_STREQ (lilv_node_as_string (label), "Default");

    lilv_node_free (label);
    lilv_nodes_free (presets);
}
} // namespace tessel::lv2host
