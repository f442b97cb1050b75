// Hostile save files: every truncation and single-byte change of a real save,
// wrong magic and version, absurd lengths. Each must be rejected cleanly (or,
// behind a valid checksum, decode to exactly what it says), the load must fall
// back in order, and no decode may allocate much beyond the file's own size.
// This program replaces operator new to measure that.
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>

#include <gtest/gtest.h>

#include "ChildProcess.hpp"
#include "CrashRecords.hpp"
#include "base/Log.hpp"
#include "rules/save/SaveCodec.hpp"
#include "support/AllocationCounter.hpp"

namespace zt::game::crash {
namespace {

// Fixed allowance on top of the file's own size, for allocations that do not grow with it, such as
// the text of an error. ExpectBounded grants it once to the largest allocation and 64 times to the
// sum.
constexpr std::size_t kSlack = 1024;

struct DecodeResult {
    bool ok = false;
    std::string error;
    DataBuffer buffer;
    std::size_t largest = 0;
    std::size_t total = 0;
};

// The counter lives in its own block around the decode, so building the result is not charged to
// it. The figures are read through static calls once the counter is gone.
DecodeResult Decode(const std::string& bytes) {
    DecodeResult r;
    {
        testsupport::AllocationCount count;
        r.ok = SaveCodec::DecodeBinary(bytes, r.buffer, r.error);
    }
    r.largest = testsupport::AllocationCount::Largest();
    r.total = testsupport::AllocationCount::Total();
    return r;
}

// Writes v in place, lowest byte first: 0x01020304 becomes 04 03 02 01. The four bytes must
// already exist, as the string is not grown.
void PutU32(std::string& s, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFFU);
}

std::uint32_t GetU32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the step through unsigned char, a byte of 0x80 would be sign-extended to
        // 0xFFFFFF80 where char is signed and would spill into the higher bytes of the result.
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    }
    return v;
}

// Makes a changed payload pass the outer checks again: the payload length goes to offset 8 and the
// checksum of everything after the header to offset 12. The file must be at least kHeaderSize
// long, or the subtraction wraps and substr throws. Magic and version stay as they are.
std::string Reseal(std::string file) {
    PutU32(file, 8, static_cast<std::uint32_t>(file.size() - SaveCodec::kHeaderSize));
    PutU32(file, 12, SaveCodec::Crc32(std::string_view(file).substr(SaveCodec::kHeaderSize)));
    return file;
}

// Offsets of every length and count field of a well-formed file.
std::vector<std::size_t> FieldOffsets(const std::string& file) {
    std::vector<std::size_t> offsets;
    std::size_t pos = SaveCodec::kHeaderSize;
    offsets.push_back(pos);
    const std::uint32_t chunks = GetU32(file, pos);
    pos += 4;
    for (std::uint32_t c = 0; c < chunks; ++c) {
        offsets.push_back(pos);
        // Steps over the four-byte length and the text it counts, so a length of 5 moves pos by 9.
        // Nothing here compares pos with the file's size, which is why the walk needs a
        // well-formed file.
        pos += 4 + GetU32(file, pos);
        offsets.push_back(pos);
        const std::uint32_t strings = GetU32(file, pos);
        pos += 4;
        for (std::uint32_t s = 0; s < strings; ++s) {
            offsets.push_back(pos);
            pos += 4 + GetU32(file, pos);
        }
    }
    return offsets;
}

