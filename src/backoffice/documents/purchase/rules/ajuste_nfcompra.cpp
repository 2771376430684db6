/*
 * Deletes a purchase's complement row and its fiscal information row, each by its own id, inside
 * one transaction, and reports the outcome as a bool instead of an exception.
 */
#include "backoffice/documents/purchase/rules/ajuste_nfcompra.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::purchase {

bool ExcluiAjusteNFCompra(platform::db::Connection &conexao, int idNFCCompl, int idNFEFisco)
{
    try {
        platform::db::Transaction t(conexao);
        platform::db::Query compl_(
            conexao, QStringLiteral("delete from TB_NFCOMPRA_COMPL where ID_NFCCOMPL = :ID"), &t);
        compl_.param(QStringLiteral("ID")).setInteger(idNFCCompl);
        compl_.execute();
        platform::db::Query fisco(conexao,
                                  QStringLiteral("delete from TB_NFE_INFFISCO where ID_INFFISCO = :ID"), &t);
        fisco.param(QStringLiteral("ID")).setInteger(idNFEFisco);
        fisco.execute();
        // Reached only when both deletes ran without an exception. An id that matches no row
        // deletes nothing and still ends in true.
        t.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tavil::backoffice::purchase
