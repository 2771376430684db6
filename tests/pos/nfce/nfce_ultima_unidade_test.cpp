// Two tills sending at the same moment the NFC-e of sales that both take the last unit of each product, with
// "no negative stock" set, on the embedded engine (each till with its own connection and thread); a send
// that waits for a product another station holds ends at the bound.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "nfce_ultima_unidade.h"
#include "platform/db/connection.h"
#include "pos/nfce/nfce.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "support/other_station_lock.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
namespace db = tavil::platform::db;

namespace {

class UltimaUnidadeEmbutido : public CorridaUltimaUnidade<EnvioNFCeTest>
{
};

} // namespace

TEST_F(UltimaUnidadeEmbutido, DuasCaixasVendemAUltimaUnidadeAoMesmoTempo)
{
    auto a = test::TestDatabase::instance().connect();
    auto b = test::TestDatabase::instance().connect();
    rodadas(*a, *b);
}


// Another station holding a product's stock row longer than the bound: the send ends at the bound, says what
// it waited for and that the till can press again, and sends nothing; pressed again once the row is free,
// the sale is authorised.
TEST_F(UltimaUnidadeEmbutido, EsperaPeloEstoqueTerminaNoLimiteEDizOQueEsperou)
{
    ambiente(QStringLiteral("1"));
    const int id = gravaVenda();
    shared::DefineEsperaTravaSegundos(1);
    QString erro;
    {
        test::TOutraEstacaoTravando outra(
            [] { return test::TestDatabase::instance().connect(); },
            {QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = QTD_ATUAL where ID_IDENTIFICADOR = 2")});
        auto hook = test::RecordingMessageHook::install();
        try {
            nfce()->EnviarNFCe(id);
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
        }
    }
    shared::DefineEsperaTravaSegundos(0);
    EXPECT_TRUE(erro.startsWith(QStringLiteral("O estoque do produto 2 - PRODUTO 2 está em uso em outra estação")))
        << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QStringLiteral(": a espera de 1 s terminou sem que fosse liberado. Aguarde a outra "
                                             "estação concluir e pressione novamente.")))
        << erro.toStdString();
    EXPECT_TRUE(sefaz->receptions().empty());
    EXPECT_NE(status(id), QStringLiteral("100"));
    EXPECT_EQ(estoque(2), QStringLiteral("100"));

    auto hook = test::RecordingMessageHook::install();
    EXPECT_TRUE(nfce()->EnviarNFCe(id));
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(estoque(2), QStringLiteral("99"));
}
