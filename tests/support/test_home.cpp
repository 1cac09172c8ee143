/*
 * Creates one temporary folder per process, points the home and XDG variables at it, and deletes
 * the tree at exit. useTemporaryHome has to run before makeTempDir, which builds its paths from
 * g_home.
 */
#include "test_home.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace qtest {
namespace {
std::string g_home;

// g_remover is defined after g_home and so destroyed before it: the path is still alive here.
struct HomeRemover {
    ~HomeRemover()
    {
        if (!g_home.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(g_home, ec);
        }
    }
} g_remover;
}  // namespace

void useTemporaryHome()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "quarvel-home-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, hence the writable buffer.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a temporary HOME");
    g_home = tmpl;
    setenv("HOME", g_home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (g_home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (g_home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (g_home + "/.cache").c_str(), 1);
}

const std::string& temporaryHome()
{
    return g_home;
}

std::string makeTempDir(const std::string& prefix)
{
    std::string tmpl = g_home + "/" + prefix + "-XXXXXX";
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return tmpl;
}

std::string testDataPath(const std::string& relative)
{
    return std::string(QUARVEL_TEST_DATA) + "/" + relative;
}

}  // namespace qtest
