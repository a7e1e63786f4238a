/*
 * Looks up single component members by a text such as "VehicleManager.yakit". A table, built on
 * first use, pairs each text with a reader that a template makes from a member pointer. Reading
 * walks the table to the matching row and runs its reader on the object, then on the object's
 * direct children. The list of known names walks the same table, so a row added there serves both.
 */
#include "app/component_fields.h"

#include "bus/ai_human.h"
#include "bus/door_control.h"
#include "bus/movement.h"
#include "bus/vehicle_controller.h"
#include "bus/vehicle_manager.h"
#include "garage/mapper.h"
#include "platform/core/game_object.h"

#include <functional>

namespace sefer::app {

namespace {

// The name is only a view, so it must point at text that outlives the table; the string literals
// in the rows do.
struct Field {
    std::string_view name;
    std::function<std::optional<FieldValue>(const engine::GameObject&)> read;
};

// Both types are deduced from the member pointer, T being the class that declares the member. The
// text is not checked against the pointer, so renaming a member means changing its text by hand.
template <class T, class V> Field field(std::string_view name, V T::*member) {
    return {name, [member](const engine::GameObject& o) -> std::optional<FieldValue> {
                const T* c = o.getComponent<T>();
                // A missing component gives no value rather than 0, which is what lets the caller
                // tell it from a real zero and go on to the children.
                if (!c)
                    return std::nullopt;
                // The branch has to be chosen at compile time: a std::string has no conversion to
                // double, and a plain if would compile both.
                if constexpr (std::is_same_v<V, std::string>)
                    return FieldValue(c->*member);
                else
                    return FieldValue(double(c->*member));
            }};
}

const std::vector<Field>& fields() {
    static const std::vector<Field> kFields{
        field("VehicleController.motor", &VehicleController::motor),
        field("VehicleController.vitesks", &VehicleController::vitesks),
        field("VehicleController.f", &VehicleController::f),
        field("VehicleController.parkSensor", &VehicleController::parkSensor),
        field("VehicleController.goster", &VehicleController::goster),
        field("VehicleController.bindiler", &VehicleController::bindiler),
        field("VehicleController.ilkkapiAcildi", &VehicleController::ilkkapiAcildi),
        field("VehicleController.repeat1", &VehicleController::repeat1),
        field("VehicleController.wifi", &VehicleController::wifi),
        field("VehicleController.ikram", &VehicleController::ikram),
        field("VehicleManager.suankiHiz", &VehicleManager::suankiHiz),
        field("VehicleManager.kmSayaci", &VehicleManager::kmSayaci),
        field("VehicleManager.yakit", &VehicleManager::yakit),
        field("VehicleManager.oldkm", &VehicleManager::oldkm),
        field("VehicleManager.m_vitesSayisi", &VehicleManager::m_vitesSayisi),
        field("VehicleManager.m_hizSiniri", &VehicleManager::m_hizSiniri),
        field("VehicleManager.m_suankiTorq", &VehicleManager::m_suankiTorq),
        field("VehicleManager.farBool", &VehicleManager::farBool),
        field("DoorControl.door1", &DoorControl::door1),
        field("DoorControl.door2", &DoorControl::door2),
        field("DoorControl.door3", &DoorControl::door3),
        field("DoorControl.kullanilabilir", &DoorControl::kullanilabilir),
        field("Mapper.far", &Mapper::far),
        field("Mapper.otobusMarka", &Mapper::otobusMarka),
        field("AIHuman.yurume", &AIHuman::yurume),
        field("Movement.motor", &Movement::motor),
        field("Movement.vites", &Movement::vites),
        field("Movement.Speed", &Movement::Speed),
        field("Movement.speed_KM", &Movement::speed_KM),
        field("Movement.kameraindis", &Movement::kameraindis),
    };
    return kFields;
}

} // namespace

std::optional<FieldValue> readField(const engine::GameObject& object, std::string_view classDotField) {
    for (const Field& f : fields())
        if (f.name == classDotField) {
            // The object's own component wins over a child's, and among children the first one
            // that has it.
            if (auto v = f.read(object))
                return v;
            // The coach's body carries the painter and the doors; look one level down from the root.
            for (const auto& child : object.children())
                if (auto v = f.read(*child))
                    return v;
            // A known name without its component ends the same way as an unknown name, so callers
            // cannot tell the two apart.
            return std::nullopt;
        }
    return std::nullopt;
}

std::string knownFields() {
    std::string out;
    for (const Field& f : fields())
        out += std::string(f.name) + "\n";
    return out;
}

} // namespace sefer::app
