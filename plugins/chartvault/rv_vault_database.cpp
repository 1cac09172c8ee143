/*
 * Presents a folder of index and bar files as a database category whose securities are built from
 * the index records. Opening a folder creates the securities, while bars are read anew on each
 * price history request. Names and tickers become ids through a symbol table, and the low 16 bits
 * of an id are the key in both the category and the security map. A category records the symbols
 * it took and gives them back when it is destroyed or its folder is refused. Category and
 * securities refer to each other, so dropSecurities comes before a category is given up.
 */
#include "plugins/chartvault/rv_vault_database.h"

#include "core/rv_error.h"
#include "core/rv_price_history.h"
#include "plugins/chartvault/rv_vault_data_reader.h"
#include "plugins/chartvault/rv_vault_symbols.h"

namespace {

// Texts from the host are the narrow (UTF-8) texts this plug-in handed out.
wxString fromNarrow(const char* text)
{
    return text ? wxString::FromUTF8(text) : wxString();
}

}  // namespace

// ---- database ----------------------------------------------------------------

RvVaultDatabase::RvVaultDatabase(RvVaultSymbolTable& symbols) : m_symbols(symbols)
{
}

RvVaultDatabase::~RvVaultDatabase()
{
    // Each security keeps a handle to its category while the category holds the securities, so
    // that side is emptied before the map lets the category go. A category the caller still holds
    // lists no securities from here on.
    for (auto& entry : categories)
        static_cast<RvVaultCategory*>(entry.second.get())->dropSecurities();
    categories.clear();
}

int RvVaultDatabase::open(const char* folder)
{
    RvObjectSmartPtr<RvVaultCategory> category(new RvVaultCategory(m_symbols));
    const int rc = category->loadFolder(folder);
    if (rc != 0) {
        category->dropSecurities();
        return rc;
    }
    // Reached only after a successful load, so a refused folder leaves the location and the
    // categories as they were. A null folder has already been turned away by loadFolder.
    m_locationText = folder;
    location = wxString::FromUTF8(folder);
    categories[static_cast<unsigned short>(category->getId())] = category;
    return 0;
}

RvAtom RvVaultDatabase::getReaderId() const
{
    // A constant, so that it stays valid after the reader is unregistered.
    return RvAtom(kChartvaultReaderId);
}

const char* RvVaultDatabase::getLocation() const
{
    // Points into m_locationText, so it is valid only while the database lives and no later open
    // replaces the text.
    return m_locationText.c_str();
}

int RvVaultDatabase::getCategories(std::vector<RvObjectSmartPtr<RvCategory>>& out, const char*)
{
    // Appends without clearing out, so entries the caller already had stay in front.
    for (const auto& entry : categories)
        out.push_back(entry.second);
    return 0;
}

RvCategory* RvVaultDatabase::getCategory(const char* name, const char*)
{
    const unsigned int id = m_symbols.findSymbol(fromNarrow(name));
    return id == 0 ? nullptr : getCategory(id);
}

RvCategory* RvVaultDatabase::getCategory(unsigned int categoryId)
{
    // The upper half of the id is ignored: 0x00030007 looks up key 7. The result is the map's own
    // pointer, with no reference added for the caller.
    const auto it = categories.find(static_cast<unsigned short>(categoryId & 0xFFFFu));
    return it == categories.end() ? nullptr : it->second.get();
}

RvSecurity* RvVaultDatabase::getSecurity(unsigned int securityId)
{
    // The category part must be extracted first, because getCategory looks at the low 16 bits
    // only, and in a security's id those select the security.
    RvCategory* category = getCategory(RvUtils::categoryIdOf(securityId));
    return category ? category->getSecurity(securityId) : nullptr;
}

// ---- category ----------------------------------------------------------------

RvVaultCategory::RvVaultCategory(RvVaultSymbolTable& symbols) : m_symbols(symbols)
{
}

