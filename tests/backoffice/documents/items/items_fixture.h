/*
 * Seeds and reads the test database directly in SQL, so a test can prepare rows without going
 * through the code it checks. Writes go through Executa and reads through Valor; both bind their
 * values with shared::PreparaConsulta and run in a transaction of their own. Each write is
 * committed before its helper returns, which lets code running in other transactions see the rows.
 * They then stay until LimpaTabelas empties the tables, so a test clears first, inserts next and
 * only then runs what it checks.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "backoffice/documents/lines/dataset_values.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/query_binding.h"
#include "support/test_database.h"

// Products, lots and settings for the line-item tests, written with bound values.
namespace tavil::test::items {

// Consecutive calls are not grouped, so a failure in a later one does not undo those already
// committed. If execute throws, commit is not reached.
inline void Executa(platform::db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    platform::db::Transaction t(c);
    platform::db::Query q(c, &t);
    shared::PreparaConsulta(q, sql, valores);
    q.execute();
    t.commit();
}

inline void LimpaTabelas()
{
    // Detail tables come before the tables they refer to, for example TB_NFC_ITEM_ST, TB_NFC_ITEM,
    // then TB_NFCOMPRA; keep to that when adding one. TB_UNI_MEDIDA is not listed, so this call
    // leaves units written by a test in place.
    TestDatabase::instance().emptyTables({QStringLiteral("TB_NFV_ITEM_PRODUCAO"),
                                          QStringLiteral("TB_NFVENDA_ITEM_MODIFICADO"),
                                          QStringLiteral("TB_EST_LOTE_BX"),
                                          QStringLiteral("TB_EST_SERIAL_BX"),
                                          QStringLiteral("TB_EST_COMP_ITEM_USADO"),
                                          QStringLiteral("TB_EST_COMP_PRODUCAO"),
                                          QStringLiteral("TB_EST_COMP_ITEM"),
                                          QStringLiteral("TB_EST_COMPOSICAO"),
                                          QStringLiteral("TB_NFC_ITEM_ST"),
                                          QStringLiteral("TB_NFC_ITEM"),
                                          QStringLiteral("TB_NFCOMPRA"),
                                          QStringLiteral("TB_LOTE"),
                                          QStringLiteral("TB_EST_SERIAL"),
                                          QStringLiteral("TB_EST_KIT_ITEM"),
                                          QStringLiteral("TB_EST_FATOR_KIT"),
                                          QStringLiteral("TB_EST_KIT"),
                                          QStringLiteral("TB_EST_SERVICO"),
                                          QStringLiteral("TB_EST_SIMILAR"),
                                          QStringLiteral("TB_EST_PRODUTO_LOCAIS"),
                                          QStringLiteral("TB_ESTOQUE_LOCAIS"),
                                          QStringLiteral("TB_ESTOQUE_PRECOS"),
                                          QStringLiteral("TB_EST_PRODUTO"),
                                          QStringLiteral("TB_EST_IDENTIFICADOR"),
                                          QStringLiteral("TB_ESTOQUE"),
                                          QStringLiteral("TB_PARAMETRO")});
}

// Tests fill this by position, as in {920, 123, name, {}, 40, 0, "KG"}, so moving a field or
// inserting one in the middle changes what those lists mean.
struct Produto
{
    int idEstoque = 0;
    int idIdentificador = 0;
    QString descricao;
    QString codBarra;
    double preco = 10;
    double estoque = 0;
    QString unidade = QStringLiteral("UN");
    QString cfopNF = QStringLiteral("5102");
    QString referencia;
    QString controlaLote = QStringLiteral("N");
    QString baixaLote = QStringLiteral("A");
    QString cst = QStringLiteral("000");
};

// The stock row goes first, then the identifier, then the product, since each later row carries a
// key from the one before. Cost and average price are half of preco: the default 10 stores 5 in
// PRC_CUSTO and PRC_MEDIO.
inline void InsereProduto(const Produto &p)
{
    auto &c = TestDatabase::instance().connection();
    Executa(c,
            QStringLiteral(
                "INSERT INTO TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, UNI_MEDIDA, STATUS, PRC_CUSTO,"
                " PRC_VENDA, CFOP_NF, GRADE_SERIE, CST_PIS, CST_COFINS) VALUES (?, ?, 0, ?, 'A', ?, ?, ?, "
                "'N', '01', '01')"),
            {p.idEstoque, p.descricao, p.unidade, p.preco / 2, p.preco, p.cfopNF});
    Executa(c,
            QStringLiteral("INSERT INTO TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) VALUES (?, ?)"),
            {p.idIdentificador, p.idEstoque});
    // An empty bar code or reference is stored as NULL, so products without one do not share an
    // empty string.
    Executa(
        c,
        QStringLiteral(
            "INSERT INTO TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, REFERENCIA, STATUS,"
            " CONTROLA_LOTE_VENDA, BAIXA_LOTE_NFV, CST, CSOSN, QTD_RESERV, QTD_POSVEN, PRC_MEDIO, COD_NCM)"
            " VALUES (?, ?, ?, ?, 'A', ?, ?, ?, '102', 0, 0, ?, '21011110')"),
        {p.idIdentificador, p.estoque, p.codBarra.isEmpty() ? QVariant() : QVariant(p.codBarra),
         p.referencia.isEmpty() ? QVariant() : QVariant(p.referencia), p.controlaLote, p.baixaLote, p.cst,
         p.preco / 2});
}

// Rows are matched on INFORMACAO with ID_FUNCIONARIO 0, so setting the same key again replaces its
// content.
inline void Parametro(const QString &chave, const QString &valor)
{
    Executa(TestDatabase::instance().connection(),
            QStringLiteral(
                "UPDATE OR INSERT INTO TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO)"
                " VALUES (GEN_ID(GEN_TB_PARAMETRO_ID, 1), ?, ?, 0)"
                " MATCHING (INFORMACAO, ID_FUNCIONARIO)"),
            {chave, valor});
}

// validade travels as text and the database casts it, so it needs a form such as 2026-01-10.
inline void Lote(int idLote, int idIdentificador, const QString &numero, const QString &validade,
                 double saldo)
{
    Executa(TestDatabase::instance().connection(),
            QStringLiteral("INSERT INTO TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, DT_VALIDAD, QTD_ATUAL)"
                           " VALUES (?, ?, ?, CAST(? AS DATE), ?)"),
            {idLote, idIdentificador, numero, validade, saldo});
}

// Returns the first column of the first row, or an invalid QVariant when the query finds no row.
inline QVariant Valor(const QString &sql, const QVariantList &valores = {})
{
    auto &c = TestDatabase::instance().connection();
    platform::db::Transaction t(c);
    platform::db::Query q(c, &t);
    shared::PreparaConsulta(q, sql, valores);
    q.open();
    // The value is taken out before the commit ends the transaction that the query reads in.
    const QVariant v = q.eof() ? QVariant() : q.field(0).asVariant();
    t.commit();
    return v;
}

inline platform::Currency Moeda(const QString &sql, const QVariantList &valores = {})
{
    return backoffice::items::ComoMoeda(Valor(sql, valores));
}

} // namespace tavil::test::items
