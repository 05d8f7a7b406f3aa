/*
 * Routes each property through a few helpers to one process-wide store pointer. Getters look at
 * the pointer themselves and fall back when it is null, while setters pass through a check that
 * throws. Install sets the pointer and also hands the path helpers two callbacks, so it has to run
 * before the first write.
 */
#include "registry/AppPrefs.h"

#include <string>
#include <utility>

#include "framework/core/base/Exceptions.h"
#include "helpers/PathConfig.h"
#include "platform/services/Paths.h"
#include "platform/services/Preferences.h"

namespace Varnik::Client {

namespace {

using Platform::Services::IPreferences;

// Returned by reference so that Install and ResetForTests can replace the pointer itself. Being a
// local static, it is built on first use.
std::shared_ptr<IPreferences>& Store() {
    static std::shared_ptr<IPreferences> store;
    return store;
}

IPreferences& Writable() {
    auto& store = Store();
    if (!store) throw Tessil::InvalidOperationException("The preferences are not installed.");
    return *store;
}

// The fallback covers only a missing store or key. With a fallback of true, as for the sound, a
// stored 0 or 2 still reads false.
bool GetFlag(const char* key, bool missing) {
    const auto& store = Store();
    if (!store) return missing;
    const auto stored = store->FindInt(key);
    if (!stored) return missing;
    return *stored == 1;
}

void SetFlag(const char* key, bool value) { Writable().SetInt(key, value ? 1 : 0); }

Tessil::String GetText(const char* key) {
    const auto& store = Store();
    const auto stored = store ? store->FindString(key) : std::nullopt;
    return Tessil::String(stored ? *stored : std::string());
}

void SetText(const char* key, const Tessil::String& value) {
    // An absent text is stored as the empty text: the key then reads back empty.
    Writable().SetString(key, value.str());
}

}  // namespace

void AppPrefs::Install(std::shared_ptr<IPreferences> preferences, std::shared_ptr<Platform::Services::IPaths> paths) {
    // Both arguments are checked before anything is assigned, so a failed call leaves the earlier
    // store and sources in place.
    if (!preferences) throw Tessil::ArgumentNullException("preferences");
    if (!paths) throw Tessil::ArgumentNullException("paths");
    Store() = std::move(preferences);
    // Reads the preference at each call, so a later change of the address is picked up without
    // installing again.
    Helpers::PathConfig::SetResourceUrlSource([]() { return ResoureUrl().str(); });
    // The callback owns the folder service and keeps it alive.
    Helpers::PathConfig::SetPersistentDataSource([paths = std::move(paths)]() { return paths->PersistentDataPath(); });
}

std::shared_ptr<IPreferences> AppPrefs::Preferences() { return Store(); }

bool AppPrefs::DownloadFinished() { return GetFlag(AppPrefKeys::DownloadFinished, false); }
void AppPrefs::DownloadFinished(bool value) { SetFlag(AppPrefKeys::DownloadFinished, value); }
Tessil::String AppPrefs::ResoureUrl() { return GetText(AppPrefKeys::ResoureUrl); }
void AppPrefs::ResoureUrl(const Tessil::String& value) { SetText(AppPrefKeys::ResoureUrl, value); }
Tessil::String AppPrefs::UserId() { return GetText(AppPrefKeys::UserId); }
void AppPrefs::UserId(const Tessil::String& value) { SetText(AppPrefKeys::UserId, value); }
Tessil::String AppPrefs::MD5() { return GetText(AppPrefKeys::MD5); }
void AppPrefs::MD5(const Tessil::String& value) { SetText(AppPrefKeys::MD5, value); }
bool AppPrefs::EnableSound() { return GetFlag(AppPrefKeys::EnableSound, true); }
void AppPrefs::EnableSound(bool value) { SetFlag(AppPrefKeys::EnableSound, value); }
bool AppPrefs::EnableBGM() { return GetFlag(AppPrefKeys::EnableBGM, true); }
void AppPrefs::EnableBGM(bool value) { SetFlag(AppPrefKeys::EnableBGM, value); }

void AppPrefs::ResetForTests() {
    Store().reset();
    Helpers::PathConfig::ResetForTests();
}

}  // namespace Varnik::Client
