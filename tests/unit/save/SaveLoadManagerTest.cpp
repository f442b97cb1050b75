/*
 * Runs SaveLoadManager against real files in a temp folder: round trips, older or odd contents,
 * damaged files, failed writes and deletion. Most tests save a state through one manager and load
 * it through another into new records, so what comes back can only have come from disk. Records
 * are registered first; Save reads them and Load writes into them in place. LoadOutcome then tells
 * the path taken: the main file, its .bak, a fresh start with the damaged file kept under a new
 * name, or no file at all. Cases that Save would not produce are built as a DataBuffer or raw
 * bytes and written directly.
 */
#include "rules/save/SaveLoadManager.hpp"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <regex>

#include <gtest/gtest.h>

#include "rules/save/AtomicFile.hpp"
#include "rules/save/Preferences.hpp"
#include "save/SaveTestUtil.hpp"

namespace zt::game {
namespace {

using savetest::Exists;
using savetest::GameRecords;
using savetest::kReadOnly;
using savetest::ListDir;
using savetest::LogCapture;
using savetest::ReadAll;
using savetest::TempDir;
using savetest::WriteAll;
using Kind = LoadOutcome::Kind;

// Each test gets its own fixture object and so its own empty folder; nothing a test leaves on disk
// reaches the next one.
class SaveLoadManagerTest : public ::testing::Test {
protected:
    std::string SavePath() const { return dir / "Saves.zt"; }

    // Saves `n` with a fresh manager, as one run of the game would.
    void SaveState(int n) {
        // Declared before the manager, which works on these records by reference, so they are
        // destroyed after it.
        GameRecords g;
        g.Fill(n);
        SaveLoadManager m(dir.path);
        m.Register(g);
        const auto r = m.Save("Saves");
        // An ASSERT returns from this helper alone: the test is marked failed, but the calling
        // test body goes on.
        ASSERT_TRUE(r.ok) << r.error;
    }

    // Loads into fresh records, as a new run would.
    LoadOutcome LoadInto(GameRecords& g) {
        // The manager ends with this call, and its buffer with it. Tests that look at Buffer()
        // after a load build their own manager.
        SaveLoadManager m(dir.path);
        m.Register(g);
        return m.Load("Saves");
    }

    // Encodes a hand-made buffer as a well-formed file, so that a test's odd record contents are
    // what Load meets, not a header or checksum error.
    std::string BinaryOf(const DataBuffer& b) { return SaveCodec::EncodeBinary(b); }

