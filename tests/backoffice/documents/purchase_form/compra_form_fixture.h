#pragma once

#include <QStringList>

#include "backoffice/documents/items/items_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/text/documents.h"

// The suppliers, customers, purchases and own series of the purchase invoice window's tests.
namespace tavil::test::compra_form {

using items::Executa;

inline platform::db::Connection &Conexao()
{
    return TestDatabase::instance().connection();
}

inline void Fornecedor(int id, const QString &nome, const QString &fantasia, const QString &cnpj,
                       const QString &fone = {}, int ramo = 0, const QString &status = QStringLiteral("A"),
                       const QString &ie = {})
{
    Executa(
        Conexao(),
        QStringLiteral("insert into TB_FORNECEDOR (ID_FORNEC, NOME, NOME_FANTA, CNPJ, FONE_COMER, ID_RAMO, "
                       "STATUS, INSC_ESTAD, ID_CIDADE, END_TIPO, END_LOGRAD, END_NUMERO, DDD_COMER) values "
                       "(?, ?, ?, ?, ?, ?, ?, ?, 4106902, 'Rua', 'das Flores', '10', '41')"),
        {id, nome, fantasia, cnpj, fone.isEmpty() ? QVariant() : QVariant(fone),
         ramo ? QVariant(ramo) : QVariant(), status, ie});
}

inline void Cliente(int id, const QString &nome, const QString &cnpj, const QString &ie,
                    const QString &status = QStringLiteral("A"))
{
    Executa(Conexao(), QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (?, ?, ?)"),
            {id, nome, status});
    Executa(Conexao(),
            QStringLiteral(
                "insert into TB_CLI_PJ (ID_CLIENTE, CNPJ, INSC_ESTAD, IND_IE_DEST) values (?, ?, ?, '1')"),
            {id, cnpj, ie});
}

inline QString Fone(const char *digitos)
{
    return shared::FormataTelefoneExibicao(QString::fromLatin1(digitos));
}

// 123 ALFA (with phone 1234567 and CNPJ), 7 "12 3 MATERIAIS", 3 COMERCIAL BETA, 4 BETA COMERCIAL SUL,
// 5 COMERCIAL DELTA, 8 JOSÉ DA SILVA (CPF), 34 a carrier (line 34), 9 an inactive supplier with ALFA's phone.
inline void PreparaFornecedores()
{
    TestDatabase::instance().emptyTables({QStringLiteral("TB_NFCOMPRA"), QStringLiteral("TB_NFVENDA_GEN_ID"),
                                          QStringLiteral("TB_CLI_PF"), QStringLiteral("TB_CLI_PJ"),
                                          QStringLiteral("TB_CLIENTE"), QStringLiteral("TB_FOR_ADICIONAL"),
                                          QStringLiteral("TB_FORNECEDOR")});
    Executa(Conexao(),
            QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                           "(4106902, 'Curitiba', 'PR')"));
    shared::ConexaoPrincipal = &Conexao();
    Fornecedor(123, QStringLiteral("DISTRIBUIDORA ALFA LTDA"), QStringLiteral("ALFA ATACADO"),
               QStringLiteral("45.997.418/0001-53"), Fone("1234567"), 0, QStringLiteral("A"),
               QStringLiteral("9012345678"));
    Fornecedor(7, QStringLiteral("12 3 MATERIAIS"), QStringLiteral("DOZE"), QString());
    Fornecedor(3, QStringLiteral("COMERCIAL BETA"), QStringLiteral("BETA"), QString());
    Fornecedor(4, QStringLiteral("BETA COMERCIAL SUL"), QStringLiteral("SUL"), QString());
    Fornecedor(5, QStringLiteral("COMERCIAL DELTA"), QStringLiteral("DELTA"), QString());
    Fornecedor(8, QStringLiteral("JOSÉ DA SILVA"), QStringLiteral("ZÉ"), QStringLiteral("111.444.777-35"));
    Fornecedor(34, QStringLiteral("TRANSPORTES GAMA"), QStringLiteral("GAMA"),
               QStringLiteral("11.222.333/0001-81"), {}, 34);
    Fornecedor(9, QStringLiteral("ANTIGA ALFA"), QStringLiteral("ANTIGA"), QString(), Fone("1234567"), 0,
               QStringLiteral("I"));
}

} // namespace tavil::test::compra_form
