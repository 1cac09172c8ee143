// The trading-system store: installation, the index and definition files,
// add/remove/rename rules, refused names and failed writes.
#include "trading_fixture.h"

#include "analysis/rv_trading_system_mgr.h"
#include "core/rv_file_lock.h"
#include "core/wxe_standard_paths.h"
#include "test_home.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <cerrno>

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qtest;
namespace fs = std::filesystem;

namespace {

// Set by a test: flushing a folder fails (a save that fails after its rename).
bool g_folderSyncFails = false;

}  // namespace

// Stands in for the C library's fsync in this program (the library's calls
// resolve here first).
extern "C" int fsync(int fd)
{
    struct stat info;
    if (g_folderSyncFails && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EIO;
        return -1;
    }
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    return real(fd);
}

namespace {

// A long-only system: long entry close above the mark, long exit close below
// it. Unnamed: naming a system reaches the store, which would then be built.
RvTradingSystem* makeSystem(const char* description, double mark = 50)
{
    auto* system = new RvTradingSystem;
    system->setType(Rv::eLongOnly);
    system->setDescription(wxString::FromUTF8(description));
    RvObjectSmartPtr<RvSignal> entry(new RvSignal), exit(new RvSignal);
    entry->addCondition(makeCondition("Above", closeSeries(), constantSeries(mark)));
    exit->addCondition(makeCondition("Below", closeSeries(), constantSeries(mark)));
    system->setLongEntrySignal(entry.get());
    system->setLongExitSignal(exit.get());
    return system;
}

RvObjectSmartPtr<RvTradingSystem> makeNamedSystem(const char* name, const char* description)
{
    RvObjectSmartPtr<RvTradingSystem> system(makeSystem(description));
    system->setName(wxString::FromUTF8(name));
    return system;
}

// A definition file as the store writes it, without building the store.
void saveDefinition(const fs::path& file, const char* name, RvTradingSystem* system)
{
    RvObjectSmartPtr<RvTradingSystem> hold(system);
    wxXmlDocument doc;
    doc.SetRoot(system->toXML(nullptr));
    doc.GetRoot()->DeleteAttribute("Name");
    doc.GetRoot()->AddAttribute("Name", wxString::FromUTF8(name));
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(doc.Save(wxString::FromUTF8(file.string()), 2));
}

std::string indexXml(const std::vector<std::pair<std::string, std::string>>& systems)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Systems>\n";
    for (const auto& system : systems)
        text += "  <TradingSystem Name=\"" + system.first + "\" Desc=\"" + system.second + "\"/>\n";
    return text + "</Systems>\n";
}

class Store : public ::testing::Test {
protected:
    void SetUp() override
    {
        RvTradingSystemMgr::destroy();
        wxeStandardPaths paths;
        paths.UseAppInfo(wxStandardPaths::AppInfo_VendorName | wxStandardPaths::AppInfo_AppName);
        userDir = fs::path(paths.GetUserDataDir().utf8_string()) / "data" / "trading_system";
        fs::remove_all(userDir);
        programDir = fs::path(makeTempDir("program")) / "data" / "trading_system";
        RvTradingSystemMgr::setProgramDir(
            wxString::FromUTF8(fs::path(programDir).parent_path().parent_path().string()));
    }
    void TearDown() override
    {
        RvTradingSystemMgr::destroy();
        RvTradingSystemMgr::setProgramDir(wxEmptyString);
        RvTradingSystemMgr::setFolderLock(nullptr);
    }

    // The program's index lists Beta before Alpha; a stray file lies beside the definitions.
    void shipProgramSystems()
    {
        fs::create_directories(programDir / "definitions");
        writeFile((programDir / "index.xml").string(), indexXml({{"Beta", "second"}, {"Alpha", "first"}}));
        saveDefinition(programDir / "definitions" / "Alpha.xml", "Alpha", makeSystem("first", 10));
        saveDefinition(programDir / "definitions" / "Beta.xml", "Beta", makeSystem("second", 20));
        writeFile((programDir / "definitions" / "notes.txt").string(), "not a system");
    }

    RvTradingSystemMgr* restart()
    {
        RvTradingSystemMgr::destroy();
        return RvTradingSystemMgr::instance();
    }

    static std::vector<std::string> listed()
    {
        std::vector<std::string> names;
        RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
        for (unsigned int i = 0; i < store->getNumSystems(); ++i)
            names.push_back(store->getSystemInfoAt(i).name.string().utf8_string());
        return names;
    }

    fs::path definition(const std::string& name) const { return userDir / "definitions" / (name + ".xml"); }
    std::string userIndex() const { return readFile((userDir / "index.xml").string()); }
    void writeUserIndex(const std::vector<std::pair<std::string, std::string>>& systems) const
    {
        fs::create_directories(userDir);
        writeFile((userDir / "index.xml").string(), indexXml(systems));
    }

    fs::path userDir;
    fs::path programDir;
};

}  // namespace

