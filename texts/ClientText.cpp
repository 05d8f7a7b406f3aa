#include "texts/ClientText.h"

#include "model/definitions/ClientTextInfo.h"
#include "model/registry/ModelData.h"

namespace Varnik::Data {

namespace {

std::shared_ptr<Model::ClientTextInfo> Find(std::string_view key) {
    std::string recordKey;
    recordKey.reserve(ClientText::KeyPrefix.size() + key.size());
    recordKey.append(ClientText::KeyPrefix).append(key);
    return Model::ModelData::Get<Model::ClientTextInfo>(Tessil::String(std::move(recordKey)));
}

}  // namespace

std::string ClientText::GetText(std::string_view key) {
    auto record = Find(key);
    return record ? record->Text.str() : std::string();
}

std::string ClientText::GetTextFormat(std::string_view key, std::span<const Tessil::FormatArg> args) {
    auto record = Find(key);
    if (!record) return std::string();
    return Tessil::Fmt::FormatSafeArray(record->Text.view(), args.data(), args.size());
}

std::span<const std::string_view> ClientText::Keys() noexcept {
#define VARNIK_CLIENT_TEXT_NAME(K) std::string_view(#K),
    static constexpr std::string_view keys[] = {VARNIK_CLIENT_TEXT_KEYS(VARNIK_CLIENT_TEXT_NAME)};
#undef VARNIK_CLIENT_TEXT_NAME
    return keys;
}

}  // namespace Varnik::Data
