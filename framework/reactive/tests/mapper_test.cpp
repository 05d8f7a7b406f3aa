// The type-keyed mapper, mapper-bound objects and mediators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/reactive/DezAction.h"
#include "framework/reactive/DezMapperObject.h"

using namespace Tessil;
using namespace Tessil::Dez;
using namespace Tessil::Dez::Mapping;
using namespace Tessil::Dez::VirtualDom;

namespace MapperTest {

class IEconomyService {
public:
    virtual ~IEconomyService() = default;
    virtual std::string Name() const = 0;
};
class Economy : public Object, public IEconomyService {
public:
    explicit Economy(std::string n = "economy") : _n(std::move(n)) {}
    std::string Name() const override { return _n; }

private:
    std::string _n;
};
class SpecialEconomy : public Economy {
public:
    SpecialEconomy() : Economy("special") {}
};
class Audio : public Object {
public:
    std::string Tune = "la";
};
class Weather : public Object {};

class DialogVo : public Object {
public:
    std::string Text;
};

class Dialog : public IDezHandler<DialogVo> {
public:
    Dialog(std::vector<std::string>& t, std::string n) : trace(t), name(std::move(n)) {}
    void Handle(const std::shared_ptr<DialogVo>& v) override { trace.push_back(name + " shows " + v->Text); }
    std::vector<std::string>& trace;
    std::string name;
};

class Cards : public IDezProducer<Audio> {
public:
    std::shared_ptr<Audio> Produce(const String& name) override {
        if (name == "none") return nullptr;
        auto a = std::make_shared<Audio>();
        a->Tune = name.str();
        return a;
    }
    bool Recycle(const String&, const std::shared_ptr<Audio>&) override { return false; }
};

class Resolver : public IDezServiceProvider {
public:
    std::shared_ptr<Object> Answer;
    std::vector<std::string> asked;
    std::shared_ptr<Object> GetService(const DezType& type) override {
        asked.push_back(type.Name());
        return Answer;
    }
};

class View : public Object {};

inline std::vector<std::string>* g_trace = nullptr;

template <int N>
class ViewMediator : public DezMediator<View> {
protected:
    void OnInitialize() override {
        g_trace->push_back("init " + std::to_string(N));
        // A global action the mediator listens to, through its collector.
        Listeners += DezTree::Global()->AddActionListener<>(
            "Test.Ping", Delegate<void()>([] { g_trace->push_back("ping " + std::to_string(N)); }));
    }
    void OnDispose() override { g_trace->push_back("dispose " + std::to_string(N)); }
};

class FailingMediator : public DezMediator<View> {
protected:
    void OnDispose() override {
        g_trace->push_back("failing dispose");
        throw InvalidOperationException("teardown");
    }
};

class UsesMapper : public Object, public IUseDezMapper {
public:
    std::weak_ptr<DezMapper> Got;
    void SetMapper(const std::shared_ptr<DezMapper>& m) override { Got = m; }
};

}  // namespace MapperTest

using namespace MapperTest;

