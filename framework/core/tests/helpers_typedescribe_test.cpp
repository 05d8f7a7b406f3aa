/*
 * Checks how types and members are described, named, searched for derived classes and queried for
 * annotations. Most cases use a hand-built module whose classes and members the fixture creates
 * anew for each test, beside the classes of the registered test family. Loaded modules and the
 * derived-type cache are shared beyond one test, so what a test loads goes through the fixture,
 * which undoes it afterwards. Lookups are cached, and several tests depend on whether a change
 * comes before or after the first query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/helpers/AttributeHelper.h"
#include "framework/core/helpers/DerivedTypeHelper.h"
#include "framework/core/helpers/TypeDescribeHelper.h"
#include "framework/core/tests/TestFamily.h"
#include "framework/core/types/Controller.h"

using namespace Tessil;
using namespace Tessil::Helpers;

namespace {

constexpr const char* TessilNamespace = "DescribeTest";

// Annotation with a text to tell instances apart. Equality goes by that text, which lets the
// interface test recognise two separately created tags as the same one.
class TagAttribute : public Attribute {
    TESSIL_CLASS(TagAttribute, Attribute)
    explicit TagAttribute(std::string text = {}) : Text(std::move(text)) {}
    bool Equals(const Attribute& other) const override {
        // The cast gives null for another annotation class, which then compares as unequal.
        auto* t = dynamic_cast<const TagAttribute*>(&other);
        return t && t->Text == Text;
    }
    std::string Text;
};

class OtherAttribute : public Attribute {
    TESSIL_CLASS(OtherAttribute, Attribute)
};

AttributeRef Tag(std::string text) { return std::make_shared<TagAttribute>(std::move(text)); }

std::vector<std::string> Tags(const std::vector<std::shared_ptr<const TagAttribute>>& list) {
    std::vector<std::string> texts;
    for (const auto& t : list) texts.push_back(t->Text);
    return texts;
}

std::vector<std::string> Names(const std::vector<TypeRef>& types) {
    std::vector<std::string> names;
    for (const auto& t : types) names.push_back(t->Name);
    return names;
}

// A full module name with its comma-separated parts, so that the tests can tell a qualified name
// from a shortened one.
constexpr const char* kLib = "Lib, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// A hand-built module "Lib" with plain, generic, nested and array classes.
class Described : public ::testing::Test {
protected:
    void SetUp() override {
        TessilTest::RegisterTestFamily();
        lib = std::make_shared<ModuleDescription>(kLib);
        A = Class("A");
        B = Class("B");
        auto tkey = TypeDescription::MakeGenericParameter("TKey");
        auto tvalue = TypeDescription::MakeGenericParameter("TValue");
        Pair = Class("Pair`2");
        Pair->IsGenericTypeDefinition = true;
        Pair->GenericArguments = {tkey, tvalue};
        Box = Class("Box`1");
        Box->IsGenericTypeDefinition = true;
        Box->GenericArguments = {TypeDescription::MakeGenericParameter("T")};
    }
    // Unloads what the test loaded, then drops the cached search results, which could otherwise
    // show this test's classes to the next one. Breaking the reference cycles comes last, because
    // the shared pointers would keep modules and classes alive for good.
    void TearDown() override {
        for (const auto& m : loaded) ModuleDescription::Unload(m);
        DerivedTypeHelper::ResetCache();
        // Modules and their classes hold each other.
        for (const auto& m : modules) {
            for (const auto& t : m->Types) t->RemoveMembers();
            m->Types.clear();
        }
    }

    // Creates a class in the given module, or in lib if none is given, and enters it in the
    // module's type list. The module is noted once for TearDown, so lib must exist before the
    // first call.
    TypeRef Class(std::string name, std::shared_ptr<ModuleDescription> module = nullptr) {
        auto t = std::make_shared<TypeDescription>("Lib", std::move(name));
        t->Module = module ? module : lib;
        t->Module->Types.push_back(t);
        if (std::find(modules.begin(), modules.end(), t->Module) == modules.end()) modules.push_back(t->Module);
        return t;
    }
    std::shared_ptr<MemberDescription> Member(const TypeRef& owner, MemberKind kind, std::string name) {
        auto m = std::make_shared<MemberDescription>(kind, std::move(name));
        owner->AddMember(m);
        return m;
    }
    // Tests load modules through this method, because TearDown unloads just the ones recorded
    // here.
    void Load(const std::shared_ptr<ModuleDescription>& m) {
        ModuleDescription::Load(m);
        loaded.push_back(m);
    }

    std::shared_ptr<ModuleDescription> lib;
    std::vector<std::shared_ptr<ModuleDescription>> loaded;
    std::vector<std::shared_ptr<ModuleDescription>> modules;
    TypeRef A, B, Pair, Box;
};

// The full name writes a generic argument with its module, as in [[Lib.A, Lib, Version=...]],
// while the id keeps [[Lib.A]]. The shortening has to work at each nesting level, as the Pair of a
// Box shows. A generic definition has no argument list, just its arity mark.
TEST_F(Described, TypeIdDropsTheModuleQualificationOfGenericArguments) {
    auto boxOfA = TypeDescription::MakeGenericType(Box, {A});
    EXPECT_EQ(boxOfA->FullName(), String(std::string("Lib.Box`1[[Lib.A, ") + kLib + "]]"));
    EXPECT_EQ(TypeDescribeHelper::GetTypeId(*boxOfA), "Lib.Box`1[[Lib.A]]");

    auto nested = TypeDescription::MakeGenericType(Pair, {boxOfA, B});
    EXPECT_EQ(TypeDescribeHelper::GetTypeId(*nested), "Lib.Pair`2[[Lib.Box`1[[Lib.A]]],[Lib.B]]");
    EXPECT_EQ(TypeDescribeHelper::GetTypeId(*A), "Lib.A");
    EXPECT_EQ(TypeDescribeHelper::GetTypeId(*Pair), "Lib.Pair`2");
    // Generic parameters have no full name: their simple name stands in.
    EXPECT_EQ(TypeDescribeHelper::GetTypeId(*Box->GenericArguments[0]), "T");
    EXPECT_TRUE(TypeDescription::MakeGenericType(Box, {Box->GenericArguments[0]})->FullName().IsNull());
}

// The short form drops namespaces, inside the argument list too. An open definition shows empty
// places, Pair<,>, and an array shows its rank, so rank 2 becomes [,].
TEST_F(Described, CodeNamesReadLikeSource) {
    auto pairAB = TypeDescription::MakeGenericType(Pair, {A, B});
    auto outer = Class("Outer`1");
    outer->IsGenericTypeDefinition = true;
    outer->GenericArguments = {TypeDescription::MakeGenericParameter("T")};
    auto inner = std::make_shared<TypeDescription>("", "Inner");
    inner->Declaring = outer;
    inner->Module = lib;
    inner->IsGenericTypeDefinition = true;
    // A class nested in a generic one repeats the outer parameters. The arity mark stands on
    // Outer`1 and Inner has none, so the argument belongs to Outer: the result is Outer<A>.Inner,
    // not Outer.Inner<A>.
    inner->GenericArguments = outer->GenericArguments;
    auto innerOfA = TypeDescription::MakeGenericType(inner, {A});
    auto host = Class("Host");
    auto child = std::make_shared<TypeDescription>("", "Child");
    // The nested class has an empty namespace of its own; the Lib in its full name comes from the
    // declaring class.
    child->Declaring = host;
    child->Module = lib;

    struct Case {
        TypeRef Type;
        bool Short;
        std::string Expected;
    };
    for (const Case& k : {
             Case{pairAB, true, "Pair<A,B>"},
             Case{pairAB, false, "Lib.Pair<Lib.A,Lib.B>"},
             Case{Pair, true, "Pair<,>"},
             Case{Pair, false, "Lib.Pair<,>"},
             Case{TypeDescription::MakeArrayType(A, 2), true, "A[,]"},
             Case{TypeDescription::MakeArrayType(pairAB, 1), true, "Pair<A,B>[]"},
             Case{Box->GenericArguments[0], false, "T"},
             Case{innerOfA, true, "Outer<A>.Inner"},
             Case{innerOfA, false, "Lib.Outer<Lib.A>.Inner"},
             Case{inner, true, "Outer<T>.Inner"},
             Case{child, false, "Lib.Host.Child"},
             Case{child, true, "Host.Child"},
             // An argument whose own name is nested does not confuse the nested part.
             Case{TypeDescription::MakeGenericType(inner, {child}), false, "Lib.Outer<Lib.Host.Child>.Inner"},
         }) {
        EXPECT_EQ(TypeDescribeHelper::GetTypeCodeName(*k.Type, k.Short), k.Expected) << k.Expected;
    }
    EXPECT_EQ(child->FullName(), String("Lib.Host+Child"));
    EXPECT_EQ(innerOfA->FullName(), String(std::string("Lib.Outer`1+Inner[[Lib.A, ") + kLib + "]]"));
}

TEST_F(Described, KeywordsAndShortModuleNames) {
    EXPECT_EQ(TypeDescribeHelper::GetTypeKeyword(*Pair), "Pair");
    EXPECT_EQ(TypeDescribeHelper::GetTypeKeyword(*A), "A");
    // A mark at the very start must not cut the name to nothing: the leading backtick alone goes,
    // the plus becomes a dot, and the final arity mark is cut, which leaves 1Odd.Name.
    auto odd = std::make_shared<TypeDescription>("", "`1Odd+Name`1");
    EXPECT_EQ(TypeDescribeHelper::GetTypeKeyword(*odd), "1Odd.Name");

    // The short name ends at the first comma; a name without one is returned whole, and null stays
    // null.
    EXPECT_EQ(TypeDescribeHelper::GetShortAssemblyName(*lib), String("Lib"));
    EXPECT_EQ(TypeDescribeHelper::GetShortAssemblyName(String("Plain")), String("Plain"));
    EXPECT_TRUE(TypeDescribeHelper::GetShortAssemblyName(String()).IsNull());
}

// An id is a kind letter, the declaring type's id and the member name, with parameter types in
// parentheses if there are any. Constructors have s or i, static or instance, in place of a name.
// Their parameters are joined by a comma and a space, those of methods and indexers by a comma
// alone, and ids compared as text depend on that difference.
TEST_F(Described, MemberIds) {
    auto field = Member(A, MemberKind::Field, "hp");
    auto evt = Member(A, MemberKind::Event, "Changed");
    auto prop = Member(A, MemberKind::Property, "Name");
    auto indexer = Member(A, MemberKind::Property, "Item");
    indexer->Parameters = {TypeDescription::Of<int32_t>(), B};
    auto run = Member(A, MemberKind::Method, "Run");
    auto call = Member(A, MemberKind::Method, "Call");
    call->Parameters = {A, TypeDescription::MakeGenericType(Box, {B})};
    auto genericDef = Member(A, MemberKind::Method, "Map");
    genericDef->IsGenericMethodDefinition = true;
    genericDef->GenericArguments = {TypeDescription::MakeGenericParameter("U"),
                                    TypeDescription::MakeGenericParameter("V")};
    genericDef->Parameters = {B};
    // Has the same name as the definition above but concrete arguments, so its id lists them after
    // the arity: Map``2[[Lib.B],...]. The definition gives the count alone.
    auto genericMade = Member(A, MemberKind::Method, "Map");
    genericMade->GenericArguments = {B, TypeDescription::MakeGenericType(Box, {A})};
    auto cctor = Member(A, MemberKind::Constructor, ".cctor");
    cctor->IsStatic = true;
    auto ctor = Member(A, MemberKind::Constructor, ".ctor");
    ctor->Parameters = {A, B};
    auto ctorNone = Member(A, MemberKind::Constructor, ".ctor");

    // M also accepts the types in the first two rows, since a type description is a member too.
    struct Case {
        std::shared_ptr<MemberDescription> M;
        std::string Expected;
    };
    for (const Case& k : {
             Case{A, "T:Lib.A"},
             Case{TypeDescription::MakeGenericType(Box, {A}), "T:Lib.Box`1[[Lib.A]]"},
             Case{field, "F:Lib.A:hp"},
             Case{evt, "E:Lib.A:Changed"},
             Case{prop, "P:Lib.A:Name"},
             Case{indexer, "P:Lib.A:Item(System.Int32,Lib.B)"},
             Case{run, "M:Lib.A:Run"},
             Case{call, "M:Lib.A:Call(Lib.A,Lib.Box`1[[Lib.B]])"},
             Case{genericDef, "M:Lib.A:Map``2(Lib.B)"},
             Case{genericMade, "M:Lib.A:Map``2[[Lib.B],[Lib.Box`1[[Lib.A]]]]"},
             Case{cctor, "C:Lib.A:s"},
             Case{ctor, "C:Lib.A:i(Lib.A, Lib.B)"},
             Case{ctorNone, "C:Lib.A:i"},
         }) {
        EXPECT_EQ(TypeDescribeHelper::GetMemberId(*k.M), k.Expected);
    }

    // A kind without an id form throws, and the message text is part of the check.
    auto other = Member(A, MemberKind::Other, "x");
    try {
        TypeDescribeHelper::GetMemberId(*other);
        ADD_FAILURE() << "no error";
    } catch (const NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "Member Type 'MemberDescription not supported");
    }
}

// Repeated lookups of one C++ class give the same description object, so the comparisons here are
// by pointer. Classes of a registered family report that family's module, built-in types such as
// int32_t the framework's own.
TEST_F(Described, ClassesOfTheRegistryAreDescribedFromTheirDescriptor) {
    auto circle = TypeDescription::Of<TessilTest::Circle>();
    EXPECT_EQ(circle, TypeDescription::Of<TessilTest::Circle>());
    EXPECT_EQ(circle->Name, "Circle");
    EXPECT_EQ(circle->Namespace, "TessilTest");
    EXPECT_EQ(circle->FullName(), String("TessilTest.Circle"));
    EXPECT_EQ(circle->BaseType, TypeDescription::Of<TessilTest::Shape>());
    EXPECT_EQ(circle->GetModule()->FullName, "Test.ktype");
    EXPECT_EQ(TypeDescription::Of<int32_t>()->GetModule()->FullName, ModuleDescription::BuiltInName);
    // A class in no family belongs to the framework's own module.
    EXPECT_EQ(TypeDescription::Of<TypeFamily>()->GetModule()->FullName, ModuleDescription::BuiltInName);
    EXPECT_TRUE(TypeDescription::Of<TessilTest::Shape>()->IsAssignableFrom(*circle));
    EXPECT_FALSE(circle->IsAssignableFrom(*TypeDescription::Of<TessilTest::Shape>()));

    // Registered families are loaded modules, in registration order.
    std::vector<std::string> modules;
    // The local list hides the fixture member of the same name and holds just the names.
    for (const auto& m : ModuleDescription::Loaded()) modules.push_back(m->FullName);
    ASSERT_FALSE(modules.empty());
    EXPECT_EQ(modules.front(), ModuleDescription::BuiltInName);
    EXPECT_NE(std::find(modules.begin(), modules.end(), "Test.ktype"), modules.end());
}

TEST_F(Described, DerivedTypesAreGroupedByModuleSortedByNameAndNeverTheBase) {
    auto shape = TypeDescription::Of<TessilTest::Shape>();
    // This first query fills the cache, so it has to come before the new module is loaded.
    EXPECT_EQ(Names(DerivedTypeHelper::GetDerivedTypes(shape)), (std::vector<std::string>{"Circle", "Square"}));

    // A later module: its classes come after the registry's, sorted among themselves.
    auto extra = std::make_shared<ModuleDescription>("Extra");
    auto zig = Class("Zigzag", extra);
    zig->BaseType = shape;
    auto ell = Class("Ellipse", extra);
    // Derives from Shape through Circle, so the search must follow the whole base chain.
    ell->BaseType = TypeDescription::Of<TessilTest::Circle>();
    auto hidden = Class("Hidden", extra);
    hidden->BaseType = shape;
    // Classes that are not public are left out of the results.
    hidden->IsPublic = false;
    extra->Types.push_back(shape);  // the base itself never comes back
    Load(extra);

    // Cached: the new module is not seen until the cache is reset.
    EXPECT_EQ(Names(DerivedTypeHelper::GetDerivedTypes(shape)), (std::vector<std::string>{"Circle", "Square"}));
    DerivedTypeHelper::ResetCache();
    EXPECT_EQ(Names(DerivedTypeHelper::GetDerivedTypes(*shape->Class)),
              (std::vector<std::string>{"Circle", "Square", "Ellipse", "Zigzag"}));
    // Asking for a single module keeps the order of its type list, Zigzag before Ellipse, while
    // the search over the loaded modules sorts by name within each module.
    EXPECT_EQ(Names(DerivedTypeHelper::GetDerivedTypes(shape, *extra)),
              (std::vector<std::string>{"Zigzag", "Ellipse"}));

    EXPECT_THROW(DerivedTypeHelper::GetDerivedTypes(nullptr), ArgumentNullException);
}

// A module whose type list cannot be read, standing in for one that fails while being scanned.
class BrokenModule : public ModuleDescription {
public:
    BrokenModule() : ModuleDescription("Broken") {}
    std::vector<TypeRef> GetTypes() const override { throw InvalidOperationException("cannot list"); }
};

// The broken module is loaded before lib, so the search has to go on past the failure to find A2.
// When the caller names the broken module itself, the exception comes through.
TEST_F(Described, ModulesThatCannotBeListedAreSkippedByTheScan) {
    auto broken = std::make_shared<BrokenModule>();
    Load(broken);
    Load(lib);
    // Added after loading but before the first query; the search reads the type list at that point
    // and still finds it.
    auto a2 = Class("A2");
    a2->BaseType = A;
    EXPECT_EQ(Names(DerivedTypeHelper::GetDerivedTypes(A)), (std::vector<std::string>{"A2"}));
    EXPECT_THROW(DerivedTypeHelper::GetDerivedTypes(A, *broken), InvalidOperationException);
}

// A definition and an argument select the classes whose base chain contains that construction.
// DeeperBoxOfA qualifies through BoxOfA, while BoxOfB has the same definition with another
// argument and does not.
TEST_F(Described, GenericDerivedTypesMatchTheConstruction) {
    Load(lib);
    auto boxOfA = Class("BoxOfA");
    boxOfA->BaseType = TypeDescription::MakeGenericType(Box, {A});
    auto boxOfB = Class("BoxOfB");
    boxOfB->BaseType = TypeDescription::MakeGenericType(Box, {B});
    auto deeper = Class("DeeperBoxOfA");
    deeper->BaseType = boxOfA;
    EXPECT_EQ(Names(DerivedTypeHelper::GetGenericDerivedType(Box, A)),
              (std::vector<std::string>{"BoxOfA", "DeeperBoxOfA"}));
    EXPECT_EQ(Names(DerivedTypeHelper::GetGenericDerivedType(Box, B, *lib)), (std::vector<std::string>{"BoxOfB"}));
    // Pair has two parameters, so a single argument cannot construct it.
    EXPECT_THROW(DerivedTypeHelper::GetGenericDerivedType(Pair, A), ArgumentException);
}

// The asset kind declared for a C++ class is found like an ordinary annotation; TypeInfo yields
// none.
TEST_F(Described, DeclaredAssetKindsAreAnnotations) {
    auto kind = AttributeHelper::GetAttributeCached<AssetDefinitionTypeAttribute>(TypeDescription::Of<ClassTypeInfo>());
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->AssetTypeName, "DStruct");
    EXPECT_EQ(AttributeHelper::GetAttributeCached<AssetDefinitionTypeAttribute>(TypeDescription::Of<Controller>())
                  ->AssetTypeName,
              "DController");
    EXPECT_FALSE(AttributeHelper::HasAttributeCached<AssetDefinitionTypeAttribute>(TypeDescription::Of<TypeInfo>()));
}

// The first lookup stores its result even when it finds nothing, so a tag added later stays
// unseen, in the full list as well. Annotations must be complete before a member is first queried.
TEST_F(Described, AbsentAnnotationsAreCachedToo) {
    auto m = Member(A, MemberKind::Field, "plain");
    EXPECT_EQ(AttributeHelper::GetAttributeCached<TagAttribute>(m), nullptr);
    m->Annotations.push_back(Tag("late"));
    EXPECT_EQ(AttributeHelper::GetAttributeCached<TagAttribute>(m), nullptr);
    EXPECT_TRUE(AttributeHelper::GetAttributesCached(m).empty());

    auto fresh = Member(A, MemberKind::Field, "fresh");
    // Set before the first query, so both are found; the typed lookups then filter this one list
    // by class.
    fresh->Annotations = {std::make_shared<OtherAttribute>(), Tag("t")};
    EXPECT_EQ(AttributeHelper::GetAttributeCached<TagAttribute>(fresh)->Text, "t");
    EXPECT_EQ(AttributeHelper::GetAttributesCached(fresh).size(), 2u);
    EXPECT_EQ(AttributeHelper::GetAttributesCached<TagAttribute>(fresh).size(), 1u);
    EXPECT_TRUE(AttributeHelper::HasAttributeCached<OtherAttribute>(fresh));
    EXPECT_THROW(AttributeHelper::GetAnnotationList(nullptr), ArgumentNullException);
}

// A method also collects annotations from the interface member of the same kind and name. The
// static method and the property named Run differ in one respect each, and their tags must not
// appear.
TEST_F(Described, InterfaceMembersAddTheirAnnotationsOnce) {
    auto runnable = Class("IRunnable");
    runnable->IsInterface = true;
    Member(runnable, MemberKind::Method, "Run")->Annotations = {Tag("x"), Tag("z")};
    auto staticRun = Member(runnable, MemberKind::Method, "Run");
    staticRun->IsStatic = true;  // not an instance member: not consulted
    staticRun->Annotations = {Tag("static")};
    Member(runnable, MemberKind::Property, "Run")->Annotations = {Tag("property")};
    auto named = Class("INamed");
    named->IsInterface = true;
    named->Interfaces = {runnable};

    auto baseClass = Class("Worker");
    // The interface is reached the long way: NightWorker, its base Worker, INamed, then IRunnable.
    baseClass->Interfaces = {named};
    auto worker = Class("NightWorker");
    worker->BaseType = baseClass;
    auto run = Member(worker, MemberKind::Method, "Run");
    // The method's own y and x come first; from the interface x is dropped as equal to one already
    // there and z is appended, giving y, x, z.
    run->Annotations = {Tag("y"), Tag("x")};
    EXPECT_EQ(Tags(AttributeHelper::GetAttributesCached<TagAttribute>(run)), (std::vector<std::string>{"y", "x", "z"}));

    // Without annotations from interfaces, the own list is kept as it is.
    auto stop = Member(worker, MemberKind::Method, "Stop");
    // Equal tags within the member's own list both stay, as nothing is merged in here.
    stop->Annotations = {Tag("s"), Tag("s")};
    EXPECT_EQ(Tags(AttributeHelper::GetAttributesCached<TagAttribute>(stop)), (std::vector<std::string>{"s", "s"}));
}

// A derived class lists its own annotations before those of its base. Whether one passes down
// depends on its class: the tag is inherited, the asset kind is found on Base alone and gives null
// for Derived.
TEST_F(Described, ClassesInheritInheritableAnnotations) {
    auto baseClass = Class("Base");
    baseClass->Annotations = {Tag("inherited"), std::make_shared<AssetDefinitionTypeAttribute>("Kind")};
    auto derived = Class("Derived");
    derived->BaseType = baseClass;
    derived->Annotations = {Tag("own")};
    EXPECT_EQ(Tags(AttributeHelper::GetAttributesCached<TagAttribute>(derived)),
              (std::vector<std::string>{"own", "inherited"}));
    EXPECT_EQ(AttributeHelper::GetAttributeCached<AssetDefinitionTypeAttribute>(derived), nullptr);
    EXPECT_EQ(AttributeHelper::GetAttributeCached<AssetDefinitionTypeAttribute>(baseClass)->AssetTypeName, "Kind");
}

}  // namespace