    TempDir dir;
};

TEST_F(SaveLoadManagerTest, SaveThenLoadRestoresEveryRecord) {
    GameRecords saved;
    saved.Fill(42);
    SaveLoadManager m(dir.path);
    m.Register(saved);
    ASSERT_TRUE(m.Save("Saves").ok);
    // One chunk per record: 20 regions + 100 levels + 1 player record = 121. The locks come first
    // and the player record last.
    EXPECT_EQ(m.Buffer().chuncks.size(), 121u);
    EXPECT_EQ(m.Buffer().chuncks.front().classTypeName, "Zentaro.LockableContent");
    EXPECT_EQ(m.Buffer().chuncks.back().classTypeName, "Zentaro.PersistentData");

    GameRecords loaded;
    const auto outcome = LoadInto(loaded);
    EXPECT_EQ(outcome.kind, Kind::Loaded) << outcome.detail;
    EXPECT_TRUE(outcome.keptAs.empty());
    // Fill(42) puts a quote, a backslash and a non-ASCII letter into gameLanguage, so this also
    // covers escaping, as each record is JSON text held inside another format.
    EXPECT_EQ(loaded.Texts(), saved.Texts());
}

TEST_F(SaveLoadManagerTest, SaveThenLoadInOneRunChangesNothing) {
    GameRecords g;
    g.Fill(3);
    const auto before = g.Texts();
    SaveLoadManager m(dir.path);
    m.Register(g);
    ASSERT_TRUE(m.Save("Saves").ok);
    EXPECT_EQ(m.Load("Saves").kind, Kind::Loaded);
    EXPECT_EQ(g.Texts(), before);
    // A copy, because the next Save refills the manager's own buffer. A Save that appended instead
    // of starting over would give 242 chunks against these 121.
    const DataBuffer written = m.Buffer();
    ASSERT_TRUE(m.Save("Saves").ok);
    EXPECT_EQ(m.Buffer(), written);
}

TEST_F(SaveLoadManagerTest, NoFileKeepsDefaultsAndCreatesTheFolder) {
    // Neither of the two path parts exists yet, so a plain single-level mkdir would not be enough.
    const std::string folder = dir / "deep/Zentaro";
    GameRecords g;
    const auto before = g.Texts();
    SaveLoadManager m(folder);
    m.Register(g);
    // Has to be alive before Load runs; it collects lines only while in scope, and it turns debug
    // logging on for that time.
    LogCapture log;
    const auto outcome = m.Load("Saves");
    EXPECT_EQ(outcome.kind, Kind::NoFile);
    EXPECT_TRUE(outcome.keptAs.empty());
    EXPECT_EQ(g.Texts(), before);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(log.Has("Save Load Manager: Path = " + folder + "/Saves.zt"));
    // These start as true and the language as Italian, so a load that found nothing must not reset
    // them to false or empty.
    EXPECT_TRUE(g.persistent.qualitySettings);
    EXPECT_TRUE(g.persistent.animationSettings);
    EXPECT_EQ(g.persistent.gameLanguage, "Italian");
}

TEST_F(SaveLoadManagerTest, OlderContentSetLoadsAndUnknownIdsAreIgnored) {
    {
        GameRecords old(20, 3);  // three levels per region then
        old.Fill(9);
        // An id with no counterpart in today's set. It gets non-default stars so that its chunk
        // carries real data that Load must pass over.
        old.levelSaves.levelSaves.emplace_back("level-gone");
        old.levelSaves.levelSaves.back().lockContent.stars = 3;
        SaveLoadManager m(dir.path);
        m.Register(old);
        ASSERT_TRUE(m.Save("Saves").ok);
    }
    // Rebuilds the saved state for comparison; Fill depends just on n and the record's position,
    // so the same shape and n give the same values.
    GameRecords old(20, 3);
    old.Fill(9);
    GameRecords now;
    EXPECT_EQ(LoadInto(now).kind, Kind::Loaded);
    for (const auto& save : now.levelSaves.levelSaves) {
        const auto& id = save.id;
        // Looks the level up by id, since positions have shifted: level-1-1 is entry 4 with three
        // levels per region but entry 6 with five. Loading by position would mix levels up.
        const auto* was = [&]() -> const LevelSave* {
            for (const auto& o : old.levelSaves.levelSaves) {
                if (o.id == id) return &o;
            }
            return nullptr;
        }();
        SCOPED_TRACE(id);
        if (was != nullptr) {
            EXPECT_EQ(save.lockContent.ToJson(), was->lockContent.ToJson());
        } else {
            // Reached for the two levels per region that the old set lacked, 40 of 100. They must
            // look newly constructed.
            EXPECT_EQ(save.lockContent.ToJson(), LockableContent(id).ToJson());
        }
    }
    EXPECT_EQ(now.persistent.coins, 9);
}

TEST_F(SaveLoadManagerTest, MissingFieldsKeepCurrentValuesAndLaterDuplicatesWin) {
    DataBuffer b;
    // Appends one chunk per call. The order of the calls below matters, because texts for the same
    // id are applied in file order.
    auto add = [&b](const char* cls, std::vector<std::string> texts) {
        BufferChunk c{std::string(cls)};
        c.jsonChunk = std::move(texts);
        b.chuncks.push_back(std::move(c));
    };
    add("Zentaro.PersistentData", {R"({"id":"PersistentData","coins":5,"moveBoosts":1})"});
    add("Zentaro.LockableContent", {R"({"id":"level-0-0","stars":1,"unlocked":true})"});
    // Has no "unlocked", so level-0-0 ends with stars 2 from here and unlocked true from the chunk
    // before.
    add("Zentaro.LockableContent", {R"({"id":"level-0-0","stars":2})"});
    // The id alone decides: a lock-class entry may feed the player record.
    add("Zentaro.LockableContent", {R"({"id":"PersistentData","coins":6})"});
    // One chunk may carry several texts; each is matched on its own.
    add("Zentaro.LockableContent",
        {R"({"id":"region-1","completed":true})", R"({"id":"region-2","stars":7})"});
    // A missing id and a numeric id match no record. Both are still JSON objects, so the file as a
    // whole is accepted.
    add("Zentaro.LockableContent", {R"({"unlocked":true})", R"({"id":7})"});
    WriteAll(SavePath(), BinaryOf(b));

    GameRecords g;
    // Set before loading and absent from the file, so it shows that Load merges into the current
    // values instead of resetting them first.
    g.persistent.tutorialPillCompleted = true;
    EXPECT_EQ(LoadInto(g).kind, Kind::Loaded);
    // coins goes 0, 5, 6 as the two texts are applied; moveBoosts stays 1 because the second text
    // does not mention it.
    EXPECT_EQ(g.persistent.coins, 6);
    EXPECT_EQ(g.persistent.moveBoosts, 1);
    EXPECT_TRUE(g.persistent.tutorialPillCompleted);
    const auto& first = g.levelSaves.levelSaves[0].lockContent;
    EXPECT_EQ(first.stars, 2);
    EXPECT_TRUE(first.unlocked);
    EXPECT_TRUE(g.regionSaves.regionSaves[1].second.lockContent.completed);
    EXPECT_EQ(g.regionSaves.regionSaves[2].second.lockContent.stars, 7);
    // The text with "unlocked" but no id must not land on the first record by accident.
    EXPECT_FALSE(g.regionSaves.regionSaves[0].second.lockContent.unlocked);
}

TEST_F(SaveLoadManagerTest, UnknownClassNamesAreSkippedAndLogged) {
    DataBuffer b;
    BufferChunk other("Legacy.SomethingElse");
    // The id matches a registered record on purpose: the class name is checked before the id, so
    // these 99 coins must not arrive.
    other.jsonChunk.push_back(R"({"id":"PersistentData","coins":99})");
    BufferChunk known("Zentaro.PersistentData");
    known.jsonChunk.push_back(R"({"id":"PersistentData","timeBoosts":4})");
    b.chuncks = {other, known, other};
    WriteAll(SavePath(), BinaryOf(b));

    LogCapture log;
    GameRecords g;
    EXPECT_EQ(LoadInto(g).kind, Kind::Loaded);
    EXPECT_EQ(g.persistent.coins, 0);
    EXPECT_EQ(g.persistent.timeBoosts, 4);
    // The unknown class occurs in two chunks, yet is logged once: one line per class name, not per
    // chunk.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(),
                         "Save Load Manager, unknown record class skipped: Legacy.SomethingElse"),
              1);
}