TEST_F(Store, FirstUseInstallsTheProgramSystemsAndReadsDefinitionsOnDemand)
{
    shipProgramSystems();
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_TRUE(fs::exists(definition("Alpha")));
    EXPECT_TRUE(fs::exists(definition("Beta")));
    EXPECT_FALSE(fs::exists(userDir / "definitions" / "notes.txt"));
    EXPECT_EQ(store->getSystemInfoAt(0).description, "second");
    EXPECT_FALSE(store->getSystemInfoAt(0).system);
    EXPECT_FALSE(store->getSystemInfoAt(1).system);
    EXPECT_TRUE(store->getSystemInfoAt(2).name.isNull());

    RvTradingSystem* alpha = store->getSystem(RvAtom("Alpha"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->getName(), RvAtom("Alpha"));
    EXPECT_EQ(store->getSystemInfoAt(1).system.get(), alpha);
    EXPECT_EQ(store->getSystem(RvAtom("Alpha")), alpha);
    EXPECT_EQ(store->getSystem(RvAtom("Gamma")), nullptr);
}

TEST_F(Store, WithoutProgramSystemsTheStoreStartsEmpty)
{
    EXPECT_EQ(RvTradingSystemMgr::instance()->getNumSystems(), 0u);
    RvTradingSystemMgr::destroy();
    EXPECT_NE(userIndex().find("<Systems"), std::string::npos);
}

TEST_F(Store, ChangesAreWrittenAtOnceAndASecondStartKeepsThem)
{
    shipProgramSystems();
    RvTradingSystem* alpha = RvTradingSystemMgr::instance()->getSystem(RvAtom("Alpha"));
    ASSERT_NE(alpha, nullptr);
    ASSERT_EQ(alpha->setDescription("mine now"), Rv::eNoError);
    // On disk before any exit: a crash keeps the edit.
    EXPECT_NE(readFile(definition("Alpha").string()).find("Desc=\"mine now\""), std::string::npos);
    EXPECT_NE(userIndex().find("Desc=\"mine now\""), std::string::npos);

    // A new program version ships another system: the user's index stays.
    writeFile((programDir / "index.xml").string(), indexXml({{"Gamma", "third"}}));
    RvTradingSystemMgr* store = restart();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Beta", "Alpha"}));
    EXPECT_EQ(store->getSystemInfoAt(1).description, "mine now");
    ASSERT_NE(store->getSystem(RvAtom("Alpha")), nullptr);
    EXPECT_EQ(store->getSystem(RvAtom("Alpha"))->getDescription(), "mine now");
}

TEST_F(Store, InstallingKeepsWhatTheUserHas)
{
    shipProgramSystems();
    std::string deep;
    for (int i = 0; i < 1000000; ++i)
        deep += "<S>";
    struct {
        const char* what;
        const char* index;  // null: no index
        int earlier;        // copies set aside before
        const char* aside;  // where this index goes
    } rows[] = {{"no index", nullptr, 0, ""},
                {"an index that does not read", "<Systems><TradingSystem", 0, ".unreadable"},
                {"earlier copies stay", "<Systems>", 2, ".unreadable.2"},
                {"an index nested a million deep", deep.c_str(), 0, ".unreadable"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RvTradingSystemMgr::destroy();
        fs::remove_all(userDir);
        fs::create_directories(userDir / "definitions");
        saveDefinition(definition("Alpha"), "Alpha", makeSystem("the user's own"));
        if (row.index)
            writeFile((userDir / "index.xml").string(), row.index);
        const std::string copies[] = {"index.xml.unreadable", "index.xml.unreadable.1"};
        for (int i = 0; i < row.earlier; ++i)
            writeFile((userDir / copies[i]).string(), "earlier " + copies[i]);
        const std::string own = readFile(definition("Alpha").string());

        EXPECT_EQ(listed(), (std::vector<std::string>{"Beta", "Alpha"}));
        EXPECT_EQ(readFile(definition("Alpha").string()), own);
        EXPECT_TRUE(fs::exists(definition("Beta")));
        EXPECT_EQ(RvTradingSystemMgr::instance()->getSystem(RvAtom("Alpha"))->getDescription(), "the user's own");
        if (row.index) {
            EXPECT_EQ(readFile((userDir / ("index.xml" + std::string(row.aside))).string()), row.index);
        }
        for (int i = 0; i < row.earlier; ++i)
            EXPECT_EQ(readFile((userDir / copies[i]).string()), "earlier " + copies[i]);
    }
}

TEST_F(Store, AddRules)
{
    shipProgramSystems();
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    EXPECT_EQ(store->addSystem(nullptr), Rv::eInvalidInputObject);
    RvObjectSmartPtr<RvTradingSystem> unnamed(new RvTradingSystem);
    EXPECT_EQ(store->addSystem(unnamed), Rv::eInvalidName);
    RvObjectSmartPtr<RvTradingSystem> copy(store->getSystem(RvAtom("Alpha"))->clone());
    copy->setName(RvAtom("Alpha"));
    EXPECT_EQ(store->addSystem(copy), Rv::eObjectWithSameNameAlreadyExists);
    EXPECT_NE(store->getSystem(RvAtom("Alpha")), copy.get());
    EXPECT_EQ(store->getNumSystems(), 2u);

    RvObjectSmartPtr<RvTradingSystem> a = makeNamedSystem("Added A", "a");
    RvObjectSmartPtr<RvTradingSystem> b = makeNamedSystem("Added B", "b");
    ASSERT_EQ(store->addSystem(a), Rv::eNoError);
    ASSERT_EQ(store->addSystem(b), Rv::eNoError);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Beta", "Alpha", "Added A", "Added B"}));
    EXPECT_TRUE(fs::exists(definition("Added A")));
    EXPECT_TRUE(fs::exists(definition("Added B")));
    // Written through a private temporary file, but not left private.
    EXPECT_EQ(fs::status(definition("Added B")).permissions() & fs::perms::others_read, fs::perms::others_read);

    restart();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Added B", "Added A", "Beta", "Alpha"}));
    EXPECT_EQ(RvTradingSystemMgr::instance()->getSystem(RvAtom("Added B"))->getDescription(), "b");
}

TEST_F(Store, RemoveAndRename)
{
    shipProgramSystems();
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    EXPECT_EQ(store->removeSystem(RvAtom()), Rv::eInvalidName);
    EXPECT_EQ(store->removeSystem(RvAtom("Gamma")), Rv::eObjectNotFound);

    RvObjectSmartPtr<RvTradingSystem> alpha(store->getSystem(RvAtom("Alpha")));
    ASSERT_EQ(store->removeSystem(RvAtom("Alpha")), Rv::eNoError);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Beta"}));
    EXPECT_EQ(userIndex().find("Alpha"), std::string::npos);
    // Its holder keeps it; its changes no longer reach the store.
    EXPECT_EQ(alpha->setDescription("orphan"), Rv::eNoError);
    EXPECT_EQ(store->getSystem(RvAtom("Alpha")), nullptr);

    // Renaming is a named copy added and the old one removed.
    RvObjectSmartPtr<RvTradingSystem> renamed(store->getSystem(RvAtom("Beta"))->clone());
    ASSERT_EQ(renamed->setName(RvAtom("Beta renamed")), Rv::eNoError);
    ASSERT_EQ(store->addSystem(renamed), Rv::eNoError);
    ASSERT_EQ(store->removeSystem(RvAtom("Beta")), Rv::eNoError);

    store = restart();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Beta renamed"}));
    ASSERT_NE(store->getSystem(RvAtom("Beta renamed")), nullptr);
    EXPECT_EQ(store->getSystem(RvAtom("Beta renamed"))->getDescription(), "second");
    // Definition files stay on disk.
    EXPECT_TRUE(fs::exists(definition("Alpha")));
    EXPECT_TRUE(fs::exists(definition("Beta")));
    EXPECT_EQ(readFile(definition("Alpha").string()).find("orphan"), std::string::npos);
}

TEST_F(Store, NamesThatCannotBeFileNamesAreRefused)
{
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    for (const char* name : {"a/b", "a\\b", "..", "up..", "../escape", "tab\tname", "line\nname", "del\x7f"}) {
        RvObjectSmartPtr<RvTradingSystem> system = makeNamedSystem(name, "refused");
        EXPECT_EQ(store->addSystem(system), Rv::eInvalidName) << name;
        EXPECT_FALSE(RvTradingSystemMgr::isValidName(name)) << name;
    }
    EXPECT_EQ(store->getNumSystems(), 0u);
    for (const char* name : {"Plain", "dots. in.between", "Ünïcode €", "a-b_c (1)"})
        EXPECT_TRUE(RvTradingSystemMgr::isValidName(wxString::FromUTF8(name))) << name;

    // Such names in an index are not listed, and nothing is read or written through them.
    RvTradingSystemMgr::destroy();
    writeUserIndex({{"../escape", "x"}, {"sub/dir", "y"}, {"Fine", "z"}});
    saveDefinition(userDir / "escape.xml", "escape", makeSystem("outside"));
    LogCapture log;
    store = RvTradingSystemMgr::instance();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Fine"}));
    EXPECT_TRUE(log.has(wxLOG_Warning));
    EXPECT_EQ(store->getSystem(RvAtom("../escape")), nullptr);
}

TEST_F(Store, ADefinitionIsReadUnderItsFileName)
{
    // A definition naming another system (here one outside the folder) is
    // read, changed and written as the entry it belongs to.
    writeFile((userDir.parent_path() / "keep.txt").string(), "");
    writeUserIndex({{"Alpha", "first"}});
    saveDefinition(definition("Alpha"), "../../Evil", makeSystem("first"));
    RvTradingSystem* alpha = RvTradingSystemMgr::instance()->getSystem(RvAtom("Alpha"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->getName(), RvAtom("Alpha"));
    alpha->setDescription("changed");
    RvTradingSystemMgr::destroy();
    EXPECT_NE(readFile(definition("Alpha").string()).find("Name=\"Alpha\""), std::string::npos);
    EXPECT_FALSE(fs::exists(userDir.parent_path().parent_path() / "Evil.xml"));
}

TEST_F(Store, MissingOrUnreadableDefinitions)
{
    writeUserIndex({{"Ghost", "no file"}, {"Broken", "bad file"}, {"Signalless", "no signals"}, {"Deep", "too deep"}});
    fs::create_directories(userDir / "definitions");
    writeFile(definition("Broken").string(), "<TradingSystem Name=\"Broken\"");
    std::string deep;
    for (int i = 0; i < 1000000; ++i)
        deep += "<T>";
    writeFile(definition("Deep").string(), deep);
    writeFile(definition("Signalless").string(),
              "<TradingSystem Name=\"Signalless\" Type=\"1\"><Other/></TradingSystem>");
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    for (const char* name : {"Ghost", "Broken", "Signalless", "Deep"})
        EXPECT_EQ(store->getSystem(RvAtom(name)), nullptr) << name;
    EXPECT_EQ(listed(), (std::vector<std::string>{"Ghost", "Broken", "Signalless", "Deep"}));

    // A failed read keeps nothing: the file is read again once it is there.
    saveDefinition(definition("Ghost"), "Ghost", makeSystem("found"));
    ASSERT_NE(store->getSystem(RvAtom("Ghost")), nullptr);
    EXPECT_EQ(store->getSystem(RvAtom("Ghost"))->getDescription(), "found");
}

TEST_F(Store, TheIndexListsARepeatedNameOnce)
{
    writeUserIndex({{"Alpha", "old"}, {"Beta", "b"}, {"Alpha", "new"}});
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(store->getSystemInfoAt(0).description, "new");
    // Removed means removed: the earlier element does not bring it back.
    ASSERT_EQ(store->removeSystem(RvAtom("Alpha")), Rv::eNoError);
    restart();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Beta"}));
}

TEST_F(Store, OnlyChangedSystemsAreWritten)
{
    shipProgramSystems();
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    ASSERT_NE(store->getSystem(RvAtom("Beta")), nullptr);
    RvTradingSystem* alpha = store->getSystem(RvAtom("Alpha"));
    ASSERT_NE(alpha, nullptr);
    const std::string alphaBefore = readFile(definition("Alpha").string());
    writeFile(definition("Beta").string(), readFile(definition("Beta").string()) + "<!-- untouched -->\n");

    // A long-only system without long exit keeps its old definition; the index takes the description.
    ASSERT_EQ(alpha->setLongExitSignal(nullptr), Rv::eNoError);
    ASSERT_EQ(alpha->setDescription("no exit"), Rv::eNoError);
    fs::remove(userDir / "index.xml");
    RvTradingSystemMgr::destroy();
    EXPECT_EQ(readFile(definition("Alpha").string()), alphaBefore);
    EXPECT_NE(userIndex().find("Desc=\"no exit\""), std::string::npos);
    EXPECT_NE(readFile(definition("Beta").string()).find("untouched"), std::string::npos);
}

TEST_F(Store, AFailedWriteIsReportedAndRetriedAtExit)
{
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    // A folder where the definition file should go: the rename over it fails.
    fs::create_directories(definition("Blocked"));
    LogCapture log;
    RvObjectSmartPtr<RvTradingSystem> blocked = makeNamedSystem("Blocked", "waiting");
    EXPECT_EQ(store->addSystem(blocked), Rv::eNoError);  // listed; the write is reported with its reason
    ASSERT_FALSE(log.messages.empty());
    EXPECT_EQ(log.messages.front(),
              std::make_pair(wxLogLevel(wxLOG_Error), "The trading system file \"" + definition("Blocked").string() +
                                                          "\" could not be written.\nIs a directory"));
    EXPECT_EQ(store->saveSystem(RvAtom("Blocked")), Rv::eFailedToOpenFile);
    EXPECT_EQ(store->saveAll(), Rv::eFailedToOpenFile);
    EXPECT_NE(userIndex().find("Blocked"), std::string::npos);
    // No temporary files are left behind.
    for (const auto& entry : fs::directory_iterator(userDir / "definitions"))
        EXPECT_EQ(entry.path().filename(), "Blocked.xml");

    fs::remove(definition("Blocked"));
    RvTradingSystemMgr::destroy();
    EXPECT_NE(readFile(definition("Blocked").string()).find("Desc=\"waiting\""), std::string::npos);
}

TEST_F(Store, NewFilesFollowTheUmaskAndReplacedOnesKeepTheirMode)
{
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    // The process's umask comes back however the test ends.
    struct UmaskScope {
        mode_t saved = ::umask(022);
        ~UmaskScope() { ::umask(saved); }
    } umaskScope;
    struct {
        const char* name;
        mode_t umask;
        fs::perms expected;
    } rows[] = {{"Umask 022", 022, fs::perms(0644)},
                {"Umask 027", 027, fs::perms(0640)},
                {"Umask 077", 077, fs::perms(0600)},
                {"Umask 002", 002, fs::perms(0664)}};
    for (const auto& row : rows) {
        ::umask(row.umask);
        ASSERT_EQ(store->addSystem(makeNamedSystem(row.name, "new")), Rv::eNoError);
        EXPECT_EQ(fs::status(definition(row.name)).permissions(), row.expected) << row.name;
    }
    // The user's own mode survives a rewrite under another umask.
    fs::permissions(definition("Umask 022"), fs::perms(0604));
    ::umask(077);
    ASSERT_EQ(store->getSystem(RvAtom("Umask 022"))->setDescription("rewritten"), Rv::eNoError);
    EXPECT_EQ(fs::status(definition("Umask 022")).permissions(), fs::perms(0604));
}

TEST_F(Store, AnIndexInAnotherEncodingIsWrittenAsUtf8)
{
    fs::create_directories(userDir);
    writeFile((userDir / "index.xml").string(),
              "<?xml version=\"1.1\" encoding=\"ISO-8859-1\"?>\n<Systems><TradingSystem Name=\"Caf\xe9\" "
              "Desc=\"cr\xe8me\"/></Systems>\n");
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Caf\u00e9"}));
    ASSERT_EQ(store->addSystem(makeNamedSystem("Euro", "\u20ac 100 \u2713")), Rv::eNoError);
    EXPECT_NE(userIndex().find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);

    store = restart();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Euro", "Caf\u00e9"}));
    EXPECT_EQ(store->getSystemInfoAt(0).description, wxString::FromUTF8("\u20ac 100 \u2713"));
    EXPECT_EQ(store->getSystemInfoAt(1).description, wxString::FromUTF8("cr\u00e8me"));
}

TEST_F(Store, AFileThatWouldNotReadBackIsReportedAndTheOldOneStays)
{
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    ASSERT_EQ(store->addSystem(makeNamedSystem("Bell", "fine")), Rv::eNoError);
    const std::string definitionBefore = readFile(definition("Bell").string());
    const std::string indexBefore = userIndex();
    LogCapture log;
    // A control character cannot stand in an XML 1.0 file.
    ASSERT_EQ(store->getSystem(RvAtom("Bell"))->setDescription("ring \x07"), Rv::eNoError);
    EXPECT_TRUE(log.has(wxLOG_Error));
    EXPECT_EQ(store->saveSystem(RvAtom("Bell")), Rv::eFailedToOpenFile);
    EXPECT_EQ(readFile(definition("Bell").string()), definitionBefore);
    EXPECT_EQ(userIndex(), indexBefore);
    for (const auto& entry : fs::directory_iterator(userDir / "definitions"))
        EXPECT_EQ(entry.path().filename(), "Bell.xml");
}

TEST_F(Store, SetTypeMarksNothingWhileSetNameMarksTheEntryOfThatName)
{
    shipProgramSystems();
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    ASSERT_EQ(listed(), (std::vector<std::string>{"Beta", "Alpha"}));
    RvTradingSystem* alpha = store->getSystem(RvAtom("Alpha"));
    ASSERT_NE(alpha, nullptr);
    alpha->setType(Rv::eLongAndShort);
    EXPECT_FALSE(store->getSystemInfoAt(1).changed);

    RvObjectSmartPtr<RvTradingSystem> named(makeSystem("another Beta"));
    ASSERT_EQ(named->setName(RvAtom("Beta")), Rv::eNoError);
    EXPECT_TRUE(store->getSystemInfoAt(0).changed);
    EXPECT_FALSE(store->getSystemInfoAt(1).changed);
    EXPECT_EQ(store->getNumSystems(), 2u);
}

TEST_F(Store, TwoCopiesOnOneHomeLoseNoSystem)
{
    shipProgramSystems();
    // This copy starts; then another copy on the same home adds Gamma,
    // describes Beta anew and exits, leaving its index.
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    ASSERT_EQ(listed(), (std::vector<std::string>{"Beta", "Alpha"}));
    saveDefinition(definition("Gamma"), "Gamma", makeSystem("third", 30));
    writeUserIndex({{"Beta", "second, edited"}, {"Alpha", "first"}, {"Gamma", "third"}});

    // Exiting without a change keeps what the other copy wrote.
    store = restart();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Beta", "Alpha", "Gamma"}));
    EXPECT_EQ(store->getSystemInfoAt(0).description, "second, edited");

    // The other copy removes Gamma and adds Delta; this one, still holding
    // the old list, removes Alpha, adds Epsilon and changes Beta.
    writeUserIndex({{"Beta", "second, edited"}, {"Alpha", "first"}, {"Delta", "fourth"}});
    ASSERT_EQ(store->removeSystem(RvAtom("Alpha")), Rv::eNoError);
    ASSERT_EQ(store->addSystem(makeNamedSystem("Epsilon", "fifth")), Rv::eNoError);
    ASSERT_NE(store->getSystem(RvAtom("Beta")), nullptr);
    ASSERT_EQ(store->getSystem(RvAtom("Beta"))->setDescription("second, mine"), Rv::eNoError);
    store = restart();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Epsilon", "Beta", "Delta"}));
    EXPECT_EQ(store->getSystemInfoAt(1).description, "second, mine");
}

TEST_F(Store, WhatAnotherCopySavedLaterIsKept)
{
    shipProgramSystems();
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    ASSERT_EQ(store->getSystem(RvAtom("Alpha"))->setDescription("mine, earlier"), Rv::eNoError);
    ASSERT_EQ(store->removeSystem(RvAtom("Beta")), Rv::eNoError);
    // Then another copy on the same home edits Alpha, adds Beta anew and exits.
    saveDefinition(definition("Alpha"), "Alpha", makeSystem("theirs, later"));
    saveDefinition(definition("Beta"), "Beta", makeSystem("theirs, new"));
    writeUserIndex({{"Alpha", "theirs, later"}, {"Beta", "theirs, new"}});
    const std::string theirs = readFile(definition("Alpha").string());

    // This copy exits: what it wrote before does not come back over theirs.
    store = restart();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(store->getSystemInfoAt(0).description, "theirs, later");
    EXPECT_EQ(readFile(definition("Alpha").string()), theirs);

    // A change made here to a definition the other copy saved after this one
    // read it is not written, and the user is told; the next use reads theirs.
    RvTradingSystem* stale = store->getSystem(RvAtom("Alpha"));
    ASSERT_NE(stale, nullptr);
    saveDefinition(definition("Alpha"), "Alpha", makeSystem("theirs, again"));
    const std::string again = readFile(definition("Alpha").string());
    {
        LogCapture log;
        ASSERT_EQ(stale->setDescription("mine, on an old read"), Rv::eNoError);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].first, wxLOG_Error);
        EXPECT_NE(log.messages[0].second.find("\"Alpha\" was saved by another copy"), std::string::npos);
        EXPECT_EQ(store->saveSystem(RvAtom("Alpha")), Rv::eInconsistentData);
    }
    EXPECT_EQ(readFile(definition("Alpha").string()), again);
    EXPECT_EQ(userIndex().find("mine, on an old read"), std::string::npos);
    RvTradingSystem* reread = store->getSystem(RvAtom("Alpha"));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->getDescription(), "theirs, again");
    ASSERT_EQ(reread->setDescription("mine, on theirs"), Rv::eNoError);
    store = restart();
    EXPECT_EQ(store->getSystem(RvAtom("Alpha"))->getDescription(), "mine, on theirs");
}

