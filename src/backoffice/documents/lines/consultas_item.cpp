/*
 * Runs the small lookups behind the line editor, each on the connection the object refers to,
 * which must therefore outlive it. A method sets its parameters, opens the query and copies the
 * rows into plain values, so no cursor is left for the caller to handle. Where it matters, an
 * optional separates a missing row from a stored value. SqlContasPlanoCompra stands outside the
 * class so that the account list's SQL can be used without it.
 */
#include "backoffice/documents/lines/consultas_item.h"

#include "platform/db/query.h"

namespace tavil::backoffice::items {

using platform::db::Query;

// The CASE replaces a movement of "A" with the column EST_BX_AMBOS, so callers get the movement to
// apply. For digito "5", CFOP 5102 is listed and 6102 is not.
QList<TCfopItem> TConsultasItem::CFOPsDoGrupo(const QString &digito) const
{
    QList<TCfopItem> r;
    Query q(m_conexao, QStringLiteral("SELECT CFOP, DESCRICAO, CASE WHEN EST_BX = 'A' THEN EST_BX_AMBOS ELSE "
                                      "EST_BX END FROM TB_CFOP_SIS WHERE SUBSTRING(CFOP FROM 1 FOR 1) = :D "
                                      "ORDER BY CFOP"));
    q.param(QStringLiteral("D")).setString(digito);
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString(), q.field(1).asString(), q.field(2).asString()});
    return r;
}

// COALESCE makes a null STATUS count as active; a plain comparison would drop those units.
QList<TUnidadeItem> TConsultasItem::UnidadesAtivas() const
{
    QList<TUnidadeItem> r;
    Query q(m_conexao, QStringLiteral("SELECT UNIDADE, CONVERSOR, OPERACAO FROM TB_UNI_MEDIDA"
                                      " WHERE COALESCE(STATUS, 'A') = 'A' ORDER BY UNIDADE"));
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asCurrency(), int(q.field(2).asInteger())});
    return r;
}

// Has no STATUS filter, so a unit missing from UnidadesAtivas still gets its answer here.
QString TConsultasItem::VendaFracionada(const QString &unidade) const
{
    Query q(m_conexao, QStringLiteral("SELECT VENDA_FRACIONADA FROM TB_UNI_MEDIDA WHERE UNIDADE = :U"));
    q.param(QStringLiteral("U")).setString(unidade);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

// Selects a constant and stops at the first row, since only existence matters.
bool TConsultasItem::TemSimilares(int idIdentificador) const
{
    Query q(m_conexao,
            QStringLiteral("SELECT FIRST 1 1 FROM V_ESTOQUE_SIMILARES WHERE ID_IDENTIFICADOR = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.open();
    return !q.eof();
}

// A description made of blanks is not null, so it comes back as an empty string rather than as
// nothing.
std::optional<QString> TConsultasItem::DescricaoProduto(int idEstoque) const
{
    Query q(m_conexao, QStringLiteral("SELECT DESCRICAO FROM TB_ESTOQUE WHERE ID_ESTOQUE = :ID"));
    q.param(QStringLiteral("ID")).setInteger(idEstoque);
    q.open();
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asString().trimmed();
}

QList<TContaItem> TConsultasItem::ContasPlano() const
{
    QList<TContaItem> r;
    Query q(m_conexao, SqlContasPlanoCompra());
    // Columns are read by name, so their order in the SQL is free but their names are not. A null
    // description leaves the code followed by " - ".
    for (q.open(); !q.eof(); q.next())
        r.push_back({int(q.field(QStringLiteral("ID_CTAPLA")).asInteger()),
                     q.field(QStringLiteral("COD_CONTA")).asString().trimmed() + QStringLiteral(" - ") +
                         (q.field(QStringLiteral("DESCRICAO")).isNull()
                              ? QString()
                              : q.field(QStringLiteral("DESCRICAO")).asString().trimmed())});
    return r;
}

// The ascending sort decides when a number has several rows: with "A" and "N" stored, "A" is
// returned. A null STATUS also fails the <> test, so such a row counts as not found.
std::optional<QString> TConsultasItem::SituacaoSerial(int idIdentificador, const QString &numero) const
{
    Query q(m_conexao, QStringLiteral("SELECT STATUS FROM TB_EST_SERIAL WHERE ID_IDENTIFICADOR = :ID AND "
                                      "NUM_SERIAL = :N AND STATUS <> 'I' ORDER BY STATUS"));
    q.param(QStringLiteral("ID")).setInteger(idIdentificador);
    q.param(QStringLiteral("N")).setString(numero);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).asString();
}

// One row from either table is enough. The name :L stands in both halves of the union and is set
// once.
bool TConsultasItem::LoteVendido(int idLote) const
{
    Query q(m_conexao,
            QStringLiteral("SELECT FIRST 1 1 FROM TB_NFV_LOTE WHERE ID_LOTE = :L"
                           " UNION ALL SELECT FIRST 1 1 FROM TB_CUPOM_ITEM_LOTE WHERE ID_LOTE = :L"));
    q.param(QStringLiteral("L")).setInteger(idLote);
    q.open();
    return !q.eof();
}

// Has three outcomes: nullopt for an unknown lot, a null QVariant for a lot without validity, and
// the date. Callers must test the optional before the value inside. If the number is stored more
// than once, the lowest ID_LOTE wins.
std::optional<QVariant> TConsultasItem::ValidadeLote(int idIdentificador, const QString &numero) const
{
    Query q(m_conexao, QStringLiteral("SELECT FIRST 1 DT_VALIDAD FROM TB_LOTE WHERE ID_IDENTIFICADOR = :I AND"
                                      " NUM_LOTE = :N ORDER BY ID_LOTE"));
    q.param(QStringLiteral("I")).setInteger(idIdentificador);
    q.param(QStringLiteral("N")).setString(numero);
    q.open();
    if (q.eof())
        return std::nullopt;
    return q.field(0).isNull() ? QVariant() : QVariant(q.field(0).asDate());
}

// The set merges repeated identifiers, so its size is not a count of rows.
QSet<int> TConsultasItem::ComponentesRemovidos(int idNfvItem) const
{
    QSet<int> r;
    Query q(m_conexao,
            QStringLiteral("SELECT ID_IDENTIF FROM TB_NFVENDA_ITEM_MODIFICADO WHERE ID_NFV_ITEM = :ID"
                           " AND SITUACAO = 'R'"));
    q.param(QStringLiteral("ID")).setInteger(idNfvItem);
    for (q.open(); !q.eof(); q.next())
        r.insert(int(q.field(0).asInteger()));
    return r;
}

shared::TOpcaoSimples TConsultasItem::OpcaoSimplesEmitente() const
{
    // The shared:: prefix is needed: without it the name would find this method instead of the
    // free function.
    return shared::OpcaoSimplesEmitente(m_conexao);
}

// The length test drops the shorter heading codes: "1.01.02" has 7 characters and is left out,
// while "1.01.02.00001" has 13 and is listed. "1.01.01.00001" is long enough but falls to the cash
// prefix.
QString SqlContasPlanoCompra()
{
    return QStringLiteral("SELECT ID_CTAPLA, DESCRICAO, COD_CONTA FROM TB_PLANO_CONTAS"
                          " WHERE COALESCE(STATUS, 'A') = 'A' AND CHAR_LENGTH(COD_CONTA) >= 13"
                          " AND COD_CONTA NOT STARTING WITH '1.01.01'"
                          " AND COD_CONTA NOT STARTING WITH '3.01.01.01' ORDER BY COD_CONTA");
}

} // namespace tavil::backoffice::items