// The stream is a temporary, flushed and closed at the end of the statement, so a load that
// follows sees the whole file. Binary mode keeps line-end bytes from being translated.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Two real saves are made once and shared by all tests of the suite, so a test must change a copy
// and never the strings themselves.
class HostileSave : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log::SetSink({});
        TempDir dir;
        StateRecords records;
        records.Fill(12345);
        SaveLoadManager manager(dir.path);
        manager.Register(records);
        ASSERT_TRUE(manager.Save("Saves").ok);
        // Must be read before the second save, which writes to the same name.
        good = new std::string(ReadFile(dir / "Saves.zt"));
        // ExpectFallback recognises a restored backup by its 7 coins, so this number and the one
        // there belong together.
        records.Fill(7);
        ASSERT_TRUE(manager.Save("Saves").ok);
        backup = new std::string(ReadFile(dir / "Saves.zt"));
    }
    static void TearDownTestSuite() {
        delete good;
        delete backup;
        Log::SetSink(nullptr);
    }

    // A rejected file: a reason, nothing half-filled, allocations bounded by its size.
    static void ExpectRejected(const std::string& bytes, const std::string& what) {
        const auto r = Decode(bytes);
        EXPECT_FALSE(r.ok) << what;
        EXPECT_FALSE(r.error.empty()) << what;
        EXPECT_TRUE(r.buffer.chuncks.empty()) << what;
        ExpectBounded(r, bytes.size(), what);
    }

    // For a file of 10,000 bytes, one allocation may reach 11,024 and the sum 105,536. A buffer
    // sized from a forged length field, before that length is compared with the bytes present,
    // would break the first limit.
    static void ExpectBounded(const DecodeResult& r, std::size_t size, const std::string& what) {
        EXPECT_LE(r.largest, size + kSlack) << what;
        EXPECT_LE(r.total, 4 * size + 64 * kSlack) << what;
    }

    // Loads with `main` (and `bak` when given) on disk and checks the fallback order.
    static void ExpectFallback(const std::string& main, const std::string* bak,
                               const std::string& what) {
        // Most checks below carry no message of their own; the trace tells which damaged input
        // they failed on.
        SCOPED_TRACE(what);
        TempDir dir;
        WriteFile(dir / "Saves.zt", main);
        if (bak != nullptr) WriteFile(dir / "Saves.zt.bak", *bak);
        StateRecords records;
        SaveLoadManager manager(dir.path);
        manager.Register(records);
        LoadOutcome outcome;
        std::size_t largest = 0;
        {
            // Counting starts after the records and the manager are set up, so the figure belongs
            // to Load alone.
            testsupport::AllocationCount count;
            outcome = manager.Load("Saves");
            largest = testsupport::AllocationCount::Largest();
        }
        // Looser than the limit for a bare decode, because a whole load is measured here: 64 KiB
        // above the larger of the two files.
        EXPECT_LE(largest, std::max(main.size(), bak != nullptr ? bak->size() : 0) + 64 * kSlack);
        EXPECT_FALSE(outcome.keptAs.empty());
        EXPECT_EQ(ReadFile(outcome.keptAs), main);  // kept aside untouched
        // Holds for both outcomes: the rejected file has moved to keptAs, and restoring from the
        // backup does not by itself put a new file under the main name.
        EXPECT_FALSE(Exists(dir / "Saves.zt"));
        // Compares pointers, not contents. The suite's own backup must be restored; null means
        // there is none, and a pointer to any other string stands for a damaged one, so both of
        // those must start fresh.
        if (bak == backup) {
            EXPECT_EQ(outcome.kind, LoadOutcome::Kind::RestoredFromBackup);
            EXPECT_EQ(records.persistent.coins, 7);
            EXPECT_TRUE(records.IsWholeState());
        } else {
            EXPECT_EQ(outcome.kind, LoadOutcome::Kind::StartedFresh);
            EXPECT_EQ(records.persistent.coins, 0);
        }
    }

    // The error_code overload reports a failed lookup as false where the other one would throw.
    static bool Exists(const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(path, ec);
    }

    static std::string* good;
    static std::string* backup;
};

std::string* HostileSave::good = nullptr;
std::string* HostileSave::backup = nullptr;

TEST_F(HostileSave, TheRealSaveDecodesWithinBounds) {
    const auto r = Decode(*good);
    ASSERT_TRUE(r.ok) << r.error;
    // The count depends on what StateRecords registers. AbsurdLengthsAndCountsAreRejected uses the
    // same 121, so both must change together.
    EXPECT_EQ(r.buffer.chuncks.size(), 121u);
    ExpectBounded(r, good->size(), "good file");
}

