/*
 * Prepares the test database for remittance tests and gives them helpers to add a wallet, fetch
 * its row and read results back. SetUp points the program's global connection at the test
 * database, clears the tables and seeds the store and two customers. addCarteira then ties a bank,
 * an account and three titles to those customers, so it needs SetUp to have run. Tests take the
 * row from linha and the fixed clocks from opcoes, run the remittance and compare the stored
 * values as text through le.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "backoffice/finance/bankfiles/remittance/remessa_carteira.h"
#include "platform/db/query.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {

using namespace Qt::StringLiterals;

// The remittance fixture on the test database: the store registered by CNPJ, a customer by CPF (with a
// billing address of its own) and one by CNPJ, and, per wallet made by addCarteira, two titles (a single
// boleto of the CPF customer and a grouped boleto of the CNPJ customer) and a sent boleto with a
// write-off request. The program folder is a temporary folder.
class RemessaDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = TestDatabase::instance();
        // exec, le and linha reach the database through this global, so it has to be set before
        // the first statement below.
        shared::ConexaoPrincipal = &tdb.connection();
        // These tables are emptied whole because tests count rows in some of them, such as the
        // audit, and leftovers of an earlier test would change the numbers.
        tdb.emptyTables({"TB_FUNC_AUDITORIA_SIS", "TB_CTAREC_ADIC", "TB_CTAREC_BOLETO",
                         "TB_CTAREC_AGRUPA_BOLETO", "TB_CTAREC_AGRUPA_ITENS", "TB_CTAREC_AGRUPA",
                         "TB_CONTA_RECEBER", "TB_BANCO_CARTEIRA", "TB_BANCO_CTA_CART", "TB_CLI_END_CMPL",
                         "TB_CLI_PF", "TB_CLI_PJ"});
        // From here on only the fixture's own ids are deleted and other rows stay. Accounts and
        // wallet types, which carry ID_BANCO, go before the banks they point to.
        exec("delete from TB_BANCO_CTA where ID_CONTA between 9000 and 9999");
        exec("delete from TB_BANCO_CART_SIS where ID_CARTEIRA between 9000 and 9999");
        exec("delete from TB_BANCO_SIS where ID_BANCO between 9000 and 9999");
        exec("delete from TB_CLIENTE where ID_CLIENTE in (9001, 9002)");
        // The cities are not deleted above, so a row from an earlier test may still be there;
        // update or insert with matching ends with one row either way.
        exec(
            "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9001, 'Blumenau', 'SC') "
            "matching (ID_CIDADE)");
        exec("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (9002, 'Joinville', "
             "'SC') "
             "matching (ID_CIDADE)");
        exec("update or insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ) values (1, 'Loja Tavil Ltda', "
             "'12.345.678/0001-95') matching (ID_EMITENTE)");
        // A plain insert works because customers 9001 and 9002 were deleted just before.
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, END_TIPO, END_LOGRAD, END_NUMERO, END_BAIRRO, "
             "END_CEP, "
             "ID_CIDADE, STATUS) values (9001, 'José da Silva', 'Rua', 'das Flores', '10', 'Centro', "
             "'89000-000', "
             "9001, 'A')");
        exec("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (9001, '123.456.789-09')");
        exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, END_TIPO, END_LOGRAD, END_NUMERO, END_BAIRRO, "
             "END_CEP, "
             "ID_CIDADE, STATUS) values (9002, 'Comércio Beta Ltda', 'Av', 'Brasil', '200', 'América', "
             "'89200-000', 9002, 'A')");
        exec("insert into TB_CLI_PJ (ID_CLIENTE, CNPJ) values (9002, '98.765.432/0001-10')");
        hook = RecordingMessageHook::install();
        // A fatal failure in SetUp keeps the test body from running, so no remittance starts
        // without a program folder.
        ASSERT_TRUE(pasta.isValid());
    }

    void TearDown() override
    {
        hook.reset();
        // From here conexao() would dereference null, so the SQL helpers can be used only between
        // SetUp and TearDown.
        shared::ConexaoPrincipal = nullptr;
    }

    static platform::db::Connection &conexao() { return *shared::ConexaoPrincipal; }

    static void exec(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.execute();
    }
    // Decodes the literal as UTF-8, so names such as José reach the database with their accents.
    static void exec(const char *sql) { exec(QString::fromUtf8(sql)); }

    // Answers the first column of the first row as text, which is why tests compare a number with
    // a text like 42. When there is no row the marker text comes back, so a missing row is not
    // mistaken for an empty value.
    static QString le(const QString &sql)
    {
        platform::db::Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : q.field(0).asString();
    }
    static QString le(const char *sql) { return le(QString::fromUtf8(sql)); }

    // A wallet of the bank with its account, and its three titles; the wallet's id (n = 1, 2, ...).
    int addCarteira(int n, const char *codBanco, const char *tipoCart, const char *cnab, const char *carteira,
                    const char *agencia = "0718", const char *conta = "12345-6")
    {
        // One id serves the bank, the wallet type, the account and the wallet itself: n = 1 gives
        // 9001 for all of them. n must stay below 1000, or the rows fall outside the range that
        // SetUp deletes.
        const int id = 9000 + n;
        exec(
            QStringLiteral("update or insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (%1, '%2', "
                           "'Banco %2') matching (ID_BANCO)")
                .arg(id)
                .arg(QLatin1String(codBanco)));
        exec(QStringLiteral(
                 "insert into TB_BANCO_CART_SIS (ID_CARTEIRA, ID_BANCO, CARTEIRA, COD_BANCO) values "
                 "(%1, %1, '%2', '%3')")
                 .arg(id)
                 .arg(QLatin1String(carteira), QLatin1String(codBanco)));
        // Branch and account are stored as given, even when empty, which is how a test gets a
        // wallet that the engine refuses.
        exec(
            QStringLiteral("insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, DESCRICAO, AGENCIA, CONTA, STATUS) "
                           "values (%1, %1, 'Conta %2', '%3', '%4', 'A')")
                .arg(id)
                .arg(n)
                .arg(QLatin1String(agencia), QLatin1String(conta)));
        exec(QStringLiteral(
                 "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (%1, %1, %1)")
                 .arg(id));
        // NUM_REMESSA starts at 41, so a run that goes through leaves 42 and one that is rolled
        // back leaves 41.
        exec(
            QStringLiteral(
                "insert into TB_BANCO_CARTEIRA (ID_CTA_CART, TIPO_CART, COD_CEDENTE, CONVENIO, "
                "COD_TRANSMISSAO, "
                "ESPECIE, ACEITE, LINHAINST1, MULTA, JUROS, JUROS_TIPO, NUM_REMESSA, CNAB, "
                "JURO_MULTA_APOS_VCTO) "
                "values (%1, '%2', '12345', '1234567', '333', 'DM', 'N', 'Após vencimento multa <Multa>', 2, "
                "0.10, 'D', 41, '%3', 0)")
                .arg(id)
                .arg(QLatin1String(tipoCart), QLatin1String(cnab)));
        // The titles take base + 1 to base + 3, so n = 1 has 11 to 13 and n = 2 has 21 to 23. The
        // step of ten keeps the wallets apart.
        const int base = n * 10;
        // A single boleto of the CPF customer.
        boleto(base + 1, u"01"_s, u"2024-04-10"_s, u"2024-05-10"_s, 150, nossoNumero(codBanco, base + 1), id,
               u"'N', null"_s);
        // A grouped boleto of the CNPJ customer.
        exec(
            QStringLiteral("insert into TB_CTAREC_AGRUPA (ID_RECAGRUPA, ID_CLIENTE, VLR_CTAREC, DT_VENCTO, "
                           "DOCUMENTO, DT_EMISSAO) values (%1, 9002, 300, '2024-05-20', '9%1', '2024-04-12')")
                .arg(base + 2));
        exec(QStringLiteral("insert into TB_CTAREC_AGRUPA_BOLETO (ID_RECAGRUPA, NOSSO_NUM, ID_CTA_CART, "
                            "INV_TRANSMIT) values (%1, '%2', %3, 'N')")
                 .arg(base + 2)
                 .arg(nossoNumero(codBanco, base + 2))
                 .arg(id));
        // A boleto sent before whose write-off the bank is now asked for.
        boleto(base + 3, u"02"_s, u"2024-03-01"_s, u"2024-04-01"_s, 80, nossoNumero(codBanco, base + 3), id,
               u"'S', '2024-03-02'"_s);
        // The boleto is already S, so it is this row that brings it into the run. A run that goes
        // through deletes the row, and a refused one keeps it.
        exec(QStringLiteral("insert into TB_CTAREC_ADIC (ID_CTAREC, ID_STATUS) values (%1, 11)")
                 .arg(base + 3));
        return id;
    }

    // A receivable of the CPF customer with its boleto; `transmissao` is "INV_TRANSMIT, DT_TRANSMIT".
    static void boleto(int id, const QString &parcela, const QString &emissao, const QString &vencto,
                       int valor, const QString &nossoNum, int carteira, const QString &transmissao)
    {
        // The document is made of the id and the installment: 11 and 01 give 11/01. The receivable
        // is inserted first because the boleto row refers to it by ID_CTAREC.
        exec(QStringLiteral(
                 "insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_EMISSAO, DT_VENCTO, VLR_CTAREC, "
                 "TIP_CTAREC, ID_CLIENTE) values (%1, '%1/%2', '%3', '%4', %5, 'N', 9001)")
                 .arg(id)
                 .arg(parcela, emissao, vencto)
                 .arg(valor));
        // The last placeholder fills two columns at once, so transmissao is a piece of SQL that
        // brings its own comma and quotes. The issue date doubles as DT_CADASTRO.
        exec(QStringLiteral("insert into TB_CTAREC_BOLETO (ID_CTAREC, NOSSO_NUM, ID_CTA_CART, DT_CADASTRO, "
                            "INV_TRANSMIT, DT_TRANSMIT) values (%1, '%2', %3, '%4', %5)")
                 .arg(id)
                 .arg(nossoNum)
                 .arg(carteira)
                 .arg(emissao, transmissao));
    }

    // Itaú keeps wallet, number and digit (12 characters); the others a plain number.
    static QString nossoNumero(const char *codBanco, int titulo)
    {
        // Title 11 gives 109000000011: the wallet 109 and the title padded with zeros to nine
        // digits.
        if (QLatin1String(codBanco) == QLatin1String("341"))
            return QStringLiteral("109%1").arg(titulo, 9, 10, QChar(u'0'));
        // Title 11 at bank 422 gives 422000011, the bank code and the title padded to six digits.
        return QStringLiteral("%1%2").arg(QLatin1String(codBanco)).arg(titulo, 6, 10, QChar(u'0'));
    }

    QString programa() const { return pasta.path(); }

    // A run's options: the program folder, the server at 31/12/2026 10:20:30, the station on 30/12/2026.
    backoffice::bankfiles::TOpcoesRemessa
    opcoes(backoffice::bankfiles::TModoRemessa modo = backoffice::bankfiles::TModoRemessa::Pendentes) const
    {
        backoffice::bankfiles::TOpcoesRemessa o;
        o.Modo = modo;
        o.PastaPrograma = programa();
        // The two clocks are a day apart, so a stored date tells which one it came from. Being
        // fixed, they also make the results independent of the day the tests run.
        o.Relogio = [] { return QDateTime(QDate(2026, 12, 31), QTime(10, 20, 30)); };
        o.DataLocal = [] { return QDate(2026, 12, 30); };
        o.IdFuncionario = 7;
        o.Build = u"2026.1"_s;
        return o;
    }

    // The wallet's row of the remittance window's list.
    static backoffice::bankfiles::TLinhaCarteira linha(int idCtaCart)
    {
        // Loads the list again on each call and returns a copy of the row, so it shows the
        // database as it is now and not changes made to an earlier copy. An unknown id marks the
        // test as failed, but the test goes on with a default row.
        for (backoffice::bankfiles::TLinhaCarteira &l :
             backoffice::bankfiles::CarregaCarteirasRemessa(conexao()))
            if (l.Carteira.IdCtaCart == idCtaCart)
                return l;
        ADD_FAILURE() << "carteira " << idCtaCart;
        return {};
    }

    std::shared_ptr<RecordingMessageHook> hook;
    // Created with the fixture object, before SetUp, and deleted with it, together with the bank
    // folders made inside.
    QTemporaryDir pasta;
};

} // namespace tavil::test
