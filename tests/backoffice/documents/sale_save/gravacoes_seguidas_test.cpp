#include <set>

#include <gtest/gtest.h>

#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "nfvenda_fixture.h"
#include "platform/db/query.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_save;
using tavil::backoffice::sale::TDadosNFVenda;
using tavil::platform::db::Connection;
using tavil::platform::db::Query;

// The statements the engine holds prepared for the attachment, less the listing's own.
std::set<qint64> preparados(Connection &c)
{
    Query q(c, QStringLiteral("select MON$STATEMENT_ID from MON$STATEMENTS where MON$ATTACHMENT_ID = "
                              "current_connection and MON$SQL_TEXT not containing 'MON$STATEMENTS'"));
    std::set<qint64> ids;
    for (q.open(); !q.eof(); q.next())
        ids.insert(q.field(0).asInt64());
    return ids;
}

// Two invoices saved one after the other through the window's road, the way a store saves its day's sales.
TEST(GravacoesSeguidas, ASaveAfterAnotherPreparesNothingTheFirstPrepared)
{
    auto &tdb = tavil::test::TestDatabase::instance();
    const QDate hoje = nfvenda_teste::CadastrosDeNovo(tdb);
    Connection &c = tdb.connection();
    auto hook = tavil::test::RecordingMessageHook::install();
    const auto grava = [&] {
        TDadosNFVenda d;
        TContextoGravacaoNFVenda ctx;
        nfvenda_teste::PreencheNota(d, ctx, hoje);
        const auto r = FinalizaNFVenda(d, c, ctx);
        EXPECT_TRUE(r.ok) << qPrintable(r.mensagem + hook->texts().join(QLatin1Char('|')));
        return d.CDSNFVENDA.fieldByName(QStringLiteral("NF_NUMERO")).asInteger();
    };
    const int primeira = grava();
    const std::set<qint64> depoisDaPrimeira = preparados(c);
    EXPECT_FALSE(depoisDaPrimeira.empty()); // the first save's statements stayed prepared
    const int segunda = grava();
    EXPECT_EQ(segunda, primeira + 1);
    // the second took back every statement the first prepared, and prepared none of its own
    EXPECT_EQ(preparados(c), depoisDaPrimeira);
    EXPECT_EQ(nfvenda_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA")), QStringLiteral("2"));

    // closing the connection lets them go
    c.close();
    c.open();
    EXPECT_TRUE(preparados(c).empty());
}

} // namespace
