#pragma once

#include <vector>

#include <QDate>
#include <QString>

#include "platform/core/currency.h"

// The bank statement reader: an OFX file (1.x SGML or 2.x XML) read through libofx into the account's
// identification, its balances and its entries. It does no database work and shows no messages; the
// library prints nothing either.
namespace tavil::backoffice {

// One statement entry.
struct TOFCItem
{
    int MovType = 0;          // a numeric transaction type; 0 for the standard word types
    QDate MovDate;            // the posting day as written (yyyymmdd, before any time and zone)
    platform::Currency Value; // signed as in the file (debits negative)
    QString ID;               // FITID
    QString Document;         // CHECKNUM
    QString Desc;             // MEMO
};

class TYMOFCReader
{
public:
    TYMOFCReader() = default;

    // The file to read (set before Process).
    QString OFCFile;

    // Clears the entries and reads OFCFile. True when the file holds a statement (an empty one too);
    // false for a missing file, one the library cannot read, or one with an amount or a sum of entries beyond
    // the money range. Never raises.
    bool Process();

    int Count() const { return int(m_itens.size()); }
    // The entry at the zero-based position (file order).
    const TOFCItem &Get(int iIndex) const { return m_itens.at(std::size_t(iIndex)); }

    int BankID = 0;                    // BANKID as a whole number (0 when not a number)
    QString AccountID;                 // ACCTID
    QString AccountType;               // ACCTTYPE ("CHECKING", "SAVINGS", …)
    platform::Currency FinalBalance;   // the last balance of the file (available, else ledger)
    platform::Currency InitialBalance; // FinalBalance less the sum of the entries
    QString DataExtrato;               // the last DTASOF as written (empty when the file gives none)

private:
    std::vector<TOFCItem> m_itens;
};

} // namespace tavil::backoffice
