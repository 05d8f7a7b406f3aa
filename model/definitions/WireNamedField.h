#pragma once
// A record field whose wire name is no legal C++ name ("_EffAtk" is reserved):
// inside a field list, VARNIK_WIRE_FIELD(F, "_EffAtk", int32_t, EffAtk_, 0)
// declares the member EffAtk_ and gives it the node name and field-name
// constant "_EffAtk". It forwards to the field macro that the record macros
// pass in, so it follows their member, visit and name forms.
#include "framework/core/types/Record.h"

#define VARNIK_WIRE_FIELD(F, Wire, T, N, ...) VARNIK_WIRE_##F(Wire, T, N, __VA_ARGS__)
#define VARNIK_WIRE_TESSIL_DECLARE_FIELD(Wire, T, N, ...) TESSIL_DECLARE_FIELD(T, N, __VA_ARGS__)
#define VARNIK_WIRE_TESSIL_VISIT_FIELD(Wire, T, N, ...) \
    v(::Tessil::FieldInfo<TessilSelf, T>{std::string_view(Wire), &TessilSelf::N});
#define VARNIK_WIRE_TESSIL_FIELD_NAME(Wire, T, N, ...) static constexpr const char* N = Wire;
