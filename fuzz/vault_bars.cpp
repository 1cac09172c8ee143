// Bar files of a chart-data folder: whatever they hold, the bars read come in
// strictly ascending time.
#include "plugins/chartvault/rv_vault_format.h"

#include "vault_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<RvVaultBar> bars;
    if (!vaultReadPriceFile(inputFile(data, size), bars))
        return 0;
    for (std::size_t i = 1; i < bars.size(); ++i)
        if (bars[i].timestamp <= bars[i - 1].timestamp)
            std::abort();
    return 0;
}
