// A second copy of the program on the same home: the person is asked whether
// it goes on beside the running one or quits. The running copy is this test
// program started again, which takes the lock as the program does and holds
// it until its input closes.
#include "modal_answer.h"

#include "app/rv_application.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/snglinst.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* const kHoldVariable = "QUARVEL_TEST_HOLD_COPY";

// Started with kHoldVariable set, this program is the running copy and does
// nothing else: it says "held" once it holds the lock.
const bool g_holdingCopy = [] {
    if (!std::getenv(kHoldVariable))
        return false;
    {
        wxSingleInstanceChecker checker;
        const bool alone = RvApplication::checkOtherCopy(checker) == RvApplication::OtherCopy::eNone;
        std::puts(alone ? "held" : "not alone");
        std::fflush(stdout);
        char c;
        while (::read(STDIN_FILENO, &c, 1) > 0) {
        }
    }
    std::_Exit(0);
}();

// The running copy, from its start until it ends with the object.
class RunningCopy {
public:
    RunningCopy()
    {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        ::setenv(kHoldVariable, "1", 1);
        char self[] = "/proc/self/exe";
        char* argv[] = {self, nullptr};
        const int rc = posix_spawn(&m_pid, self, &actions, nullptr, argv, environ);
        ::unsetenv(kHoldVariable);
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_input = in[1];
        if (rc != 0) {
            m_pid = -1;
            ::close(out[0]);
            return;
        }
        char said[16] = {};
        const ssize_t n = ::read(out[0], said, sizeof said - 1);
        ::close(out[0]);
        m_held = n > 0 && std::string(said, n) == "held\n";
    }
    ~RunningCopy()
    {
        ::close(m_input);
        int status = 0;
        if (m_pid > 0)
            ::waitpid(m_pid, &status, 0);
    }
    bool held() const { return m_held; }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    bool m_held = false;
};

TEST(OtherCopy, APersonGoesOnBesideTheRunningCopyOrQuits)
{
    using OtherCopy = RvApplication::OtherCopy;
    ASSERT_FALSE(g_holdingCopy);
    {
        // Alone: no question.
        qtest::ModalAnswer answer;
        wxSingleInstanceChecker alone;
        EXPECT_EQ(RvApplication::checkOtherCopy(alone), OtherCopy::eNone);
        EXPECT_EQ(answer.count(), 0u);
    }
    RunningCopy running;
    ASSERT_TRUE(running.held());
    const struct {
        int button;
        OtherCopy outcome;
    } cases[] = {{wxID_YES, OtherCopy::eGoOn}, {wxID_NO, OtherCopy::eQuit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        wxString goOn, quit;
        qtest::ModalAnswer answer([&](wxDialog& dialog) {
            auto* box = dynamic_cast<wxMessageDialog*>(&dialog);
            if (box) {
                // GTK marks the underlined letter with "_".
                goOn = box->GetYesLabel();
                quit = box->GetNoLabel();
                goOn.Replace("_", "&");
                quit.Replace("_", "&");
            }
            return c.button;
        });
        wxSingleInstanceChecker second;
        EXPECT_EQ(RvApplication::checkOtherCopy(second), c.outcome);
        ASSERT_EQ(answer.count(), 1u);
        EXPECT_EQ(answer.shown()[0].caption, "Tollivane Quarvel Pro 2012");
        EXPECT_EQ(answer.shown()[0].message,
                  "Another copy of Quarvel Pro is running.\n"
                  "This copy can go on beside it: trading systems, charts and templates keep what either copy "
                  "saves, but the settings of this copy are not saved, so that those of the other copy are kept.");
        EXPECT_EQ(goOn, "&Go On");
        EXPECT_EQ(quit, "&Quit");
    }
}

}  // namespace
