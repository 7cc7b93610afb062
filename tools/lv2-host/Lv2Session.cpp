/*
 * Runs the built LV2 bundle through lilv as a test host would. UridTable maps URIs to integer ids
 * and serves them to the plug-in through the URID map and unmap features. Lv2World is a
 * process-wide singleton: it loads the bundle path set beforehand, takes its single plug-in and
 * lists that plug-in's writable parameters with their labels and defaults. Lv2Session instantiates
 * the plug-in with map, unmap, options and bounded-block features, connects its audio, atom and
 * control ports to buffers it owns, and activates it. Each runBlock sends queued patch:Set events
 * in, runs one block and records the patch:Set values the plug-in reports back. setBundlePath must
 * come before the first Lv2World::get.
 */
#include "Lv2Session.h"

#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace tessel::lv2host
{
//==========================================================================
UridTable::UridTable()
{
    // The C callbacks carry this table as their handle, so the table must stay at this address
    // while the plug-in holds the features.
    mapData.handle = this;
    mapData.map = [] (LV2_URID_Map_Handle handle, const char* uri) { return static_cast<UridTable*> (handle)->map (uri); };
    unmapData.handle = this;
    unmapData.unmap = [] (LV2_URID_Unmap_Handle handle, LV2_URID urid) { return static_cast<UridTable*> (handle)->unmap (urid); };
}

LV2_URID UridTable::map (const char* uri)
{
    // Both containers change together under the lock, so concurrent map and unmap calls always see
    // them in step.
    const std::lock_guard<std::mutex> guard (lock);
    // Ids start at 1 and follow insertion order: the first new URI gets 1 and the next gets 2,
    // while a URI already present keeps its id. Id 0 is never handed out.
    const auto [it, added] = ids.try_emplace (uri, (LV2_URID) (uris.size() + 1));

    if (added)
        uris.push_back (std::make_unique<std::string> (uri));

    return it->second;
}

const char* UridTable::unmap (LV2_URID urid)
{
    const std::lock_guard<std::mutex> guard (lock);
    // Any id outside 1 to size, 0 included, gives nullptr.
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1]->c_str() : nullptr;
}

//==========================================================================
namespace
{
std::string bundlePath;

// Accepts integer literals as well as floats; a null or non-numeric node gives the fallback.
float floatOf (const LilvNode* node, float fallback)
{
    return node != nullptr && lilv_node_is_float (node) ? lilv_node_as_float (node)
           : node != nullptr && lilv_node_is_int (node) ? (float) lilv_node_as_int (node)
                                                        : fallback;
}
} // namespace

void Lv2World::setBundlePath (std::string path)
{
    // A bundle URI names a directory, so the path is made to end in '/'; an empty path stays
    // empty.
    if (! path.empty() && path.back() != '/')
        path += '/';

    bundlePath = std::move (path);
}

const std::string& Lv2World::getBundlePath()
{
    return bundlePath;
}

Lv2World& Lv2World::get()
{
    // Built on the first call, from whatever bundle path is set at that moment; later path changes
    // do not reach it.
    static Lv2World instance;
    return instance;
}

Lv2World::Lv2World()
{
    lilvWorld = lilv_world_new();
    auto* bundle = lilv_new_file_uri (lilvWorld, nullptr, bundlePath.c_str());
    lilv_world_load_bundle (lilvWorld, bundle);
    lilv_node_free (bundle);

    const auto* all = lilv_world_get_all_plugins (lilvWorld);

    // Unless the bundle holds exactly one plug-in, none is chosen and no parameters are read;
    // Lv2Session and the tests check plugin() for null.
    if (lilv_plugins_size (all) != 1)
        return;

    lilvPlugin = lilv_plugins_get (all, lilv_plugins_begin (all));
    // Reading a port loads the whole description, parameters included.
    lilv_plugin_get_num_ports (lilvPlugin);

    // Parameters are the plug-in's patch:writable properties. Each one records its URI, its
    // rdfs:label when present, and its default, which is NaN when the default is missing or not a
    // number.
    auto* writable = lilv_world_find_nodes (lilvWorld, lilv_plugin_get_uri (lilvPlugin), uri (LV2_PATCH__writable), nullptr);

    LILV_FOREACH (nodes, i, writable)
    {
        const auto* node = lilv_nodes_get (writable, i);
        Parameter p;
        p.uri = lilv_node_as_uri (node);

        if (auto* label = lilv_world_get (lilvWorld, node, uri ("http://www.w3.org/2000/01/rdf-schema#label"), nullptr))
        {
            p.label = lilv_node_as_string (label);
            lilv_node_free (label);
        }

        auto* def = lilv_world_get (lilvWorld, node, uri (LV2_CORE__default), nullptr);
        p.defaultValue = floatOf (def, std::nanf (""));
        lilv_node_free (def);
        params.push_back (p);
    }

    lilv_nodes_free (writable);
}

