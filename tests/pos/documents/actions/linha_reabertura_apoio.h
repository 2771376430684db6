#pragma once

// The issued-sales list's row of a recorded NFC-e as the window hands it to "Alterar NFCe não transmitida".

#include "gravacao_apoio.h"
#include "platform/db/connection.h"
#include "pos/documents/actions/reabertura.h"

namespace tavil::test::nfce {

inline pos::TLinhaReabertura LinhaReabertura(platform::db::Connection &loja, int idNFVenda, int idPdv)
{
    const auto campo = [&](const char *sql) { return Valor(loja, QString::fromLatin1(sql).arg(idNFVenda)); };
    pos::TLinhaReabertura l;
    l.idNFVenda = idNFVenda;
    l.modelo = QStringLiteral("65");
    l.status = campo("select STATUS from TB_NFE where ID_NFVENDA = %1");
    l.chave = campo("select ID_NFE from TB_NFE where ID_NFVENDA = %1");
    l.formaPagto = QStringLiteral("Dinheiro");
    l.idPdv = idPdv;
    l.numero = campo("select NF_NUMERO from TB_NFVENDA where ID_NFVENDA = %1");
    l.serie = campo("select NF_SERIE from TB_NFVENDA where ID_NFVENDA = %1");
    return l;
}

} // namespace tavil::test::nfce
