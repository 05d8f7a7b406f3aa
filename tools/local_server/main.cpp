// The local server for running the client on this machine:
//   local_server [--content DIR] [--data DIR] [--login-port N] [--game-port N] [--http-port N]
// Prints one line when every server listens, and stops on SIGINT or SIGTERM.
#include <csignal>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <pthread.h>

#include "app/Startup.h"
#include "tools/local_server/LocalServer.h"

namespace {

bool ReadPort(const char* text, int32_t& port) {
    const std::string s = text;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), port);
    return ec == std::errc() && end == s.data() + s.size() && port >= 0 && port <= 65535;
}

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--content DIR] [--data DIR] [--login-port N] [--game-port N] [--http-port N]\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Varnik::Tools::LocalServerOptions options;
    options.Content = "content/sample";
    options.Data = "build/local_server";
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return Usage(argv[0]);
        const char* value = argv[++i];
        if (flag == "--content") {
            options.Content = value;
        } else if (flag == "--data") {
            options.Data = value;
        } else if (flag == "--login-port" || flag == "--game-port" || flag == "--http-port") {
            int32_t& port = flag == "--login-port" ? options.LoginPort
                          : flag == "--game-port"  ? options.GamePort
                                                   : options.HttpPort;
            if (!ReadPort(value, port)) {
                std::fprintf(stderr, "error: %s needs a port from 0 to 65535, not \"%s\"\n", flag.c_str(), value);
                return 2;
            }
        } else {
            return Usage(argv[0]);
        }
    }
    // Blocked before any server thread starts, so every thread inherits the
    // mask and only the wait below takes the signals.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    try {
        // The servers read and write the client's records: the client's
        // type families and senders are registered first, as its start-up
        // registers them.
        for (const auto& registration : Varnik::App::Startup::Registrations())
            if (registration.Run) registration.Run();
        Varnik::Tools::LocalServer server(options);
        std::printf("%s\n", server.ReadyLine().c_str());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stop, &signal);
        std::printf("local server stopping (%s)\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
}
