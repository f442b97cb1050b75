#pragma once
// A folder that refuses every change, as a read-only folder (EACCES) or file
// system (EROFS) answers. Root ignores folder permissions, and CI runs as
// root, so the refusal is injected: this test program defines open, rename,
// link and unlink itself (link-time interposition) and answers for paths in
// the folder while a ReadOnlyFolder is alive. Other paths pass straight on.

#include <string>

namespace zt::testsupport {

class ReadOnlyFolder {
public:
    ReadOnlyFolder(const std::string& folder, int error);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Calls refused so far: a test that sees none did not reach the folder.
    static int Refused();
};

}  // namespace zt::testsupport
