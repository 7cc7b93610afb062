namespace juce
{
ZrPluginInstance::ZrPluginInstance (const BusesProperties& buses, std::unique_ptr<ZrParamsManager> hubIn)
    : AudioProcessor (buses), hub (std::move (hubIn))
{
    // The host's parameter index equals the hub id.
    for (int id = 0; id < hub->getNumAutomatableParams(); ++id)
        addParameter (hub->getHostParameter (id));
}

void ZrPluginInstance::reportAllParameterValues()
{
    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

ZrPluginInstance::~ZrPluginInstance()
{
    // Already held when the derived destructor took it; the hub's timers and
    // updates still need it when that did not.
    holdMessageThreadForTeardown();

    // The hub goes before the framework deletes the parameter objects it refers to.
    hub.reset();
}
} // namespace juce
