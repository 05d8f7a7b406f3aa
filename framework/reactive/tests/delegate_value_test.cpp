// Callback identity and the value trait every typed read shares.
#include <gtest/gtest.h>

#include "framework/reactive/Delegate.h"
#include "framework/reactive/DezValue.h"
#include "framework/reactive/tests/ReactiveTestFamily.h"

using namespace Tessil;
using namespace Tessil::Dez;
using namespace ReactiveTest;

namespace {

// Hit and Miss share one signature, so two bindings to the same object can differ by member alone.
// Twice returns a value, which lets a test tell a real call from the result of a binding whose
// target has died.
struct Target {
    int hits = 0;
    void Hit() { ++hits; }
    void Miss() {}
    int Twice(int v) { return 2 * v; }
};

// Both calls raise the same n because the closure captures it by reference and the copy carries
// that reference along, so n ends at 2.
TEST(DelegateKeys, CallablesAreEqualOnlyToTheirCopies) {
    int n = 0;
    Delegate<void()> a = [&] { ++n; };
    Delegate<void()> copy = a;
    Delegate<void()> b = [&] { ++n; };
    EXPECT_EQ(a, copy);
    // The two lambdas read alike but are separate closures. Equality follows the copy, not the
    // text, so code that wants to remove a callback later has to keep the delegate it added.
    EXPECT_FALSE(a == b);
    a();
    copy();
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(Delegate<void()>() == nullptr);
    // An empty std::function must give an empty delegate. Wrapped as a callable, it would test as
    // true and fail only when called.
    EXPECT_FALSE(static_cast<bool>(Delegate<void()>(std::function<void()>())));
    EXPECT_THROW(Delegate<void()>()(), NullReferenceException);
}

TEST(DelegateKeys, BindingsAreKeyedByObjectAndMember) {
    auto t = std::make_shared<Target>();
    auto u = std::make_shared<Target>();
    auto strong = Delegate<void()>::Bind(t, &Target::Hit);
    EXPECT_EQ(strong, Delegate<void()>::Bind(t, &Target::Hit));
    // How the target is held is not part of the key: a weak binding equals a strong one when
    // object and member match.
    EXPECT_EQ(strong, Delegate<void()>::BindWeak(t, &Target::Hit));
    EXPECT_FALSE(strong == Delegate<void()>::Bind(t, &Target::Miss));
    EXPECT_FALSE(strong == Delegate<void()>::Bind(u, &Target::Hit));
    strong();
    EXPECT_EQ(t->hits, 1);
}

TEST(DelegateKeys, AWeakBindingDoesNothingOnceItsTargetIsGone) {
    auto t = std::make_shared<Target>();
    auto weak = Delegate<int(int)>::BindWeak(t, &Target::Twice);
    EXPECT_EQ(weak(4), 8);
    std::weak_ptr<Target> probe = t;
    t.reset();
    EXPECT_TRUE(probe.expired());  // the weak binding kept nothing alive
    // A call on an expired target gives int's default, 0, where the live call gave 8. It does not
    // throw, unlike the call on an empty delegate.
    EXPECT_EQ(weak(4), 0);
    auto t2 = std::make_shared<Target>();
    auto strong = Delegate<void()>::Bind(t2, &Target::Hit);
    probe = t2;
    t2.reset();
    EXPECT_FALSE(probe.expired());  // the strong one keeps its target
    strong();
}

TEST(ValueTrait, ExactKindsEnumsClassesTextsLists) {
    RegisterReactiveTestFamily();
    const Value i32(int32_t{5}), i64(int64_t{5}), text("x"), none;
    const Value mood(Mood::Angry);
    const Value big(std::shared_ptr<Object>(std::make_shared<BigPet>()));
    const Value list(MakeList(ClassOf<int32_t>(), std::vector<int32_t>{1}));
    // One flag per reading type. The order of these fields, of the initialisers in row and of the
    // array in expect has to stay the same, since the wanted values are matched by position.
    struct Row {
        const char* what;
        bool asInt32, asInt64, asMood, asOther, asPet, asBigPet, asWallet, asString, asList;
    };
    auto row = [&](const Value& v) {
        return Row{"", DezValueTraits<int32_t>::Accepts(v), DezValueTraits<int64_t>::Accepts(v),
                   DezValueTraits<Mood>::Accepts(v), DezValueTraits<Other>::Accepts(v),
                   DezValueTraits<std::shared_ptr<Pet>>::Accepts(v), DezValueTraits<std::shared_ptr<BigPet>>::Accepts(v),
                   DezValueTraits<std::shared_ptr<Wallet>>::Accepts(v), DezValueTraits<String>::Accepts(v),
                   DezValueTraits<std::shared_ptr<ListValue>>::Accepts(v)};
    };
    // The list in want must hold no more than nine values, as k indexes got without a check. The
    // message is built after k++ has run, hence k - 1: a mismatch in the first column is reported
    // as column 0.
    auto expect = [](const Row& r, std::initializer_list<bool> want, const char* name) {
        const bool got[] = {r.asInt32, r.asInt64, r.asMood, r.asOther, r.asPet, r.asBigPet, r.asWallet, r.asString, r.asList};
        int k = 0;
        for (bool w : want) EXPECT_EQ(got[k++], w) << name << " column " << k - 1;
    };
    expect(row(i32), {true, false, false, false, false, false, false, false, false}, "int32");
    expect(row(i64), {false, true, false, false, false, false, false, false, false}, "int64");
    expect(row(mood), {false, false, true, false, false, false, false, false, false}, "enum");
    expect(row(big), {false, false, false, false, true, true, false, false, false}, "subclass");
    expect(row(text), {false, false, false, false, false, false, false, true, false}, "text");
    expect(row(list), {false, false, false, false, false, false, false, false, true}, "list");
    // Absent reaches the reference kinds only.
    expect(row(none), {false, false, false, false, true, true, true, true, true}, "absent");
    EXPECT_TRUE(DezValueTraits<Value>::Accepts(none));
    // Kinds are exact, with no narrowing: the int64 5 would fit in an int32, yet reading it as one
    // gives the default 0.
    EXPECT_EQ(DezValueTraits<int32_t>::From(i64), 0);
    EXPECT_EQ(DezValueTraits<Mood>::From(mood), Mood::Angry);
    EXPECT_EQ(DezValueTraits<String>::From(text), "x");
    // An absent value reads as a null String, which is distinct from an empty text.
    EXPECT_TRUE(DezValueTraits<String>::From(none).IsNull());
}

TEST(ValueTrait, DelegatesTravelBoxed) {
    int calls = 0;
    Delegate<void()> ok = [&] { ++calls; };
    Value boxed = DezValueTraits<Delegate<void()>>::ToValue(ok);
    EXPECT_TRUE(DezValueTraits<Delegate<void()>>::Is(boxed));
    // The boxed delegate keeps its signature, so a reader asking for void(int) is refused although
    // both return void.
    EXPECT_FALSE(DezValueTraits<Delegate<void(int)>>::Is(boxed));
    auto back = DezValueTraits<Delegate<void()>>::From(boxed);
    EXPECT_EQ(back, ok);
    back();
    EXPECT_EQ(calls, 1);
    // An empty delegate turns into an absent value and not into a box around nothing, so a reader
    // can test for absence alone.
    EXPECT_TRUE(DezValueTraits<Delegate<void()>>::ToValue(Delegate<void()>()).IsNone());
}

}  // namespace
