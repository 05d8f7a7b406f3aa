#pragma once
// The registry's handles are made in three parts, each in a source of its
// own (Rexes.cpp, RexesPart2.cpp and RexesPart3.cpp, each a part of
// RexesTable.def): making a handle compiles every member of its class, which
// for the whole table at once is more than one source should take. The parts
// are made together, in table order, on the first use of any handle.
#include <memory>
#include <vector>

#include "registry/Rexes.h"

// The records the entries hold, complete where the handles are made.
#include "cache/GameDataCache.h"
#include "client/LoginModel.h"
#include "framework/core/types/FunctionContext.h"
#include "framework/core/types/Results.h"
#include "framework/ludra/DezBehaviour.h"
#include "gui/viewmodels/DialogVos.h"
#include "gui/viewmodels/TutorialVos.h"
#include "helpers/ServerEndPoint.h"
#include "model/battle/PlayerDefenseInfo.h"
#include "model/definitions/RewardInfo.h"
#include "model/player/GameData.h"
#include "platform/engine/Widgets.h"

namespace Varnik::Client::RexesDetail {

// The handles of one part.
struct Part {
    virtual ~Part() = default;
};

inline constexpr int PartCount = 3;

struct Handles {
    explicit Handles(const std::shared_ptr<Tessil::Dez::VirtualDom::DezTree>& tree);
    // In table order; destroyed in the reverse order, as one list of handles would be.
    std::unique_ptr<Part> Parts[PartCount];
};

// The handles, made on first use. Main thread only, as every use of the global tree.
Handles& Instance();

// Each part's source: its handles made on `tree`, and its entries in table order.
std::unique_ptr<Part> MakePart1(const std::shared_ptr<Tessil::Dez::VirtualDom::DezTree>& tree);
std::unique_ptr<Part> MakePart2(const std::shared_ptr<Tessil::Dez::VirtualDom::DezTree>& tree);
std::unique_ptr<Part> MakePart3(const std::shared_ptr<Tessil::Dez::VirtualDom::DezTree>& tree);
void AppendEntries1(std::vector<RexEntry>& entries);
void AppendEntries2(std::vector<RexEntry>& entries);
void AppendEntries3(std::vector<RexEntry>& entries);

}  // namespace Varnik::Client::RexesDetail
