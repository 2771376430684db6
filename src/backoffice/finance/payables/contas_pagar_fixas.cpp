/*
 * Keeps the templates of recurring expenses in TB_CONTA_PAGAR_FIXA: listing, loading, checking,
 * saving and deleting them. Each reading function opens a short read-only transaction of its own,
 * and both the list and the single load turn a row into a TContaPagarFixa through the same mapper.
 * An edit starts from NovaContaFixa or LeContaFixa, passes RecusaContaFixa, and then goes to
 * GravaContaFixa, which writes without repeating those checks. Nothing is shared between calls
 * except what the database holds.
 */
#include "backoffice/finance/payables/contas_pagar_fixas.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/query_batches.h"
#include "platform/db/transaction.h"
#include "shared/routines/references/referential_checks.h"

namespace tavil::backoffice::contas {

namespace db = platform::db;

namespace {

// Reads the date from the database server through the one-row system table, so the workstation's
// clock plays no part. It runs in the caller's transaction and opens none itself.
QDate dataServidor(db::Connection &conexao, db::Transaction &t)
{
    db::Query q(conexao, QStringLiteral("select current_date from rdb$database"), &t);
    q.open();
    return q.field(0).asDate();
}

// Columns are found by name, so a query handed to this mapper must select all the columns of
// TB_CONTA_PAGAR_FIXA; both callers do so with CTF.*. Extra joined columns do no harm as long as
// their aliases differ from these names.
TContaPagarFixa contaDaLinha(const db::Query &q)
{
    TContaPagarFixa c;
    c.id = db::InteiroColuna(q, QStringLiteral("ID_CONTA_PAGAR_FIXA"));
    c.historico = db::TextoColuna(q, QStringLiteral("HISTORICO"));
    c.documento = db::TextoColuna(q, QStringLiteral("DOCUMENTO"));
    c.idFornecedor = db::InteiroColuna(q, QStringLiteral("ID_FORNEC"));
    c.idPortador = db::InteiroColuna(q, QStringLiteral("ID_PORTADOR"));
    c.valor = db::ValorColuna(q, QStringLiteral("VLR_CTAPAG"));
    c.vencimento = db::DataColuna(q, QStringLiteral("DT_VENCTO"));
    c.periodicidade = db::InteiroColuna(q, QStringLiteral("PERIODICIDADE"));
    c.status = db::TextoColuna(q, QStringLiteral("STATUS"));
    c.idContaPlano = db::InteiroColuna(q, QStringLiteral("ID_CTAPLA"));
    c.emissao = db::DataColuna(q, QStringLiteral("DT_EMISSAO"));
    return c;
}

} // namespace

// Also serves as the validity test of a period: RecusaContaFixa takes an empty text as no choice
// made. A new period must therefore be added here before a template using it can pass the check;
// 10, for example, gives an empty text and is refused.
QString TextoPeriodicidade(int dias)
{
    switch (dias) {
    case 7:
        return QStringLiteral("SEMANALMENTE");
    case 15:
        return QStringLiteral("QUINZENALMENTE");
    case 30:
        return QStringLiteral("MENSALMENTE");
    case 90:
        return QStringLiteral("TRIMESTRAL");
    case 180:
        return QStringLiteral("SEMESTRALMENTE");
    case 365:
        return QStringLiteral("ANUALMENTE");
    default:
        return {};
    }
}

std::vector<TLinhaContaFixa> PesquisaContasFixas(db::Connection &conexao, const QDate &de, const QDate &ate)
{
    std::vector<TLinhaContaFixa> r;
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    // The left joins keep a template in the list when its supplier, bearer or account has no row.
    // The subselect compares by prefix, so a template with document LUZ takes payments of LUZ01
    // and also of LUZ2 from the same supplier. Both ends of the period count, and PAGAMENTO is
    // null when nothing was settled in it.
    db::Query q(
        conexao,
        QStringLiteral("select CTF.*, F.NOME as FORNECEDOR, CTP.DESCRICAO as PORTADOR, PC.DESCRICAO as "
                       "PLANO, (select max(B.DT_BAIXA) from TB_CONTA_PAGAR P join TB_CTAPAG_BAIXA B on "
                       "B.ID_CTAPAG = P.ID_CTAPAG where P.ID_FORNEC = CTF.ID_FORNEC and P.DOCUMENTO starting "
                       "with CTF.DOCUMENTO and B.DT_BAIXA between :DE and :ATE) as PAGAMENTO from "
                       "TB_CONTA_PAGAR_FIXA CTF left join TB_FORNECEDOR F on F.ID_FORNEC = CTF.ID_FORNEC "
                       "left join TB_CONTA_PORTADOR CTP on CTP.ID_PORTADOR = CTF.ID_PORTADOR left join "
                       "TB_PLANO_CONTAS PC on PC.ID_CTAPLA = CTF.ID_CTAPLA order by CTF.DT_VENCTO, "
                       "CTF.ID_CONTA_PAGAR_FIXA"),
        &t);
    q.param(QStringLiteral("DE")).setDate(de);
    q.param(QStringLiteral("ATE")).setDate(ate);
    for (q.open(); !q.eof(); q.next()) {
        TLinhaContaFixa l;
        l.conta = contaDaLinha(q);
        l.fornecedor = db::TextoColuna(q, QStringLiteral("FORNECEDOR"));
        l.portador = db::TextoColuna(q, QStringLiteral("PORTADOR"));
        l.planoContas = db::TextoColuna(q, QStringLiteral("PLANO"));
        l.pagamento = db::DataColuna(q, QStringLiteral("PAGAMENTO"));
        r.push_back(l);
    }
    return r;
}

TContaPagarFixa NovaContaFixa(db::Connection &conexao)
{
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    TContaPagarFixa c;
    // One read fills both dates, so they cannot differ even around midnight.
    c.vencimento = c.emissao = dataServidor(conexao, t);
    return c;
}

TContaPagarFixa LeContaFixa(db::Connection &conexao, int id)
{
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(
        conexao,
        QStringLiteral("select CTF.* from TB_CONTA_PAGAR_FIXA CTF where CTF.ID_CONTA_PAGAR_FIXA = :ID"), &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // A missing row gives a default template, so callers must test for id 0 before treating the
    // result as stored.
    if (q.eof())
        return {};
    TContaPagarFixa c = contaDaLinha(q);
    q.close();
    // The date is filled in only in the returned copy; the row keeps its empty issue date until
    // the template is saved. Without this, RecusaContaFixa would refuse such a template for
    // DT_EMISSAO.
    if (!c.emissao.isValid())
        c.emissao = dataServidor(conexao, t);
    return c;
}

// Tests the period and the account first because they have messages of their own, then the
// remaining required columns. Only the first refusal is returned, so a user with several gaps
// learns of them one save at a time.
QString RecusaContaFixa(const TContaPagarFixa &c)
{
    if (TextoPeriodicidade(c.periodicidade).isEmpty())
        return QStringLiteral("Campo Repetir deve ser selecionado.");
    if (c.idContaPlano <= 0)
        return QStringLiteral("Campo Plano de Contas deve ser selecionado.");
    // The order of this table decides which column is named: a blank history together with an
    // amount of 0 reports HISTORICO. Texts of spaces alone count as empty, and a negative amount
    // is refused like zero.
    const std::pair<bool, const char *> obrigatorios[] = {
        {c.historico.trimmed().isEmpty(), "HISTORICO"},
        {c.documento.trimmed().isEmpty(), "DOCUMENTO"},
        {c.idFornecedor <= 0, "ID_FORNEC"},
        {c.idPortador <= 0, "ID_PORTADOR"},
        {c.valor <= platform::Currency(), "VLR_CTAPAG"},
        {!c.vencimento.isValid(), "DT_VENCTO"},
        {c.status.trimmed().isEmpty(), "STATUS"},
        {!c.emissao.isValid(), "DT_EMISSAO"},
    };
    for (const auto &[vazio, coluna] : obrigatorios)
        if (vazio)
            return QStringLiteral("Campo obrigatório não informado (") + QLatin1String(coluna) +
                   QLatin1Char(')');
    return {};
}

namespace {

// Expects a query with the id in the first column and the text in the second, and keeps its row
// order. A null text becomes an empty one, so the entry still appears.
std::vector<std::pair<int, QString>> lista(db::Connection &conexao, const QString &sql)
{
    std::vector<std::pair<int, QString>> r;
    db::Transaction t(conexao, db::TransactionOptions::readOnlyCommitted());
    db::Query q(conexao, sql, &t);
    for (q.open(); !q.eof(); q.next())
        r.emplace_back(q.field(0).asInteger(),
                       q.field(1).isNull() ? QString() : q.field(1).asString().trimmed());
    return r;
}

} // namespace

std::vector<std::pair<int, QString>> FornecedoresContaFixa(db::Connection &conexao)
{
    return lista(conexao,
                 QStringLiteral("select VFO.ID_FORNEC, VFO.NOME from V_FORNECEDORES VFO where VFO.STATUS = "
                                "'A' order by VFO.NOME"));
}

// The length is taken after trimming, so padding cannot make a short group code pass. A code such
// as 2.01.03.00001 has exactly 13 characters and is listed; 1.01.01.00001 is as long but falls
// under the excluded prefix.
std::vector<std::pair<int, QString>> ContasPlanoContaFixa(db::Connection &conexao)
{
    return lista(conexao,
                 QStringLiteral("select ID_CTAPLA, DESCRICAO from TB_PLANO_CONTAS where STATUS = 'A' and "
                                "(COD_CONTA starting with '1' or COD_CONTA starting with '2' or COD_CONTA "
                                "starting with '3') and not COD_CONTA starting with '1.01.01' and "
                                "char_length(trim(COD_CONTA)) >= 13 order by COD_CONTA"));
}

bool GravaContaFixa(db::Connection &conexao, TContaPagarFixa &c)
{
    db::Transaction t(conexao, db::TransactionOptions::readWrite());
    try {
        // One statement serves both cases: an id found in the table updates that row, any other id
        // inserts one. RETURNING gives the key of the row written, which is how the caller learns
        // the key of a new template.
        db::Query q(
            conexao,
            QStringLiteral("update or insert into TB_CONTA_PAGAR_FIXA (ID_CONTA_PAGAR_FIXA, HISTORICO, "
                           "DOCUMENTO, ID_FORNEC, ID_PORTADOR, VLR_CTAPAG, DT_VENCTO, PERIODICIDADE, STATUS, "
                           "ID_CTAPLA, DT_EMISSAO) values (:ID_CONTA_PAGAR_FIXA, :HISTORICO, :DOCUMENTO, "
                           ":ID_FORNEC, :ID_PORTADOR, :VLR_CTAPAG, :DT_VENCTO, :PERIODICIDADE, :STATUS, "
                           ":ID_CTAPLA, :DT_EMISSAO) matching (ID_CONTA_PAGAR_FIXA) returning "
                           "ID_CONTA_PAGAR_FIXA"),
            &t);
        q.param(QStringLiteral("ID_CONTA_PAGAR_FIXA")).setInteger(c.id);
        // Longer texts are cut to 100 characters here and 25 for the document, without a message.
        // The cut applies to the stored values only; c keeps the text as typed. The stored
        // document is the prefix the list searches payments by, so cutting it widens that match.
        q.param(QStringLiteral("HISTORICO")).setString(c.historico.trimmed().left(100));
        q.param(QStringLiteral("DOCUMENTO")).setString(c.documento.trimmed().left(25));
        q.param(QStringLiteral("ID_FORNEC")).setInteger(c.idFornecedor);
        q.param(QStringLiteral("ID_PORTADOR")).setInteger(c.idPortador);
        q.param(QStringLiteral("VLR_CTAPAG")).setCurrency(c.valor);
        q.param(QStringLiteral("DT_VENCTO")).setDate(c.vencimento);
        q.param(QStringLiteral("PERIODICIDADE")).setInteger(c.periodicidade);
        q.param(QStringLiteral("STATUS")).setString(c.status);
        q.param(QStringLiteral("ID_CTAPLA")).setInteger(c.idContaPlano);
        q.param(QStringLiteral("DT_EMISSAO")).setDate(c.emissao);
        q.execute();
        const int id = q.field(0).asInteger();
        t.commit();
        // Set only after the commit, so a failed save leaves the caller's id as it was and a new
        // template can be tried again as new.
        c.id = id;
        return true;
    } catch (const db::DbError &) {
        // An error may come from the commit itself, so the rollback is made only while the
        // transaction is still active. The error's text goes no further: the caller sees just
        // false.
        if (t.isActive())
            t.rollback();
        return false;
    }
}

bool ExcluiContaFixa(int id)
{
    return shared::ExcluiRegistro(QStringLiteral("TB_CONTA_PAGAR_FIXA"),
                                  QStringLiteral("ID_CONTA_PAGAR_FIXA"), QString::number(id), true);
}

} // namespace tavil::backoffice::contas