TEST_F(HostileSave, EveryTruncationIsRejected) {
    for (std::size_t n = 0; n < good->size(); ++n) {
        ExpectRejected(good->substr(0, n), "truncated to " + std::to_string(n));
        // A full load needs a fresh folder and real files, so it runs for cuts in the header and
        // the eight bytes after it, then at every 509th length.
        if (n % 509 == 0 || n < SaveCodec::kHeaderSize + 8) {
            ExpectFallback(good->substr(0, n), backup, "truncated, good backup");
        }
    }
    // The char is appended as one NUL byte; a "\0" literal would append nothing. The payload is
    // now one byte longer than the header says.
    ExpectRejected(*good + '\0', "one byte more");
}

TEST_F(HostileSave, EverySingleByteChangeIsRejected) {
    for (std::size_t i = 0; i < good->size(); ++i) {
        // One pass inverts the whole byte, the other a single bit that moves with the position:
        // byte 9 gets 1 << 1, or 2. Neither mask is zero, so the file really differs each time.
        for (const unsigned mask : {0xFFu, 1u << (i % 8)}) {
            std::string bad = *good;
            bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ mask);
            ExpectRejected(bad, "byte " + std::to_string(i) + " ^ " + std::to_string(mask));
            // Testing the mask keeps the load to one pass per chosen byte.
            if (mask == 0xFFu && (i % 613 == 0 || i < SaveCodec::kHeaderSize)) {
                ExpectFallback(bad, backup, "flipped, good backup");
                ExpectFallback(bad, nullptr, "flipped, no backup");
            }
        }
    }
}

// Where each chunk's record texts lie in a well-formed file: [begin, end) and
// the "record S of chunk C" the validator names for it.
struct RecordSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string name;
};

// The same walk as in FieldOffsets, but it keeps the texts and not the fields: a length of 10 at
// offset 100 gives [104, 114). Bytes of class names and of length fields fall in no span. Spans
// come out in file order without overlap, which lets a caller search them with one forward-moving
// index.
std::vector<RecordSpan> RecordSpans(const std::string& file) {
    std::vector<RecordSpan> spans;
    std::size_t pos = SaveCodec::kHeaderSize;
    const std::uint32_t chunks = GetU32(file, pos);
    pos += 4;
    for (std::uint32_t c = 0; c < chunks; ++c) {
        pos += 4 + GetU32(file, pos);
        const std::uint32_t strings = GetU32(file, pos);
        pos += 4;
        for (std::uint32_t s = 0; s < strings; ++s) {
            const std::uint32_t length = GetU32(file, pos);
            spans.push_back({pos + 4, pos + 4 + length,
                             "record " + std::to_string(s) + " of chunk " + std::to_string(c)});
            pos += 4 + length;
        }
    }
    return spans;
}

// Behind a valid checksum the structure itself is judged: a change either fails
// with a reason or decodes to a buffer that encodes back to the same bytes.
TEST_F(HostileSave, ResealedByteChangesDecodeExactlyOrFail) {
    // Starts after the header because Reseal rewrites the length and checksum there and would undo
    // a change to them.
    for (std::size_t i = SaveCodec::kHeaderSize; i < good->size(); ++i) {
        std::string bad = *good;
        bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ 0xFFu);
        bad = Reseal(std::move(bad));
        const auto r = Decode(bad);
        ExpectBounded(r, bad.size(), "resealed byte " + std::to_string(i));
        if (r.ok) {
            // A decoder that accepted the file but dropped or altered something would give
            // different bytes here.
            EXPECT_EQ(SaveCodec::EncodeBinary(r.buffer), bad) << i;
        } else {
            EXPECT_FALSE(r.error.empty());
        }
    }
}

