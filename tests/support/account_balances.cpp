/*
 * Copies the balances of a database into maps and reports what differs, either between two
 * snapshots or inside one. FotografaSaldos() does all the reading; the other functions work on the
 * maps alone and need no connection. DiferencasSaldos() and DiferencasPlanos() compare two
 * snapshots, taking a missing key as zero, so a row that merely appears with a zero balance is no
 * difference. divergencias() checks one snapshot, setting the stored bank balances against the
 * sums of their movements.
 */
#include "support/account_balances.h"

#include "platform/db/query.h"

namespace tavil::test {

using platform::Currency;
using platform::db::Query;

Currency SaldosContas::plano(int conta) const
{
    // Looked up with find, because operator[] would insert the account and can't be used on a
    // const map.
    const auto i = planos.find(conta);
    return i == planos.end() ? Currency() : i->second;
}

SaldosContas SemSaldoReal(SaldosContas saldos)
{
    // Works on the by-value copy, so the caller's snapshot keeps its figures. Both sides are
    // zeroed, so divergencias() on the result can't report the real balance.
    for (auto &[conta, saldo] : saldos.bancos)
        saldo.real = saldo.somaReal = Currency();
    return saldos;
}

std::map<int, Currency> DiferencasPlanos(const SaldosContas &antes, const SaldosContas &depois)
{
    std::map<int, Currency> diferencas;
    // Walking both snapshots catches accounts present in only one: an account holding 20 before
    // and absent after gives -20. One present in both is visited twice and gets the same value
    // again.
    for (const auto *s : {&antes, &depois})
        for (const auto &[conta, saldo] : s->planos)
            if (depois.plano(conta) != antes.plano(conta))
                diferencas[conta] = depois.plano(conta) - antes.plano(conta);
    return diferencas;
}

QStringList SaldosContas::divergencias() const
{
    QStringList r;
    // Each stored balance has its own sum: talao all movements, banco the cleared ones, real those
    // that count towards the real balance. One mismatch is enough to list the account, and the
    // line then shows all three pairs, stored value first.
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
        // Debits add and everything else subtracts, so a debit of 50 and a credit of 20 leave 30.
        // Accounts without movements return no row, which plano() reads as zero.
        Query q(conexao,
                QStringLiteral("select ID_CTAPLA, sum(iif(TIP_MOVTO = 'D', VLR_MOVTO, -VLR_MOVTO)) from "
                               "TB_MOVDIARIO group by ID_CTAPLA"));
        for (q.open(); !q.eof(); q.next())
            s.planos[q.field(0).asInteger()] = q.field(1).asCurrency();
    }
    {
        // With a cleared 100, an uncleared -30 and an uncleared 50, the three sums are 120, 100
        // and 70: the last counts the pending debit but not the pending credit. Debits of type 'E'
        // or with DESFAZ_PENDENTE 'S' wait for clearing too. The coalesce calls matter there,
        // since comparing a null with <> is never true and would drop the row. They also turn the
        // sum of an account without movements into 0.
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
                "(M.DT_COMPENS is not null or (M.VALOR < 0 and coalesce(M.TIPO_LACTO, '') <> 'E' and "
                "coalesce(M.DESFAZ_PENDENTE, '') <> 'S'))) from TB_BANCO_CTA C"));
        // Filled by position: the select's columns after ID_CONTA must stay in the order in which
        // SaldoBancario declares its fields. All are the same type, so a swap would compile and
        // silently mix up the balances.
        for (q.open(); !q.eof(); q.next())
            s.bancos[q.field(0).asInteger()] = {q.field(1).asCurrency(), q.field(2).asCurrency(),
                                                q.field(3).asCurrency(), q.field(4).asCurrency(),
                                                q.field(5).asCurrency(), q.field(6).asCurrency()};
    }
    // Each query answers a key and an amount; a null key (a row of no customer, supplier or product) is
    // kept under 0.
    const std::pair<const char *, std::map<int, Currency> *> porChave[] = {
        {"select ID_CLIENTE, SALDO from V_CRED_CLI", &s.clientes},
        {"select ID_FORNECEDOR, SALDO from V_CRED_FORNEC", &s.fornecedores},
        // a receivable cancelled (a settlement TIP_RECBTO "C": its sale's cancellation, its deletion) is owed
        // by nobody, whatever the cancellation settlement's amount; one received in part ("P") owes nothing
        // more itself: its rest is the complement the part receipt wrote
        {"select R.ID_CLIENTE, sum(case when exists (select 1 from TB_CTAREC_BAIXA C where C.ID_CTAREC = "
         "R.ID_CTAREC and C.TIP_RECBTO in ('C', 'P')) then 0 else coalesce(R.VLR_CTAREC, 0) - coalesce((select "
         "sum(B.VLR_RECEB) from TB_CTAREC_BAIXA B where B.ID_CTAREC = R.ID_CTAREC), 0) end) from "
         "TB_CONTA_RECEBER R where not exists "
         "(select 1 from TB_RENEGOCIACAO_CTAREC N where N.ID_CTAREC = R.ID_CTAREC and N.STATUS = 'B') "
         "group by R.ID_CLIENTE",
         &s.receber},
        // a payable paid in part ("P") owes nothing more itself: its rest is the complement the payment wrote
        {"select P.ID_FORNEC, sum(case when exists (select 1 from TB_CTAPAG_BAIXA C where C.ID_CTAPAG = "
         "P.ID_CTAPAG and C.TIP_PAGTO = 'P') then 0 else coalesce(P.VLR_CTAPAG, 0) - coalesce((select "
         "sum(B.VLR_PAGO) from TB_CTAPAG_BAIXA B where B.ID_CTAPAG = P.ID_CTAPAG), 0) end) from "
         "TB_CONTA_PAGAR P where not exists "
         "(select 1 from TB_RENEGOCIACAO_CTAPAG N where N.ID_CTAPAG = P.ID_CTAPAG and N.STATUS = 'B') "
         "group by P.ID_FORNEC",
         &s.pagar},
        {"select ID_CLIENTE, sum(VLR_CRED_CASH - VLR_DEB_CASH) from TB_CASHBACK_CLI group by ID_CLIENTE",
         &s.cashback},
        {"select ID_IDENTIFICADOR, QTD_ATUAL from TB_EST_PRODUTO", &s.estoque},
        {"select ID_LOTE, QTD_ATUAL from TB_LOTE", &s.lotes},
        {"select ID_STATUS, sum(coalesce(VALOR, 0)) from V_CHEQUESPRE_BROWSE group by ID_STATUS", &s.cheques},
    };
    for (const auto &[sql, mapa] : porChave) {
        Query q(conexao, QString::fromLatin1(sql));
        // Adds rather than assigns, because two rows can land on one key: not all of these queries
        // group by it, and null keys share 0 with a real key of 0.
        for (q.open(); !q.eof(); q.next())
            (*mapa)[q.field(0).isNull() ? 0 : q.field(0).asInteger()] += q.field(1).asCurrency();
    }
    return s;
}

