#pragma once
// SaveFiles: the player's own copy of the saved game, as a file they keep, behind the settings
// window's "Export save" and "Import save". The file is the save document of
// platform/store/save_document.h, the same one `rockbeam --export-save` writes and
// `--import-save` reads, so a game moves between the desktop and a phone either way.
//
// The desktop has none (the buttons are hidden there: the two command-line options do this,
// with the game closed); the browser has one (platform/web/web_save_files.h): a download, and
// an upload that is checked completely, backs the current state up and replaces it. Both finish
// later (the player picks a file); their outcome is the service's to show.
//
// The current service is SaveFiles::Current(). Main thread only.
namespace rb {

class SaveFiles {
public:
    virtual ~SaveFiles() = default;
    // Whether this platform offers the two buttons.
    virtual bool available() const = 0;
    // Hands the player the saved state as a file.
    virtual void Export() = 0;
    // Asks the player for a file and, if it is a save the game accepts, makes it the saved state.
    virtual void Import() = 0;

    // Exports and imports started, and imports that replaced the saved state.
    int exports() const { return exports_; }
    int imports() const { return imports_; }

    // The installed service, or the built-in one that offers nothing.
    static SaveFiles& Current();
    // Installs one (not owned; nullptr: back to the built-in one); returns the previous one.
    static SaveFiles* SetCurrent(SaveFiles* files);

protected:
    int exports_ = 0, imports_ = 0;
};

}  // namespace rb
