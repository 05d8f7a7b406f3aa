/*
 * Fills one TypeFamily with the test enums and records and hands it to ObjectType, and builds a
 * populated Everything as sample data. The two functions are independent in code: MakeEverything
 * neither calls nor checks RegisterTestFamily, so a test that looks types up by key has to
 * register first.
 */
#include "framework/core/tests/TestFamily.h"

namespace TessilTest {

void RegisterTestFamily() {
    static bool done = false;
    // A repeat call returns here, so several tests can each call this without registering the
    // family twice.
    if (done) return;
    done = true;
    auto f = std::make_shared<Tessil::TypeFamily>(Tessil::String("Test.ktype"));
    f->RegisterEnum<Color>(Tessil::String("%Test.ktype|Color"));
    f->RegisterEnum<Flags>(Tessil::String("%Test.ktype|Flags"));
    f->RegisterRecord<Leaf>(Tessil::String("Test.ktype|Leaf"));
    f->RegisterRecord<Circle>(Tessil::String("Test.ktype|Circle"));
    f->RegisterRecord<Square>(Tessil::String("Test.ktype|Square"));
    f->RegisterRecord<Everything>(Tessil::String("Test.ktype|Everything"));
    f->RegisterRecord<Link>(Tessil::String("Test.ktype|Link"));
    f->RegisterRecord<Hollow>(Tessil::String("Test.ktype|Hollow"));
    f->RegisterRecord<Holder>(Tessil::String("Test.ktype|Holder"));
    f->RegisterRecord<Chain>(Tessil::String("Test.ktype|Chain"));
    Tessil::ObjectType::RegisterFamily(f);
}

std::shared_ptr<Everything> MakeEverything() {
    auto e = std::make_shared<Everything>();
    e->Flag = true;
    // 200 is above the signed 8-bit maximum of 127, as 54321 and 4000000000 are above the signed
    // maxima of their widths, so mixing up signedness changes the value.
    e->Small = 200;
    e->Short = -12345;
    e->UShort = 54321;
    e->Int = -7;
    e->UInt = 4000000000u;
    e->Long = -(int64_t{1} << 40);
    e->ULong = UINT64_MAX;
    e->Single = 1.5f;
    e->Double = 0.1;
    e->Text = Tessil::String("汤锅 hotpot");
    e->When = Tessil::DateTime(637134336000000000, Tessil::DateTimeKind::Utc);
    e->Tint = Color::Blue;
    e->Child = std::make_shared<Leaf>();
    e->Child->Number = 42;
    e->Child->Label = Tessil::String("");
    auto c = std::make_shared<Circle>();
    c->Radius = 2.0f;
    e->Outline = c;
    auto l1 = std::make_shared<Leaf>();
    l1->Number = 1;
    l1->Label = Tessil::String("one");
    // The null entry keeps its slot: the list has two elements, not one.
    e->Leaves = {l1, nullptr};
    auto s = std::make_shared<Square>();
    s->Side = 3.0f;
    // The circle is the same object as Outline, so it is reachable by two paths.
    e->Shapes = {s, nullptr, c};
    e->Numbers = {5, -1, 0};
    e->Words = {Tessil::String("a"), Tessil::String(), Tessil::String("")};
    e->Tints = {Color::Green, Color::Red};
    return e;
}

}  // namespace TessilTest
