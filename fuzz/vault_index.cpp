// Master index files of a chart-data folder: the first byte picks the layout
// (MASTER, EMASTER, XMASTER), the rest is the file.
#include "plugins/chartvault/rv_vault_format.h"

#include "vault_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static const RvVaultIndexKind kinds[] = {RvVaultIndexKind::master, RvVaultIndexKind::emaster,
                                             RvVaultIndexKind::xmaster};
    const RvVaultIndexKind kind = kinds[data[0] % 3];
    std::vector<RvVaultIndexEntry> entries;
    const int result = vaultReadIndexFile(kind, inputFile(data + 1, size - 1), entries);
    if (result != 0 && result != kVaultUnknownError)
        std::abort();
    for (const RvVaultIndexEntry& e : entries) {
        (void)vaultBarFileName(e.fileNumber);
        (void)vaultPeriodFromLetter(e.periodLetter);
    }
    return 0;
}