TEST_F(SaveLoadManagerTest, DuplicateRegisteredIdsAreReportedButBothLoad) {
    LockableContent a("same");
    LockableContent b("same");
    LockableContent c("other");
    PersistentData p(std::string(SaveLoadId::PersistentDataId), "English");
    SaveLoadManager m(dir.path);
    // The null entry is dropped, so five pointers give a list of four.
    m.Register({&a, nullptr, &b, &c, &p});
    EXPECT_EQ(m.DataList().size(), 4u);
    LogCapture log;
    // Two records sharing one id count as 1, not 2. The check reports and does not block: Save and
    // Load below still work.
    EXPECT_EQ(m.CheckForUniqueId(), 1u);
    EXPECT_TRUE(log.HasPrefix("Save Load Manager, id shared by several records: same"));

    // With b still at 0, the file holds "same" with 3 stars followed by "same" with 0.
    a.stars = 3;
    ASSERT_TRUE(m.Save("Saves").ok);
    b.stars = 0;
    EXPECT_EQ(m.Load("Saves").kind, Kind::Loaded);
    // Each stored "same" entry overwrites both records; the later one (b's, 0) wins.
    EXPECT_EQ(a.stars, 0);
    EXPECT_EQ(b.stars, 0);
}

TEST_F(SaveLoadManagerTest, UniqueIdsReportNothing) {
    GameRecords g;
    SaveLoadManager m(dir.path);
    m.Register(g);
    LogCapture log;
    EXPECT_EQ(m.CheckForUniqueId(), 0u);
    // Debug lines are captured too, so a clean check has to be silent at that level as well.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SaveLoadManagerTest, DamagedSaveIsKeptAsideAndTheBackupLoads) {
    SaveState(1);
    SaveState(2);  // Saves.zt = 2, Saves.zt.bak = 1
    std::string bytes = ReadAll(SavePath());
    // Flips a single bit in the middle. The file keeps its length and its start, and the reason
    // expected below is the checksum.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
    WriteAll(SavePath(), bytes);

    GameRecords expected;
    expected.Fill(1);
    GameRecords g;
    const auto outcome = LoadInto(g);
    EXPECT_EQ(outcome.kind, Kind::RestoredFromBackup);
    // The name holds the time of the load, so just its shape can be checked: date, T, time, Z and
    // an optional numeric suffix.
    EXPECT_TRUE(std::regex_match(outcome.keptAs,
                                 std::regex(".*/Saves\\.zt\\.corrupt-\\d{8}T\\d{6}Z(-\\d+)?")))
        << outcome.keptAs;
    EXPECT_NE(outcome.detail.find("checksum"), std::string::npos) << outcome.detail;
    // The kept copy has the damaged bytes unchanged, and the next check shows that the file was
    // moved, not copied.
    EXPECT_EQ(ReadAll(outcome.keptAs), bytes);
    EXPECT_FALSE(Exists(SavePath()));
    EXPECT_EQ(g.Texts(), expected.Texts());

    // The next save starts over cleanly and keeps the restored state as its backup.
    SaveState(3);
    GameRecords after;
    EXPECT_EQ(LoadInto(after).kind, Kind::Loaded);
    EXPECT_EQ(after.persistent.coins, 3);
    GameRecords bak;
    SaveLoadManager m(dir.path);
    m.Register(bak);
    // Takes the main file away so that the load has to use the backup. It still holds state 1:
    // save 3 found no Saves.zt to turn into a backup, as the damaged one had been moved away.
    std::rename(SavePath().c_str(), (dir / "x").c_str());
    EXPECT_EQ(m.Load("Saves").kind, Kind::RestoredFromBackup);
    EXPECT_EQ(bak.persistent.coins, 1);
}

