#pragma once

#include <QStringList>

namespace tavil::pos {

// The final statuses of an NFC-e as TB_NFE.STATUS holds them, from which the issued-sales window and the
// cash closing build their filters.
class TFuncoesNFCe
{
public:
    static QStringList getStatusNFCe_Autorizada();          // "100"
    static QStringList getStatusNFCe_Cancelada();           // "101", "135", "151"
    static QStringList getStatusNFCe_InutilizadaDenegada(); // "102", "110", "301", "302", "303"
};

} // namespace tavil::pos
