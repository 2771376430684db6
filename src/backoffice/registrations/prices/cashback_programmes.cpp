/*
 * Lists, validates, saves and deletes cashback programmes, which reward either by a percentage or
 * by points. FATOR picks the kind, 0 for the percentage and 1 for points, and with it the value
 * fields that are checked and stored. GravaCashback does not validate, so ValidaCashback has to be
 * called before it, while ExcluiCashback runs its own usage check. Each database operation here
 * opens its own transaction.
 */
#include "backoffice/registrations/prices/cashback_programmes.h"

#include "platform/core/format.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/sql_checks.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/references/referential_checks.h"

namespace tavil::backoffice {

using platform::Currency;
namespace db = platform::db;

// The position in this list is the FATOR code stored in the table: 0 is cashback, 1 is points.
// Changing the order would relabel existing records.
QStringList ItensFatorCashback()
{
    return {shared::TCashbackCliGravacao::Fator(shared::tocash_Cashback, false, false),
            shared::TCashbackCliGravacao::Fator(shared::tocash_Pontos, false, false)};
}

// Here too the position is the stored code: 0 for the items' total, 1 for the document's total.
QStringList ItensBaseCalcCashback()
{
    return {QStringLiteral("Total dos Itens"), QStringLiteral("Total do Documento")};
}

// Reads every programme in code order and adds the display texts to the stored values. The
// transaction is read-only, as nothing is changed here.
std::vector<TCashbackCadastro> ListaCashback(db::Connection &conexao)
{
    std::vector<TCashbackCadastro> r;
    db::Transaction tr(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao,
                QStringLiteral("select ID_CASHBACK as CODIGO, DESCRICAO, DIAS_VENC, STATUS, PERC_CASHBACK, "
                               "VLR_GERAR_1PONTO, VLR_RESGATE_1PONTO, FATOR, BASE_CALC from TB_CASHBACK "
                               "order by ID_CASHBACK"),
                &tr);
    const QStringList fatores = ItensFatorCashback();
    const QStringList bases = ItensBaseCalcCashback();
    for (q.open(); !q.eof(); q.next()) {
        TCashbackCadastro c;
        c.CODIGO = q.field(QStringLiteral("CODIGO")).asInteger();
        c.DESCRICAO = q.field(QStringLiteral("DESCRICAO")).asString();
        c.DIAS_VENC = q.field(QStringLiteral("DIAS_VENC")).asInteger();
        c.STATUS = q.field(QStringLiteral("STATUS")).asString();
        c.PERC_CASHBACK = q.field(QStringLiteral("PERC_CASHBACK")).asCurrency();
        c.VLR_GERAR_1PONTO = q.field(QStringLiteral("VLR_GERAR_1PONTO")).asCurrency();
        c.VLR_RESGATE_1PONTO = q.field(QStringLiteral("VLR_RESGATE_1PONTO")).asCurrency();
        c.FATOR = q.field(QStringLiteral("FATOR")).asInteger();
        c.BASE_CALC = q.field(QStringLiteral("BASE_CALC")).asInteger();
        // Factor 0 shows the percentage followed by "%". Any other factor shows the points pair:
        // with 10 to earn a point and 1 to redeem it, the text has the form "R$ 10 gerar; 1
        // troca".
        c.FATOR_GANHO = c.FATOR == 0
                            ? platform::CurrToStr(c.PERC_CASHBACK) + QStringLiteral("%")
                            : QStringLiteral("R$ ") + platform::CurrToStr(c.VLR_GERAR_1PONTO) +
                                  QStringLiteral(" gerar; ") + platform::CurrToStr(c.VLR_RESGATE_1PONTO) +
                                  QStringLiteral(" troca");
        // The code comes from the database, so it is checked against the list before indexing; an
        // unknown code gives a blank text.
        c.S_FATOR = c.FATOR >= 0 && c.FATOR < fatores.size() ? fatores[c.FATOR] : QString();
        c.S_BASE_CALC = c.BASE_CALC >= 0 && c.BASE_CALC < bases.size() ? bases[c.BASE_CALC] : QString();
        // Any status other than "A" counts as inactive, the same rule GravaCashback applies when
        // storing.
        c.S_STATUS = c.STATUS == QStringLiteral("A") ? QStringLiteral("Ativa") : QStringLiteral("Inativa");
        r.push_back(c);
    }
    return r;
}

// Returns the first failure found, as a message and the name of the control it concerns, or an
// empty result when the record passes. The order matters: the cheap test for a blank description
// comes before the uniqueness query, and the usage check comes last.
TFalhaCadastro ValidaCashback(db::Connection &conexao, const TCashbackCadastro &c,
                              const QString &statusAnterior)
{
    if (c.DESCRICAO.trimmed().isEmpty())
        return {QStringLiteral("Informe a Descrição."), QStringLiteral("KvDBEditDescricao")};
    // Tests the trimmed text because that is what GravaCashback stores; " Gold " and "Gold" are
    // the same description.
    if (!shared::ValidaValorUnico(&conexao, QStringLiteral("TB_CASHBACK"), QStringLiteral("DESCRICAO"),
                                  c.DESCRICAO.trimmed(), QString::number(c.CODIGO),
                                  QStringLiteral("ID_CASHBACK")))
        return {QStringLiteral("O Cashback \"") + c.DESCRICAO.trimmed() +
                    QStringLiteral("\" já está cadastrado."),
                QStringLiteral("KvDBEditDescricao")};
    // For the percentage kind the accepted range is above 0 up to and including 100. The points
    // fields are not looked at, since they are stored as zero.
    if (c.FATOR == 0 && c.PERC_CASHBACK <= Currency())
        return {QStringLiteral("Informe o % Cashback."), QStringLiteral("edtPercCashback")};
    if (c.FATOR == 0 && c.PERC_CASHBACK > Currency(100))
        return {QStringLiteral("O % Cashback máximo permitido é de 100%."),
                QStringLiteral("edtPercCashback")};
    if (c.FATOR == 1 && c.VLR_GERAR_1PONTO <= Currency())
        return {QStringLiteral("Informe o R$ gerar 1 ponto."), QStringLiteral("edtGerar1Ponto")};
    if (c.FATOR == 1 && c.VLR_RESGATE_1PONTO <= Currency())
        return {QStringLiteral("Informe o R$ resgate 1 ponto."), QStringLiteral("edtResgate1Ponto")};
    // A point must cost more to earn than it is worth when redeemed: earning at 10 and redeeming
    // at 10 is refused, redeeming at 9.99 is accepted.
    if (c.FATOR == 1 && c.VLR_RESGATE_1PONTO >= c.VLR_GERAR_1PONTO)
        return {QStringLiteral("O \"R$ gerar 1 ponto\" deve ser maior que o \"R$ resgate 1 ponto\"."),
                QStringLiteral("edtGerar1Ponto")};
    if (c.DIAS_VENC < 1 || c.DIAS_VENC > 9999)
        return {QStringLiteral("Informe a Validade (dias) entre 1 e 9999."), QStringLiteral("seValidade")};
    // Checked only when an active programme is being made inactive; saving one that was already
    // inactive does not query usage. The message is left empty here and the third member is set to
    // true, which tells this case from the others.
    if (statusAnterior == QStringLiteral("A") && c.STATUS == QStringLiteral("I") &&
        CashbackEmUso(c.CODIGO, QStringLiteral("inativado")))
        return {QString(), QStringLiteral("chkAtivo"), true};
    return {};
}

// Clients linked to the programme block both actions, while rows in TB_CASHBACK_CLI block deletion
// alone. acao is compared as text, so callers must pass exactly "excluído" for the second table to
// be checked.
bool CashbackEmUso(int codigo, const QString &acao)
{
    const QString valor = QString::number(codigo);
    if (shared::TemLancamentos(QStringLiteral("TB_CLIENTE"), QStringLiteral("Clientes"),
                               QStringLiteral("ID_CASHBACK"), valor, true, acao))
        return true;
    return acao == QStringLiteral("excluído") &&
           shared::TemLancamentos(QStringLiteral("TB_CASHBACK_CLI"), QStringLiteral("Cashback - Clientes"),
                                  QStringLiteral("ID_CASHBACK"), valor, true, acao);
}

// Inserts or updates by code and returns the code used, which is how the caller learns the number
// of a new programme, since c is not changed.
int GravaCashback(db::Connection &conexao, const TCashbackCadastro &c)
{
    db::Transaction tr(conexao);
    int codigo = c.CODIGO;
    // A code of zero or less means a new record. Firebird generators work outside transaction
    // control, so a number taken here is not given back if the save fails, and gaps in the codes
    // are normal.
    if (codigo <= 0) {
        db::Query g(conexao, QStringLiteral("select gen_id(GEN_TB_CASHBACK_ID, 1) from RDB$DATABASE"), &tr);
        g.open();
        codigo = g.field(0).asInteger();
    }
    // One statement covers both cases: with a matching ID_CASHBACK the row is updated, otherwise
    // it is inserted.
    db::Query q(
        conexao,
        QStringLiteral("update or insert into TB_CASHBACK (ID_CASHBACK, DESCRICAO, STATUS, FATOR, BASE_CALC, "
                       "DIAS_VENC, PERC_CASHBACK, VLR_GERAR_1PONTO, VLR_RESGATE_1PONTO) values (:ID, "
                       ":DESCRICAO, :STATUS, :FATOR, :BASE_CALC, :DIAS_VENC, :PERC, :GERAR, :RESGATE) "
                       "matching (ID_CASHBACK)"),
        &tr);
    const bool dinheiro = c.FATOR == 0;
    q.param(QStringLiteral("ID")).setInteger(codigo);
    q.param(QStringLiteral("DESCRICAO")).setString(c.DESCRICAO.trimmed());
    q.param(QStringLiteral("STATUS"))
        .setString(c.STATUS == QStringLiteral("A") ? QStringLiteral("A") : QStringLiteral("I"));
    q.param(QStringLiteral("FATOR")).setInteger(c.FATOR);
    q.param(QStringLiteral("BASE_CALC")).setInteger(c.BASE_CALC);
    q.param(QStringLiteral("DIAS_VENC")).setInteger(c.DIAS_VENC);
    // Values of the kind not chosen are stored as zero. A programme changed from percentage to
    // points loses its old percentage instead of keeping a hidden leftover.
    q.param(QStringLiteral("PERC")).setCurrency(dinheiro ? c.PERC_CASHBACK : Currency());
    q.param(QStringLiteral("GERAR")).setCurrency(dinheiro ? Currency() : c.VLR_GERAR_1PONTO);
    q.param(QStringLiteral("RESGATE")).setCurrency(dinheiro ? Currency() : c.VLR_RESGATE_1PONTO);
    q.execute();
    tr.commit();
    return codigo;
}

// Returns false, with nothing deleted, when the programme is in use. True means the delete was
// committed, also when no row had that code.
bool ExcluiCashback(db::Connection &conexao, int codigo)
{
    if (CashbackEmUso(codigo, QStringLiteral("excluído")))
        return false;
    db::Transaction tr(conexao);
    db::Query q(conexao, QStringLiteral("delete from TB_CASHBACK where ID_CASHBACK = :ID"), &tr);
    q.param(QStringLiteral("ID")).setInteger(codigo);
    q.execute();
    tr.commit();
    return true;
}

// The current date is a parameter, so the result depends on the arguments alone. The expiry comes
// from getValidade, the finance routine, rather than from date arithmetic repeated here.
QString ExemploValidadeCashback(int dias, const QDate &hoje)
{
    return QStringLiteral("Ex.: Se gerar hoje será válido até ") +
           shared::TCashbackCliGravacao::getValidade(dias, hoje).toString(QStringLiteral("dd/MM/yy"));
}

} // namespace tavil::backoffice
