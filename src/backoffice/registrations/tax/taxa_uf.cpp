/*
 * Reads, checks, writes and deletes a rate that is spread over one main row and up to three side
 * rows holding a column per state. The column names are built from a prefix and the entries of
 * EstadosBrasileiros, so that list must match the columns of all four tables. GravaTaxa and
 * ExcluiTaxa each keep the main row and the side rows together in one transaction. The checks are
 * separate functions that GravaTaxa does not call, so a caller runs them first.
 */
#include "backoffice/registrations/tax/taxa_uf.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/references/referential_checks.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// "UF_AC, UF_AL, ..." or ":UF_AC, :UF_AL, ..." for a column prefix.
QString ListaColunas(const QString &prefixo, const QString &marca = QString())
{
    QStringList colunas;
    // The column list and the parameter list both follow the order of EstadosBrasileiros, which is
    // what pairs each column with its own parameter in the insert.
    for (const auto &uf : EstadosBrasileiros())
        colunas << marca + prefixo + uf;
    return colunas.join(QStringLiteral(", "));
}

// Writes the single side row of a rate. One of the two maps is used: `valores` when it is given,
// otherwise `textos`, which then must not be null.
void GravaPorEstado(Query &q, const QString &tabela, const QString &prefixo, const TaxaUF &taxa,
                    const QHash<QString, ValorOpcional> *valores, const QHash<QString, QString> *textos)
{
    // Matching on ID_CTI updates the row when the rate already has one and inserts it otherwise,
    // so callers need not know which case applies. Table and column names cannot be bound, so they
    // go into the text and come from literals in this file.
    q.setSql(QStringLiteral("update or insert into %1 (ID_CTI, %2) values (:ID_CTI, %3) matching (ID_CTI)")
                 .arg(tabela, ListaColunas(prefixo), ListaColunas(prefixo, QStringLiteral(":"))));
    q.param(QStringLiteral("ID_CTI")).setString(taxa.idCti);
    for (const auto &uf : EstadosBrasileiros()) {
        // A state absent from the map yields a default value here, so its column is still bound
        // and an older value does not stay behind.
        if (valores)
            VinculaValor(q, prefixo + uf, valores->value(uf));
        else
            VinculaTexto(q, prefixo + uf, textos->value(uf));
    }
    q.execute();
}

// Having no row to delete is not an error, so this can be called whether or not the rate had
// per-state data. It serves the main table too.
void ExcluiPorEstado(Query &q, const QString &tabela, const QString &idCti)
{
    q.setSql(QStringLiteral("delete from %1 where ID_CTI = :ID_CTI").arg(tabela));
    q.param(QStringLiteral("ID_CTI")).setString(idCti);
    q.execute();
}

} // namespace

// The deferral starts at zero because ValidaTaxa refuses a rate without one; the other amounts
// stay unset.
TaxaUF NovaTaxa()
{
    TaxaUF taxa;
    taxa.porDif = platform::Currency();
    return taxa;
}

// The left joins keep a rate that has no side rows. The text ends without a where clause so that a
// caller can append its own, as CarregaTaxa does with a leading space.
const QString &SqlTaxasUF()
{
    static const QString sql = QStringLiteral("select * from TB_TAXA_UF TTU"
                                              " left join TB_TAXA_UF_BC TBC on TTU.ID_CTI = TBC.ID_CTI"
                                              " left join TB_TAXA_UF_BC_ST TST on TTU.ID_CTI = TST.ID_CTI"
                                              " left join TB_TAXA_UF_CST TCST on TTU.ID_CTI = TCST.ID_CTI");
    return sql;
}

// Reads the row the query stands on and does not move it, so a caller can use it inside its own
// loop. The query must be open on the columns of SqlTaxasUF.
TaxaUF LeTaxaUF(const Query &q)
{
    TaxaUF taxa;
    taxa.idCti = q.field(QStringLiteral("ID_CTI")).asString();
    taxa.descricao = q.field(QStringLiteral("DESCRICAO")).asString();
    taxa.baseIcms = LeValor(q, QStringLiteral("BASE_ICMS"));
    taxa.baseIcmsFe = LeValor(q, QStringLiteral("BASE_ICMSFE"));
    taxa.baseIcmsSt = LeValor(q, QStringLiteral("BASE_ICMS_ST"));
    taxa.baseIss = LeValor(q, QStringLiteral("BASE_ISS"));
    taxa.iss = LeValor(q, QStringLiteral("ISS"));
    taxa.porDif = LeValor(q, QStringLiteral("POR_DIF"));
    taxa.bcPorUf = q.field(QStringLiteral("BC_POR_UF")).asString() == QLatin1String("S");
    // For "SP" the four columns read are UF_SP, BC_UF_SP, BC_ST_UF_SP and CST_SP.
    for (const auto &uf : EstadosBrasileiros()) {
        taxa.aliquota.insert(uf, LeValor(q, QStringLiteral("UF_") + uf));
        taxa.bc.insert(uf, LeValor(q, QStringLiteral("BC_UF_") + uf));
        taxa.bcSt.insert(uf, LeValor(q, QStringLiteral("BC_ST_UF_") + uf));
        taxa.cst.insert(uf, q.field(QStringLiteral("CST_") + uf).asString());
    }
    return taxa;
}

