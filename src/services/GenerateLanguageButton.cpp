/*
 * Start removes boxes, lays out the grid and then shifts it, in that order, because both the
 * layout and the offset depend on which boxes are left.
 */
#include "services/GenerateLanguageButton.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIGrid.h"
#include "services/AppSettings.h"
#include "services/ScriptChangeLanguage.h"

using namespace vl;

VL_COMPONENT(GenerateLanguageButton)

void GenerateLanguageButton::Start() {
    const auto& offered = AppSettings::availableLanguage();
    for (GameObject* child : gameObject()->childObjects()) {
        auto* box = child->GetComponent<ScriptChangeLanguage>();
        if (!box || std::find(offered.begin(), offered.end(), box->newLanguage) == offered.end())
            Object::DestroyImmediate(child);
    }
    auto* grid = GetComponent<UIGrid>();
    if (!grid) return;
    grid->Reposition();
    int n = transform()->childCount();
    // No box left: nothing to centre (and no division by zero).
    if (n == 0) return;
    int m = grid->maxPerLine;
    // Rounds up: 7 boxes at 3 per line make 3 rows. Without a line limit there is one row.
    int rows = m > 0 ? (n + m - 1) / m : 1;
    Vector3 p = transform()->localPosition();
    // One row gives 0; 3 rows of height 60 give 40.
    p.y = grid->cellHeight * static_cast<float>(rows - 1) / static_cast<float>(rows);
    p.x = n < m ? grid->cellWidth * static_cast<float>(3 - n) : grid->cellWidth * -2.f;
    transform()->SetLocalPosition(p);
}
