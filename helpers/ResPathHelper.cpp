/*
 * Builds the picture paths of chests and currencies by joining a folder prefix, a name and a state
 * suffix.
 */
#include "helpers/ResPathHelper.h"

namespace Varnik::Helpers {

using Model::ChestQuality;

std::string_view ResPathHelper::StateName(QualityResState state) {
    switch (state) {
        case QualityResState::close:
            return "close";
        case QualityResState::little:
            return "little";
        case QualityResState::open:
            return "open";
    }
    // Reached only by a number cast to the enum that names no state; the closed picture then
    // stands in, so the path still ends in a state name.
    return "close";
}

std::string ResPathHelper::GetChestQualityPath(ChestQuality quality, QualityResState state) {
    std::string path;
    switch (quality) {
        case ChestQuality::Quality1:
            path = "Chest/Quality1_";
            break;
        case ChestQuality::Quality2:
            path = "Chest/Quality2_";
            break;
        case ChestQuality::Quality4:
            path = "Chest/Quality4_";
            break;
        case ChestQuality::Quality5:
            path = "Chest/Quality5_";
            break;
        // Quality3 shares this branch with every value that has no case of its own. With the state
        // added below, Quality4 and little give "Chest/Quality4_little".
        default:
            path = "Chest/Quality3_";
            break;
    }
    path += StateName(state);
    return path;
}

int32_t ResPathHelper::GetChestIndex(ChestQuality quality) {
    switch (quality) {
        case ChestQuality::Quality1:
            return 1;
        case ChestQuality::Quality2:
            return 2;
        case ChestQuality::Quality3:
            return 3;
        case ChestQuality::Quality4:
            return 4;
        case ChestQuality::Quality5:
            return 5;
        default:
            return 0;
    }
}

// The number comes from GetChestIndex, so a quality outside the five gives "Quality0" here, where
// GetChestQualityPath gives "Quality3".
std::string ResPathHelper::GetChestTexture(ChestQuality quality, bool open) {
    return Path_Chest + "Quality" + std::to_string(GetChestIndex(quality)) + "_" + (open ? "open" : "close");
}

std::string ResPathHelper::GetCurrencyTexture(std::string_view currencyName, bool open) {
    return Path_Currency + std::string(currencyName) + "_" + (open ? "open" : "close");
}

}  // namespace Varnik::Helpers
