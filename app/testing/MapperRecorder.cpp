/*
 * Subscribes to the global mapper and keeps each handed value in arrival order; Stop ends the
 * subscription and the destructor relies on it.
 */
#include "app/testing/MapperRecorder.h"

namespace Varnik::App::Testing {

MapperRecorder::MapperRecorder() : _mapper(Tessil::Dez::Mapping::DezMapper::Global()) {
    _handler = [this](Tessil::Object*, const Tessil::Dez::Mapping::DezMapperHandedEventArgs& e) {
        _handed.push_back({e.RequestType ? e.RequestType->Name() : std::string(), e.Value, e.Handled});
    };
    _mapper->ValueHanded.AddHandler(_handler);
}

MapperRecorder::~MapperRecorder() { Stop(); }

void MapperRecorder::Stop() {
    // The reset pointer marks a stopped recorder, so the destructor may follow an explicit Stop.
    if (!_mapper) return;
    _mapper->ValueHanded.RemoveHandler(_handler);
    _mapper.reset();
}

std::vector<std::string> MapperRecorder::Types() const {
    std::vector<std::string> out;
    for (const auto& h : _handed) out.push_back(h.Type);
    return out;
}

}  // namespace Varnik::App::Testing