TEST_F(SaveLoadManagerTest, BothDamagedStartsFreshAndKeepsBoth) {
    SaveState(1);
    SaveState(2);
    WriteAll(SavePath(), "garbage");
    // The magic is right, but the file ends after five bytes, inside the header. The two files
    // thus fail for different reasons, and detail must name both.
    WriteAll(SavePath() + ".bak", "ZTSV\x01");
    GameRecords g;
    g.persistent.coins = 77;  // the current values stay
    const auto outcome = LoadInto(g);
    EXPECT_EQ(outcome.kind, Kind::StartedFresh);
    EXPECT_EQ(g.persistent.coins, 77);
    // When both files are damaged, keptAs names the copy of the main file, not that of the backup.
    EXPECT_EQ(ReadAll(outcome.keptAs), "garbage");
    EXPECT_NE(outcome.detail.find("bad magic"), std::string::npos) << outcome.detail;
    EXPECT_NE(outcome.detail.find("truncated header"), std::string::npos) << outcome.detail;
    const auto names = ListDir(dir.path);
    // Both files were renamed and nothing else was left. ListDir sorts, and ".bak" comes before
    // ".corrupt".
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].rfind("Saves.zt.bak.corrupt-", 0), 0u);
    EXPECT_EQ(names[1].rfind("Saves.zt.corrupt-", 0), 0u);
}

TEST_F(SaveLoadManagerTest, DamagedSaveWithoutBackupStartsFresh) {
    // An existing file of zero bytes counts as damaged, not as missing: the outcome is
    // StartedFresh, not NoFile.
    WriteAll(SavePath(), "");
    GameRecords g;
    const auto outcome = LoadInto(g);
    EXPECT_EQ(outcome.kind, Kind::StartedFresh);
    EXPECT_FALSE(outcome.keptAs.empty());
    EXPECT_TRUE(Exists(outcome.keptAs));
}

