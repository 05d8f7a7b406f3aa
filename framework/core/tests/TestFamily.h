#pragma once
// A small record family with every field kind, registered once per process.
#include "framework/core/types/Record.h"

namespace TessilTest {

inline constexpr const char* TessilNamespace = "TessilTest";

TESSIL_ENUM(Color, Red, Green, Blue)
TESSIL_ENUM(Flags, None = 0, A = 1, B = 2, C = 4)

#define TT_FIELDS_Leaf(F) \
    F(int32_t, Number, 0) \
    F(Tessil::String, Label)

class Leaf : public Tessil::Object {
    TESSIL_RECORD(Leaf, Tessil::Object, TT_FIELDS_Leaf)
};

// A polymorphic base: fields of this type are declared Polymorphic and carry their type key.
class Shape : public Tessil::Object {
    TESSIL_CLASS(Shape, Tessil::Object)
    virtual double Area() const = 0;
};

#define TT_FIELDS_Circle(F) F(float, Radius, 0.0f)
class Circle : public Shape {
    TESSIL_RECORD(Circle, Shape, TT_FIELDS_Circle)
    double Area() const override { return 3.0 * Radius * Radius; }
};

#define TT_FIELDS_Square(F) F(float, Side, 0.0f)
class Square : public Shape {
    TESSIL_RECORD(Square, Shape, TT_FIELDS_Square)
    double Area() const override { return Side * Side; }
};

#define TT_FIELDS_Everything(F)                          \
    F(bool, Flag, false)                                 \
    F(uint8_t, Small, 0)                                 \
    F(int16_t, Short, 0)                                 \
    F(uint16_t, UShort, 0)                               \
    F(int32_t, Int, 0)                                   \
    F(uint32_t, UInt, 0)                                 \
    F(int64_t, Long, 0)                                  \
    F(uint64_t, ULong, 0)                                \
    F(float, Single, 0.0f)                               \
    F(double, Double, 0.0)                               \
    F(Tessil::String, Text)                              \
    F(Tessil::DateTime, When)                            \
    F(Color, Tint, Color::Red)                           \
    F(std::shared_ptr<Leaf>, Child)                      \
    F(Tessil::Polymorphic<std::shared_ptr<Shape>>, Outline) \
    F(std::vector<std::shared_ptr<Leaf>>, Leaves)        \
    F(Tessil::Polymorphic<std::vector<std::shared_ptr<Shape>>>, Shapes) \
    F(std::vector<int32_t>, Numbers)                     \
    F(std::vector<Tessil::String>, Words)                \
    F(std::vector<Color>, Tints)

class Everything : public Tessil::Object {
    TESSIL_RECORD(Everything, Tessil::Object, TT_FIELDS_Everything)
};
TESSIL_FIELD_NAMES(EverythingFields, TT_FIELDS_Everything)

// Holds any value with its type key: nests without a bound in the data.
#define TT_FIELDS_Link(F) F(Tessil::Value, Next)
class Link : public Tessil::Object {
    TESSIL_RECORD(Link, Tessil::Object, TT_FIELDS_Link)
};

// Wire names that are not legal member names.
#define TT_FIELDS_Renamed(F) TESSIL_WIRE_FIELD(F, "_EffAtk", int32_t, EffAtk_, 0) F(int32_t, Plain, 0)
class Renamed : public Tessil::Object {
    TESSIL_RECORD(Renamed, Tessil::Object, TT_FIELDS_Renamed)
};
TESSIL_FIELD_NAMES(RenamedFields, TT_FIELDS_Renamed)

// A present record without fields, alone and inside another record.
#define TT_FIELDS_Hollow(F)
class Hollow : public Tessil::Object {
    TESSIL_RECORD(Hollow, Tessil::Object, TT_FIELDS_Hollow)
};
#define TT_FIELDS_Holder(F)                       \
    F(std::shared_ptr<Hollow>, Inner)             \
    F(std::vector<std::shared_ptr<Hollow>>, Many) \
    F(int32_t, After, 0)
class Holder : public Tessil::Object {
    TESSIL_RECORD(Holder, Tessil::Object, TT_FIELDS_Holder)
};

// A record holding one of its own class (not polymorphic): chains and cycles.
#define TT_FIELDS_Chain(F)                 \
    F(int32_t, Number, 0)                  \
    F(std::shared_ptr<Chain>, Next)
class Chain : public Tessil::Object {
    TESSIL_RECORD(Chain, Tessil::Object, TT_FIELDS_Chain)
};

void RegisterTestFamily();
std::shared_ptr<Everything> MakeEverything();

}  // namespace TessilTest
