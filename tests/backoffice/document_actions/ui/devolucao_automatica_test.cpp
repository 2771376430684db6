// Whether a sale or a purchase may be returned automatically: the configured nature, an item returned
// already, items controlled by lot or serial, each with its message.
#include "backoffice/document_actions/permite_devolucao.h"

#include <gtest/gtest.h>

#include "platform/db/query.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace tavil::test {
namespace {

using backoffice::document_actions::PermiteDevolucaoNota;

platform::db::Connection &conexao()
{
    return TestDatabase::instance().connection();
}

void exec(const QString &sql)
{
    platform::db::Query q(conexao(), sql);
    q.execute();
}

const QString kConfiguracao = QStringLiteral(
    "Acesse Configurações / Parâmetros / Nota Fiscal / botão Devolução Automática e efetue a configuração solicitada.");
const QString kJaDevolvida = QStringLiteral("A devolução automática só pode ser efetuada quando nenhum item da nota foi "
                                            "devolvido. Encontrada devolução para esta nota.");
const QString kLote = QStringLiteral("A nota possui itens controlados por lote. Não é possível efetuar a devolução "
                                     "automática. Por favor, faça o lançamento manual da nota de devolução.");
const QString kSerial = QStringLiteral("A nota possui itens controlados por serial. Não é possível efetuar a devolução "
                                       "automática. Por favor, faça o lançamento manual da nota de devolução.");

TEST(DevolucaoAutomatica, EachRefusalHasItsMessageAndAPlainInvoicePasses)
{
    // The global main connection points at the test connection for the length of the test and goes
    // back to null at the end, so a later test in the same program does not inherit it.
    shared::ConexaoPrincipal = &conexao();
    auto hook = RecordingMessageHook::install();
    // The rows below use fixed ids, so leftovers from another test would collide with them or add
    // a return, lot or serial that changes an answer.
    TestDatabase::instance().emptyTables({"TB_NFC_ITEM_DEVOLUCAO", "TB_NFV_ITEM_DEVOLUCAO", "TB_EST_SERIAL", "TB_LOTE",
                                          "TB_NFV_ITEM", "TB_NFC_ITEM", "TB_EST_PRODUTO"});
    // The first two expectations need the automatic return not configured. Just the DEVOL_AUTO_
    // rows go; other parameters stay as they are.
    exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO starting with 'DEVOL_AUTO_'"));
    // sale 1: plain; 2: an item returned; 3: a lot-controlled product; 4: a product with a serial
    for (int i = 1; i <= 4; ++i)
        exec(QStringLiteral("insert into TB_NFV_ITEM (ID_NFVITEM, ID_NFVENDA, ID_IDENTIFICADOR, QTD_ITEM, CFOP) values "
                            "(%1, %1, %1, 1, '5102')")
                 .arg(i));
    // A return of a sale is kept among the purchase item returns: ID_ITEM 2 with type 'V' points
    // back at item 2 of sale 2.
    exec(QStringLiteral("insert into TB_NFC_ITEM_DEVOLUCAO (ID_NFCITEM, ID_ITEM, TIPO_DOCTO) values (90, 2, 'V')"));
    // Item, invoice and product share one number in the loop above, so flagging product 3 makes
    // sale 3 the lot-controlled one.
    exec(QStringLiteral("insert into TB_EST_PRODUTO (ID_IDENTIFICADOR, CONTROLA_LOTE_VENDA) values (3, 'S')"));
    exec(QStringLiteral("insert into TB_EST_SERIAL (ID_SERIAL, ID_IDENTIFICADOR, NUM_SERIAL, STATUS) values (1, 4, 'S1', 'A')"));
    // purchase 11: plain; 12: an item returned; 13: a product with a lot
    for (int i = 11; i <= 13; ++i)
        exec(QStringLiteral("insert into TB_NFC_ITEM (ID_NFCITEM, ID_NFCOMPRA, ID_IDENTIFICADOR, QTD_ITEM, CFOP) values "
                            "(%1, %1, %1, 1, '1102')")
                 .arg(i));
    // The mirror of the sale case: the return of purchase item 12 lies among the sale item
    // returns, with type 'C'.
    exec(QStringLiteral("insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO) values (91, 12, 'C')"));
    exec(QStringLiteral("insert into TB_LOTE (ID_LOTE, ID_IDENTIFICADOR, NUM_LOTE, QTD_ATUAL) values (1, 13, 'L1', 5)"));

    // Sale 1 and purchase 11 are plain, so what refuses them here is the missing nature. The same
    // two pass once it is stored.
    EXPECT_FALSE(PermiteDevolucaoNota(conexao(), 1, 0));
    EXPECT_FALSE(PermiteDevolucaoNota(conexao(), 0, 11));
    EXPECT_EQ(hook->texts(), (QStringList{kConfiguracao, kConfiguracao}));
    shared::GravaParametro(conexao(), QStringLiteral("DEVOL_AUTO_VENDA_ID_NATOPER"), QStringLiteral("7"), QString(), 0, true);
    shared::GravaParametro(conexao(), QStringLiteral("DEVOL_AUTO_COMPRA_ID_NATOPER"), QStringLiteral("8"), QString(), 0, true);
    // An id of 0 leaves that side out. The last case gives both: sale 1 passes and purchase 12 has
    // a return, and the answer is true although the message for the purchase is shown.
    const struct
    {
        int venda, compra;
        bool permite;
        QString mensagem;
    } casos[] = {{1, 0, true, {}}, {2, 0, false, kJaDevolvida}, {3, 0, false, kLote}, {4, 0, false, kSerial},
                 {0, 11, true, {}}, {0, 12, false, kJaDevolvida}, {0, 13, false, kLote}, {1, 12, true, kJaDevolvida}};
    // The recorder gathers texts across calls, so it is cleared for each case. An empty mensagem
    // demands that no message at all was shown, not merely a different one.
    for (const auto &c : casos) {
        hook->clear();
        EXPECT_EQ(PermiteDevolucaoNota(conexao(), c.venda, c.compra), c.permite) << c.venda << "/" << c.compra;
        EXPECT_EQ(hook->texts(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem})
            << c.venda << "/" << c.compra;
    }
    hook.reset();
    shared::ConexaoPrincipal = nullptr;
}

} // namespace
} // namespace tavil::test
