#pragma once
// The client's one registry of named global reactive state: modules, board
// views, screens and scripts never hold each other; they meet at these paths
// of the global tree. Each member is a handle made on first use of the
// registry, all of them at once, in the table's order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The handle classes and the enumerations and plain values the entries carry;
// the records an entry holds are only named here (a user that reads or sets
// one includes its record's header), which keeps this header cheap for the
// many sources that only fire an action or set a flag.
#include "framework/core/environment/LogMessage.h"
#include "framework/reactive/DezAction.h"
#include "framework/reactive/DezProperty.h"
#include "gui/types/GuiTypes.h"
#include "model/definitions/DefinitionEnums.h"
#include "model/registry/ModelEnums.h"
#include "platform/engine/Math.h"
#include "registry/RexesTypes.h"

namespace Tessil {
class ErrorResult;
class FunctionContext;
}  // namespace Tessil
namespace Tessil::LudraDez {
class EmptyVo;
}  // namespace Tessil::LudraDez
namespace Platform {
class Button;
}  // namespace Platform
namespace Varnik::Model {
class GameData;
class PerfectProtectInfo;
class RewardInfo;
}  // namespace Varnik::Model
namespace Varnik::Helpers {
class ServerEndPoint;
}  // namespace Varnik::Helpers
namespace Varnik::LoginModel {
class UserLoginResultV2;
}  // namespace Varnik::LoginModel
namespace Varnik::ClientModel {
class AndroidCPLoginVo;
class FingerTipsVo;
class LoginDialogVo;
}  // namespace Varnik::ClientModel

namespace Varnik::Client {

namespace RexesDetail {
using Text = Tessil::String;
using Callback = Tessil::Delegate<void()>;
template <class... Ts>
using Action = Tessil::Dez::VirtualDom::DezAction<Ts...>;
template <class T>
using Property = Tessil::Dez::VirtualDom::DezProperty<T>;
template <class T>
using Cached = Tessil::Dez::VirtualDom::DezPropertyCached<T>;
}  // namespace RexesDetail

#define VARNIK_REX_UNPAREN(...) __VA_ARGS__
#define VARNIK_REX_HANDLE(K, T) ::Varnik::Client::RexesDetail::K<VARNIK_REX_UNPAREN T>

// One entry as the registry made it, for tools and checks: the member's name,
// the path text, the kind ("action", "property", "cached property"), the
// value or argument types ("no argument" for none) and whether it sets an
// initial value.
struct RexEntry {
    std::string Member;
    std::string Path;
    std::string Kind;
    std::string Types;
    bool HasInitialValue = false;
};

#ifdef VARNIK_REX_PART
#error "registry/Rexes.h must be included before VARNIK_REX_PART chooses a part of the table"
#endif

class Rexes {
public:
    // The handle of each entry; the first call of any of them makes them all.
#define VARNIK_REX(M, P, K, T, ...) static VARNIK_REX_HANDLE(K, T) & M();
    // The table names its types as seen from inside this namespace.
    using Text = RexesDetail::Text;
    using Callback = RexesDetail::Callback;
#include "registry/RexesTable.def"
#undef VARNIK_REX

    // Every entry in creation order.
    static std::vector<RexEntry> Entries();

    // Tests only: drops the handles, then replaces the global tree with a fresh
    // one; the next use makes the registry again on that tree.
    static void ResetForTests();
};

}  // namespace Varnik::Client
