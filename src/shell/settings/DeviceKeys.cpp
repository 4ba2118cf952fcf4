/*
 * Gives episode starts a function that writes a key to the device store, looking the store up on
 * each write and flushing only when SetText reports success.
 */
#include "shell/settings/DeviceKeys.h"

#include "common/Service.h"
#include "engine/Log.h"
#include "services/device/DeviceStore.h"
#include "story/runtime/episode/StartOrLoad.h"

void BindDeviceKeys() {
    Quillon::StartOrLoad::StoreDeviceKey = [](const std::string& key, const std::string& value) {
        const auto store = Service<services::DeviceStore>::Get();
        if (!store) {
            engine::Log::Debug(key + " = " + value + " (no device store)");
            return;
        }
        if (store->SetText(key, value)) store->Flush();
    };
}
