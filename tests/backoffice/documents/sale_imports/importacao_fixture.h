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

// The invoice's customer: 0 none; otherwise the customer of that id, made in a city of `uf` ("MG", "RJ" or
// "SP") when it is not there yet.
inline void ClienteDaNota(backoffice::sale::TDadosNFVenda &dados, int idCliente, const char *uf)
{
    if (idCliente > 0) {
        struct Cidade
        {
            const char *uf, *id, *nome;
        };
        const Cidade cidades[] = {{"MG", "3106200", "BELO HORIZONTE"},
                                  {"RJ", "3304557", "RIO DE JANEIRO"},
                                  {"SP", "3550308", "SAO PAULO"}};
        for (const Cidade &c : cidades) {
            if (QString::fromLatin1(c.uf) != QString::fromLatin1(uf))
                continue;
            auto &tdb = TestDatabase::instance();
            platform::db::Query cidade(
                tdb.connection(),
                QStringLiteral(
                    "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (%1, '%2', "
                    "'%3') matching (ID_CIDADE)")
                    .arg(QString::fromLatin1(c.id), QString::fromLatin1(c.nome), QString::fromLatin1(c.uf)));
            cidade.execute();
            platform::db::Query cliente(tdb.connection(),
                                        QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, "
                                                       "ID_CIDADE) values (%1, 'CLIENTE %2', %3) matching "
                                                       "(ID_CLIENTE)")
                                            .arg(idCliente)
                                            .arg(QString::fromLatin1(c.uf), QString::fromLatin1(c.id)));
            cliente.execute();
        }
    }
    dados.CDSNFVENDA.edit();
    auto &f = dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_CLIENTE"));
    if (idCliente > 0)
        f.setAsInteger(idCliente);
    else
        f.setValue(QVariant());
    dados.CDSNFVENDA.post();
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
