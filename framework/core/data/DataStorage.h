#pragma once
// The process-wide store of the game's static definitions: a stack of data
// layers searched from the current one down to the default layer, and one
// registry of raw-data resolvers shared by all layers.
//
// What model code relies on (keep these stable):
//   DataStorage::GetObject<T>(key)   the record of class exactly T under a data
//                                    id or asset key, searched layer by layer;
//                                    null when no layer has one or the record
//                                    found is not a T (never throws for a miss).
//   DataStorage::GetObjects<T>()     every record filed exactly under T by asset
//                                    key, current layer first, each layer in
//                                    the order its keys were first entered; a
//                                    configuration's default is front().
//   DataStorage::GetDataIds<T>(), GetAssetKeys<T>()  the keys, in that order.
//   DataStorage::GetDataId(record), GetAssetKey(record), GetDataObject(record)
//                                    the row identities of a record from data.
//   DataStorage::GetCollection(name), GetRawData(name)  tables and raw texts.
// The sequences are copies: pushing, popping or loading afterwards does not
// change them.
//
// Thread rules: the storage's layer stack takes no lock, so pushing, popping,
// clearing and registering resolvers belong to the main thread; each layer
// locks its own indexes, so look-ups inside a layer are safe from any thread
// while the stack does not change.
#include <memory>
#include <vector>

#include "framework/core/base/IDataReader.h"
#include "framework/core/base/String.h"
#include "framework/core/data/DataCollection.h"
#include "framework/core/data/DataConflictMode.h"
#include "framework/core/data/DataLayer.h"
#include "framework/core/data/DataObject.h"
#include "framework/core/data/RawStringData.h"
#include "framework/core/data/RawStringDataResolver.h"
#include "framework/core/environment/MultiThreadSecurity.h"
#include "framework/core/types/Value.h"

namespace Tessil {

class DataStorage {
public:
    TESSIL_MULTITHREAD_SECURITY(LimitedInOneThread);

    DataStorage() = delete;

    static const std::shared_ptr<DataLayer>& CurrentLayer();
    static const std::shared_ptr<DataLayer>& DefaultLayer();
    // Makes `dataLayer` current; it must not be in the storage already
    // ("Data layer is already in storage.").
    static void PushDataLayer(const std::shared_ptr<DataLayer>& dataLayer);
    // The layer that was current, or null when only the default layer is left.
    static std::shared_ptr<DataLayer> PopDataLayer();

    // Single answers: the first layer in search order that has one.
    static std::shared_ptr<DataCollection> GetCollection(const String& idOrKey);
    static std::shared_ptr<const RawStringDataList> GetRawData(const String& idOrKey);
    static Value GetObject(const String& idOrKey, const RuntimeClass* type);
    template <class T>
    static std::shared_ptr<T> GetObject(const String& idOrKey) {
        if (idOrKey.IsNullOrEmpty()) return nullptr;
        const RuntimeClass* type = &ClassOf<T>();
        if (auto obj = CurrentLayer()->GetObject(idOrKey, type)) return obj.template ObjectAs<T>();
        const auto& stack = Stack();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (auto obj = (*it)->GetObject(idOrKey, type)) return obj.template ObjectAs<T>();
        return nullptr;
    }
    static String GetAssetKey(const Value& obj);
    static String GetDataId(const Value& obj);
    static std::shared_ptr<DataObject> GetDataObject(const Value& obj);

    // Sequences: each layer's sequence in search order, duplicates kept.
    template <class T>
    static std::vector<std::shared_ptr<T>> GetObjects() {
        std::vector<std::shared_ptr<T>> result = CurrentLayer()->GetObjects<T>();
        const auto& stack = Stack();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            auto more = (*it)->GetObjects<T>();
            result.insert(result.end(), more.begin(), more.end());
        }
        return result;
    }
    template <class T>
    static std::vector<String> GetAssetKeys() {
        return GetAssetKeys(&ClassOf<T>());
    }
    template <class T>
    static std::vector<String> GetDataIds() {
        return GetDataIds(&ClassOf<T>());
    }
    static std::vector<std::shared_ptr<Object>> GetObjects(const RuntimeClass* type);
    static std::vector<String> GetAssetKeys(const RuntimeClass* type);
    static std::vector<String> GetDataIds(const RuntimeClass* type);

    // The same operations on the current layer.
    static void AddCollection(const std::shared_ptr<DataCollection>& collection, DataConflictMode mode);
    static void Load(IDataReader* reader, DataConflictMode mode);
    static void Load(const String& json, DataConflictMode mode);
    static std::shared_ptr<DataCollection> LoadCollection(IDataReader* reader, DataConflictMode mode);
    static std::shared_ptr<DataCollection> LoadCollection(const String& json, DataConflictMode mode);

    // Pops and clears every pushed layer, then clears the default layer. The
    // resolvers stay.
    static void Clear();

    // One resolver per class; a second registration for the class fails.
    template <class T>
    static void RegisterRawDataResolver(RawStringDataResolve<T> creation) {
        RegisterResolver(&ClassOf<T>(), std::make_shared<RawStringDataResolver<T>>(std::move(creation)));
    }
    static bool ContainsRawDataResolver(const RuntimeClass* type);
    // The object the resolver registered for exactly `type` makes, or null without one.
    static std::shared_ptr<Object> CreateObjectFromRawData(const String& idOrKey,
                                                           const std::shared_ptr<RawStringData>& data,
                                                           const RuntimeClass* type);
    template <class T>
    static std::shared_ptr<T> CreateObjectFromRawData(const String& idOrKey, const std::shared_ptr<RawStringData>& data) {
        if (!data) throw ArgumentNullException("data");
        auto resolver = std::dynamic_pointer_cast<RawStringDataResolver<T>>(FindResolver(&ClassOf<T>()));
        return resolver ? resolver->Create(idOrKey, data) : nullptr;
    }

    // Tests only: a fresh storage, without resolvers.
    static void ResetForTests();

private:
    // The layers beneath the current one; the top is the back.
    static const std::vector<std::shared_ptr<DataLayer>>& Stack();
    static void RegisterResolver(const RuntimeClass* type, std::shared_ptr<RawStringDataResolver<>> resolver);
    static std::shared_ptr<RawStringDataResolver<>> FindResolver(const RuntimeClass* type);
};

}  // namespace Tessil