std::optional<TaxaUF> CarregaTaxa(platform::db::Connection &conexao, const QString &idCti)
{
    Query q(conexao, SqlTaxasUF() + QStringLiteral(" where TTU.ID_CTI = :ID_CTI"));
    q.param(QStringLiteral("ID_CTI")).setString(idCti);
    q.open();
    if (q.eof())
        return std::nullopt;
    return LeTaxaUF(q);
}

// The current code is excluded so that a rate does not collide with itself: with `atual` "T1",
// typing "T1" finds nothing, while typing an existing "T2" gives true.
bool TaxaJaCadastrada(platform::db::Connection &conexao, const QString &digitado, const QString &atual)
{
    Query q(conexao, QStringLiteral("select T.ID_CTI from TB_TAXA_UF T where T.ID_CTI = :DIGITADO"
                                    " and T.ID_CTI <> :ATUAL"));
    q.param(QStringLiteral("DIGITADO")).setString(digitado);
    q.param(QStringLiteral("ATUAL")).setString(atual);
    q.open();
    return !q.eof();
}

bool TaxaControlaCSTPorUF(platform::db::Connection &conexao)
{
    return shared::LeParametro(conexao, QStringLiteral("EMITENTE_CRT")) != QLatin1String("1");
}

// The checks run in a fixed order and stop at the first failure, so one message is returned at a
// time. A code or description made only of blanks counts as missing.
QString ValidaTaxa(const TaxaUF &taxa)
{
    if (taxa.idCti.trimmed().isEmpty())
        return CampoObrigatorio(QStringLiteral("Taxa"));
    if (taxa.descricao.trimmed().isEmpty())
        return CampoObrigatorio(QStringLiteral("Descrição"));
    // This asks whether a value is present, not whether it is nonzero, so a deferral of 0 passes.
    if (!taxa.porDif)
        return CampoObrigatorio(QStringLiteral("% Diferimento"));
    return QString();
}

// States without a CST are skipped, and the first unknown one in the order of EstadosBrasileiros
// ends the search.
QString ValidaCSTPorUF(platform::db::Connection &conexao, const TaxaUF &taxa)
{
    Query q(conexao, QStringLiteral("select count(*) from TB_CST_SIS where CST = :CST"));
    for (const auto &uf : EstadosBrasileiros()) {
        const QString cst = taxa.cst.value(uf);
        if (cst.isEmpty())
            continue;
        // The same query serves every state, so it is closed before the next CST is bound and it
        // is opened again.
        q.close();
        q.param(QStringLiteral("CST")).setString(cst);
        q.open();
        // A count returns one row even when nothing matches, so the field can be read without
        // testing for the end.
        if (q.field(0).asInteger() == 0)
            return QStringLiteral("O CST \"%1\" informado para a UF \"%2\" é inválido. Verifique!")
                .arg(cst, uf);
    }
    return QString();
}