namespace {

class Mapper : public ::testing::Test {
protected:
    void SetUp() override {
        DezMapper::ResetGlobalForTests();
        DezTree::ResetGlobalForTests();
        g_trace = &trace;
    }
    void TearDown() override { g_trace = nullptr; }
    std::shared_ptr<DezMapper> mapper = std::make_shared<DezMapper>();
    std::vector<std::string> trace;
};

TEST_F(Mapper, TheFirstOfferAnswersUntilItIsWithdrawn) {
    auto a = std::make_shared<Economy>("a");
    auto b = std::make_shared<Economy>("b");
    auto da = mapper->Provide<IEconomyService>(std::static_pointer_cast<IEconomyService>(a));
    auto db = mapper->Provide<IEconomyService>(std::static_pointer_cast<IEconomyService>(b));
    EXPECT_EQ(mapper->Get<IEconomyService>()->Name(), "a");
    da->Dispose();
    EXPECT_EQ(mapper->Get<IEconomyService>()->Name(), "b");
    db->Dispose();
    EXPECT_EQ(mapper->Get<IEconomyService>(), nullptr);
}

TEST_F(Mapper, TheSameObjectTwiceIsOneRegistration) {
    auto a = std::make_shared<Audio>();
    auto d1 = mapper->Provide<Audio>(a);
    auto d2 = mapper->Provide<Audio>(a);
    ASSERT_EQ(mapper->ObjectTypes().size(), 1u);
    EXPECT_EQ(mapper->ObjectTypes()[0]->Infos().size(), 1u);
    d2->Dispose();
    EXPECT_EQ(mapper->Get<Audio>(), nullptr);
    d1->Dispose();
}

TEST_F(Mapper, UntypedOfferChecksTheType) {
    auto d = mapper->Provide(&DezType::Of<IEconomyService>(), std::make_shared<Economy>());
    EXPECT_EQ(mapper->Get<IEconomyService>()->Name(), "economy");
    try {
        mapper->Provide(&DezType::Of<Audio>(), std::make_shared<Economy>());
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.Message(), "Value is not a Audio");
        EXPECT_EQ(e.ParamName(), "value");
    }
    EXPECT_EQ(mapper->Get<Audio>(), nullptr);
    EXPECT_THROW(mapper->Provide(nullptr, std::make_shared<Audio>()), ArgumentNullException);
    try {
        mapper->Provide(&DezType::Of<Audio>(), nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
}

TEST_F(Mapper, DoNotProvideHidesEveryObjectOfThatExactType) {
    auto early = std::make_shared<SpecialEconomy>();
    auto plain = std::make_shared<Economy>("plain");
    mapper->Provide(&DezType::Of<IEconomyService>(), early);
    mapper->Provide(&DezType::Of<IEconomyService>(), plain);
    EXPECT_EQ(mapper->Get<IEconomyService>()->Name(), "special");
    mapper->DoNotProvide<SpecialEconomy>();
    EXPECT_EQ(mapper->Get<IEconomyService>()->Name(), "plain");  // by exact runtime type: Economy stays
    EXPECT_EQ(mapper->Provide<Object>(std::make_shared<SpecialEconomy>()), EmptyDisposable::Empty());
    // A resolver's answer of that type is skipped too.
    auto r = std::make_shared<Resolver>();
    r->Answer = std::make_shared<SpecialEconomy>();
    mapper->AddResolver(r);
    EXPECT_EQ(mapper->Get<SpecialEconomy>(), nullptr);
    EXPECT_EQ(r->asked.size(), 1u);
    EXPECT_THROW(mapper->AddResolver(nullptr), ArgumentNullException);
}

TEST_F(Mapper, HandleReachesTheEarliestHandlerOnly) {
    int unsolved = 0;
    mapper->HandlerUnsolved.AddHandler([&](Object*, const DezMapperUnsolvedEventArgs& e) {
        EXPECT_EQ(e.RequestType, &DezType::Of<DialogVo>());
        ++unsolved;
    });
    auto vo = std::make_shared<DialogVo>();
    vo->Text = "hi";
    mapper->Handle<DialogVo>(vo);
    EXPECT_EQ(unsolved, 1);
    auto first = std::make_shared<Dialog>(trace, "first");
    auto second = std::make_shared<Dialog>(trace, "second");
    mapper->ProvideHandler<DialogVo>(first);
    mapper->ProvideHandler<DialogVo>(second);
    mapper->Handle<DialogVo>(vo);
    EXPECT_EQ(trace, (std::vector<std::string>{"first shows hi"}));
    try {
        mapper->Handle<DialogVo>(nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "value");
    }
    EXPECT_THROW(mapper->ProvideHandler<DialogVo>(nullptr), ArgumentNullException);
}

TEST_F(Mapper, MediatorsAreMadeEachPass) {
    int resolved = 0;
    mapper->MediatorResolved.AddHandler([&](Object*, const DezMapperEventArgs&) { ++resolved; });
    mapper->ProvideMediator<View, ViewMediator<1>>();
    mapper->ProvideMediator<View, ViewMediator<2>>();
    mapper->ProvideMediator<View, ViewMediator<1>>();  // once per class
    auto view = std::make_shared<View>();
    auto seq = mapper->GetMediators<View>(view);
    std::vector<std::shared_ptr<IDezMediator<View>>> made;
    for (int pass = 0; pass < 2; ++pass)
        for (auto m : seq) made.push_back(m);
    EXPECT_EQ(made.size(), 4u);
    EXPECT_EQ(resolved, 4);
    EXPECT_NE(made[0], made[2]);
    for (auto& m : made) EXPECT_EQ(std::dynamic_pointer_cast<DezMediator<View>>(m)->Target(), view);
    auto infos = mapper->MediatorTypes()[0]->Infos();
    ASSERT_EQ(infos.size(), 2u);
    for (auto& i : infos) {
        EXPECT_EQ(i->Counter(), 2);
        EXPECT_EQ(i->NewCounter(), 2);
        EXPECT_EQ(i->MappingMode(), DezMappingMode::Instance);
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"init 1", "init 2", "init 1", "init 2"}));
}

