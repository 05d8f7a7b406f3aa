// The definition store's load of a downloaded data file, as JSON text or, when
// FUZZ_DATA_LZ4 is 1, in its LZ4 form; then the model caches' rebuild, as the
// boot's data stage runs it, and every record loaded encoded again.
#include <cstdint>

#include "framework/core/data/DataExtensions.h"
#include "framework/core/data/DataStorage.h"
#include "framework/core/types/ObjectType.h"
#include "fuzz/FuzzSupport.h"
#include "model/registry/Model.h"
#include "model/registry/ModelFormatter.h"

using namespace Tessil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Varnik::Fuzz::RegisterAsClient();
    DataStorage::Clear();
    // A load that fails keeps what it took in before the failure: the caches
    // are rebuilt over that too.
#if FUZZ_DATA_LZ4
    Varnik::Fuzz::Refused(
        [&] { DataExtensions::LoadCompressed(std::span<const uint8_t>(data, size), DataConflictMode::Override); });
#else
    Varnik::Fuzz::Refused(
        [&] { DataStorage::Load(String(Varnik::Fuzz::AsText(data, size)), DataConflictMode::Override); });
#endif
    Varnik::Fuzz::Refused([] { Varnik::Model::Model::CreateCache(); });

    if (auto family = ObjectType::GetFamily(String(Varnik::Model::ModelFormatter::FamilyKey))) {
        for (const auto& info : family->TypeInfos()) {
            if (!info->IsClass()) continue;
            for (const auto& record : DataStorage::GetObjects(info->Type())) Varnik::Fuzz::ReEncode(Value(record));
        }
    }
    return 0;
}