TEST_F(SaveLoadManagerTest, MissingSaveWithGoodBackupRestores) {
    SaveState(1);
    // The second save is what creates the .bak, holding state 1.
    SaveState(2);
    ASSERT_EQ(std::remove(SavePath().c_str()), 0);
    GameRecords g;
    const auto outcome = LoadInto(g);
    EXPECT_EQ(outcome.kind, Kind::RestoredFromBackup);
    // Nothing was damaged, so nothing was set aside, although the backup was used.
    EXPECT_TRUE(outcome.keptAs.empty());
    EXPECT_EQ(g.persistent.coins, 1);
}

TEST_F(SaveLoadManagerTest, MissingSaveWithDamagedBackupStartsFresh) {
    WriteAll(SavePath() + ".bak", "nope");
    GameRecords g;
    const auto outcome = LoadInto(g);
    // A damaged backup alone is enough to rule out NoFile. With no main file, keptAs names the
    // copy of the backup.
    EXPECT_EQ(outcome.kind, Kind::StartedFresh);
    EXPECT_EQ(ReadAll(outcome.keptAs), "nope");
}

// A record text that does not parse spoils the whole file: nothing is applied.
TEST_F(SaveLoadManagerTest, BadRecordJsonRejectsTheWholeFile) {
    // An object cut short, three valid JSON values that are not objects, and an empty text. Being
    // valid JSON is not enough; a record text has to be an object.
    const char* badTexts[] = {"{\"id\":\"PersistentData\",", "[1,2]", "42", "\"text\"", ""};
    for (const char* bad : badTexts) {
        SCOPED_TRACE(bad);
        // A folder per case, so that files set aside by one case cannot affect the next.
        TempDir local;
        DataBuffer b;
        BufferChunk good("Zentaro.PersistentData");
        good.jsonChunk.push_back(R"({"id":"PersistentData","coins":12})");
        BufferChunk broken("Zentaro.LockableContent");
        broken.jsonChunk.push_back(bad);
        b.chuncks = {good, broken};
        WriteAll(local / "Saves.zt", BinaryOf(b));
        GameRecords g;
        SaveLoadManager m(local.path);
        m.Register(g);
        const auto outcome = m.Load("Saves");
        EXPECT_EQ(outcome.kind, Kind::StartedFresh);
        EXPECT_EQ(g.persistent.coins, 0);  // the good chunk before it was not applied
        // Both numbers count from 0: chunk 1 is the broken one and record 0 its single text.
        EXPECT_NE(outcome.detail.find("record 0 of chunk 1"), std::string::npos) << outcome.detail;
        // The rejected contents must not stay in the manager either.
        EXPECT_TRUE(m.Buffer().chuncks.empty());
    }
}

TEST_F(SaveLoadManagerTest, LeftoverTmpIsRemovedAtLoad) {
    SaveState(4);
    WriteAll(SavePath() + ".tmp", "partial");
    GameRecords g;
    EXPECT_EQ(LoadInto(g).kind, Kind::Loaded);
    EXPECT_FALSE(Exists(SavePath() + ".tmp"));
    EXPECT_EQ(g.persistent.coins, 4);

    WriteAll(SavePath() + ".tmp", "partial");  // even on a first start
    // With either file present the outcome would not be NoFile. The results are ignored, since
    // after a single save there need not be a backup to remove.
    std::remove(SavePath().c_str());
    std::remove((SavePath() + ".bak").c_str());
    EXPECT_EQ(LoadInto(g).kind, Kind::NoFile);
    EXPECT_FALSE(Exists(SavePath() + ".tmp"));
}

