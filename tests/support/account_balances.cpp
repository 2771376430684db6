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
    {
        Query q(
            conexao,
            QStringLiteral(
                "select R.ID_CLIENTE, sum(coalesce(R.VLR_CTAREC, 0) - coalesce((select sum(B.VLR_RECEB) from "
                "TB_CTAREC_BAIXA B where B.ID_CTAREC = R.ID_CTAREC and coalesce(B.TIP_RECBTO, '') "
                "<> 'C'), 0)) from TB_CONTA_RECEBER R group by R.ID_CLIENTE"));
        for (q.open(); !q.eof(); q.next())
            s.receber[q.field(0).isNull() ? 0 : q.field(0).asInteger()] = q.field(1).asCurrency();
    }
    {
        Query q(conexao,
                QStringLiteral("select ID_STATUS, sum(coalesce(VALOR, 0)) from V_CHEQUESPRE_BROWSE group "
                               "by ID_STATUS"));
        for (q.open(); !q.eof(); q.next())
            s.cheques[q.field(0).asInteger()] = q.field(1).asCurrency();
    }
    return s;
}

QStringList DiferencasSaldos(const SaldosContas &antes, const SaldosContas &depois)
{
    QStringList r;
    const auto compara = [&r](const char *nome, const std::map<int, Currency> &a,
                              const std::map<int, Currency> &d) {
        std::map<int, std::pair<Currency, Currency>> todos;
        for (const auto &[k, v] : a)
            todos[k].first = v;
        for (const auto &[k, v] : d)
            todos[k].second = v;
        for (const auto &[k, v] : todos)
            if (v.first != v.second)
                r << QStringLiteral("%1 %2: %3 -> %4")
                         .arg(QString::fromLatin1(nome))
                         .arg(k)
                         .arg(v.first.toPlainString(), v.second.toPlainString());
    };
    compara("plano", antes.planos, depois.planos);
    std::map<int, Currency> bancosAntes, bancosDepois;
    for (const auto &[k, v] : antes.bancos)
        bancosAntes[k] = v.soma;
    for (const auto &[k, v] : depois.bancos)
        bancosDepois[k] = v.soma;
    compara("banco", bancosAntes, bancosDepois);
    compara("crédito cliente", antes.clientes, depois.clientes);
    compara("crédito fornecedor", antes.fornecedores, depois.fornecedores);
    compara("a receber do cliente", antes.receber, depois.receber);
    compara("cheques no estado", antes.cheques, depois.cheques);
    return r;
}

} // namespace tavil::test
