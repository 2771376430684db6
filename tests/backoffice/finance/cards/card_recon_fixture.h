/*
 * Gives the card reconciliation tests a known database state and short helpers to fill and read
 * it. SetUp points the global connection at the test database, removes what earlier tests left and
 * inserts the administrators, brand and plan that the helpers refer to by number. A test then
 * creates receivables with conta, attaches them to the card with vinculo or vendaCartao, and reads
 * single values back with le. The helpers reach the database through the global connection, so
 * they work only between SetUp and TearDown.
 */
#pragma once

#include <gtest/gtest.h>

#include "backoffice/finance/cards/card_recon_engine.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/database_globals.h"
#include "support/test_database.h"

namespace tavil::test {

using namespace tavil::backoffice;
using tavil::platform::Currency;
using tavil::platform::db::Query;
using tavil::platform::db::Transaction;

// vendaCartao writes this same date as literal SQL text, so the two must be changed together.
inline const QDate kDia(2024, 5, 10);

// The card receivables on the test database: administrator 901 "Stone" (and 902 "Outra"), brand 901
// "VISA", plan 901 "Crédito à vista". Receivables are made through card links (TB_CTAREC_BANDEIRA) or
// through a card sale (TB_NFVENDA ... TB_NFV_CTAREC).
class CardReconEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &tdb = tavil::test::TestDatabase::instance();
        // Must come before the first exec, because conexao() dereferences this pointer.
        tavil::shared::ConexaoPrincipal = &tdb.connection();
        // Most tables are emptied whole; the brand, the plan and the parameters lose only the rows
        // these tests use. The reconciled days live in the STONE_ parameters, and a leftover one
        // would change what the next test loads.
        for (const char *sql :
             {"delete from TB_CTAREC_CONCIL_ADM_CANC", "delete from TB_CTAREC_CONCIL_ADM", "delete from TB_CTAREC_BANDEIRA",
              "delete from TB_NFV_CTAREC", "delete from TB_NFCE_BANDEIRA", "delete from TB_NFVENDA_FMAPAGTO_NFCE",
              "delete from TB_NFVENDA", "delete from TB_CTAREC_BAIXA", "delete from TB_CONTA_RECEBER",
              "delete from TB_CARTAO_ADMINISTRADORA", "delete from TB_CARTAO_BANDEIRA where ID_BANDEIRA = 901",
              "delete from TB_PARCELAMENTO where ID_PARCELA = 901",
              "delete from TB_PARAMETRO where INFORMACAO starting with 'STONE_'"})
            exec(sql);
        exec("insert into TB_CARTAO_ADMINISTRADORA (ID_ADMINISTRADORA, DESCRICAO) values (901, 'Stone')");
        exec("insert into TB_CARTAO_ADMINISTRADORA (ID_ADMINISTRADORA, DESCRICAO) values (902, 'Outra')");
        exec("insert into TB_CARTAO_BANDEIRA (ID_BANDEIRA, DESCRICAO) values (901, 'VISA')");
        exec("insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO) values (901, 'Crédito à vista')");
    }

    void TearDown() override { tavil::shared::ConexaoPrincipal = nullptr; }

    static tavil::platform::db::Connection &conexao() { return *tavil::shared::ConexaoPrincipal; }
    // The SQL text holds accented descriptions, so it is decoded as UTF-8.
    static void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    static void exec(const QString &sql)
    {
        Query q(conexao(), sql);
        q.execute();
    }
    // Returns the first column of the first row. A query without rows and a null value give
    // different marks, so a test can tell both from an empty text.
    static QString le(const QString &sql)
    {
        Query q(conexao(), sql);
        q.open();
        return q.eof() ? QStringLiteral("<nenhum>") : (q.field(0).isNull() ? QStringLiteral("<null>") : q.field(0).asString());
    }

    // Creates one receivable with document D<id>; passing "S" as the last argument leaves it out
    // of the reconciliation. The amount travels as text, so it does not pass through a double.
    static void conta(int id, const QDate &emissao, const QDate &vencto, const char *valor, const char *ignora = "N")
    {
        Query q(conexao(), QStringLiteral("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, HISTORICO, DT_EMISSAO, "
                                          "DT_VENCTO, VLR_CTAREC, TIP_CTAREC, IGNORA_CONCIL_CARTAO) values (:ID, :DOC, "
                                          ":HIST, :EMI, :VENC, :VLR, 'C', :IGN)"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("DOC")).setString(QStringLiteral("D%1").arg(id));
        q.param(QStringLiteral("HIST")).setString(QStringLiteral("Cartão %1").arg(id));
        q.param(QStringLiteral("EMI")).setDate(emissao);
        q.param(QStringLiteral("VENC")).setDate(vencto);
        q.param(QStringLiteral("VLR")).setString(QString::fromLatin1(valor));
        q.param(QStringLiteral("IGN")).setString(QString::fromLatin1(ignora));
        q.execute();
    }

    // Links a receivable directly to a card: for id 101 the authorisation code is A101, and the
    // instalment is 1 for every link. A test that needs another number updates the row afterwards.
    // stoneId is the last text put in, so a percent sign inside it is not taken for a place
    // marker.
    static void vinculo(int id, const char *stoneId, int adm = 901)
    {
        exec(QStringLiteral("insert into TB_CTAREC_BANDEIRA (ID_CTAREC, ID_BANDEIRA, ID_ADMINISTRADORA, NUM_AUT, "
                            "STONE_ID, ID_PARCELA, HR_TRANSACAO, PARCELA) values (%1, 901, %2, 'A%1', '%3', 901, "
                            "'10:30:00', 1)")
                 .arg(id)
                 .arg(adm)
                 .arg(QString::fromLatin1(stoneId)));
    }

    // A card sale of the day paid in `parcelas` receivables 301.. (one card payment).
    static void vendaCartao(int idVenda, const QList<int> &contas, const char *status = "E")
    {
        // The sale's id also serves as its payment id. For 3001 the codes become AUT3001 and
        // SID3001, and they stay on the sale's card row, not on the receivables.
        exec(QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, STATUS, DT_EMISSAO, HR_SAIDA) values (%1, '%2', "
                            "'2024-05-10', '09:15:00')")
                 .arg(idVenda)
                 .arg(QString::fromLatin1(status)));
        exec(QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_PARCELA) values (%1, %1, 901)")
                 .arg(idVenda));
        exec(QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, ID_BANDEIRA, ID_ADMINISTRADORA, NUM_AUT, "
                            "STONE_ID) values (%1, 901, 901, 'AUT%1', 'SID%1')")
                 .arg(idVenda));
        // Ties the receivables to the single payment. No instalment number is written here.
        for (int c : contas)
            exec(QStringLiteral("insert into TB_NFV_CTAREC (ID_NFVENDA, ID_CTAREC, ID_NUMPAG) values (%1, %2, '%1')")
                     .arg(idVenda)
                     .arg(c));
    }
};

} // namespace tavil::test
