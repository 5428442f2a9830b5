#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/net/net_component.h"
#include "game/core/events/game_event_manager.h"

namespace brambleton {

class BoxCollider;
class LightCell;

/// A field of unit cells that runners light as they pass. At the end of each run the host reports the lit cells,
/// and on every peer those become solid for the next run while all others go dark.
class LightGrid : public NetComponent, public IGameEventListener {
public:
    void Describe(Fields& fields) override;
    void handleEvent(const GameEvent& event) override;

    /// Element x + y * width is true for a cell that is to become solid. A report of any other length than the grid
    /// has cells is ignored.
    void RpcReportSolidCells(std::vector<bool> cellsSolid);

    int Width() const { return width; }
    int Height() const { return height; }
    LightCell* Cell(int x, int y) const;

    /// The most cells that a report can carry.
    static constexpr int MaxCells = 65535;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnTriggerStay(Collider& other) override;
    void ReportLitCells();
    static bool LightsCells(const Collider& collider);

    Ref<BoxCollider> GridSize;
    Template<LightCell> LightCellPrefab;
    float triggerRadius = 0.4f;         ///< Spacing of the points around a runner that light cells.
    std::vector<Ref<LightCell>> cells;  ///< Column x, row y at x + y * width.
    Vec2 referenceCorner;
    int width = 0;
    int height = 0;
    std::vector<bool> rpcCellArray;
    bool listening = false;
};

}  // namespace brambleton
