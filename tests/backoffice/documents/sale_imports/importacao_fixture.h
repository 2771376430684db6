#pragma once

#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "platform/core/currency.h"
#include "platform/dataset/field.h"
#include "platform/db/query.h"
#include "support/test_database.h"

#include <initializer_list>

namespace tavil::test::importacao {

// "29,00" as a Currency.
inline platform::Currency C(const char *texto)
{
    platform::Currency c;
    EXPECT_TRUE(platform::Currency::tryParse(QString::fromLatin1(texto), &c)) << texto;
    return c;
}

// Empties the tables (children first) and runs the fixture's statements on the test database.
inline void PreparaBase(const QStringList &tabelas, std::initializer_list<const char *> comandos)
{
    auto &tdb = TestDatabase::instance();
    tdb.emptyTables(tabelas);
    for (const char *sql : comandos) {
        platform::db::Query q(tdb.connection(), QString::fromUtf8(sql));
        q.execute();
    }
}

// A value of the invoice's line `n` (1-based) or of its header.
inline platform::Currency ValorLinha(backoffice::sale::TDadosNFVenda &dados, int n, const char *campo)
{
    dados.cdsNFV_Item.setRecNo(n);
    return dados.cdsNFV_Item.fieldByName(QString::fromLatin1(campo)).asCurrency();
}
inline QString TextoLinha(backoffice::sale::TDadosNFVenda &dados, int n, const char *campo)
{
    dados.cdsNFV_Item.setRecNo(n);
    return dados.cdsNFV_Item.fieldByName(QString::fromLatin1(campo)).asString();
}
inline QString TextoCabecalho(backoffice::sale::TDadosNFVenda &dados, const char *campo)
{
    return dados.CDSNFVENDA.fieldByName(QString::fromLatin1(campo)).asString();
}

} // namespace tavil::test::importacao
