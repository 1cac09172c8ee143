// Start-up: the time from exec to the program's main window being shown on
// the display (mapped and viewable), beside a minimal wxWidgets program that
// opens one frame, in the same run; as CPU time of the started process (its
// user and system time when the window appears) and wall time, medians of
// the runs, and their ratio. Needs a display (run under xvfb-run) and runs
// the programs in a temporary home folder of their own; pin it to one CPU
// with taskset (the programs inherit it).
//
//   xvfb-run -a taskset -c 3 build/bench/bench/bench_startup [runs [program]]
//
// (another build's quarvel-pro as `program`, to compare builds).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Start {
    double cpuMs = -1;
    double wallMs = -1;
};

// Whether a viewable window of the process is on the display: the toolkit
// marks its top-level windows with the process id.
bool shownBy(Display* display, Window window, pid_t pid, Atom pidAtom, int depth)
{
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            const bool ours = format == 32 && count == 1 && static_cast<pid_t>(*reinterpret_cast<long*>(data)) == pid;
            XFree(data);
            if (ours)
                return true;
        }
    }
    if (depth == 0)
        return false;
    // A window manager puts top-level windows into frames of its own.
    Window root, parent;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &n))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < n && !found; ++i)
        found = shownBy(display, children[i], pid, pidAtom, depth - 1);
    if (children)
        XFree(children);
    return found;
}

Start measure(Display* display, const std::string& program, const std::string& home)
{
    Start start;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("HOME", home.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return start;
    const auto limit = begin + std::chrono::seconds(30);
    bool shown = false;
    int status = 0;
    while (!shown && std::chrono::steady_clock::now() < limit) {
        shown = shownBy(display, DefaultRootWindow(display), pid, pidAtom, 2);
        if (!shown) {
            if (waitpid(pid, &status, WNOHANG) == pid)
                return start;  // ended without a window
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    const auto seen = std::chrono::steady_clock::now();
    kill(pid, SIGKILL);
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!shown)
        return start;
    start.wallMs = std::chrono::duration<double, std::milli>(seen - begin).count();
    start.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return start;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    const std::filesystem::path home = std::filesystem::temp_directory_path() /
                                       ("quarvel_startup_" + std::to_string(getpid()));
    std::filesystem::create_directories(home);
    const std::string programs[] = {argc > 2 ? argv[2] : QUARVEL_PROGRAM, MINIMAL_FRAME};
    std::vector<double> cpu[2], wall[2];
    // One start each that is not counted: the program's first start makes
    // its database and settings.
    for (int i = -1; i < runs; ++i)
        for (int p = 0; p < 2; ++p) {
            const Start s = measure(display, programs[p], home.string());
            if (s.cpuMs < 0) {
                std::fprintf(stderr, "%s showed no window\n", programs[p].c_str());
                return 1;
            }
            if (i >= 0) {
                cpu[p].push_back(s.cpuMs);
                wall[p].push_back(s.wallMs);
            }
        }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    XCloseDisplay(display);
    std::printf("Start-up to the main window shown, medians of %d runs:\n", runs);
    std::printf("  %-22s %8.1f ms CPU %8.1f ms wall\n", programs[0].c_str(), median(cpu[0]), median(wall[0]));
    std::printf("  %-22s %8.1f ms CPU %8.1f ms wall\n", "minimal frame (floor)", median(cpu[1]), median(wall[1]));
    std::printf("  ratio %.2f (CPU), %.2f (wall)\n", median(cpu[0]) / median(cpu[1]),
                median(wall[0]) / median(wall[1]));
    return 0;
}