TEST_F(SaveLoadManagerTest, WriteFailureReachesTheCallerAndTheNextSaveRetries) {
    SaveState(1);
    GameRecords g;
    g.Fill(2);
    SaveLoadManager m(dir.path);
    m.Register(g);

    // By default SIGXFSZ ends the process when a write passes the size limit. Once ignored, the
    // write fails with EFBIG instead, which is the error under test.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Lowers just the soft limit. The hard limit stays, so an ordinary user can raise it again.
    // 512 bytes is far less than 121 records need.
    small.rlim_cur = 512;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    LogCapture log;
    const auto failed = m.Save("Saves");
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // Limit and handler apply to the whole process, so both are put back before any check can
    // write output or leave the test.
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(failed.ok);
    EXPECT_NE(failed.error.find("File too large"), std::string::npos) << failed.error;
    EXPECT_TRUE(log.HasPrefix("Save Load Manager, save failed: "));
    EXPECT_FALSE(Exists(SavePath() + ".tmp"));
    GameRecords check;
    EXPECT_EQ(LoadInto(check).kind, Kind::Loaded);
    // State 1 is still in place: the failed write did not touch the existing save.
    EXPECT_EQ(check.persistent.coins, 1);

    // The same manager is used again, so the failure must leave nothing behind that stops a later
    // save.
    ASSERT_TRUE(m.Save("Saves").ok);
    EXPECT_EQ(LoadInto(check).kind, Kind::Loaded);
    EXPECT_EQ(check.persistent.coins, 2);
}

TEST_F(SaveLoadManagerTest, ReadOnlyFolderReportsTheError) {
    SaveState(1);
    const std::string before = ReadAll(SavePath());
    GameRecords g;
    g.Fill(2);
    SaveLoadManager m(dir.path);
    m.Register(g);
    for (const auto& [error, reason] : kReadOnly) {
        // Declared outside the block so that the result outlives the read-only guard, which is
        // released before the checks and before the next case.
        SaveResult r;
        {
            const testsupport::ReadOnlyFolder readOnly(dir.path, error);
            r = m.Save("Saves");
        }
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(reason), std::string::npos) << r.error;
        EXPECT_EQ(ReadAll(SavePath()), before);
    }
    GameRecords check;
    EXPECT_EQ(LoadInto(check).kind, Kind::Loaded);
    EXPECT_EQ(check.persistent.coins, 1);
}

TEST_F(SaveLoadManagerTest, UnusableFolderFailsSaveAndLoadQuietly) {
    WriteAll(dir / "file", "x");
    GameRecords g;
    // The save folder's path names a regular file, so the folder can be neither used nor created.
    SaveLoadManager m(dir / "file");
    m.Register(g);
    const auto r = m.Save("Saves");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    const auto outcome = m.Load("Saves");
    // Load has no failure kind for this: it reports NoFile and puts the reason in detail.
    EXPECT_EQ(outcome.kind, Kind::NoFile);
    EXPECT_FALSE(outcome.detail.empty());
}

