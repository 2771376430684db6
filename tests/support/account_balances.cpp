#include "support/account_balances.h"

#include "platform/db/query.h"

namespace tavil::test {

using platform::Currency;
using platform::db::Query;

Currency SaldosContas::plano(int conta) const
{
    const auto i = planos.find(conta);
    return i == planos.end() ? Currency() : i->second;
}

std::map<int, Currency> DiferencasPlanos(const SaldosContas &antes, const SaldosContas &depois)
{
    std::map<int, Currency> diferencas;
    for (const auto *s : {&antes, &depois})
        for (const auto &[conta, saldo] : s->planos)
            if (depois.plano(conta) != antes.plano(conta))
                diferencas[conta] = depois.plano(conta) - antes.plano(conta);
    return diferencas;
}

QStringList SaldosContas::divergencias() const
{
    QStringList r;
    for (const auto &[id, s] : bancos)
        if (s.talao != s.soma || s.banco != s.somaCompensada || s.real != s.somaReal)
            r << QStringLiteral("conta %1: talão %2/%3, banco %4/%5, real %6/%7")
                     .arg(id)
                     .arg(s.talao.toPlainString(), s.soma.toPlainString(), s.banco.toPlainString(),
                          s.somaCompensada.toPlainString(), s.real.toPlainString(),
                          s.somaReal.toPlainString());
    return r;
}

SaldosContas FotografaSaldos(platform::db::Connection &conexao)
{
    SaldosContas s;
    {
        Query q(conexao,
                QStringLiteral("select ID_CTAPLA, sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, -VLR_MOVTO)) from "
                               "TB_MOVDIARIO group by ID_CTAPLA"));
        for (q.open(); !q.eof(); q.next())
            s.planos[q.field(0).asInteger()] = q.field(1).asCurrency();
    }
    {
        Query q(
            conexao,
            QStringLiteral(
                "select C.ID_CONTA, coalesce(C.SD_TALAO, 0), coalesce(C.SD_BANCO, 0), coalesce(C.SD_REAL, "
                "0), "
                "(select coalesce(sum(M.VALOR), 0) from TB_BANCO_CTA_MOVTO M where M.ID_CONTA = C.ID_CONTA), "
                "(select coalesce(sum(M.VALOR), 0) from TB_BANCO_CTA_MOVTO M where M.ID_CONTA = C.ID_CONTA "
                "and "
                "M.DT_COMPENS is not null), "
                "(select coalesce(sum(M.VALOR), 0) from TB_BANCO_CTA_MOVTO M where M.ID_CONTA = C.ID_CONTA "
                "and "
                "(M.DT_COMPENS is not null or M.VALOR < 0)) from TB_BANCO_CTA C"));
        for (q.open(); !q.eof(); q.next())
            s.bancos[q.field(0).asInteger()] = {q.field(1).asCurrency(), q.field(2).asCurrency(),
                                                q.field(3).asCurrency(), q.field(4).asCurrency(),
                                                q.field(5).asCurrency(), q.field(6).asCurrency()};
    }
    for (auto [vista, mapa] :
         {std::pair{"V_CRED_CLI", &s.clientes}, std::pair{"V_CRED_FORNEC", &s.fornecedores}}) {
        Query q(conexao, QStringLiteral("select * from %1").arg(QString::fromLatin1(vista)));
        for (q.open(); !q.eof(); q.next())
            (*mapa)[q.field(0).asInteger()] = q.field(1).asCurrency();
    }
    return s;
}

} // namespace tavil::test