TEST_F(Mapper, GetMediatorIgnoresTheResolvers) {
    auto r = std::make_shared<Resolver>();
    r->Answer = std::make_shared<ViewMediator<1>>();
    mapper->AddResolver(r);
    int unsolved = 0;
    mapper->MediatorUnsolved.AddHandler([&](Object*, const DezMapperUnsolvedEventArgs&) { ++unsolved; });
    EXPECT_EQ(mapper->GetMediator<View>(std::make_shared<View>()), nullptr);
    EXPECT_EQ(unsolved, 1);
    EXPECT_TRUE(r->asked.empty());
    EXPECT_EQ(mapper->GetMediators<View>(std::make_shared<View>()).begin(), mapper->GetMediators<View>(nullptr).end());
}

TEST_F(Mapper, ProducersCountPerName) {
    int unsolved = 0;
    mapper->ProducerUnsolved.AddHandler([&](Object*, const DezMapperUnsolvedEventArgs&) { ++unsolved; });
    std::vector<std::string> produced;
    mapper->ProducerResolved.AddHandler([&](Object*, const DezMapperProducerEventArgs& e) { produced.push_back(e.Name.str()); });
    mapper->ProvideProducer<Audio>(std::make_shared<Cards>());
    EXPECT_EQ(mapper->Produce<Audio>(String("do"))->Tune, "do");
    EXPECT_EQ(mapper->Produce<Audio>(String("none")), nullptr);
    EXPECT_EQ(mapper->Produce<Audio>(String("none")), nullptr);
    EXPECT_NE(mapper->Produce<Audio>(), nullptr);  // an absent name: no record
    auto info = mapper->ProducerTypes()[0]->First();
    ASSERT_EQ(info->ResolvedNames().size(), 2u);
    EXPECT_EQ(info->ResolvedNames()[0]->Name(), "do");
    EXPECT_EQ(info->ResolvedNames()[0]->CounterSuccess, 1);
    EXPECT_EQ(info->ResolvedNames()[1]->Name(), "none");
    EXPECT_EQ(info->ResolvedNames()[1]->CounterFailed, 2);
    EXPECT_EQ(unsolved, 2);
    EXPECT_EQ(produced, (std::vector<std::string>{"do", ""}));
    EXPECT_EQ(mapper->Produce<Weather>(String("x")), nullptr);  // no producer at all
    EXPECT_EQ(unsolved, 3);
}

TEST_F(Mapper, AnExternalAnswerCountsOnTheExternalInfo) {
    auto r = std::make_shared<Resolver>();
    auto w = std::make_shared<Weather>();
    r->Answer = w;
    mapper->AddResolver(r);
    auto d = mapper->Provide<Weather>(std::make_shared<Weather>());
    d->Dispose();  // the collection stays, empty
    EXPECT_EQ(mapper->Get<Weather>(), w);
    auto infos = mapper->ObjectTypes()[0]->Infos();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos.back()->ToString(), "[External]");
    EXPECT_EQ(infos.back()->Counter(), 1);
    // An answer of another type is skipped.
    r->Answer = std::make_shared<Audio>();
    EXPECT_EQ(mapper->Get<Weather>(), nullptr);
    EXPECT_EQ(mapper->Get<Audio>(), r->Answer);  // no collection for Audio: counted on a passing one
}

