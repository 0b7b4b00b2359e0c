// The scene's part of a run's record: every technique value that changes the
// frame, under the console's names, and whether the panel covers part of it.
#include <nlohmann/json.hpp>

#include "app/run_record.h"
#include "scene/shadowfog_scene.h"

void ShadowfogScene::DescribeTechnique(nlohmann::ordered_json &values) const {
    nlohmann::ordered_json passes = nlohmann::ordered_json::object();
    for (int i = 0; i < PASS_COUNT; ++i)
        passes[passNames[i].word] = technique.passes[i];
    values["passes"] = passes;
    values["view"] = technique.view >= 0 && technique.view < VIEW_COUNT
                         ? viewNames[technique.view].word
                         : "unknown";
    values["volume_edges"] = technique.showVolumeEdges;
    values["light_marker"] = technique.showLightMarker;
    values["fog_colour"] = {recordNumber(technique.fogColour[0]),
                            recordNumber(technique.fogColour[1]),
                            recordNumber(technique.fogColour[2])};
    values["fog_range"] = recordNumber(technique.fogRange);
    values["light_range"] = recordNumber(technique.lightRange);
    values["freeze_light"] = technique.freezeLight;
    values["panel_open"] = panel.open;
}
