/*
 * Seeds a store over whatever connection the caller passes, and offers two small helpers to run
 * SQL and read a value back. The seed sends its statements one at a time through the writing
 * helper, then stores the parameters through shared::GravaParametro. Nothing is kept between calls
 * except what lands in the database. As the statements commit separately, a failure halfway leaves
 * the earlier rows stored.
 */
#pragma once

// The store of the sale invoice window's tests on a private Firebird server (the card crash test, the server
// stopped during a save): the issuer, the customer, the nature 5102, the series 1 / 55 at number 120 and
// product 600 "CAFE EM PO 500G" (bar code 7891000100103, 50 in stock).

#include <QString>

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/parameter_rows.h"

namespace tavil::test::nfvenda {

namespace db = tavil::platform::db;

// Runs one statement in a transaction of its own. If execute() throws, the commit is not reached.
// The query is declared after the transaction it uses, so it is destroyed first.
inline void Executa(db::Connection &c, const QString &sql)
{
    db::Transaction t(c);
    db::Query q(c, sql, &t);
    q.execute();
    t.commit();
}

inline QString Valor(db::Connection &c, const QString &sql)
{
    db::Transaction t(c, db::TransactionOptions::readOnlyCommitted());
    db::Query q(c, sql, &t);
    q.open();
    // eof() is tested first, so the column is read only when there is a row. No row and a null
    // column both come back as a null QString, which callers cannot tell apart.
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
}

// The store the windows sell from.
inline void GravaLoja(db::Connection &c)
{
    // The order matters where one row carries another's key: the city comes before the issuer and
    // the customer, the CFOP before the nature, and product 600 before its identifier and stock
    // row.
    for (const char *sql :
         {"update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (3550308, 'SAO PAULO', "
          "'SP')",
          "insert into TB_EMITENTE (ID_EMITENTE, CNPJ, NOME, ID_CIDADE, SIMPLES) values (1, "
          "'11.222.333/0001-81', "
          "'LOJA', 3550308, 'N')",
          "update or insert into TB_CFOP_SIS (CFOP, DESCRICAO, EST_BX) values ('5102', 'VENDA', 'S') "
          "matching (CFOP)",
          "insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, STATUS, GFR) values (1, 'VENDA DE "
          "MERCADORIA', "
          "'5102', 'A', 'F')",
          "insert into TB_NFVENDA_GEN_ID (NF_SERIE, NF_MODELO, NF_STATUS, NF_PROXIMA, ID_SERMOD) values "
          "('1', '55', "
          "'A', 120, 1)",
          "update or insert into TB_UNI_MEDIDA (UNIDADE, OPERACAO, CONVERSOR, VENDA_FRACIONADA, STATUS) "
          "values "
          "('UN', 0, 1, 'N', 'A') matching (UNIDADE)",
          "insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CIDADE, STATUS) values (1, 'MARIA DA SILVA', "
          "3550308, 'A')",
          "insert into TB_CLI_PF (ID_CLIENTE, CPF) values (1, '111.444.777-35')",
          "insert into TB_ESTOQUE (ID_ESTOQUE, DESCRICAO, ID_TIPOITEM, UNI_MEDIDA, STATUS, PRC_CUSTO, "
          "PRC_VENDA, "
          "CFOP_NF, GRADE_SERIE, CST_PIS, CST_COFINS) values (600, 'CAFE EM PO 500G', 0, 'UN', 'A', 5, 10, "
          "'5102', "
          "'N', '01', '01')",
          "insert into TB_EST_IDENTIFICADOR (ID_IDENTIFICADOR, ID_ESTOQUE) values (600, 600)",
          "insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, QTD_ATUAL, COD_BARRA, STATUS, CONTROLA_LOTE_VENDA, "
          "BAIXA_LOTE_NFV, CST, CSOSN, QTD_RESERV, QTD_POSVEN, PRC_MEDIO, COD_NCM) values (600, 50, "
          "'7891000100103', 'A', 'N', 'N', '00', '102', 0, 0, 5, '21011110')"})
        Executa(c, QString::fromUtf8(sql));
    // The first element spells out std::pair to fix the list's element type; its literals decay to
    // const char *, so keys of different lengths fit.
    for (const auto &[p, v] : {std::pair{"NFV_SERIE_MODELO_PADRAO", "1"},
                               {"VENDAS_ESTOQUE_NEGATIVO", "S"},
                               {"NFE_TEF_INTEGRADO", "S"},
                               {"CTA_VENDA_MERC", "31"},
                               {"CTA_CAIXA", "5"},
                               {"CTA_CTAS_RECEBER", "30"}})
        shared::GravaParametro(c, QString::fromLatin1(p), QString::fromLatin1(v), QString());
}

} // namespace tavil::test::nfvenda