// Only another copy's write keeps this copy's change from disk: a save that
// failed after its rename, a definition removed by hand, or one that cannot
// be read are each told as what they are.
TEST_F(Store, WhatNoOtherCopyWroteIsNotTakenForItsSave)
{
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    ASSERT_EQ(store->addSystem(makeNamedSystem("Alpha", "first")), Rv::eNoError);
    {
        // The new file is in place, but the folder would not flush.
        g_folderSyncFails = true;
        LogCapture log;
        EXPECT_EQ(store->getSystem(RvAtom("Alpha"))->setDescription("flushed later"), Rv::eNoError);
        g_folderSyncFails = false;
        EXPECT_TRUE(log.has(wxLOG_Error));
        EXPECT_EQ(store->saveAll(), Rv::eNoError);
        for (const auto& message : log.messages)
            EXPECT_EQ(message.second.find("another copy"), std::string::npos) << message.second;
    }
    {
        fs::remove(definition("Alpha"));
        LogCapture log;
        EXPECT_EQ(store->getSystem(RvAtom("Alpha"))->setDescription("after a removal"), Rv::eNoError);
        EXPECT_EQ(store->saveSystem(RvAtom("Alpha")), Rv::eNoError);
        EXPECT_TRUE(log.messages.empty());
        EXPECT_NE(readFile(definition("Alpha").string()).find("after a removal"), std::string::npos);
    }
    {
        // A file in its place that cannot be read (larger than any definition
        // is read) is left alone, and the reason is given.
        writeFile(definition("Alpha").string(), std::string(9 << 20, ' '));
        LogCapture log;
        EXPECT_EQ(store->getSystem(RvAtom("Alpha"))->setDescription("over a large file"), Rv::eNoError);
        EXPECT_EQ(store->saveSystem(RvAtom("Alpha")), Rv::eFailedToOpenFile);
        ASSERT_FALSE(log.messages.empty());
        EXPECT_NE(log.messages[0].second.find("could not be read"), std::string::npos) << log.messages[0].second;
        EXPECT_EQ(fs::file_size(definition("Alpha")), 9u << 20);
    }
}

