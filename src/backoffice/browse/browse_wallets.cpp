/*
 * Reads bank account wallets from the database and turns them into captions with an identifying
 * number. One list serves a single account and mixes existing wallets with those still to create,
 * told apart by the sign of the tag. The other covers all accounts and holds only wallets in use.
 * Nothing is kept between calls, and the two differ on failure: the first returns a partial list,
 * the second lets the error reach its caller.
 */
#include "backoffice/browse/browse_wallets.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"

namespace tavil::backoffice {

using platform::db::Query;

qlonglong TagCarteiraACriar(int idCarteira)
{
    // The digits are joined as text, not added: 7 gives -97, and the ID is recovered by dropping
    // "-9". The largest int gives -92147483647, which needs the 64-bit type. A negative ID would
    // not parse and would yield 0, the separator's tag.
    return (QStringLiteral("-9") + QString::number(idCarteira)).toLongLong();
}

QList<TItemCarteira> CarteirasDaConta(platform::db::Connection &conexao, int idConta, int idBanco)
{
    QList<TItemCarteira> r;
    try {
        Query q(conexao,
                QStringLiteral("select BCT.ID_CTA_CART, BCO.DESCRICAO as DESCBANCO, BCS.CARTEIRA from TB_BANCO_CTA BCO "
                               "join TB_BANCO_CTA_CART BCC on BCC.ID_CONTA = BCO.ID_CONTA join TB_BANCO_CARTEIRA BCT "
                               "on BCT.ID_CTA_CART = BCC.ID_CTA_CART join TB_BANCO_CART_SIS BCS on BCS.ID_CARTEIRA = "
                               "BCC.ID_CARTEIRA join TB_BANCO_SIS BSI on BSI.ID_BANCO = BCO.ID_BANCO where "
                               "BCT.FORM_PAPEL = 'A' and BCO.STATUS = 'A' and BCO.ID_CONTA = :CONTA order by "
                               "BCO.DESCRICAO, BCS.CARTEIRA"));
        q.param(QStringLiteral("CONTA")).setInteger(idConta);
        // Fields are read by position, so the order of the select's columns must not change.
        for (q.open(); !q.eof(); q.next())
            r << TItemCarteira{q.field(1).asString().trimmed() + QStringLiteral(" Carteira: ") +
                                   q.field(2).asString().trimmed(),
                               q.field(0).asInteger()};
        // The separator is added even when the account has no wallet, but not when the first read
        // fails.
        r << TItemCarteira{};
        Query criar(conexao, QStringLiteral("select BCS.ID_CARTEIRA, BCS.CARTEIRA from TB_BANCO_CART_SIS BCS where "
                                            "BCS.ID_BANCO = :BANCO and BCS.ID_CARTEIRA not in (select ID_CARTEIRA "
                                            "from TB_BANCO_CTA_CART where ID_CONTA = :CONTA) order by "
                                            "BCS.ID_CARTEIRA"));
        criar.param(QStringLiteral("BANCO")).setInteger(idBanco);
        criar.param(QStringLiteral("CONTA")).setInteger(idConta);
        for (criar.open(); !criar.eof(); criar.next())
            r << TItemCarteira{QStringLiteral(" Criar a Carteira: ") + criar.field(1).asString().trimmed(),
                               TagCarteiraACriar(criar.field(0).asInteger())};
    } catch (const platform::db::DbError &) {
        // the list keeps what was read until then
    }
    return r;
}

// A wallet whose ATIVO is null counts as active. TB_BANCO_SIS supplies no column; its inner join
// only drops rows without a matching bank.
std::vector<TCarteiraPapel> CarteirasBoletoPapel(platform::db::Connection &conexao)
{
    // A null description or wallet becomes an empty text, so the row still gets a caption.
    const auto texto = [](Query &q, const QString &campo) {
        const auto &f = q.field(campo);
        return f.isNull() ? QString() : f.asString().trimmed();
    };
    std::vector<TCarteiraPapel> r;
    Query q(conexao,
            QStringLiteral(
                "select BCT.ID_CTA_CART, BCO.DESCRICAO as DESCBANCO, BCS.CARTEIRA from "
                "TB_BANCO_CARTEIRA BCT join TB_BANCO_CTA_CART BCC on BCC.ID_CTA_CART = BCT.ID_CTA_CART "
                "join TB_BANCO_CART_SIS BCS on BCS.ID_CARTEIRA = BCC.ID_CARTEIRA join TB_BANCO_CTA BCO "
                "on BCO.ID_CONTA = BCC.ID_CONTA join TB_BANCO_SIS BSI on BSI.ID_BANCO = BCS.ID_BANCO "
                "where (BCT.ATIVO = 1 or BCT.ATIVO is null) and BCT.FORM_PAPEL = 'A' and "
                "BCO.STATUS = 'A' order by BCO.DESCRICAO, BCS.CARTEIRA"));
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(QStringLiteral("ID_CTA_CART")).asInteger(),
                     texto(q, QStringLiteral("DESCBANCO")) + QStringLiteral(" Carteira: ") +
                         texto(q, QStringLiteral("CARTEIRA"))});
    return r;
}

} // namespace tavil::backoffice
