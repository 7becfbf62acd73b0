// The two versus plug-ins: their record readers are not there yet, so they accept no file.
#include "tests/exports/export_fixture.h"

namespace pellan::exports_test {
namespace {

class VersusTest : public PluginTest {};

TEST_P(VersusTest, AcceptsNoFileYet) {
    Bytes record(4096);
    for (std::size_t i = 0; i < record.size(); ++i) record[i] = std::uint8_t(i * 7 + 3);
    for (std::uint32_t size : {std::uint32_t(Plugin().identifyBytes), std::uint32_t(record.size())}) {
        SCOPED_TRACE("memory form, " + std::to_string(size) + " bytes");
        ExpectRejected(record.data(), size);
    }
    std::string path = temp_.Write("replay_01.rep", record);
    ExpectRejected(path.c_str(), 0);
    std::string shortFile = temp_.Write("short.rep", Bytes(record.begin(), record.begin() + Plugin().identifyBytes - 1));
    ExpectRejected(shortFile.c_str(), 0);
}

INSTANTIATE_TEST_SUITE_P(Plugins, VersusTest, ::testing::ValuesIn(VersusPlugins()), ParamName);

}  // namespace
}  // namespace pellan::exports_test