TEST_F(Store, ANameAnotherCopyListedMeanwhileIsRefused)
{
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    // Another copy adds Mine after this one read the index.
    saveDefinition(definition("Mine"), "Mine", makeSystem("theirs"));
    writeUserIndex({{"Mine", "theirs"}});
    const std::string theirs = readFile(definition("Mine").string());

    EXPECT_TRUE(store->isNameTaken(RvAtom("Mine")));
    EXPECT_FALSE(store->isNameTaken(RvAtom("Yours")));
    EXPECT_EQ(store->addSystem(makeNamedSystem("Mine", "mine")), Rv::eObjectWithSameNameAlreadyExists);
    EXPECT_EQ(store->getNumSystems(), 0u);
    EXPECT_EQ(readFile(definition("Mine").string()), theirs);
    store = restart();
    EXPECT_EQ(listed(), (std::vector<std::string>{"Mine"}));
    EXPECT_EQ(store->getSystem(RvAtom("Mine"))->getDescription(), "theirs");
}

namespace {

// Whether /proc/locks lists a flock of the file that the process `pid`
// holds, or (waiting) that any process waits for: "N: FLOCK ... <pid>
// <major>:<minor>:<inode> ..." and "N: -> FLOCK ...".
bool flockListed(const struct stat& file, bool waiting, pid_t pid = 0)
{
    char id[64];
    std::snprintf(id, sizeof id, " %02x:%02x:%lu ", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long>(file.st_ino));
    const std::string holder = waiting ? std::string(id) : " " + std::to_string(pid) + id;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find(waiting ? ": -> FLOCK" : ": FLOCK") != std::string::npos &&
            line.find(holder) != std::string::npos)
            return true;
    }
    return false;
}