// The main row is written before the side rows, and ExcluiTaxa deletes in the reverse order, so
// within either transaction no side row stands without its rate. An exception leaves before the
// commit.
void GravaTaxa(platform::db::Connection &conexao, const TaxaUF &taxa, bool cstPorUf)
{
    platform::db::Transaction transacao(conexao);
    Query q(conexao, &transacao);
    q.setSql(
        QStringLiteral("update or insert into TB_TAXA_UF (ID_CTI, DESCRICAO, BASE_ICMS, BASE_ICMSFE, "
                       "BASE_ICMS_ST, %1, BASE_ISS, ISS, POR_DIF, BC_POR_UF) values (:ID_CTI, :DESCRICAO, "
                       ":BASE_ICMS, :BASE_ICMSFE, :BASE_ICMS_ST, %2, :BASE_ISS, :ISS, :POR_DIF, :BC_POR_UF) "
                       "matching (ID_CTI)")
            .arg(ListaColunas(QStringLiteral("UF_")),
                 ListaColunas(QStringLiteral("UF_"), QStringLiteral(":"))));
    q.param(QStringLiteral("ID_CTI")).setString(taxa.idCti);
    VinculaTexto(q, QStringLiteral("DESCRICAO"), taxa.descricao);
    VinculaValor(q, QStringLiteral("BASE_ICMS"), taxa.baseIcms);
    VinculaValor(q, QStringLiteral("BASE_ICMSFE"), taxa.baseIcmsFe);
    VinculaValor(q, QStringLiteral("BASE_ICMS_ST"), taxa.baseIcmsSt);
    for (const auto &uf : EstadosBrasileiros())
        VinculaValor(q, QStringLiteral("UF_") + uf, taxa.aliquota.value(uf));
    VinculaValor(q, QStringLiteral("BASE_ISS"), taxa.baseIss, true);
    VinculaValor(q, QStringLiteral("ISS"), taxa.iss, true);
    VinculaValor(q, QStringLiteral("POR_DIF"), taxa.porDif);
    q.param(QStringLiteral("BC_POR_UF")).setString(taxa.bcPorUf ? QStringLiteral("S") : QStringLiteral("N"));
    q.execute();

    // Without bcPorUf all three side rows go. With it the two base rows are written, and the CST
    // row is written or deleted according to `cstPorUf`.
    if (taxa.bcPorUf) {
        GravaPorEstado(q, QStringLiteral("TB_TAXA_UF_BC"), QStringLiteral("BC_UF_"), taxa, &taxa.bc, nullptr);
        GravaPorEstado(q, QStringLiteral("TB_TAXA_UF_BC_ST"), QStringLiteral("BC_ST_UF_"), taxa, &taxa.bcSt,
                       nullptr);
        if (cstPorUf)
            GravaPorEstado(q, QStringLiteral("TB_TAXA_UF_CST"), QStringLiteral("CST_"), taxa, nullptr,
                           &taxa.cst);
    } else {
        ExcluiPorEstado(q, QStringLiteral("TB_TAXA_UF_BC"), taxa.idCti);
        ExcluiPorEstado(q, QStringLiteral("TB_TAXA_UF_BC_ST"), taxa.idCti);
    }
    if (!taxa.bcPorUf || !cstPorUf)
        ExcluiPorEstado(q, QStringLiteral("TB_TAXA_UF_CST"), taxa.idCti);
    q.close();
    transacao.commit();
}

bool GravaCSTPorUF(platform::db::Connection &conexao, const QString &idCti, const QString &uf,
                   const QString &cst)
{
    // The state becomes part of a column name in the SQL text, "SP" giving CST_SP, so only entries
    // of the known list may get past this point.
    if (!EstadosBrasileiros().contains(uf))
        return false;
    try {
        Query q(conexao,
                QStringLiteral("update TB_TAXA_UF_CST set CST_%1 = :CST where ID_CTI = :ID_CTI").arg(uf));
        VinculaTexto(q, QStringLiteral("CST"), cst);
        q.param(QStringLiteral("ID_CTI")).setString(idCti);
        q.execute();
        // This is a plain update that does not create the row: a rate without a CST row affects 0
        // rows and gives false.
        return q.rowsAffected() == 1;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

// Both usage checks come before the transaction starts, and the second is skipped when the first
// already refuses.
bool ExcluiTaxa(platform::db::Connection &conexao, const QString &idCti)
{
    if (shared::TemLancamentos(QStringLiteral("TB_ESTOQUE"), QStringLiteral("ESTOQUE"),
                               QStringLiteral("ID_CTI"), idCti, true))
        return false;
    if (shared::TemLancamentos(QStringLiteral("TB_NAT_OPERACAO"), QStringLiteral("Naturezas"),
                               QStringLiteral("ID_CTI"), idCti, true))
        return false;
    try {
        platform::db::Transaction transacao(conexao);
        Query q(conexao, &transacao);
        // The main row goes last, after the rows that carry its code.
        for (const char *tabela : {"TB_TAXA_UF_BC", "TB_TAXA_UF_BC_ST", "TB_TAXA_UF_CST", "TB_TAXA_UF"})
            ExcluiPorEstado(q, QString::fromLatin1(tabela), idCti);
        q.close();
        transacao.commit();
        // When a statement fails, the query and the transaction are destroyed before the handler
        // below runs, so the transaction is not held open while the message is on screen.
        return true;
    } catch (const platform::db::DbError &) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."),
                               platform::MessageKind::Warning);
        return false;
    }
}

} // namespace tavil::backoffice
