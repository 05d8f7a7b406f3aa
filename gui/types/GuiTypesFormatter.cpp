#include "gui/types/GuiTypesFormatter.h"

#include <atomic>
#include <vector>

namespace Varnik::Functions {

// The family's registration order: the records, then the enums (the other
// families put their enums first; this one does not).
#define VARNIK_GUI_TYPES(R, E)  \
    R(DezIdInfo)                \
    R(DezClassInfo)             \
    R(UVPosition)               \
    R(DialogSequenceInfo)       \
    R(DialogItem)               \
    E(PageId)                   \
    E(FingerDir)                \
    E(Valigns)                  \
    E(TutorialImgId)            \
    E(TutorialImagePositions)   \
    E(TutorialCharacterTypes)   \
    E(TutorialDialogModes)

namespace {

const Tessil::FamilyEntry RegistrationTable[] = {VARNIK_GUI_TYPES(TESSIL_FAMILY_RECORD, TESSIL_FAMILY_ENUM)};

}  // namespace

std::span<const std::string_view> GuiTypesFormatter::RegistrationOrder() {
    static const auto names = Tessil::FamilyEntryNames(RegistrationTable);
    return names;
}

void GuiTypesFormatter::Initialize() {
    // Once per process, whichever thread comes first; a re-entrant call does nothing.
    static std::atomic<int> state{0};
    Tessil::ObjectType::InitializeOnce(state, [] {
        Tessil::ObjectType::RegisterFamily(Tessil::BuildFamily(FamilyKey, RegistrationTable));
        // The key class is a plain entry under its full name, without functions.
        Tessil::ObjectType::RegisterClassType(&GuiTypes::StaticClass());
    });
}

}  // namespace Varnik::Functions
