#include "client/LoginModelSender.h"

#include <atomic>
#include <string>

#include "client/LoginModelFormatter.h"
#include "framework/core/types/ObjectType.h"

namespace Varnik::LoginModel {

namespace {

Tessil::String FamilyKeyText() { return Tessil::String(LoginModelFormatter::FamilyKey); }

template <class T>
Tessil::String TypeKeyOf() {
    return Tessil::String(std::string(LoginModelFormatter::FamilyKey) + "|" + T::StaticClass().Name());
}

}  // namespace

LoginModelSender::LoginModelSender() {
#define VARNIK_LOGIN_RECEIVER(C) \
    RegisterReceiver(&C::StaticClass(), [this](const Tessil::Value& package) { C##Notify.Dispatch(package); });
    VARNIK_LOGIN_REPLIES(VARNIK_LOGIN_RECEIVER)
#undef VARNIK_LOGIN_RECEIVER
}

template <class T>
Tessil::String LoginReplyUpdater<T>::GetName() const {
    return TypeKeyOf<T>();
}

#define VARNIK_LOGIN_UPDATER_INSTANCE(C) template class LoginReplyUpdater<C>;
VARNIK_LOGIN_REPLIES(VARNIK_LOGIN_UPDATER_INSTANCE)
#undef VARNIK_LOGIN_UPDATER_INSTANCE

LoginModelUpdaterFamily::LoginModelUpdaterFamily()
    : Tessil::Networking::NetworkUpdaterFamily(FamilyKeyText(), Tessil::String()) {
#define VARNIK_LOGIN_UPDATER_REGISTER(C) RegisterUpdater(std::make_shared<C##Updater>());
    VARNIK_LOGIN_REPLIES(VARNIK_LOGIN_UPDATER_REGISTER)
#undef VARNIK_LOGIN_UPDATER_REGISTER
}

void LoginModelSenderInitializer::Initialize() {
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterAssetImplement(FamilyKeyText(), &LoginModelSender::StaticClass(), nullptr);
    });
}

void LoginModelUpdaterInitializer::Initialize() {
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterAssetImplement(FamilyKeyText(), &LoginModelUpdaterFamily::StaticClass(), nullptr);
    });
}

}  // namespace Varnik::LoginModel
