#pragma once

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The adjustment or complementary data of a purchase ("NFe Ajuste"): its deletion.
namespace tavil::backoffice::purchase {

inline const QString kMsgNaoFoiPossivelExcluir = QStringLiteral("Não foi possível excluir.");

// "Excluir": the complementary link (TB_NFCOMPRA_COMPL `idNFCCompl`) and the fiscal-information row
// (TB_NFE_INFFISCO `idNFEFisco`) deleted in one transaction; when either delete fails nothing is deleted
// and false is returned (the caller shows kMsgNaoFoiPossivelExcluir).
bool ExcluiAjusteNFCompra(platform::db::Connection &conexao, int idNFCCompl, int idNFEFisco);

} // namespace tavil::backoffice::purchase