// Runs the operation while another process, standing for another copy of
// the program, holds the lock of the folder: it takes the lock, waits until
// this process waits for it, does its own writes and ends, which releases
// the lock. Success when the operation waited for the other copy. The other
// copy gives up at once, or after a generous number of looks, when it cannot
// see the locks in /proc/locks (a file system that lists them under another
// id): a failure, never a hang.
::testing::AssertionResult waitsForAnotherCopy(const fs::path& folder, const std::function<void()>& theirWrites,
                                               const std::function<void()>& operation)
{
    struct stat folderId;
    int pipeFds[2];
    if (::stat(folder.c_str(), &folderId) != 0 || ::pipe(pipeFds) != 0)
        return ::testing::AssertionFailure() << "no folder or pipe";
    const pid_t other = ::fork();
    if (other == -1)
        return ::testing::AssertionFailure() << "no fork";
    if (other == 0) {
        RvFileLock lock(AT_FDCWD, folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (!lock.lock(RvFileLock::Wait::Block))
            ::_exit(1);
        // 'U': its own lock is not seen, nor would this process's wait be.
        if (!flockListed(folderId, false, ::getpid()))
            ::_exit(::write(pipeFds[1], "U", 1) == 1 ? 0 : 1);
        if (::write(pipeFds[1], "L", 1) != 1)
            ::_exit(1);
        int looks = 0;
        for (; looks < 30000 && !flockListed(folderId, true); ++looks)
            ::usleep(1000);
        // 'T': this process never came to wait; nothing is written.
        if (looks == 30000)
            ::_exit(::write(pipeFds[1], "T", 1) == 1 ? 0 : 1);
        theirWrites();
        ::_exit(::write(pipeFds[1], "D", 1) == 1 ? 0 : 1);
    }
    ::close(pipeFds[1]);
    char said = 0;
    const bool locked = ::read(pipeFds[0], &said, 1) == 1 && said == 'L';
    if (locked)
        operation();
    // Done is in the pipe only if this process waited for the other one.
    pollfd done{pipeFds[0], POLLIN, 0};
    const bool answered = locked && ::poll(&done, 1, 0) == 1 && ::read(pipeFds[0], &said, 1) == 1;
    const bool waited = answered && said == 'D';
    if (!waited)
        ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(pipeFds[0]);
    if (said == 'U')
        return ::testing::AssertionFailure() << "/proc/locks does not list the other copy's lock of " << folder
                                             << " under the folder's device and inode";
    if (!locked)
        return ::testing::AssertionFailure() << "the other copy did not take the lock";
    if (said == 'T')
        return ::testing::AssertionFailure() << "the other copy never saw this process wait for the lock";
    if (!waited)
        return ::testing::AssertionFailure() << "the operation ran while another copy held the folder's lock";
    return ::testing::AssertionSuccess();
}

}  // namespace

