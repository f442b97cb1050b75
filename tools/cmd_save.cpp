// save-json / save-binary: convert a save between its binary and JSON forms.
#include <iostream>

#include "ToolCommand.hpp"
#include "base/TextFile.hpp"
#include "rules/save/AtomicFile.hpp"
#include "rules/save/SaveCodec.hpp"
#include "rules/save/SaveLoadManager.hpp"

namespace zt::tool {
namespace {

using game::AtomicFile;
using game::DataBuffer;
using game::SaveCodec;
using game::SaveLoadManager;

enum class Form { Binary, Json };

// The same checks the game makes before loading, so a file that passes here loads.
bool ReadSave(const std::string& path, Form form, DataBuffer& buffer) {
    // Everything that can fail reports on stderr and returns false, so both commands only have to
    // turn false into exit code 2.
    std::string bytes;
    std::string error;
    if (!AtomicFile::Read(path, bytes, error, SaveLoadManager::kMaxFileBytes)) {
        std::cerr << error << "\n";
        return false;
    }
    // Just one decoder runs, picked by the form, but both fill the same buffer type, so the record
    // check below serves both commands.
    const bool decoded = form == Form::Binary ? SaveCodec::DecodeBinary(bytes, buffer, error)
                                              : SaveCodec::DecodeJson(bytes, buffer, error);
    // The records are checked only after a successful decode, so error holds the message of
    // whichever step failed.
    if (!decoded || !SaveLoadManager::ValidateRecords(buffer, error)) {
        std::cerr << path << ": " << error << "\n";
        return false;
    }
    return true;
}

// Only the JSON goes to stdout, so the output can be redirected straight into a file.
int SaveJson(const Args& args) {
    if (args.size() != 1) return UsageError("save-json");
    DataBuffer buffer;
    if (!ReadSave(args[0], Form::Binary, buffer)) return 2;
    std::cout << SaveCodec::EncodeJson(buffer) << "\n";
    return 0;
}

// The input is read, decoded and checked before OUT is looked at, so a bad JSON file ends the
// command with OUT untouched.
int SaveBinary(const Args& args) {
    if (args.size() != 2) return UsageError("save-binary");
    DataBuffer buffer;
    if (!ReadSave(args[0], Form::Json, buffer)) return 2;
    std::string error;
    // This has to come before the write: a refusal returns 2 with nothing written.
    if (!zt::MayReplaceFile(args[1], error)) {
        std::cerr << error << "\n";
        return 2;
    }
    const auto written = AtomicFile::Write(args[1], SaveCodec::EncodeBinary(buffer), false);
    if (!written.ok) {
        std::cerr << written.error << "\n";
        return 2;
    }
    std::cout << args[1] << ": " << buffer.chuncks.size() << " chunks written\n";
    return 0;
}

}  // namespace
}  // namespace zt::tool

ZT_TOOL_COMMAND("save-json", "save-json SAVEFILE", "a binary save as its JSON form (one line)",
                zt::tool::SaveJson);
ZT_TOOL_COMMAND("save-binary", "save-binary JSONFILE OUT",
                "the JSON form of a save back to a binary save (written atomically)",
                zt::tool::SaveBinary);