TEST_F(Mapper, SortedAdd) {
    DezMappingCollection c(&DezType::Of<Audio>());
    auto obj = std::make_shared<Audio>();
    c.Add(std::make_shared<DezMappingInfo>(obj, std::type_index(typeid(Audio))));
    c.Add(std::make_shared<DezMappingInfo>(std::type_index(typeid(int)), [] { return std::make_shared<int>(1); }, false));
    c.Add(std::make_shared<DezMappingInfo>(std::type_index(typeid(long)), [] { return std::make_shared<long>(1); }, true));
    c.Add(std::make_shared<DezMappingInfo>(std::type_index(typeid(short)), [] { return std::make_shared<short>(1); }, false));
    std::vector<DezMappingMode> modes;
    for (auto& i : c.Infos()) modes.push_back(i->MappingMode());
    EXPECT_EQ(modes, (std::vector<DezMappingMode>{DezMappingMode::Instance, DezMappingMode::Instance,
                                                  DezMappingMode::Singleton, DezMappingMode::Preset}));
    EXPECT_EQ(c.Infos()[0]->ImplementType(), std::type_index(typeid(int)));
    try {
        c.Add(std::make_shared<DezMappingInfo>(obj, std::type_index(typeid(Audio))));
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Object exist.");
    }
    EXPECT_THROW(c.Add(nullptr), ArgumentNullException);
    EXPECT_THROW(c.Add(std::make_shared<DezMappingInfo>(std::type_index(typeid(Audio)))), InvalidOperationException);
    try {
        DezMappingInfo none(nullptr, std::type_index(typeid(Audio)));
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "presetObj");
    }
    EXPECT_TRUE(c.Remove(DezMappingKey{obj.get(), typeid(void)}));
    EXPECT_FALSE(c.Remove(DezMappingKey{obj.get(), typeid(void)}));
    // A singleton is made once.
    auto single = c.Infos()[2];
    EXPECT_EQ(single->Resolve(), single->Resolve());
    EXPECT_EQ(single->NewCounter(), 1);
    EXPECT_EQ(single->Counter(), 2);
}

TEST_F(Mapper, AnObjectOffersItselfUnderItsOwnClass) {
    std::shared_ptr<Object> self = std::make_shared<SpecialEconomy>();
    auto d = mapper->ProvideAsOwnType(self);
    auto found = mapper->Get<SpecialEconomy>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name(), "special");
    EXPECT_EQ(found.get(), dynamic_cast<SpecialEconomy*>(self.get()));
    EXPECT_EQ(mapper->Get<Economy>(), nullptr);  // keyed by the most derived class only
    EXPECT_EQ(DezType::OfRuntime(typeid(SpecialEconomy)).Name(), "SpecialEconomy");
    d->Dispose();
    EXPECT_EQ(mapper->Get<SpecialEconomy>(), nullptr);
}

TEST_F(Mapper, AnOfferedObjectGetsItsMapper) {
    auto u = std::make_shared<UsesMapper>();
    mapper->Provide<UsesMapper>(u);
    EXPECT_EQ(u->Got.lock(), mapper);
    EXPECT_EQ(DezMapper::Global()->GetName(), "Global DezMapper");
    EXPECT_TRUE(mapper->GetName().IsNull());
}

TEST_F(Mapper, DestroyingTheOwnerEndsItsMediators) {
    auto global = DezMapper::Global();
    global->ProvideMediator<View, ViewMediator<1>>();
    auto handle = global->ProvideMediator<View, ViewMediator<2>>();
    auto view = std::make_shared<View>();
    DisposeCollectorPtr listeners;
    std::vector<std::shared_ptr<DezMediator<View>>> kept;
    for (auto m : global->GetMediators<View>(view)) {
        auto med = std::dynamic_pointer_cast<DezMediator<View>>(m);
        kept.push_back(med);
        listeners += med;
    }
    DezTree::Global()->DoAction("Test.Ping");
    EXPECT_EQ(trace, (std::vector<std::string>{"init 1", "init 2", "ping 1", "ping 2"}));
    // No new mediators of the withdrawn class; the old ones stay.
    handle->Dispose();
    int fresh = 0;
    for (auto m : global->GetMediators<View>(view)) {
        ++fresh;
        std::dynamic_pointer_cast<DezMediator<View>>(m)->Destroy();
    }
    EXPECT_EQ(fresh, 1);
    trace.clear();
    listeners->Dispose();
    EXPECT_EQ(trace, (std::vector<std::string>{"dispose 1", "dispose 2"}));
    for (auto& m : kept) {
        EXPECT_EQ(m->Target(), nullptr);
        EXPECT_TRUE(m->IsDisposed());
        m->Dispose();
        m->Destroy();
    }
    trace.clear();
    DezTree::Global()->DoAction("Test.Ping");
    EXPECT_TRUE(trace.empty());
}

