#pragma once
// The program's folders under the XDG base directories. A base directory
// variable that is unset, empty or relative is ignored, as the XDG base
// directory rules ask, and the default under the home folder is used.
#include <string>

namespace Platform::Services {

class XdgFolders {
public:
    // The program's own folder name inside each base directory.
    static constexpr const char* ProgramFolder = "varnik";

    // $HOME when it is absolute, else the account's home from the password
    // database. InvalidOperationException when neither gives one.
    static std::string Home();
    // $XDG_CONFIG_HOME/varnik, default ~/.config/varnik.
    static std::string ConfigFolder();
    // $XDG_DATA_HOME/varnik, default ~/.local/share/varnik.
    static std::string DataFolder();

    // The value of `variable` when it is an absolute path, else `fallback`
    // below the home folder.
    static std::string BaseFolder(const char* variable, const char* fallback);
};

}  // namespace Platform::Services
