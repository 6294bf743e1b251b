// Crash reports: a forced crash in a second process (a fork on Linux, the small crash
// program beside the tests on Windows) leaves its text report, minidump and
// "launch.log" line in the user folder; the report's text and the dump are read back.
#include "crash_cases.h"
#include "fixtures/minidump_reader.h"
#include "fixtures/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
const char kCrashChild[] = "test_platform_crash_child.exe";
// The limit holds for each of two attempts, so a child that hangs twice costs ten minutes before
// the test fails.
const DWORD kChildLimitMs = 300000;

// Puts text at to, within end; false when it does not fit.
bool Join(char* to, const char* end, const char* text) {
    const size_t len = strlen(text);
    // An equal length is refused too, since the terminating null needs a byte: the 29 characters
    // of the program's name need 30 bytes of room.
    if (static_cast<size_t>(end - to) <= len) return false;
    memcpy(to, text, len + 1);
    return true;
}
#endif

// How the child ended.
struct Ended {
    int signal = 0;     // Linux: the signal it died of
    long exit = -1;     // its exit code (on Windows the exception's code after a crash)
    std::string skip;   // why the child could not run here
};

// Runs one case to its end and tells how it ended. Windows starts the separate program and fills
// only the exit code; Linux forks this process and fills either the signal or the exit code. The
// field not filled keeps its default, so a test must read the one that fits the platform and case.
Ended RunChild(const CrashCase& c, const std::string& root, const std::string& stderrFile) {
    Ended out;
#ifdef _WIN32
    (void)stderrFile;
    char exe[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, exe, sizeof(exe));
    char* slash = strrchr(exe, '\\');
    if (n == 0 || n >= sizeof(exe) || !slash || !Join(slash + 1, exe + sizeof(exe), kCrashChild)) {
        out.skip = "the crash program's path does not fit";
        return out;
    }
    // Set in this process because the child is started with a null environment block and so
    // inherits ours; both are removed again after the loop.
    SetEnvironmentVariableA("KOR_TEST_CRASH_CASE", c.name);
    SetEnvironmentVariableA("KOR_TEST_CRASH_DIR", root.c_str());
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string cmd = std::string("\"") + exe + "\"";
    // Wine's dump writer now and then never returns on a heavily loaded machine; such a
    // run is ended and made once more from a clean user folder, and a second hang fails.
    for (int attempt = 0;; ++attempt) {
        BOOL started = CreateProcessA(exe, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
        if (!started) {
            out.skip = std::string("cannot start ") + kCrashChild;
            break;
        }
        const bool ended = WaitForSingleObject(pi.hProcess, kChildLimitMs) == WAIT_OBJECT_0;
        if (!ended) {
            TerminateProcess(pi.hProcess, 1);
            // TerminateProcess only asks for the end. Without this wait the exit code could still
            // read as running, and the child could still hold its files open.
            WaitForSingleObject(pi.hProcess, INFINITE);
        }
        DWORD code = 0;
        GetExitCodeProcess(pi.hProcess, &code);
        out.exit = static_cast<long>(code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        if (ended) break;
        if (attempt == 1) {
            ADD_FAILURE() << kCrashChild << " did not end within " << kChildLimitMs / 1000 << " s, twice";
            break;
        }
        std::error_code ec;
        std::filesystem::remove_all(root + "/user/crashes", ec);
        std::filesystem::remove(root + "/user/logs/launch.log", ec);
    }
    SetEnvironmentVariableA("KOR_TEST_CRASH_CASE", nullptr);
    SetEnvironmentVariableA("KOR_TEST_CRASH_DIR", nullptr);
#else
    // The child gets a copy of any unwritten stdio output and could print it a second time, so the
    // buffers are emptied before the fork.
    fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // The child is meant to die of a signal, so a core file for each case is ruled out first.
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        int fd = open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Sends the message box's console text and any sanitizer report to a file the test reads
        // afterwards.
        dup2(fd, 2);
        // _exit skips the exit handlers and static destructors the child copied from the test
        // program, which belong to the parent.
        _exit(CrashCase_Run(c, root));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        out.signal = WTERMSIG(status);
    else if (WIFEXITED(status))
        out.exit = WEXITSTATUS(status);
#endif
    return out;
}

// The files of a folder ending in ext.
std::vector<std::string> Files(const std::string& folder, const std::string& ext) {
    std::vector<std::string> names;
    std::error_code ec;
    // With an error code, a missing folder gives an empty list instead of an exception, so a child
    // that wrote nothing fails the count checks.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // The name must be longer than the extension, so a file called just ".txt" is not counted.
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            names.push_back(name);
    }
    return names;
}

std::string Hex8(uint64_t v) {
    char text[20];
    // Eight digits are the least, not the most: 5 gives "00000005", and a 64-bit value takes up to
    // 16, which the buffer holds with its null.
    snprintf(text, sizeof(text), "%08llX", static_cast<unsigned long long>(v));
    return text;
}

// The text of a report line that starts with the label, without its line end.
std::string Line(const std::string& report, const std::string& label) {
    // The line break before the label ties the match to a line's start, so a label inside other
    // text is not taken; the report's very first line can't be found this way.
    size_t at = report.find("\r\n" + label);
    if (at == std::string::npos)
        return {};
    at += 2;
    return report.substr(at, report.find("\r\n", at) - at);
}

class KorCrash : public ::testing::TestWithParam<CrashCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.MakeDir("game"));
        ASSERT_TRUE(dir.WriteFile("user/logs/launch.log", "LAUNCH LOG:\nMods: none\n"));
        std::string exitLog;
        // At least 6000 bytes, more than the 4096 the report quotes, so the tail has to be cut. No
        // timing.log is written, which gives the report a missing log to mention.
        for (int i = 0; exitLog.size() < 6000; ++i)
            exitLog += "exit line " + std::to_string(i) + "\n";
        ASSERT_TRUE(dir.WriteFile("user/logs/exit.log", exitLog));
    }
    KorTestDir dir;
};