// Another copy holds the folder's lock while it rewrites the index: each
// operation that merges the index waits for it and keeps what it wrote.
TEST_F(Store, TheIndexIsMergedUnderTheFolderLock)
{
    struct {
        const char* what;
        std::function<void(RvTradingSystemMgr*)> operation;
        std::vector<std::string> listed;  // sorted
    } rows[] = {
        {"add",
         [](RvTradingSystemMgr* store) { store->addSystem(makeNamedSystem("Mine", "mine")); },
         {"Alpha", "Mine", "Theirs"}},
        {"remove", [](RvTradingSystemMgr* store) { store->removeSystem(RvAtom("Alpha")); }, {"Theirs"}},
        {"change",
         [](RvTradingSystemMgr* store) { store->getSystem(RvAtom("Alpha"))->setDescription("mine"); },
         {"Alpha", "Theirs"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RvTradingSystemMgr::destroy();
        fs::remove_all(userDir);
        writeUserIndex({{"Alpha", "first"}});
        saveDefinition(definition("Alpha"), "Alpha", makeSystem("first"));
        RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
        ASSERT_NE(store->getSystem(RvAtom("Alpha")), nullptr);

        EXPECT_TRUE(waitsForAnotherCopy(
            userDir,
            [this] {
                writeUserIndex({{"Alpha", "first"}, {"Theirs", "theirs"}});
            },
            [&] { row.operation(store); }));

        restart();
        std::vector<std::string> names = listed();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, row.listed);
    }
}

// Two copies start for the first time together: the one that waited for the
// lock reads what the other installed, and sets nothing aside.
TEST_F(Store, TheFirstStartInstallsUnderTheFolderLock)
{
    shipProgramSystems();
    fs::create_directories(userDir);
    EXPECT_TRUE(waitsForAnotherCopy(
        userDir,
        [this] {
            writeUserIndex({{"Theirs", "installed by the other copy"}});
        },
        [] { RvTradingSystemMgr::instance(); }));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Theirs"}));
    EXPECT_FALSE(fs::exists(userDir / "index.xml.unreadable"));
}

// The program's definitions are in place before its index: an index, once
// there, lists no system whose file is still to come.
TEST_F(Store, TheFirstStartInstallsTheIndexLast)
{
    shipProgramSystems();
    fs::create_directories(userDir / "definitions");
    const int events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_NE(events, -1);
    ASSERT_NE(::inotify_add_watch(events, userDir.c_str(), IN_MOVED_TO), -1);
    ASSERT_NE(::inotify_add_watch(events, (userDir / "definitions").c_str(), IN_MOVED_TO), -1);
    ASSERT_EQ(listed(), (std::vector<std::string>{"Beta", "Alpha"}));

    // The files as they came into place, in order.
    std::vector<std::string> arrived;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t size; (size = ::read(events, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            const std::string name = event->len ? event->name : "";
            if (name == "index.xml" || name == "Alpha.xml" || name == "Beta.xml")
                arrived.push_back(name);
            at += sizeof(inotify_event) + event->len;
        }
    }
    ::close(events);
    ASSERT_EQ(arrived.size(), 3u);
    EXPECT_EQ(arrived.back(), "index.xml");
}

// A folder the system will not lock (a network file system's, opened to
// read) is said once, with the reason; the systems are written all the same.
TEST_F(Store, AFolderThatCannotBeLockedIsSaidOnce)
{
    RvTradingSystemMgr::setFolderLock([](RvFileLock&) {
        errno = EBADF;
        return false;
    });
    LogCapture log;
    RvTradingSystemMgr* store = RvTradingSystemMgr::instance();
    ASSERT_EQ(store->addSystem(makeNamedSystem("Kept", "kept")), Rv::eNoError);
    ASSERT_EQ(store->addSystem(makeNamedSystem("Removed", "removed")), Rv::eNoError);
    ASSERT_EQ(store->removeSystem(RvAtom("Removed")), Rv::eNoError);
    RvTradingSystemMgr::destroy();
    const std::string said = "The trading system folder \"" + userDir.string() +
                             "\" could not be locked: copies of the program running at the same time cannot take "
                             "turns at it, and one may overwrite what another saved.\nBad file descriptor";
    EXPECT_EQ(log.messages, (std::vector<std::pair<wxLogLevel, std::string>>{{wxLOG_Warning, said}}));
    EXPECT_EQ(listed(), (std::vector<std::string>{"Kept"}));
}

// A file or folder of the program's systems that cannot be installed is
// reported with the system's reason.
TEST_F(Store, AFailedInstallIsReportedWithItsReason)
{
    shipProgramSystems();
    const std::string installed = "\" could not be installed.\n";
    struct {
        const char* what;
        fs::path blocked;  // a folder, or with `file` a file, in the way
        bool file;
        std::string message;
    } rows[] = {
        {"the index", userDir / "index.xml", false,
         "The trading system file \"" + (userDir / "index.xml").string() + installed + "Is a directory"},
        {"a definition", definition("Beta"), false,
         "The trading system file \"" + definition("Beta").string() + installed + "Is a directory"},
        {"the definitions folder", userDir / "definitions", true,
         "The trading system folder \"" + (userDir / "definitions").string() +
             "\" could not be made.\nNot a directory"},
        {"the store's folder", userDir, true,
         "The trading system folder \"" + userDir.string() + "\" could not be made.\nNot a directory"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RvTradingSystemMgr::destroy();
        fs::remove_all(userDir);
        fs::create_directories(row.file ? row.blocked.parent_path() : row.blocked);
        if (row.file)
            writeFile(row.blocked.string(), "in the way");
        LogCapture log;
        RvTradingSystemMgr::instance();
        const auto error = std::make_pair(wxLogLevel(wxLOG_Error), row.message);
        EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), error), log.messages.end())
            << "not logged: " << row.message;
        RvTradingSystemMgr::destroy();
        fs::remove_all(userDir);
    }
}
