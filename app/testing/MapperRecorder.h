#pragma once
// Sees every value handed to the global mapper, in order, whether a handler
// took it or not: a test reads which dialog or window record the code asked
// for without standing in for the window. It listens from construction to
// destruction (or Stop), to the mapper that was global when it was made.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/types/Object.h"
#include "framework/reactive/DezMapper.h"

namespace Varnik::App::Testing {

class MapperRecorder {
public:
    struct Handed {
        std::string Type;  // the handed type's name, "OkDialogVo"
        std::shared_ptr<Tessil::Object> Value;  // null for a value that is no Object
        bool Handled;  // a handler took it
    };

    MapperRecorder();
    ~MapperRecorder();
    MapperRecorder(const MapperRecorder&) = delete;
    MapperRecorder& operator=(const MapperRecorder&) = delete;

    // Stops listening; what was seen stays.
    void Stop();

    const std::vector<Handed>& All() const noexcept { return _handed; }
    // The handed type names, in order.
    std::vector<std::string> Types() const;
    // Every handed value of type T, in order.
    template <class T>
    std::vector<std::shared_ptr<T>> Of() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& h : _handed)
            if (auto v = std::dynamic_pointer_cast<T>(h.Value)) out.push_back(std::move(v));
        return out;
    }
    // The last handed value of type T, or null.
    template <class T>
    std::shared_ptr<T> Last() const {
        for (auto it = _handed.rbegin(); it != _handed.rend(); ++it)
            if (auto v = std::dynamic_pointer_cast<T>(it->Value)) return v;
        return nullptr;
    }
    void Clear() { _handed.clear(); }

private:
    std::shared_ptr<Tessil::Dez::Mapping::DezMapper> _mapper;
    Tessil::Dez::DezSyncEvent<Tessil::Dez::Mapping::DezMapperHandedEventArgs>::Handler _handler;
    std::vector<Handed> _handed;
};

}  // namespace Varnik::App::Testing
