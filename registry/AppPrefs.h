#pragma once
// Typed access to the stored preferences, one property per key. Every call
// goes to the store: nothing is cached, so two readers never disagree.
// A flag is stored as the integer 1 or 0 and reads true only for exactly 1;
// a text reads empty when its key is missing, and a cleared text is stored
// as the empty text.
//
// The login token ("MD5") and the device's user id ("userId") are
// credentials: they live only in the preference file, which is readable by
// the user alone, and nothing here logs a value.
#include <memory>

#include "framework/core/base/String.h"

namespace Platform::Services {
class IPreferences;
class IPaths;
}  // namespace Platform::Services

namespace Varnik::Client {

// The keys of the store.
#define VARNIK_APP_PREF_KEYS(K)                  \
    K(DownloadFinished, "DownloadFinished")      \
    K(ResoureUrl, "ResUrl")                      \
    K(UserId, "userId")                          \
    K(MD5, "MD5")                                \
    K(EnableSound, "Sound")                      \
    K(EnableBGM, "BGM")

namespace AppPrefKeys {
#define VARNIK_APP_PREF_KEY(Property, Key) inline constexpr const char* Property = Key;
VARNIK_APP_PREF_KEYS(VARNIK_APP_PREF_KEY)
#undef VARNIK_APP_PREF_KEY
}  // namespace AppPrefKeys

class AppPrefs {
public:
    // Uses the store from now on and installs the resource address and the
    // persistent-data folder as the path helpers' sources. ArgumentNullException
    // for a missing store or folder service.
    static void Install(std::shared_ptr<Platform::Services::IPreferences> preferences,
                        std::shared_ptr<Platform::Services::IPaths> paths);

    // Without an installed store the getters give the missing-key values and
    // the setters throw InvalidOperationException: a write is never dropped
    // silently.
    static bool DownloadFinished();
    static void DownloadFinished(bool value);
    static Tessil::String ResoureUrl();
    static void ResoureUrl(const Tessil::String& value);
    static Tessil::String UserId();
    static void UserId(const Tessil::String& value);
    static Tessil::String MD5();
    static void MD5(const Tessil::String& value);
    // True when missing.
    static bool EnableSound();
    static void EnableSound(bool value);
    static bool EnableBGM();
    static void EnableBGM(bool value);

    // The installed store (null before Install), for the stores that keep
    // their own entries in it (the local save "level").
    static std::shared_ptr<Platform::Services::IPreferences> Preferences();

    // Tests only: forgets the store and the path helpers' sources.
    static void ResetForTests();
};

}  // namespace Varnik::Client
