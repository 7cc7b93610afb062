// A plug-in host on lilv, the library jalv and Ardour load LV2 plug-ins with:
// it reads the built bundle's description and runs the plug-in as they do,
// without any of the plug-in framework's own assumptions about LV2.
#include "Lv2Session.h"

#include <gtest/gtest.h>

#include <cstring>

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);

    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp (argv[i], "--bundle") == 0)
            tessel::lv2host::Lv2World::setBundlePath (argv[i + 1]);

    return RUN_ALL_TESTS();
}
