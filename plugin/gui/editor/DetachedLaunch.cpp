#include "DetachedLaunch.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

bool launchDetached (const juce::StringArray& arguments)
{
    if (arguments.isEmpty() || arguments[0].isEmpty())
        return false;

    // Built before forking: the host has other threads, so the children may
    // make only async-signal-safe calls (no allocation) before exec.
    std::vector<std::string> storage;
    for (const auto& argument : arguments)
        storage.emplace_back (argument.toStdString());

    std::vector<char*> argv;
    for (auto& argument : storage)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    // A child that starts the program and exits at once: the program is then
    // orphaned, and the system, not the host, reaps it when it ends.
    const auto child = fork();

    if (child < 0)
        return false;

    if (child == 0)
    {
        const auto program = fork();

        if (program == 0)
        {
            if (const auto devNull = open ("/dev/null", O_RDWR); devNull >= 0)
                for (auto stream : { STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO })
                    dup2 (devNull, stream);

            execvp (argv[0], argv.data());
            _exit (127);
        }

        _exit (program < 0 ? 1 : 0);
    }

    // Only as long as the child takes to fork: it waits for nothing else.
    int status = 0;
    while (waitpid (child, &status, 0) < 0)
        if (errno != EINTR)
            return true; // reaped elsewhere (a host that ignores SIGCHLD)

    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