TEST_P(KorCrash, leaves_a_report_a_dump_and_a_log_line) {
    const CrashCase& c = GetParam();
#ifdef _WIN32
    if (c.box)
        GTEST_SKIP() << "the system's message box would wait for a click";
    if (c.crash == Crash::Illegal || c.crash == Crash::Divide)
        GTEST_SKIP() << "the same filter path as the access violations here";
    if (c.dumpType == 0)
        GTEST_SKIP() << "without the filter the system's own crash handling would take over";
    // Wine's ntdll exports this function and the one of Windows does not, which tells the two
    // apart at run time.
    const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    if (c.crash == Crash::Overflow && wine)
        GTEST_SKIP() << "Wine keeps no stack for SetThreadStackGuarantee and ends a program whose stack "
                        "overflowed without raising the exception";
#endif
#ifdef __SANITIZE_ADDRESS__  // the sanitizer build, where UBSan runs with ASan
    if (c.dumpType & 2)  // a full-memory dump
        GTEST_SKIP() << "AddressSanitizer's shadow memory is readable memory of the process, so a full dump "
                        "here would hold tens of gigabytes";
#endif
    const Ended ended = RunChild(c, dir.Path(), dir.Join("stderr.txt"));
    if (!ended.skip.empty())
        GTEST_SKIP() << ended.skip;
#ifdef _WIN32
    // The exit code was stored as a long, where 0xC0000005 is negative on Windows; the cast back
    // makes it comparable with the unsigned code.
    EXPECT_EQ(static_cast<DWORD>(ended.exit), c.code);
#elif defined(__SANITIZE_ADDRESS__)
    // Without the report's handler AddressSanitizer's own takes the fault: it reports it
    // and exits instead of dying of the signal.
    if (c.dumpType == 0)
        EXPECT_NE(dir.ReadFile("stderr.txt").find("AddressSanitizer: SEGV"), std::string::npos);
    else
        EXPECT_EQ(ended.signal, c.signal);
#else
    EXPECT_EQ(ended.signal, c.signal);
#endif
    const std::string crashes = dir.Join("user/crashes");
    // With reports switched off the crash must leave no trace: no folder, and a log with the same
    // bytes as before.
    if (c.dumpType == 0) {
        EXPECT_FALSE(dir.Exists("user/crashes"));
        EXPECT_EQ(dir.ReadFile("user/logs/launch.log"), "LAUNCH LOG:\nMods: none\n");
        return;
    }
    const std::vector<std::string> reports = Files(crashes, ".txt");
    const std::vector<std::string> dumps = Files(crashes, ".dmp");
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(dumps.size(), 1u);
    const std::string base = reports[0].substr(0, reports[0].size() - 4);
    EXPECT_EQ(dumps[0], base + ".dmp");
    ASSERT_EQ(base.size(), 18u);  // zr_YYYYMMDD_HHMMSS
    EXPECT_EQ(base.compare(0, 3, "zr_"), 0);
    const std::string report = dir.ReadFile("user/crashes/" + reports[0]);

    // The program and the exception.
    EXPECT_EQ(report.compare(0, 35, "Korvellan crash report\r\n\r\nProgram: "), 0);
    EXPECT_NE(report.find(" bytes, modified "), std::string::npos);
    EXPECT_EQ(Line(report, "Exception"), "Exception 0x" + Hex8(c.code) + " (" + c.codeName + ")");
    const std::string at = Line(report, "At        ");
    ASSERT_EQ(at.compare(0, 12, "At        0x"), 0) << at;
    // Skips the 10-character label and "0x". The address is kept because stack frame 0 and the
    // dump must both repeat it.
    const uint64_t address = strtoull(at.c_str() + 12, nullptr, 16);
    // A case without an access line looks for the reading one, and must get an empty string back.
    const std::string access = Line(report, c.access ? c.access : "Reading   0x");
    if (c.access) {
        EXPECT_EQ(access.compare(0, strlen(c.access), c.access), 0);
        EXPECT_EQ(strtoull(access.c_str() + 12, nullptr, 16), c.crash == Crash::Write ? 0x10u : 0x20u);
    } else {
        EXPECT_EQ(access, "");
    }
    const std::string thread = Line(report, "Thread    ");
    // Text that is no number gives 0, which the next check refuses; the dump's exception must
    // later name this same thread.
    const DWORD tid = static_cast<DWORD>(strtoul(thread.c_str() + 10, nullptr, 10));
    EXPECT_NE(tid, 0u);
    const std::string dumpLine = Line(report, "Minidump  ");
    const std::string dumpName = "crashes\\" + base + ".dmp";
    // Guards the subtraction below, which would wrap around on a line shorter than the name.
    ASSERT_GT(dumpLine.size(), dumpName.size());
    EXPECT_EQ(dumpLine.substr(dumpLine.size() - dumpName.size()), dumpName);
    EXPECT_NE(report.find("\r\nRegisters:\r\n  "), std::string::npos);
    const std::string regs = report.substr(report.find("\r\nRegisters:\r\n") + 14);
    const size_t digits = 2 * sizeof(void*);
    const char* fourth = sizeof(void*) == 8 ? "  rdx " : "  edx ";
    // The first line break must follow straight after the fourth register: its label is 6
    // characters and its value 16 digits in a 64-bit build, so a label found at 66 means a break
    // at 88.
    EXPECT_EQ(regs.find("\r\n"), regs.find(fourth) + 6 + digits) << "four registers a line";

    // The stack walk: the crash's own address first, then the test program's frames
    // (for abort, beyond the signal handler and the C library).
    const size_t stackAt = report.find("\r\nStack (tools/crash_addr.py BUILD.map names the zr64.exe frames):\r\n");
    ASSERT_NE(stackAt, std::string::npos);
    // Cut off at the first log heading, so that text quoted from a log can't pass for a stack
    // frame.
    const std::string stack = report.substr(stackAt, report.find("\r\n---- ") - stackAt);
    ASSERT_NE(stack.find("\r\n  #0  0x"), std::string::npos) << stack;
    EXPECT_EQ(strtoull(stack.c_str() + stack.find("#0  0x") + 6, nullptr, 16), address);
    const std::string program =
#ifdef _WIN32
        "test_platform_crash_child.exe+0x";
#else
        "test_platform+0x";
#endif
    EXPECT_NE(stack.find("\r\n  #1  0x"), std::string::npos) << stack;
    EXPECT_NE(stack.find(program, stack.find("#1  ")), std::string::npos) << stack;

    // The logs' tails.
    EXPECT_NE(report.find("\r\n---- launch.log ----\r\nLAUNCH LOG:\nMods: none\n"), std::string::npos);
    EXPECT_NE(report.find("\r\n---- timing.log: not found\r\n"), std::string::npos);
    const std::string exitLog = dir.ReadFile("user/logs/exit.log");
    // The expected tail comes from the file on disk, so it must match byte for byte, with the
    // log's own line ends kept.
    EXPECT_NE(report.find("\r\n---- exit.log (last 4096 bytes) ----\r\n" + exitLog.substr(exitLog.size() - 4096)),
              std::string::npos);
    // Comparing the whole file shows that the old text stayed and that exactly one line was added.
    EXPECT_EQ(dir.ReadFile("user/logs/launch.log"),
              "LAUNCH LOG:\nMods: none\nCRASH: exception 0x" + Hex8(c.code) + ", report crashes\\" + base + ".txt\r\n");

    // The dump, read back.
    const KorMinidump d = KorMinidump_Parse(dir.ReadFile("user/crashes/" + dumps[0]));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.flags, c.dumpType);
    ASSERT_TRUE(d.hasException);
    EXPECT_EQ(d.exceptionCode, c.code);
    EXPECT_EQ(d.exceptionThread, tid);
    EXPECT_EQ(d.exceptionAddress, address);
    bool threadListed = false;
    // The faulting thread must also be in the dump's thread list, not only named by the exception.
    for (const KorMinidumpThread& t : d.threads)
        threadListed = threadListed || t.id == tid;
    EXPECT_TRUE(threadListed);
    EXPECT_FALSE(d.modules.empty());
    if (c.dumpType & 2) {
        EXPECT_FALSE(d.memory64.empty());
    }

    if (c.box) {
        const std::string box = dir.ReadFile("stderr.txt");
        // The box names the report, not the dump, so the expected path is built from the dump
        // line: 10 characters of label and 4 of ".dmp" come off, 14 in all, and ".txt" goes on.
        EXPECT_NE(box.find(std::string("Korvellan: Korvellan has crashed (") + c.codeName +
                           ").\n\nA crash report was saved to:\n" + dumpLine.substr(10, dumpLine.size() - 14) +
                           ".txt\n\nwith a minidump (.dmp) beside it.\n"),
                  std::string::npos)
            << box;
    }
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Crashes, KorCrash, ::testing::ValuesIn(kCrashCases, kCrashCases + kCrashCaseCount),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KorCrashOnce, a_second_crash_while_reporting_is_not_reported) {
    KorTestDir dir;
    ASSERT_TRUE(dir.MakeDir("game"));
    ASSERT_TRUE(dir.MakeDir("user/logs"));
    const Ended ended = RunChild(kCrashOnce, dir.Path(), dir.Join("stderr.txt"));
    if (!ended.skip.empty())
        GTEST_SKIP() << ended.skip;
    // The child returns 0 only if the filter handled the first call and passed on the second.
    EXPECT_EQ(ended.exit, 0);
    EXPECT_EQ(Files(dir.Join("user/crashes"), ".txt").size(), 1u);
    const std::string log = dir.ReadFile("user/logs/launch.log");
    // No launch.log was made beforehand, so the crash line must start the file; the search from 1
    // would then find a second one.
    EXPECT_EQ(log.find("CRASH: exception 0xC0000094"), 0u) << log;
    EXPECT_EQ(log.find("CRASH:", 1), std::string::npos) << log;
}

}  // namespace
