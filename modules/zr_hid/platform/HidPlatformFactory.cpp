/*
 * Keeps one process-wide maker behind a mutex. create copies the maker under the lock and calls it
 * outside the lock, so a maker may itself call install. With no maker installed, create builds the
 * hidapi back end.
 */
namespace juce
{
namespace
{
std::mutex& makerLock()
{
    static std::mutex lock;
    return lock;
}

HidPlatformFactory::Maker& installedMaker()
{
    static HidPlatformFactory::Maker maker;
    return maker;
}
} // namespace

std::unique_ptr<HidPlatform> HidPlatformFactory::create()
{
    Maker maker;
    {
        const std::lock_guard<std::mutex> lock (makerLock());
        maker = installedMaker();
    }

    if (maker)
        return maker();

    return std::make_unique<HidapiPlatform>();
}

HidPlatformFactory::Maker HidPlatformFactory::install (Maker maker)
{
    const std::lock_guard<std::mutex> lock (makerLock());
    std::swap (installedMaker(), maker);
    return maker;
}
} // namespace juce