namespace {

QString textoValor(Currency v)
{
    return v.toPlainString();
}

QString textoVariacao(Currency antes, Currency depois)
{
    const Currency d = depois - antes;
    // Only a rise needs a sign added; a fall already carries its minus, and no change shows none.
    return QStringLiteral("%1 -> %2 (%3%4)")
        .arg(textoValor(antes), textoValor(depois), d.raw() > 0 ? QStringLiteral("+") : QString(),
             textoValor(d));
}

// Each key of either map with its value before and after (a default value where it is absent).
template <typename V>
std::map<int, std::pair<V, V>> junta(const std::map<int, V> &antes, const std::map<int, V> &depois)
{
    // Joining {1: 5} with {1: 7, 2: 3} gives 1: (5, 7) and 2: (0, 3), since operator[] creates the
    // pair with default values. The result is sorted by key, which gives the reported lines a
    // stable order.
    std::map<int, std::pair<V, V>> juntos;
    for (const auto &[k, v] : antes)
        juntos[k].first = v;
    for (const auto &[k, v] : depois)
        juntos[k].second = v;
    return juntos;
}

// Appends to r, so the order of the calls is the order of the report; keys whose two values are
// equal add nothing.
void comparaMapas(QStringList &r, const QString &nome, const std::map<int, Currency> &antes,
                  const std::map<int, Currency> &depois)
{
    for (const auto &[k, par] : junta(antes, depois))
        if (par.first != par.second)
            r << QStringLiteral("%1 %2: %3").arg(nome).arg(k).arg(textoVariacao(par.first, par.second));
}

} // namespace

QStringList DiferencasSaldos(const SaldosContas &antes, const SaldosContas &depois)
{
    QStringList r;
    comparaMapas(r, QStringLiteral("conta do plano"), antes.planos, depois.planos);
    for (const auto &[conta, par] : junta(antes.bancos, depois.bancos)) {
        // Pairs each label with a pointer to its field, so one loop compares them all. A field
        // added to SaldoBancario is compared only once it has a row here.
        const std::pair<const char *, Currency SaldoBancario::*> campos[] = {
            {"talão", &SaldoBancario::talao},
            {"banco", &SaldoBancario::banco},
            {"real", &SaldoBancario::real},
            {"movimentos", &SaldoBancario::soma},
            {"movimentos compensados", &SaldoBancario::somaCompensada},
            {"movimentos do saldo real", &SaldoBancario::somaReal},
        };
        for (const auto &[nome, campo] : campos)
            if (par.first.*campo != par.second.*campo)
                r << QStringLiteral("banco %1 %2: %3")
                         .arg(conta)
                         .arg(QString::fromUtf8(nome), textoVariacao(par.first.*campo, par.second.*campo));
    }
    // Each map is compared by its own call. One added to SaldosContas needs a call here as well,
    // or its changes go unreported and TextoDiferencas() stays empty.
    comparaMapas(r, QStringLiteral("a receber do cliente"), antes.receber, depois.receber);
    comparaMapas(r, QStringLiteral("a pagar ao fornecedor"), antes.pagar, depois.pagar);
    comparaMapas(r, QStringLiteral("crédito do cliente"), antes.clientes, depois.clientes);
    comparaMapas(r, QStringLiteral("cashback do cliente"), antes.cashback, depois.cashback);
    comparaMapas(r, QStringLiteral("crédito com o fornecedor"), antes.fornecedores, depois.fornecedores);
    comparaMapas(r, QStringLiteral("estoque do produto"), antes.estoque, depois.estoque);
    comparaMapas(r, QStringLiteral("estoque do lote"), antes.lotes, depois.lotes);
    comparaMapas(r, QStringLiteral("cheques no estado"), antes.cheques, depois.cheques);
    return r;
}

std::string TextoDiferencas(const SaldosContas &antes, const SaldosContas &depois)
{
    // join puts line breaks only between lines, so no differences give exactly "", the value the
    // tests compare with.
    return DiferencasSaldos(antes, depois).join(QLatin1Char('\n')).toStdString();
}

} // namespace tavil::test