Lv2World::~Lv2World()
{
    for (auto& [text, node] : nodes)
        lilv_node_free (node);

    lilv_world_free (lilvWorld);
}

// Creates one node per text and caches it, so the pointer stays valid until the world is
// destroyed, and callers must not free it.
const LilvNode* Lv2World::uri (const std::string& text)
{
    auto& node = nodes[text];

    if (node == nullptr)
        node = lilv_new_uri (lilvWorld, text.c_str());

    return node;
}

// A linear search in which the first parameter with the label wins; nullptr means no parameter has
// it.
const Lv2World::Parameter* Lv2World::findParameter (const std::string& label) const
{
    for (const auto& p : params)
        if (p.label == label)
            return &p;

    return nullptr;
}

//==========================================================================
Lv2Session::Lv2Session()
{
    auto& world = Lv2World::get();

    // If there is no single plug-in, or if instantiation fails below, the session is left without
    // an instance.
    if (world.plugin() == nullptr)
        return;

    lv2_atom_forge_init (&forge, urids.mapFeatureData());

    // The options point at this object's block length and sequence size fields, and the last,
    // zeroed entry ends the list. The vector must not reallocate later, because the options
    // feature holds its data pointer.
    options = {
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), forge.Int, &maxBlockLength },
        { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), forge.Int, &sequenceSize },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };

    featureStore = {
        { LV2_URID__map, urids.mapFeatureData() },
        { LV2_URID__unmap, urids.unmapFeatureData() },
        { LV2_OPTIONS__options, options.data() },
        { LV2_BUF_SIZE__boundedBlockLength, nullptr },
    };

    // Pointers are taken only after featureStore is complete, and a null entry ends the list as
    // LV2 requires.
    for (auto& f : featureStore)
        features.push_back (&f);

    features.push_back (nullptr);

    instance = lilv_plugin_instantiate (world.plugin(), sampleRate, features.data());

    if (instance == nullptr)
        return;

    // Ports are connected before activation, and the constructor performs both.
    connectPorts();
    lilv_instance_activate (instance);
}

Lv2Session::~Lv2Session()
{
    // Deactivation comes before free, matching the activation in the constructor.
    if (instance != nullptr)
    {
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }
}

void Lv2Session::connectPorts()
{
    auto& world = Lv2World::get();
    const auto* plugin = world.plugin();
    const auto numPorts = lilv_plugin_get_num_ports (plugin);

    std::vector<float> defaults (numPorts);
    // Defaults come from the port descriptions; lilv reports NaN for a port with none, and such
    // ports are set to 0 below.
    lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());

    audioBuffers.assign (numPorts, {});
    controlValues.assign (numPorts, 0.0f);
    // Atom buffers are held as uint64_t so their data is 8-byte aligned, as atoms need; each one
    // is atomCapacity bytes.
    atomIn.assign (atomCapacity / sizeof (uint64_t), 0);
    atomOut.assign (atomCapacity / sizeof (uint64_t), 0);

    for (uint32_t i = 0; i < numPorts; ++i)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, i);
        const auto isA = [&] (const char* cls) { return lilv_port_is_a (plugin, port, world.uri (cls)); };
        const auto isInput = isA (LV2_CORE__InputPort);

        // Each audio port gets its own zeroed buffer of blockSize samples. All atom inputs share
        // atomIn and all atom outputs share atomOut. Ports of any other class stay unconnected.
        if (isA (LV2_CORE__AudioPort))
        {
            audioBuffers[i].assign (blockSize, 0.0f);
            lilv_instance_connect_port (instance, i, audioBuffers[i].data());
        }
        else if (isA (LV2_ATOM__AtomPort))
        {
            lilv_instance_connect_port (instance, i, isInput ? atomIn.data() : atomOut.data());
        }
        else if (isA (LV2_CORE__ControlPort))
        {
            controlValues[i] = std::isnan (defaults[i]) ? 0.0f : defaults[i];
            lilv_instance_connect_port (instance, i, &controlValues[i]);
        }
    }
}

