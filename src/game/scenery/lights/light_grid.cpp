/*
 * Fills the area of a box with unit cells, lights those around a runner, and at the end of play
 * trades lit cells for solid ones. Peers light cells from their own trigger contacts; the one with
 * authority then reports which of its cells are lit, and applying that report settles any
 * differences. Cells and report share one order, row by row, so the peers' grids must have the
 * same size. A level reset turns the whole grid off.
 */
#include "game/scenery/lights/light_grid.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/net/net_call.h"
#include "engine/physics/box_collider.h"
#include "engine/system/log.h"
#include "game/character/character.h"
#include "game/core/events/match_events.h"
#include "game/core/rules/modifiers/modifiers.h"
#include "game/pieces/collision/collision_tag.h"
#include "game/scenery/lights/light_cell.h"

namespace brambleton {

REGISTER_COMPONENT(LightGrid);

void LightGrid::Describe(Fields& fields) {
    fields.Required("GridSize", GridSize);
    fields.Required("LightCellPrefab", LightCellPrefab);
    fields.Optional("triggerRadius", triggerRadius);
}

void LightGrid::OnCreate() {
    if (!GridSize || !LightCellPrefab) return;
    const Bounds area = GridSize->WorldBounds();
    const Vec3 origin = GetObject().Position();
    // The corner is relative to this object. With the object at 0 and an area from -3.5 to 4.5,
    // the corner is -3 and the width 5 - (-3) = 8, which puts cells at -3 to 4, the middles of the
    // area's eight unit squares.
    referenceCorner = {std::ceil(area.Min().x) - origin.x, std::ceil(area.Min().y) - origin.y};
    width = static_cast<int>(std::ceil(area.Max().x - origin.x) - referenceCorner.x);
    height = static_cast<int>(std::ceil(area.Max().y - origin.y) - referenceCorner.y);
    // Both sizes go to zero together, since two negative ones would multiply to a positive count
    // of cells.
    if (width <= 0 || height <= 0) width = height = 0;
    if (width * height > MaxCells) {
        Log::Error("{}: a light grid of {} x {} cells is more than a report can carry", GetObject().Path(), width,
                   height);
        width = height = 0;
    }
    cells.resize(static_cast<size_t>(width * height));
    rpcCellArray.assign(cells.size(), false);
    for (int i = 0; i < width * height; ++i) {
        const int x = i % width, y = i / width;
        // The cell stays inactive until its owner, place and offset are set, so that it first runs
        // with these and not with its defaults.
        Ref<LightCell> cell = LightCellPrefab.Instantiate({.parent = &GetObject(), .active = false});
        const Vec3 local(referenceCorner.x + static_cast<float>(x), referenceCorner.y + static_cast<float>(y), 0);
        cell->GetObject().SetLocalPosition(local);
        cell->grid = this;
        cell->xPos = x;
        cell->yPos = y;
        // The pulse spreads outwards from this object at five units a second: a cell at (3, 4) is
        // 5 units away and starts after 1 second.
        cell->CycleOffset = glm::length(local) / 5;
        cell->GetObject().SetActive(true);
        cells[static_cast<size_t>(i)] = cell;
    }
}

void LightGrid::OnStart() {
    GameEventManager::ChangeListener<LevelResetEvent, EndPhaseEvent>(this, true);
    // OnDestroy takes the listener away only if OnStart has added it.
    listening = true;
}

void LightGrid::OnDestroy() {
    if (listening) GameEventManager::ChangeListener<LevelResetEvent, EndPhaseEvent>(this, false);
}

LightCell* LightGrid::Cell(int x, int y) const {
    // Column and row are checked apart, because a column equal to the width would otherwise land
    // on the first cell of the next row. Callers may ask for places outside the grid and get null.
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    return cells[static_cast<size_t>(x + y * width)].Get();
}

bool LightGrid::LightsCells(const Collider& collider) {
    const CollisionTag* tag = CollisionTag::Of(collider);
    if (!tag) return false;
    // What other runners stand on is only there while players collide, so a runner's own body lights cells too. Both
    // sit at the runner's position, so a runner lights the same cells either way.
    return tag->ContainsAllTags(Tag::Player | Tag::Solid) || (tag->ExactTagMatch(Tag::Player) && !collider.IsTrigger());
}

void LightGrid::OnTriggerStay(Collider& other) {
    if (!GridSize || !LightsCells(other)) return;
    const Vec3 position = other.GetObject().Position();
    const Vec3 corner = GridSize->WorldBounds().Min();
    const float dx = position.x - corner.x;
    float dy = position.y - corner.y;
    // A runner's position is its feet: a standing one lights from half a unit up, a crouching one from the ground.
    if (const Character* character = other.GetObject().FindInParents<Character>()) {
        if (!character->CrouchingDown()) dy += 0.5f;
    }
    // Nine points are tried, three by three, r apart. A standing runner 2.3 right of the corner
    // and 1 above it, with an r of 0.4, tries columns 1.9, 2.3 and 2.7 and rows 1.1, 1.5 and 1.9,
    // and so lights two cells: columns 1 and 2 of row 1.
    const float r = triggerRadius * Modifiers::GetInstance().CharacterLightCellTriggerRadiusMultiplier();
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            // Rounding down matters left of the grid: a plain cast would turn -0.3 into column 0,
            // while floor gives -1, which Cell rejects.
            const auto column = static_cast<int>(std::floor(dx - r * static_cast<float>(i)));
            const auto row = static_cast<int>(std::floor(dy - r * static_cast<float>(j)));
            LightCell* cell = Cell(column, row);
            // A lit cell is not lit again, so its sound plays once although the runner stays, and
            // a solid cell remains solid.
            if (cell && cell->CellState == LightCell::State::OFF) cell->TurnOn(cell->DefaultColour);
        }
    }
}

void LightGrid::handleEvent(const GameEvent& event) {
    if (event.As<LevelResetEvent>()) {
        for (const Ref<LightCell>& cell : cells) {
            if (cell) cell->TurnOff();
        }
        rpcCellArray.assign(cells.size(), false);
    }
    if (const auto* end = event.As<EndPhaseEvent>(); end && end->Phase == GamePhase::PLAY && HasAuthority()) {
        ReportLitCells();
    }
}

void LightGrid::ReportLitCells() {
    // A cell that was solid in this run does not count as lit, so it is reported false and goes
    // dark: solidity lasts for one run.
    for (size_t i = 0; i < cells.size(); ++i)
        rpcCellArray[i] = cells[i] && cells[i]->CellState == LightCell::State::LIT;
    RpcReportSolidCells(rpcCellArray);
}

void LightGrid::RpcReportSolidCells(std::vector<bool> cellsSolid) {
    REMOTE_CALL(RpcReportSolidCells, cellsSolid);
    // Every peer built the same grid from the scene, so a report of another size is not about this one.
    if (cellsSolid.size() != cells.size()) return;
    Audio::Post("SFX_Level_Light_Solidifying", GetObject());
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        if (cellsSolid[i]) {
            cells[i]->Solidify();
        } else {
            cells[i]->TurnOff();
        }
    }
}

}  // namespace brambleton