TEST_F(SaveLoadManagerTest, JsonTypeWritesTheJsonFormToDotJson) {
    GameRecords g(1, 1);
    g.Fill(1);
    SaveLoadManager m(dir.path, ESaveType::Json);
    EXPECT_EQ(m.Extension(), ".json");
    EXPECT_EQ(SaveLoadManager(dir.path).Extension(), ".zt");
    m.Register(g);
    ASSERT_TRUE(m.Save("Saves").ok);
    const std::string text = ReadAll(dir / "Saves.json");
    // The file is exactly the encoder's text, with no newline added at the end.
    EXPECT_EQ(text, SaveCodec::EncodeJson(m.Buffer()));
    // Checks the start of the text: each record is an escaped string inside jsonChunk, not a
    // nested object, and the regions come first.
    EXPECT_EQ(
        text.rfind(
            R"({"chuncks":[{"classTypeName":"Zentaro.LockableContent","jsonChunk":["{\"id\":\"region-0\",)",
            0),
        0u)
        << text;

    GameRecords loaded(1, 1);
    // The reading manager needs the same type, as the type sets the extension and so which file is
    // looked for.
    SaveLoadManager m2(dir.path, ESaveType::Json);
    m2.Register(loaded);
    EXPECT_EQ(m2.Load("Saves").kind, Kind::Loaded);
    EXPECT_EQ(loaded.Texts(), g.Texts());
}

TEST_F(SaveLoadManagerTest, SubFolderIsCreatedBelowTheSaveFolder) {
    GameRecords g(1, 1);
    SaveLoadManager m(dir.path);
    m.Register(g);
    ASSERT_TRUE(m.Save("Slot", "profiles/a").ok);
    EXPECT_TRUE(Exists(dir / "profiles/a/Slot.zt"));
    EXPECT_EQ(m.Load("Slot", "profiles/a").kind, Kind::Loaded);
    // An empty sub-folder adds nothing to the path, not even a second slash.
    EXPECT_EQ(m.ComputeFilePath("Saves", ""), dir / "Saves.zt");
}

TEST_F(SaveLoadManagerTest, DeleteAllSavesKeepsDamagedCopiesAndClearsDisclaimer) {
    SaveState(1);
    SaveState(2);
    WriteAll(dir / "Saves.zt.corrupt-20240101T000000Z", "kept");
    WriteAll(dir / "Saves.zt.tmp", "t");
    WriteAll(dir / "Saves.json", "j");
    WriteAll(dir / "Other.txt", "o");
    Preferences prefs(dir.path);
    // Stored as 1 first, so that the 0 read back below is the work of the deletion.
    ASSERT_TRUE(prefs.SetInt(PreferenceKeys::Disclaimer, 1));

    LogCapture log;
    EXPECT_TRUE(SaveLoadManager::DeleteAllSaves(dir.path, prefs));
    EXPECT_TRUE(log.Has("Save Load Manager, saves deleted: Path = " + dir.path));
    // Saves.zt, its .bak and .tmp and Saves.json are gone. Damaged copies, unrelated files and the
    // preferences stay.
    EXPECT_EQ(ListDir(dir.path), (std::vector<std::string>{"Other.txt", "Preferences.json",
                                                           "Saves.zt.corrupt-20240101T000000Z"}));
    // The fallback is 5, so a result of 0 means that 0 is stored; a key that was just removed
    // would give 5.
    EXPECT_EQ(prefs.GetInt(PreferenceKeys::Disclaimer, 5), 0);
    // A second object on the same folder shows that the change reached the disk and not just
    // prefs.
    EXPECT_EQ(Preferences(dir.path).GetInt(PreferenceKeys::Disclaimer, 5), 0);
    GameRecords g;
    EXPECT_EQ(LoadInto(g).kind, Kind::NoFile);
}

TEST_F(SaveLoadManagerTest, DeleteAllSavesWithoutSavesLogsNotFoundAndStillClearsDisclaimer) {
    const std::string folder = dir / "Zentaro";
    {
        // The block ends this object before DeleteAllSaves, called without one, works on the same
        // folder.
        Preferences prefs(folder);
        ASSERT_TRUE(prefs.SetInt(PreferenceKeys::Disclaimer, 1));
    }
    LogCapture log;
    EXPECT_TRUE(SaveLoadManager::DeleteAllSaves(folder));
    EXPECT_TRUE(log.Has("Save Load Manager, saves not found: Path = " + folder));
    EXPECT_EQ(Preferences(folder).GetInt(PreferenceKeys::Disclaimer, 5), 0);

    // A folder that was never created. The call still succeeds, and the 0 read back shows that the
    // preference was stored even here.
    const std::string missing = dir / "Missing";
    EXPECT_TRUE(SaveLoadManager::DeleteAllSaves(missing));
    EXPECT_TRUE(log.Has("Save Load Manager, saves not found: Path = " + missing));
    EXPECT_EQ(Preferences(missing).GetInt(PreferenceKeys::Disclaimer, 5), 0);
}

TEST_F(SaveLoadManagerTest, HugeFileIsTreatedAsDamaged) {
    {
        // The block closes the stream, so the magic is on disk before the file is stretched.
        std::ofstream out(SavePath(), std::ios::binary);
        out << "ZTSV";
    }
    // Growing a file with truncate fills it with zeros, usually without using disk space. One byte
    // over the limit is the smallest size that must be refused.
    ASSERT_EQ(
        ::truncate(SavePath().c_str(), static_cast<off_t>(SaveLoadManager::kMaxFileBytes + 1)), 0);
    GameRecords g;
    const auto outcome = LoadInto(g);
    EXPECT_EQ(outcome.kind, Kind::StartedFresh);
    EXPECT_NE(outcome.detail.find("bytes, more than the"), std::string::npos) << outcome.detail;
}

}  // namespace
}  // namespace zt::game
