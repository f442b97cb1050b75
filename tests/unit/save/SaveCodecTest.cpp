/*
 * Tests the two save formats, JSON text and a checksummed binary file, by encoding and decoding
 * the same DataBuffer. Round trips show that neither form loses anything, and one test spells out
 * the binary layout byte by byte. The damage tests take a good file, change bytes at known offsets
 * and expect a particular reason. Because a wrong checksum would hide structural faults, such
 * edits pass through Reseal first. Failed decodes must also leave the output buffer empty.
 */
#include "rules/save/SaveCodec.hpp"

#include <gtest/gtest.h>

#include "save/SaveTestUtil.hpp"

namespace zt::game {
namespace {

// Gathers the awkward cases: escaped quotes, an empty text, an embedded NUL, multi-byte
// characters, and a chunk with neither name nor texts. The damage tests rely on there being four
// chunks, with the empty one last.
DataBuffer SampleBuffer() {
    DataBuffer b;
    BufferChunk lock("Zentaro.LockableContent");
    lock.jsonChunk.push_back(R"({"id":"A","unlocked":true,"completed":false,"stars":2})");
    BufferChunk player("Zentaro.PersistentData");
    player.jsonChunk.push_back(R"({"id":"PersistentData","gameLanguage":"Fran\u00e7ais \"x\""})");
    BufferChunk odd("Other.Class");
    // The explicit length 6 is needed because a plain literal would stop at the NUL.
    odd.jsonChunk = {"", "{}", std::string("nul\0in", 6), "\xe6\x97\xa5\xf0\x9f\x98\x80"};
    BufferChunk empty("");
    b.chuncks = {lock, player, odd, empty};
    return b;
}

// Stores the value lowest byte first, so 21 becomes 15 00 00 00. The string must already have four
// bytes at `at`.
void PutU32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Re-seals a payload edited by a test so only the structure is judged.
std::string Reseal(std::string file) {
    // Offset 8 holds the payload length and offset 12 its checksum. The checksum covers only what
    // follows the header, so rewriting the length does not affect it.
    PutU32(file, 8, static_cast<std::uint32_t>(file.size() - SaveCodec::kHeaderSize));
    PutU32(file, 12, SaveCodec::Crc32(std::string_view(file).substr(SaveCodec::kHeaderSize)));
    return file;
}

TEST(SaveCodec, JsonFormIsCompactWithFieldsInOrder) {
    DataBuffer b;
    BufferChunk c("Zentaro.LockableContent");
    c.jsonChunk.push_back(R"({"id":"A","stars":1})");
    b.chuncks.push_back(c);
    b.chuncks.emplace_back("Zentaro.PersistentData");
    // Each record is itself JSON but is stored as a string, hence the escaped quotes. The key is
    // spelled "chuncks" in the format, so correcting it would change the files.
    EXPECT_EQ(SaveCodec::EncodeJson(b),
              R"({"chuncks":[{"classTypeName":"Zentaro.LockableContent","jsonChunk":)"
              R"(["{\"id\":\"A\",\"stars\":1}"]},)"
              R"({"classTypeName":"Zentaro.PersistentData","jsonChunk":[]}]})");
    EXPECT_EQ(SaveCodec::EncodeJson(DataBuffer{}), R"({"chuncks":[]})");
}

TEST(SaveCodec, BothFormsRoundTripAndConvertIntoEachOther) {
    const DataBuffer original = SampleBuffer();
    DataBuffer fromJson;
    DataBuffer fromBinary;
    std::string error;
    ASSERT_TRUE(SaveCodec::DecodeJson(SaveCodec::EncodeJson(original), fromJson, error)) << error;
    ASSERT_TRUE(SaveCodec::DecodeBinary(SaveCodec::EncodeBinary(original), fromBinary, error))
        << error;
    EXPECT_EQ(fromJson, original);
    EXPECT_EQ(fromBinary, original);
    // JSON -> binary -> JSON gives the same text back.
    DataBuffer again;
    ASSERT_TRUE(SaveCodec::DecodeBinary(SaveCodec::EncodeBinary(fromJson), again, error));
    EXPECT_EQ(SaveCodec::EncodeJson(again), SaveCodec::EncodeJson(original));
}

TEST(SaveCodec, BinaryLayoutIsTheDocumentedOne) {
    DataBuffer b;
    BufferChunk c("AB");
    c.jsonChunk.push_back("xyz");
    b.chuncks.push_back(c);
    const std::string file = SaveCodec::EncodeBinary(b);
    // Chunk count 1, name length 2, "AB", text count 1, text length 3, "xyz": 4+4+2+4+4+3 = 21
    // bytes. The length is given explicitly because the literal contains NULs.
    const std::string payload(
        "\x01\0\0\0"
        "\x02\0\0\0"
        "AB"
        "\x01\0\0\0"
        "\x03\0\0\0"
        "xyz",
        21);
    // The header is the four letters, then version 1, payload length 0x15 (21) and checksum, each
    // as four bytes with the lowest first.
    std::string header("ZTSV\x01\0\0\0", 8);
    header += std::string("\x15\0\0\0", 4);
    // Taken from the codec itself, so this test fixes only where the checksum sits; its value is
    // checked against known results in the next test.
    const std::uint32_t crc = SaveCodec::Crc32(payload);
    for (int i = 0; i < 4; ++i) header.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
    EXPECT_EQ(file, header + payload);
}