// Past the codec, in well-formed UTF-8: a stray quote anywhere in a record's
// JSON is caught by the record check, which names the record; a change to a
// class name passes it (an unknown class is skipped). The game loads what the
// check passes and sets aside what it does not.
TEST_F(HostileSave, ResealedRecordChangesAreJudgedByTheRecordCheck) {
    const std::vector<RecordSpan> spans = RecordSpans(*good);
    ASSERT_FALSE(spans.empty());
    std::string error;
    {
        // The untouched save must pass both stages first, so that a refusal further down can be
        // put down to the inserted quote.
        DataBuffer whole;
        ASSERT_TRUE(SaveCodec::DecodeBinary(*good, whole, error)) << error;
        ASSERT_TRUE(SaveLoadManager::ValidateRecords(whole, error)) << error;
    }
    std::size_t span = 0;
    int refused = 0;
    for (std::size_t i = SaveCodec::kHeaderSize; i < good->size(); ++i) {
        while (span < spans.size() && spans[span].end <= i) ++span;
        // The loop above has passed the spans that end at or before i, so one comparison is left.
        // With a span [104, 114), byte 103 is outside, 104 to 113 are inside, and 114 moves on to
        // the next.
        const bool inRecord = span < spans.size() && spans[span].begin <= i;
        const char was = (*good)[i];
        // A quote after a backslash is an escaped one, still valid JSON.
        if (was == '"' || was == '\\' || (i > 0 && (*good)[i - 1] == '\\')) continue;
        // Outside the records this skips control values, among them the zero bytes of lengths and
        // counts. What remains is the characters of class names and those length bytes that happen
        // to hold a larger value.
        if (!inRecord && (static_cast<unsigned char>(was) < 0x20 || was == 0x7F)) continue;
        std::string bad = *good;
        // The replaced byte is no quote or backslash and follows no backslash, so the record gains
        // exactly one unescaped quote. Valid JSON has an even number of them, and the odd number
        // left here cannot parse: {"a":1} would go from two to three.
        bad[i] = '"';
        bad = Reseal(std::move(bad));
        DataBuffer buffer;
        if (!SaveCodec::DecodeBinary(bad, buffer, error)) {
            EXPECT_FALSE(inRecord) << "byte " << i << ": " << error;  // a length or count
            continue;
        }
        // The string is shared by all passes; a message left from an earlier byte must not be
        // taken for this one's.
        error.clear();
        const bool valid = SaveLoadManager::ValidateRecords(buffer, error);
        if (inRecord) {
            EXPECT_FALSE(valid) << "byte " << i << " of " << spans[span].name;
            // With a start position of 0, rfind looks at the beginning only, so this means "starts
            // with".
            EXPECT_EQ(error.rfind(spans[span].name + " is not valid JSON", 0), 0u)
                << i << ": " << error;
            ++refused;
        } else {
            EXPECT_TRUE(valid) << "byte " << i << ": " << error;
        }
        // Only bytes that got past the skips and the decode reach this point, and of those the
        // ones at multiples of 211 go through a real load.
        if (i % 211 != 0) continue;
        TempDir dir;
        WriteFile(dir / "Saves.zt", bad);
        StateRecords records;
        SaveLoadManager manager(dir.path);
        manager.Register(records);
        const LoadOutcome outcome = manager.Load("Saves");
        // The load must agree with ValidateRecords both ways: a file that passes is loaded and
        // stays in place, and one that fails is set aside.
        EXPECT_EQ(outcome.kind == LoadOutcome::Kind::Loaded, valid) << i << ": " << outcome.detail;
        EXPECT_EQ(outcome.keptAs.empty(), valid) << i;
    }
    // Guards against an empty success: if the skips above swallowed nearly every byte, the loop
    // would pass without testing anything.
    EXPECT_GT(refused, 1000);
}