TEST_F(Mapper, DisposeAloneKeepsTheSubscriptions) {
    auto m = std::make_shared<ViewMediator<3>>();
    m->InitializeTarget(mapper, std::make_shared<View>());
    m->Dispose();
    m->Dispose();
    DezTree::Global()->DoAction("Test.Ping");
    EXPECT_EQ(trace, (std::vector<std::string>{"init 3", "dispose 3", "ping 3"}));
    m->Destroy();
    DezTree::Global()->DoAction("Test.Ping");
    EXPECT_EQ(trace.size(), 3u);
    auto fresh = std::make_shared<ViewMediator<4>>();
    try {
        fresh->InitializeTarget(nullptr, nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "mapper");
    }
}

TEST_F(Mapper, AFailingTeardownDoesNotStopTheCollector) {
    auto global = DezMapper::Global();
    global->ProvideMediator<View, FailingMediator>();
    global->ProvideMediator<View, ViewMediator<5>>();
    auto view = std::make_shared<View>();
    DisposeCollectorPtr listeners;
    std::shared_ptr<IDezMediator<View>> failing;
    for (auto m : global->GetMediators<View>(view)) {
        if (!failing) failing = m;
        listeners += std::dynamic_pointer_cast<DezMediator<View>>(m);
    }
    listeners->Dispose();
    EXPECT_EQ(trace, (std::vector<std::string>{"init 5", "failing dispose", "dispose 5"}));
    // Its flag is set, its target kept, its subscriptions not ended.
    auto f = std::dynamic_pointer_cast<DezMediator<View>>(failing);
    EXPECT_TRUE(f->IsDisposed());
    EXPECT_EQ(f->Target(), view);
}

class Module : public DezMapperObject {
public:
    void Start(std::vector<std::string>& t) {
        Provide<IEconomyService>(std::make_shared<Economy>("module economy"));
        Provide<Audio>(std::make_shared<Audio>());
        ProvideHandler<DialogVo>(std::make_shared<Dialog>(t, "module dialog"));
        ProvideProducer<Audio>(std::make_shared<Cards>());
        Provide<Weather>(std::make_shared<Weather>());
    }
};

TEST_F(Mapper, AMapperObjectWithdrawsEveryOfferOnDestroy) {
    auto global = DezMapper::Global();
    auto r = std::make_shared<Resolver>();
    auto view = std::make_shared<View>();
    r->Answer = view;
    global->AddResolver(r);
    global->DoNotProvide<Weather>();
    for (auto* e : {&global->ObjectResolved, &global->MediatorResolved})
        e->AddHandler([&](Object*, const DezMapperEventArgs& a) { trace.push_back("resolved " + a.RequestType->Name()); });
    global->ObjectUnsolved.AddHandler([&](Object*, const DezMapperUnsolvedEventArgs& a) { trace.push_back("unsolved " + a.RequestType->Name()); });
    global->HandlerResolved.AddHandler([&](Object*, const DezMapperHandlerEventArgs&) { trace.push_back("handler"); });
    global->HandlerUnsolved.AddHandler([&](Object*, const DezMapperUnsolvedEventArgs&) { trace.push_back("no handler"); });
    global->ProducerResolved.AddHandler([&](Object*, const DezMapperProducerEventArgs& a) { trace.push_back("produced " + a.Name.str()); });

    auto module = std::make_shared<Module>();
    module->Destroy();  // nothing offered yet: nothing to undo
    module->Start(trace);
    EXPECT_EQ(module->Listeners->Count(), 5);  // the refused Weather offer left an empty disposable
    EXPECT_EQ(global->Get<IEconomyService>()->Name(), "module economy");
    EXPECT_NE(global->Get<Audio>(), nullptr);
    EXPECT_EQ(global->Get<Weather>(), nullptr);
    EXPECT_EQ(global->Get<View>(), view);  // the resolver answers the third type
    auto vo = std::make_shared<DialogVo>();
    vo->Text = "ok";
    global->Handle<DialogVo>(vo);
    EXPECT_EQ(global->Produce<Audio>(String("mi"))->Tune, "mi");
    module->Destroy();
    EXPECT_EQ(module->Listeners, nullptr);
    EXPECT_EQ(global->Get<IEconomyService>(), nullptr);
    global->Handle<DialogVo>(vo);
    EXPECT_EQ(trace, (std::vector<std::string>{"resolved IEconomyService", "resolved Audio", "unsolved Weather",
                                               "resolved View", "handler", "module dialog shows ok", "produced mi",
                                               "unsolved IEconomyService", "no handler"}));
    // Do calls back only on a hit.
    int done = 0;
    module->Do<Audio>([&](std::shared_ptr<Audio>) { ++done; });
    EXPECT_EQ(done, 0);
}

}  // namespace
