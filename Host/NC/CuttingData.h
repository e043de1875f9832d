#pragma once

namespace Vorn {

/// The enumerations of feed and speed presets. Their texts are listed in EnumTexts.cpp.
struct CuttingData {
    enum FeedMode {
        FEED_PER_MINUTE = 0,
        FEED_PER_REVOLUTION = 1
    };

    enum PresetMaterialCategory {
        PRESET_MATERIAL_ALL = 0,
        PRESET_MATERIAL_METAL,
        PRESET_MATERIAL_PLASTICS,
        PRESET_MATERIAL_WOOD,
        PRESET_MATERIAL_COMPOSITE,
        PRESET_MATERIAL_OTHER
    };

    /// Who chooses a jet cutter's feeds: the user (manual), or the machine for a quality of the cut.
    enum MachineQualityControl {
        QUALITY_AUTOMATIC = 0,
        QUALITY_MANUAL = 1,
        QUALITY_ROUGH,
        QUALITY_MEDIUM,
        QUALITY_FINE
    };
};

} // namespace Vorn