TEST_F(HostileSave, AbsurdLengthsAndCountsAreRejected) {
    const auto offsets = FieldOffsets(*good);
    // One chunk count, then for each chunk a name length and a record count, plus 121 record
    // lengths in all.
    ASSERT_EQ(offsets.size(), 1u + 121u * 3u);
    for (const std::size_t at : offsets) {
        const std::uint32_t original = GetU32(*good, at);
        // Bytes that follow the field. In a 100-byte file a field at 20 has 76 after it, so 77 is
        // the smallest length that overruns. As a count it cannot fit either, since each entry
        // takes at least four bytes.
        const auto left = static_cast<std::uint32_t>(good->size() - at - 4);
        for (const std::uint32_t v :
             {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, left + 1, left + 1000}) {
            std::string bad = *good;
            PutU32(bad, at, v);
            ExpectRejected(Reseal(bad),
                           "field at " + std::to_string(at) + " = " + std::to_string(v));
        }
        // Small errors may still describe a readable file, and v may even equal the original, so
        // success is allowed if the result encodes back to the same bytes. An original of 0 makes
        // original - 1 wrap to 0xFFFFFFFF, which the bounds must withstand too.
        for (const std::uint32_t v : {0u, 1u, original + 1, original - 1}) {
            std::string bad = *good;
            PutU32(bad, at, v);
            bad = Reseal(std::move(bad));
            const auto r = Decode(bad);
            ExpectBounded(r, bad.size(), "field at " + std::to_string(at));
            if (r.ok) {
                EXPECT_EQ(SaveCodec::EncodeBinary(r.buffer), bad);
            }
        }
    }
    // Not resealed, as that would put the right length back. The last value counts the header as
    // payload and is therefore kHeaderSize too large.
    for (const std::uint32_t v : {0u, 1u, 0xFFFFFFFFu, static_cast<std::uint32_t>(good->size())}) {
        std::string bad = *good;
        PutU32(bad, 8, v);  // payload length in the header
        ExpectRejected(bad, "payload length " + std::to_string(v));
    }
}

TEST_F(HostileSave, WrongMagicOrVersionFallsBack) {
    struct Case {
        std::size_t at;
        std::string bytes;
        std::string reason;
    };
    // Byte strings containing NUL are built with an explicit length, because a plain literal would
    // end at the first one. The version is stored lowest byte first, so 02 00 00 00 reads as 2.
    const Case cases[] = {
        {0, "ZTSW", "bad magic"},
        {0, "ztsv", "bad magic"},
        {0, std::string(4, '\0'), "bad magic"},
        {0, "{\"ch", "bad magic"},
        {4, std::string("\0\0\0\0", 4), "version 0"},
        {4, std::string("\x02\0\0\0", 4), "version 2"},
        {4, "\xff\xff\xff\xff", "version 4294967295"},
    };
    for (const auto& c : cases) {
        std::string bad = *good;
        // Replaces as many bytes as it inserts, so the size stays the same. The checksum covers
        // only what follows the header and still matches, which leaves the magic or the version as
        // the one thing wrong.
        bad.replace(c.at, c.bytes.size(), c.bytes);
        const auto r = Decode(bad);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        ExpectFallback(bad, backup, c.reason);
        ExpectFallback(bad, nullptr, c.reason + ", no backup");
        // The damaged file serves as its own backup. Its address differs from the suite's backup,
        // so ExpectFallback demands a fresh start.
        ExpectFallback(bad, &bad, c.reason + ", damaged backup");
    }
}

TEST_F(HostileSave, RandomGarbageOfManySizes) {
    // State of a xorshift generator. The fixed start gives the same bytes on every run, and it
    // must not be 0, since shifts and xors would keep it 0 for good. It carries on from one size
    // to the next, so the contents differ.
    std::uint32_t x = 2463534242u;
    for (std::size_t size = 0; size < 4096; size += 37) {
        std::string bytes(size, '\0');
        for (auto& ch : bytes) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            ch = static_cast<char>(x & 0xFFU);
        }
        ExpectRejected(bytes, "garbage " + std::to_string(size));
        // Sizes run 0, 37, 74 up to 4070, so only the empty string is too short for this. The
        // others now pass the magic and version tests and are judged on their random length and
        // checksum.
        if (size >= 8) {
            bytes.replace(0, 4, "ZTSV");
            PutU32(bytes, 4, 1);
        }
        ExpectRejected(bytes, "garbage with header " + std::to_string(size));
    }
}

}  // namespace
}  // namespace zt::game::crash
