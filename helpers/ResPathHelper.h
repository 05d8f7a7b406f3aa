#pragma once
// Folder prefixes of the client's own resources and the picture paths of
// chests and currencies.
#include <string>
#include <string_view>

#include "framework/core/types/RuntimeClass.h"
#include "helpers/HelpersNamespace.h"
#include "model/definitions/DefinitionEnums.h"

namespace Varnik::Helpers {

// Chest picture states.
TESSIL_ENUM(QualityResState, close, little, open)

class ResPathHelper {
public:
    static inline const std::string Path_Tutorial = "Tutorial/";
    static inline const std::string Path_Stick = "Stick/";
    static inline const std::string Path_StickCard = "StickCard/";
    static inline const std::string Path_SkillCard = "SkillCard/";
    static inline const std::string Path_LevelCard = "LevelCard/";
    static inline const std::string Path_PetCard = "PetCard/";
    static inline const std::string Path_PetBuff = "PetBuff/";
    static inline const std::string Path_CurrencyCard = "CurrencyCard/";
    static inline const std::string Path_Castle = "Castle/";
    static inline const std::string Path_Rank = "Rank/";
    static inline const std::string Path_Chest = "Chest/";
    static inline const std::string Path_Hotpot = "Hotpot/";
    static inline const std::string Path_Currency = "Currency/";
    static inline const std::string Path_Material = "Materials/";
    static inline const std::string Path_ItemTemplates = "GUI/Items/";
    static inline const std::string Path_CardImageTemplates = "GUI/CardImages/";
    static inline const std::string Path_Pieces = "Pieces/";

    // "Chest/Quality1_" … "Chest/Quality5_" (Quality3 for the currency
    // chests) followed by the state's name.
    static std::string GetChestQualityPath(Model::ChestQuality quality, QualityResState state);
    // 1 to 5 for Quality1 to Quality5, 0 for the others.
    static int32_t GetChestIndex(Model::ChestQuality quality);
    static std::string GetChestTexture(Model::ChestQuality quality, bool open);
    static std::string GetCurrencyTexture(std::string_view currencyName, bool open);
    static std::string_view StateName(QualityResState state);
};

}  // namespace Varnik::Helpers