RvVaultCategory::~RvVaultCategory()
{
    releaseSymbols();
}

unsigned int RvVaultCategory::holdSymbol(const std::string& text)
{
    const unsigned int symbolId = m_symbols.internSymbol(wxString::FromUTF8(text));
    // One entry is kept for each successful call, repeated texts included, so releaseSymbols gives
    // back exactly as many holds as were taken. An id of 0 means none was assigned and leaves
    // nothing to release.
    if (symbolId != 0)
        m_heldIds.push_back(symbolId);
    return symbolId;
}

void RvVaultCategory::releaseSymbols()
{
    for (const unsigned int symbolId : m_heldIds)
        m_symbols.releaseSymbol(symbolId);
    // Emptying the list makes a second call harmless: after a refused folder the destructor comes
    // through here again.
    m_heldIds.clear();
}

int RvVaultCategory::loadFolder(const char* folder)
{
    // An empty location would name files in the working folder.
    if (!folder || !*folder)
        return Rv::eRequiredFilesNotFound;
    const std::string master = vaultFindFile(folder, "MASTER");
    const std::string emaster = vaultFindFile(folder, "EMASTER");
    const std::string xmaster = vaultFindFile(folder, "XMASTER");
    if (master.empty() && emaster.empty() && xmaster.empty())
        return Rv::eRequiredFilesNotFound;

    // EMASTER describes the same bar files as MASTER, so MASTER is read only without it.
    if (!emaster.empty())
        readEMasterFile(emaster);
    else if (!master.empty())
        readMasterFile(master);
    // Read in addition to the file above and after it, so for a ticker listed in both, the XMASTER
    // record wins. Whether anything usable was read is judged below by the securities map, not by
    // the return codes of these calls.
    if (!xmaster.empty())
        readXMasterFile(xmaster);

    folderName = vaultFolderName(folder);
    // The folder name takes its id from the same table as the tickers, and only after them, so the
    // securities already exist when the category's id is set.
    id = int(holdSymbol(folderName));
    if (securities.empty() || id == 0 || m_symbolsExhausted) {
        // A refused folder holds no id that another folder could use.
        dropSecurities();
        releaseSymbols();
        id = 0;
        return Rv::eUnknownError;
    }
    // getPriceHistory looks here for the bar file on every request.
    folderPath = folder;
    return 0;
}

int RvVaultCategory::readMasterFile(const std::string& path)
{
    return readIndexFile(RvVaultIndexKind::master, path);
}

int RvVaultCategory::readEMasterFile(const std::string& path)
{
    return readIndexFile(RvVaultIndexKind::emaster, path);
}

int RvVaultCategory::readXMasterFile(const std::string& path)
{
    return readIndexFile(RvVaultIndexKind::xmaster, path);
}

int RvVaultCategory::readIndexFile(RvVaultIndexKind kind, const std::string& path)
{
    std::vector<RvVaultIndexEntry> entries;
    // Entries are turned into securities whatever rc says; it is only passed back to the caller.
    const int rc = vaultReadIndexFile(kind, path, entries);
    for (const RvVaultIndexEntry& entry : entries) {
        // A record without ticker could be neither found nor told apart
        // (its id would be the category's own).
        if (entry.ticker.empty())
            continue;
        const unsigned int tickerId = holdSymbol(entry.ticker);
        if (tickerId == 0) {
            // Ids are 16 bits wide: rather no folder than securities with reused ids.
            m_symbolsExhausted = true;
            // The remaining records are still gone through, but the flag makes loadFolder refuse
            // the folder at the end.
            continue;
        }
        // A ticker listed again (here or in a file read before) replaces the earlier record.
        securities[static_cast<unsigned short>(tickerId)] = new RvVaultSecurity(entry.ticker, entry.securityName,
                                                                                int(entry.fileNumber),
                                                                                entry.periodLetter, this, tickerId);
    }
    return rc;
}

void RvVaultCategory::dropSecurities()
{
    securities.clear();
}