void Lv2Session::setParameter (const std::string& label, float value)
{
    if (const auto* p = Lv2World::get().findParameter (label))
        pendingSets.emplace_back (urids.map (p->uri.c_str()), value);
    else
        throw std::invalid_argument ("no parameter labelled " + label);
}

void Lv2Session::writeInputSequence()
{
    // The input buffer is rewritten from its start on every block, so each sequence carries only
    // the sets queued since the previous block.
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (atomIn.data()), atomCapacity);

    LV2_Atom_Forge_Frame sequence;
    // Unit 0 selects frame times, and every event is stamped at frame 0, the start of the block.
    lv2_atom_forge_sequence_head (&forge, &sequence, 0);

    for (const auto& [property, value] : pendingSets)
    {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Set));
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
        lv2_atom_forge_urid (&forge, property);
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
        lv2_atom_forge_float (&forge, value);
        lv2_atom_forge_pop (&forge, &object);
    }

    lv2_atom_forge_pop (&forge, &sequence);
    pendingSets.clear();

    // An output sequence starts as an empty chunk of the buffer's capacity.
    auto* out = reinterpret_cast<LV2_Atom_Sequence*> (atomOut.data());
    out->atom.type = urids.map (LV2_ATOM__Chunk);
    // The size leaves out the 8-byte atom header, so the plug-in may write up to atomCapacity
    // minus 8 bytes.
    out->atom.size = (uint32_t) (atomCapacity - sizeof (LV2_Atom));
}

void Lv2Session::readOutputSequence()
{
    const auto setUrid = urids.map (LV2_PATCH__Set);
    const auto propertyUrid = urids.map (LV2_PATCH__property);
    const auto valueUrid = urids.map (LV2_PATCH__value);
    const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*> (atomOut.data());

    // Any type other than Sequence means the plug-in wrote no sequence, and there is nothing to
    // read.
    if (sequence->atom.type != forge.Sequence)
        return;

    LV2_ATOM_SEQUENCE_FOREACH (sequence, event)
    {
        if (event->body.type != forge.Object)
            continue;

        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

        if (object->body.otype != setUrid)
            continue;

        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        lv2_atom_object_get (object, propertyUrid, &property, valueUrid, &value, 0);

        // Only patch:Set objects with a URID property and a float value are recorded; everything
        // else is skipped.
        if (property == nullptr || value == nullptr || property->type != forge.URID || value->type != forge.Float)
            continue;

        const auto* uri = urids.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body);

        // The property is matched back to a parameter by URI, and only the latest value per label
        // is kept, so a later event in the same block overwrites an earlier one.
        for (const auto& p : Lv2World::get().parameters())
            if (uri != nullptr && p.uri == uri)
                reported[p.label] = reinterpret_cast<const LV2_Atom_Float*> (value)->body;
    }
}

void Lv2Session::runBlock()
{
    writeInputSequence();
    // Needs an instance: the queued sets go in, blockSize frames are processed, and the reports
    // are read out.
    lilv_instance_run (instance, blockSize);
    readOutputSequence();
}

void Lv2Session::pauseLikeAnAudioDevice()
{
    // Waits 5 ms, roughly the gap between calls that a real audio device leaves.
    std::this_thread::sleep_for (std::chrono::milliseconds (5));
}

const float* Lv2Session::reportedValue (const std::string& label) const
{
    const auto it = reported.find (label);
    // nullptr until the plug-in has reported this label; otherwise the pointer refers into the map
    // and stays valid until that entry is erased.
    return it != reported.end() ? &it->second : nullptr;
}

bool Lv2Session::hasReportedAll() const
{
    // True once every described parameter has been reported at least once; with no parameters at
    // all it is true at once.
    for (const auto& p : Lv2World::get().parameters())
        if (reported.count (p.label) == 0)
            return false;

    return true;
}

LilvState* Lv2Session::saveState()
{
    // No directories are given, and the port callback returns null for every port, so no port
    // values are saved. The state holds only what the plug-in stores itself as POD, portable data,
    // and the caller owns the result.
    return lilv_state_new_from_instance (
        Lv2World::get().plugin(), instance, urids.mapFeatureData(),
        nullptr, nullptr, nullptr, nullptr,
        [] (const char*, void*, uint32_t*, uint32_t*) -> const void* { return nullptr; },
        nullptr, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features.data());
}

void Lv2Session::restoreState (const LilvState* state)
{
    // Restores with no port-setting callback, so only the plug-in's own stored state is applied;
    // the instance must exist.
    lilv_state_restore (state, instance, nullptr, nullptr, 0, features.data());
}
} // namespace tessel::lv2host
