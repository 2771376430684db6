/*
 * Gives each card test a known starting state on a shared test database: SetUp points the global
 * connection at it, clears the card and sale tables, inserts seven customers and installs a
 * message recorder. Tests can then add administrators with administradora() and sales with
 * venda(), and read results back with le(). The helpers go through shared::ConexaoPrincipal, so
 * they work only between SetUp and TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDate>

#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

// Card administrators and card payments on the test database. Customers: 123 "MERCADO CENTRAL LTDA" (CNPJ
// 12.345.678/0001-95), 124 "MERCADO DO BAIRRO LTDA" (CNPJ 98.765.432/0001-10), 125 "MERCADINHO BOM
// PREÇO" (CNPJ), 126 "MERCADO FECHADO LTDA" (inactive, CNPJ), 127 "D'AVILA CARTÕES LTDA" (CNPJ
// 11.222.333/0001-81), 128 "JOSÉ DA SILVA" (CPF 123.456.789-09) and 129 "STONE PAGAMENTOS S.A." (CNPJ
// 16.501.555/0001-57). No administrator, no sale.
class CardsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        shared::ConexaoPrincipal = &tdb.connection();
        // Rows that point at others go first: card links, then payments, sales and administrators,
        // customers last. Sale and administrator tables are emptied whole, but customers only from
        // 100 to 199, so a test customer outside that range would survive into later tests.
        for (const char *sql : {"delete from TB_NFCE_BANDEIRA", "delete from TB_CUPOM_BANDEIRA",
                                "delete from TB_VENDA_POS", "delete from TB_NFVENDA_FMAPAGTO_NFCE",
                                "delete from TB_NFVENDA", "delete from TB_CARTAO_ADMINISTRADORA",
                                "delete from TB_CLI_PJ where ID_CLIENTE between 100 and 199",
                                "delete from TB_CLI_PF where ID_CLIENTE between 100 and 199",
                                "delete from TB_CLIENTE where ID_CLIENTE between 100 and 199"})
            exec(QString::fromUtf8(sql));
        cliente(123, "MERCADO CENTRAL LTDA", "A", "12.345.678/0001-95");
        cliente(124, "MERCADO DO BAIRRO LTDA", "A", "98.765.432/0001-10");
        cliente(125, "MERCADINHO BOM PREÇO", "A", "44.555.666/0001-77");
        cliente(126, "MERCADO FECHADO LTDA", "I", "55.666.777/0001-88");
        cliente(127, "D'AVILA CARTÕES LTDA", "A", "11.222.333/0001-81");
        cliente(128, "JOSÉ DA SILVA", "A", QString(), "123.456.789-09");
        cliente(129, "STONE PAGAMENTOS S.A.", "A", "16.501.555/0001-57");
        // Comes last, so the inserts above run before the recorder is in place.
        hook = RecordingMessageHook::install();
    }

    void TearDown() override
    {
        // The rows stay in the database; the next SetUp removes them. Only the recorder and the
        // global pointer are let go here.
        hook.reset();
        shared::ConexaoPrincipal = nullptr;
    }

    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }

    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        // The marker tells a query without rows from one whose first field is empty.
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }

    static void cliente(int id, const char *nome, const char *status, const QString &cnpj,
                        const QString &cpf = QString())
    {
        // Values are bound as parameters, which lets a name such as D'AVILA pass with its
        // apostrophe.
        platform::db::Query q(conexao(),
                              QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (:ID, "
                                             ":NOME, :STATUS)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("NOME")).setString(QString::fromUtf8(nome));
        q.param(QStringLiteral("STATUS")).setString(QString::fromLatin1(status));
        q.execute();
        // The document decides the kind of customer: a CNPJ adds a company row, a CPF a person
        // row. An empty one adds nothing, so 128 has only the latter.
        if (!cnpj.isEmpty())
            exec(QStringLiteral("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (%1, '%2')")
                     .arg(id)
                     .arg(cnpj));
        if (!cpf.isEmpty())
            exec(
                QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (%1, '%2')").arg(id).arg(cpf));
    }

    // An administrator with its customer and fees; answers its key.
    static int administradora(const QString &descricao, int idCliente, const char *credito,
                              const char *debito)
    {
        // credito and debito go into the statement unquoted, as number literals with a decimal
        // point.
        exec(QStringLiteral("insert into TB_CARTAO_ADMINISTRADORA (DESCRICAO, ID_CLIENTE, TAXA_CREDITO, "
                            "TAXA_DEBITO) values ('%1', %2, %3, %4)")
                 .arg(descricao)
                 .arg(idCliente)
                 .arg(QString::fromLatin1(credito), QString::fromLatin1(debito)));
        // The key is read back by description, so descriptions should differ within a test. A row
        // that is not found would give 0, since toInt fails on the marker.
        return le(QStringLiteral(
                      "select ID_ADMINISTRADORA from TB_CARTAO_ADMINISTRADORA where DESCRICAO = '%1'")
                      .arg(descricao))
            .toInt();
    }

    // A sale document of that model and day with one payment of the form (3 credit card, 4 debit card, 1
    // cash ...) and amount, whose card link names the administrator.
    void venda(const QString &modelo, const QDate &dia, int formaPagamento, const char *valor,
               int idAdministradora, const char *status = "E")
    {
        // One number serves as the key of both the sale and its payment. GoogleTest builds a new
        // fixture object per test, so counting restarts at 1, which fits the tables emptied by
        // SetUp.
        ++m_ultimo;
        platform::db::Query nf(conexao(),
                               QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_MODELO, STATUS, "
                                              "DT_EMISSAO) values (:ID, :MODELO, :STATUS, :DIA)"));
        nf.param(QStringLiteral("ID")).setInteger(m_ultimo);
        nf.param(QStringLiteral("MODELO")).setString(modelo);
        nf.param(QStringLiteral("STATUS")).setString(QString::fromLatin1(status));
        nf.param(QStringLiteral("DIA")).setDate(dia);
        nf.execute();
        // %1 occurs twice and arg fills both, tying payment and sale to the same number.
        exec(QStringLiteral(
                 "insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, VLR_PAGTO) "
                 "values (%1, %1, %2, %3)")
                 .arg(m_ultimo)
                 .arg(formaPagamento)
                 .arg(QString::fromLatin1(valor)));
        // The link is written whatever the payment form or model, so even a cash payment names an
        // administrator.
        exec(QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, ID_ADMINISTRADORA) values (%1, %2)")
                 .arg(m_ultimo)
                 .arg(idAdministradora));
    }

    std::shared_ptr<RecordingMessageHook> hook;
    int m_ultimo = 0;
};

} // namespace tavil::test