TEST(SaveCodec, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(SaveCodec::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(SaveCodec::Crc32(""), 0u);
    EXPECT_EQ(SaveCodec::Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(SaveCodec, Utf8Validation) {
    struct Case {
        std::string text;
        bool valid;
    };
    // Several cases sit right at a limit that depends on the second byte: after ED, 9F is the last
    // one allowed because A0 begins the surrogates, and after F4, 8F is the last because 90 would
    // pass U+10FFFF.
    const Case cases[] = {
        {"", true},
        {"plain ascii", true},
        {std::string("\0", 1), true},
        {"\xc3\xa8", true},           // è
        {"\xe2\x82\xac", true},       // €
        {"\xf0\x9f\x98\x80", true},   // emoji
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF
        {"\xed\x9f\xbf", true},       // U+D7FF
        {"\xee\x80\x80", true},       // U+E000
        {"\x80", false},              // lone continuation
        {"\xc3", false},              // truncated
        {"\xc0\xaf", false},          // overlong '/'
        {"\xc1\xbf", false},          // overlong
        {"\xe0\x80\xaf", false},      // overlong
        {"\xf0\x80\x80\xaf", false},  // overlong
        {"\xed\xa0\x80", false},      // surrogate D800
        {"\xf4\x90\x80\x80", false},  // above U+10FFFF
        {"\xf5\x80\x80\x80", false},  // invalid lead
        {"\xff", false},
        {"\xe2\x82", false},        // truncated 3-byte
        {"\xe2\x28\xa1", false},    // bad continuation
        {"ok\xc3\xa8\xc3", false},  // truncated at end
    };
    for (const auto& c : cases) {
        // PrintToString escapes the bytes, so a failure stays readable even for invalid text.
        EXPECT_EQ(SaveCodec::IsValidUtf8(c.text), c.valid) << ::testing::PrintToString(c.text);
    }
}

TEST(SaveCodec, JsonDecodeRejectsWrongShapes) {
    // Covers missing fields, wrong types at each level, a lone surrogate written as an escape, a
    // raw 0xFF byte, trailing text and cut-off input.
    const char* bad[] = {
        "",
        "[]",
        "{}",
        R"({"chuncks":{}})",
        R"({"chuncks":[1]})",
        R"({"chuncks":[{"jsonChunk":[]}]})",
        R"({"chuncks":[{"classTypeName":1,"jsonChunk":[]}]})",
        R"({"chuncks":[{"classTypeName":"A"}]})",
        R"({"chuncks":[{"classTypeName":"A","jsonChunk":"x"}]})",
        R"({"chuncks":[{"classTypeName":"A","jsonChunk":[1]}]})",
        R"({"chuncks":[{"classTypeName":"A","jsonChunk":["\ud800"]}]})",
        "{\"chuncks\":[{\"classTypeName\":\"\xff\",\"jsonChunk\":[]}]}",
        R"({"chuncks":[]} x)",
        R"({"chuncks":[)",
    };
    for (const char* text : bad) {
        // Starts filled, so finding it empty afterwards proves that a failed decode clears old
        // content.
        DataBuffer out = SampleBuffer();
        std::string error;
        EXPECT_FALSE(SaveCodec::DecodeJson(text, out, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_TRUE(out.chuncks.empty()) << text;
    }
    DataBuffer out;
    std::string error;
    // Unknown fields and surrounding blanks are accepted at both levels.
    EXPECT_TRUE(SaveCodec::DecodeJson(
        R"( {"extra":1,"chuncks":[{"classTypeName":"A","jsonChunk":[],"more":2}]} )", out, error))
        << error;
    ASSERT_EQ(out.chuncks.size(), 1u);
    EXPECT_EQ(out.chuncks[0].classTypeName, "A");
}

TEST(SaveCodec, BinaryDecodeRejectsDamageWithAReason) {
    // In this file the header takes bytes 0 to 15, the chunk count starts at 16, the first name's
    // length at 20 and the name itself at 24.
    const std::string good = SaveCodec::EncodeBinary(SampleBuffer());
    struct Case {
        std::string name;
        std::string bytes;
        std::string reasonPart;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", "", "truncated header"});
    cases.push_back({"short magic", "ZT", "truncated header"});
    // Longer than a header on purpose, so the magic is judged rather than the length.
    cases.push_back({"other magic", "PK\x03\x04 and more bytes here", "bad magic"});
    cases.push_back({"header only part", good.substr(0, 10), "truncated header"});
    std::string v2 = good;
    // The version lies outside the checksummed part, so this edit needs no resealing.
    v2[4] = 2;
    cases.push_back({"version 2", v2, "version 2"});
    std::string v0 = good;
    v0[4] = 0;
    cases.push_back({"version 0", v0, "version 0"});
    cases.push_back({"truncated payload", good.substr(0, good.size() - 1), "truncated"});
    cases.push_back({"trailing byte", good + "x", "trailing"});
    std::string flipped = good;
    // The sample is much longer than two headers, so its middle byte falls in the payload.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x01);
    cases.push_back({"flipped payload bit", flipped, "checksum"});
    std::string badCrc = good;
    badCrc[12] = static_cast<char>(badCrc[12] ^ 0x80);
    cases.push_back({"flipped crc bit", badCrc, "checksum"});
    std::string hugeLength = good;
    // The length must be compared with the bytes present: added to the 16-byte header in 32 bits,
    // 0xFFFFFFFF would wrap to 15 and look small.
    PutU32(hugeLength, 8, 0xFFFFFFFFu);
    cases.push_back({"absurd payload length", hugeLength, "truncated"});

    // Structural damage behind a valid checksum.
    std::string hugeCount = good;
    PutU32(hugeCount, 16, 0xFFFFFFFFu);
    cases.push_back({"absurd chunk count", Reseal(hugeCount), "chunk count"});
    std::string hugeName = good;
    PutU32(hugeName, 20, 0x7FFFFFFFu);
    cases.push_back({"absurd name length", Reseal(hugeName), "class name length"});
    std::string moreChunks = good;
    // The sample has four chunks. Asking for five runs out of data, whereas three, below, leaves
    // the last chunk's eight bytes unread.
    PutU32(moreChunks, 16, 5);
    cases.push_back({"one chunk too many", Reseal(moreChunks), "truncated"});
    std::string fewerChunks = good;
    PutU32(fewerChunks, 16, 3);
    cases.push_back({"one chunk too few", Reseal(fewerChunks), "trailing"});
    std::string badName = good;
    // 0xC0 can never begin a UTF-8 character.
    badName[24] = static_cast<char>(0xC0);
    cases.push_back({"invalid UTF-8 name", Reseal(badName), "UTF-8"});
    // Three bytes where the chunk count needs four. The copied header still describes the old
    // payload until Reseal corrects it.
    const std::string onlyCount =
        Reseal(std::string(good.substr(0, 16)) + std::string("\x01\0\0", 3));
    cases.push_back({"payload shorter than a count", onlyCount, "truncated"});
    // One chunk with an empty name, then a claim of 0x3FFFFFFF texts with no bytes left to hold
    // any.
    std::string strCount = std::string(good.substr(0, 16)) + std::string(
                                                                 "\x01\0\0\0"
                                                                 "\x00\0\0\0"
                                                                 "\xff\xff\xff\x3f",
                                                                 12);
    cases.push_back({"absurd string count", Reseal(strCount), "string count"});
    // The text claims nine bytes but only "abc" follows: 4*4 + 3 = 19 bytes in all.
    std::string strLen = std::string(good.substr(0, 16)) + std::string(
                                                               "\x01\0\0\0"
                                                               "\x00\0\0\0"
                                                               "\x01\0\0\0"
                                                               "\x09\0\0\0"
                                                               "abc",
                                                               19);
    cases.push_back({"string longer than the rest", Reseal(strLen), "record text length"});
    // The text length of 2 is exact, so the length check passes and only the encoding can be at
    // fault: ED A0 starts a surrogate and lacks its third byte.
    std::string badText = std::string(good.substr(0, 16)) + std::string(
                                                                "\x01\0\0\0"
                                                                "\x00\0\0\0"
                                                                "\x01\0\0\0"
                                                                "\x02\0\0\0"
                                                                "\xed\xa0",
                                                                18);
    cases.push_back({"surrogate in text", Reseal(badText), "UTF-8"});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataBuffer out = SampleBuffer();
        std::string error;
        EXPECT_FALSE(SaveCodec::DecodeBinary(c.bytes, out, error));
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << error;
        EXPECT_TRUE(out.chuncks.empty());
    }
}

TEST(SaveCodec, EmptyBufferIsAValidFile) {
    DataBuffer out = SampleBuffer();
    std::string error;
    ASSERT_TRUE(SaveCodec::DecodeBinary(SaveCodec::EncodeBinary(DataBuffer{}), out, error))
        << error;
    EXPECT_TRUE(out.chuncks.empty());
    // An empty buffer still stores its chunk count of zero, hence the four bytes after the header.
    EXPECT_EQ(SaveCodec::EncodeBinary(DataBuffer{}).size(), SaveCodec::kHeaderSize + 4);
}

}  // namespace
}  // namespace zt::game
