/*
 * Registers the inventory's components by type; a new one needs its include and its own line
 * below.
 */
#include "inventory/inventory_components.h"

#include "inventory/house_summary.h"
#include "inventory/inventory_manager.h"
#include "inventory/object_spawner.h"

void RegisterInventoryComponents(engine::ComponentRegistry& registry) {
    registry.Register<InventoryManager>();
    registry.Register<HouseSummary>();
    registry.Register<ObjectSpawner>();
}
