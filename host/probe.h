#pragma once
// A byte-exact record of every answer a plug-in gives for a set of files, in the path form
// and the memory form, so that two builds of the same plug-in can be compared line by line.
// Only file names appear (not folders), so records made on Windows and Linux agree.
#include <cstdio>
#include <string>
#include <vector>

#include "host/plugin_library.h"
#include "host/plugin_listing.h"
#include "host/plugin_set.h"

namespace pellan::host {

// The record of one plug-in; gives the number of files whose record an exception cut short (each
// named on standard error).
std::size_t Probe(PluginLibrary& plugin, const PluginDescription& description, const std::vector<std::string>& files,
                  std::FILE* out);
// --probe: the record of every plug-in, or exit 3 without one when a plug-in file did not load;
// exit 3 after the record when a file's record was cut short.
int RunProbe(const PluginSet& plugins, const std::vector<std::string>& files, std::FILE* out);

}  // namespace pellan::host
