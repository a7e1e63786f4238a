/*
 * Polls the coach's speed each frame and rewrites the label's text when the whole number changes.
 */
#include "content/test_drive_gauge.h"

#include "bus/movement.h"
#include "bus/vehicle_manager.h"
#include "platform/ui/text.h"

#include <string>

namespace sefer::content {

void TestDriveGauge::update() {
    if (!movement || !label)
        return;
    const int kmh = int(movement->Speed);
    // The initial -1 lets a standing coach's 0 through once.
    if (kmh == m_shown)
        return;
    m_shown = kmh;
    label->text = std::to_string(kmh) + VehicleManager::kHizBirimi;
}

} // namespace sefer::content
