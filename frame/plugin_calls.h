#pragma once
// The behaviour behind the exports, for any descriptor. The exported functions only pass
// their arguments on with this library's descriptor and state; tests call these directly.
#include <cstdint>

#include "contract/host_contract.h"
#include "frame/family.h"
#include "frame/plugin_descriptor.h"
#include "frame/plugin_state.h"

namespace pellan {


std::int32_t PluginInfo(const PluginDescriptor& plugin, std::int32_t index, char* buffer, std::uint32_t size);
std::int32_t ColumnTable(const PluginDescriptor& plugin, char** out);
std::int32_t Supports(const PluginDescriptor& plugin, const PluginState& state, const void* source, std::uint32_t size);
std::int32_t FileData(const PluginDescriptor& plugin, const PluginState& state, DataKind kind,
                      const void* source, std::uint32_t size, char** out);

}  // namespace pellan
