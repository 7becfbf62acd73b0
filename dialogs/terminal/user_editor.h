#pragma once
// A text handed to the user's own editor: written to a temporary file, the editor started on
// it ($VISUAL, then $EDITOR, then Debian's /usr/bin/editor, then vi), the file read back. The
// file is removed when the EditFile goes, unless Keep() was called to leave the user's text.
#include <optional>
#include <string>
#include <string_view>

namespace pellan::dialogs {

// The editor command: $VISUAL, else $EDITOR, else the first fallback that exists.
std::string EditorCommand();

class EditFile {
public:
    // Null with error set when the file cannot be made.
    static std::optional<EditFile> Create(std::string_view contents, std::string& error);
    EditFile(EditFile&& other) noexcept : path_(std::move(other.path_)), kept_(other.kept_) { other.path_.clear(); }
    EditFile& operator=(EditFile&&) = delete;
    ~EditFile();

    const std::string& Path() const { return path_; }
    // Runs the editor on the file and waits for it; false with message set when it could not
    // run or did not exit with status 0.
    bool RunEditor(std::string& message) const;
    std::optional<std::string> Read() const;
    void Keep() { kept_ = true; }

private:
    explicit EditFile(std::string path) : path_(std::move(path)) {}
    std::string path_;
    bool kept_ = false;
};

}  // namespace pellan::dialogs
