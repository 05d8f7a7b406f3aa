#pragma once
// The keyed table of one configuration record type: filled from one section
// of a configuration document, then read-only. Keys are compared exactly
// (case-sensitive); `ToArray` lists the records in the order in which their
// keys were first stored.
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/XmlRecord.h"
#include "framework/core/base/Exceptions.h"
#include "framework/core/base/String.h"

namespace Varnik::Infos {

template <class T>
class InfoManager {
public:
    using Ptr = std::shared_ptr<T>;

    InfoManager(std::string pathPrefix, std::string notFoundMessage)
        : _pathPrefix(std::move(pathPrefix)), _notFoundMessage(std::move(notFoundMessage)) {}
    virtual ~InfoManager() = default;
    InfoManager(const InfoManager&) = delete;
    InfoManager& operator=(const InfoManager&) = delete;

    // Reads one record per element child of `section`, in document order.
    // Without `append` the table is emptied first and a key met twice is an
    // error; with it a record replaces the one of its key in place. An error
    // ends the reading at once; the records stored before it stay.
    void ReadXml(pugi::xml_node section, bool append) {
        if (!section) throw Tessil::ArgumentNullException("数据表不存在");
        if (!append) Clear();
        for (pugi::xml_node child = section.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            // The writer's mark for an absent record: there is nothing to store.
            if (Xml::IsAbsentRecord(child)) continue;
            pugi::xml_node keyElement = Xml::FirstChildElement(child, "Key");
            const std::string keyText = keyElement ? Xml::InnerMarkup(keyElement) : std::string();
            if (keyText.empty()) throw Tessil::ArgumentNullException("Key = null.");

            Ptr record = XmlRecordCodec<T>::Read(child, nullptr, _pathPrefix + keyText);
            // A key of markup alone (a comment) reads as empty text. Stored under
            // "", the record would answer every unset key reference, which must
            // find nothing.
            const Tessil::String& key = record->Key;
            if (key.IsNullOrEmpty()) throw Tessil::ArgumentNullException("Key = null.");

            auto found = _items.Index.find(key.str());
            if (found != _items.Index.end()) {
                if (!append)
                    throw Tessil::InvalidOperationException("An item with the same key has already been added. Key: " +
                                                            key.str());
                _items.Order[found->second] = record;
            } else {
                _items.Index.emplace(key.str(), _items.Order.size());
                _items.Order.push_back(record);
            }
            OnRecordStored(record);
        }
    }

    // The record of `key`; for a key that is none or not in the table, none,
    // or with `mustGet` an InvalidOperationException whose message is the
    // table's not-found message followed by the key.
    Ptr GetInfo(const Tessil::String& key, bool mustGet) const {
        if (!key.IsNull()) {
            auto found = _items.Index.find(key.str());
            if (found != _items.Index.end()) return _items.Order[found->second];
        }
        if (mustGet) throw Tessil::InvalidOperationException(_notFoundMessage + key.str());
        return nullptr;
    }

    int32_t Count() const noexcept { return static_cast<int32_t>(_items.Order.size()); }

    void Clear() noexcept {
        _items.Index.clear();
        _items.Order.clear();
        OnCleared();
    }

    std::vector<Ptr> ToArray() const { return _items.Order; }

protected:
    // The table's step after storing each record.
    virtual void OnRecordStored(const Ptr&) {}
    // The table's step after it was emptied.
    virtual void OnCleared() noexcept {}

private:
    struct Items {
        std::unordered_map<std::string, std::size_t> Index;
        std::vector<Ptr> Order;
    };

    std::string _pathPrefix;
    std::string _notFoundMessage;
    Items _items;
};

}  // namespace Varnik::Infos