unsigned int RvVaultCategory::getId()
{
    return unsigned(id);
}

const char* RvVaultCategory::getName()
{
    return folderName.c_str();
}

const RvAssetClass& RvVaultCategory::getAssetClass()
{
    return assetClass;
}

const char* RvVaultCategory::getDataProvider()
{
    return nullptr;
}

int RvVaultCategory::getSecurities(std::vector<RvObjectSmartPtr<RvSecurity>>& out)
{
    for (const auto& entry : securities)
        out.push_back(entry.second);
    return 0;
}

RvSecurity* RvVaultCategory::getSecurity(const char* ticker)
{
    // Having an id does not mean being listed here: the symbol may stand for a folder name or come
    // from another category, and the map lookup then gives null.
    const unsigned int tickerId = m_symbols.findSymbol(fromNarrow(ticker));
    return tickerId == 0 ? nullptr : getSecurity(tickerId);
}

RvSecurity* RvVaultCategory::getSecurity(unsigned int securityId)
{
    // The upper half is not compared with this category's id, so 0x00050012 and a bare 0x12 find
    // the same entry. The lookup by ticker relies on this, as it passes the ticker's id alone.
    const auto it = securities.find(static_cast<unsigned short>(securityId & 0xFFFFu));
    return it == securities.end() ? nullptr : it->second.get();
}

// ---- security ----------------------------------------------------------------

RvVaultSecurity::RvVaultSecurity(const std::string& ticker, const std::string& name, int fileNumber_, char periodLetter,
                                 RvVaultCategory* category, unsigned int tickerId)
{
    m_category = category;
    // Only the ticker's id: the category has not been given its own yet while loadFolder is
    // creating securities.
    m_ownId = tickerId;
    m_ticker = ticker;
    m_name = name;
    fileNumber = fileNumber_;
    period = vaultPeriodFromLetter(periodLetter);
}

// Both timestamps are ignored and the whole bar file is returned. The history is marked with the
// native period even when a longer one was requested, so the caller must check which it got. A
// missing or unreadable bar file gives null, like a period that is too short.
RvPriceHistory* RvVaultSecurity::getPriceHistory(Rv::RvPeriod requested, const RvTimestamp&, const RvTimestamp&)
{
    // Longer periods are derived by the caller from the native bars; shorter ones cannot be.
    if (int(requested) < period)
        return nullptr;
    const auto* folder = static_cast<RvVaultCategory*>(m_category.get());
    const std::string path = vaultFindFile(folder->folderPath, vaultBarFileName(unsigned(fileNumber)));
    std::vector<RvVaultBar> bars;
    if (path.empty() || !vaultReadPriceFile(path, period, bars))
        return nullptr;

    auto* history = new RvPriceHistory(Rv::eSpot, static_cast<Rv::RvPeriod>(period));
    // Sized before the loop, which writes by index; position i in all six columns belongs to the
    // same bar.
    history->resize(unsigned(bars.size()));
    for (std::size_t i = 0; i < bars.size(); ++i) {
        history->timestamp()[i] = bars[i].timestamp;
        history->open()[i] = bars[i].open;
        history->high()[i] = bars[i].high;
        history->low()[i] = bars[i].low;
        history->close()[i] = bars[i].close;
        history->volume()[i] = bars[i].volume;
    }
    return history;
}

int RvVaultSecurity::getQuote(const RvTimestamp&, RvQuote&)
{
    return Rv::eNotImplemented;
}

// Securities are read-only: saving, deleting quotes and removing report eNotImplemented and change
// nothing on disk.
int RvVaultSecurity::savePriceHistory(const RvPriceHistory*)
{
    return Rv::eNotImplemented;
}

int RvVaultSecurity::deleteQuotes(const RvTimestamp&, const RvTimestamp&)
{
    return Rv::eNotImplemented;
}

int RvVaultSecurity::remove()
{
    return Rv::eNotImplemented;
}
