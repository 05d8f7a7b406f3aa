/*
 * Masks secret values in log text and in the object a log entry carries. Scrub walks the text
 * once, copying ordinary characters and replacing the value after each secret name; MaskMessage
 * applies it to a copy of the entry, then runs the installed data mask on the logged object.
 * IsSecret and Scrub share one name list and one case-insensitive comparison. The data mask is a
 * process-wide atomic pointer, so it can be installed while other threads log.
 */
#include "framework/core/environment/SecretText.h"

#include <atomic>
#include <cctype>

#include "framework/core/environment/LogMessage.h"

namespace Tessil {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsWordChar(char c) noexcept { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool EndsBareValue(char c) noexcept {
    return std::isspace(static_cast<unsigned char>(c)) || c == ',' || c == ';' || c == '}' || c == ']' || c == ')' ||
           c == '"' || c == '&';
}

}  // namespace

const std::vector<std::string>& SecretText::SecretNames() {
    // Never destroyed: a client closed by a static's destructor at exit still
    // logs through the mask.
    static const auto* const names = new std::vector<std::string>{"Password", "MD5", "OpToken"};
    return *names;
}

bool SecretText::IsSecret(std::string_view memberName) noexcept {
    for (const std::string& name : SecretNames())
        if (EqualsIgnoreCase(memberName, name)) return true;
    return false;
}

std::string SecretText::Scrub(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A secret name as a whole word at i?
        std::size_t nameLength = 0;
        // A name counts only as a whole word: in MyPassword the y before it rules the match out,
        // while an opening quote before it does not.
        if (i == 0 || !IsWordChar(text[i - 1])) {
            for (const std::string& name : SecretNames()) {
                if (text.size() - i >= name.size() && EqualsIgnoreCase(text.substr(i, name.size()), name) &&
                    (i + name.size() == text.size() || !IsWordChar(text[i + name.size()]))) {
                    nameLength = name.size();
                    break;
                }
            }
        }
        if (nameLength == 0) {
            out += text[i++];
            continue;
        }
        // Name, optional closing quote, spaces, separator, spaces.
        std::size_t j = i + nameLength;
        if (j < text.size() && text[j] == '"') ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        // Without a separator this is a plain mention of the name, copied as it stands; i moves
        // past the whole word.
        if (j >= text.size() || (text[j] != ':' && text[j] != '=')) {
            out.append(text.substr(i, nameLength));
            i += nameLength;
            continue;
        }
        ++j;
        while (j < text.size() && text[j] == ' ') ++j;
        // Name and separator keep their own spelling and spacing: Password = abc, x becomes
        // Password = ******, x.
        out.append(text.substr(i, j - i));
        if (j < text.size() && text[j] == '"') {
            // Quoted: up to the closing quote, skipping escaped characters.
            std::size_t k = j + 1;
            while (k < text.size() && text[k] != '"') k += (text[k] == '\\' && k + 1 < text.size()) ? 2 : 1;
            // An unclosed quote masks the rest of the text, and no closing quote is added.
            out += '"';
            out += Mask;
            if (k < text.size()) out += '"';
            i = k < text.size() ? k + 1 : text.size();
        } else {
            std::size_t k = j;
            while (k < text.size() && !EndsBareValue(text[k])) ++k;
            // An empty bare value gets no mask. The ending character stays at i for the main loop
            // to copy.
            if (k > j) out += Mask;
            i = k;
        }
    }
    return out;
}

namespace {
std::atomic<SecretText::DataMask>& InstalledDataMask() {
    static std::atomic<SecretText::DataMask> mask{nullptr};
    return mask;
}
}  // namespace

void SecretText::InstallDataMask(DataMask mask) noexcept { InstalledDataMask().store(mask, std::memory_order_release); }

LogMessage SecretText::MaskMessage(const LogMessage& message) {
    LogMessage masked = message;
    masked.Text = Scrub(message.Text);
    if (masked.Data.has_value()) {
        // This acquire load pairs with the release store in InstallDataMask.
        const DataMask mask = InstalledDataMask().load(std::memory_order_acquire);
        if (mask) masked.Data = mask(message.Data);
    }
    return masked;
}

}  // namespace Tessil
