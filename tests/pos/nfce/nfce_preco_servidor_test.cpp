// The back office saves a product's new price while a till's NFC-e of that product waits for the tax
// authority's answer (production, "no negative stock"), on a private Firebird server: the price is saved, at
// once or once the send has ended, and the sale is authorised.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include <QThread>

#include "backoffice/registrations/products/product_record.h"
#include "backoffice/registrations/products/product_writer.h"
#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/db/connection.h"
#include "pos/nfce/nfce.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/em_uso_outra_estacao.h"
#include "support/recording_message_hook.h"
#include "support/server_database.h"

using namespace tavil;
using namespace tavil::test::nfce;
namespace db = tavil::platform::db;
using platform::Currency;

namespace {

class PrecoDuranteEnvio : public test::ServerTestSuite<EnvioNFCeTest>
{
protected:
    void SetUp() override
    {
        loja_ = std::make_unique<db::Connection>(banco->params());
        loja_->open();
        conexaoLoja = loja_.get();
        EnvioNFCeTest::SetUp();
    }
    void TearDown() override
    {
        EnvioNFCeTest::TearDown();
        shared::ConexaoPrincipal = nullptr;
        loja_.reset();
    }
    // The sends that reached the authority so far.
    size_t envios() const
    {
        size_t n = 0;
        for (const auto &r : sefaz->requests())
            n += r.service == QLatin1String("NFeAutorizacao4") ? 1 : 0;
        return n;
    }
    std::unique_ptr<db::Connection> loja_;
};

} // namespace

TEST_F(PrecoDuranteEnvio, PrecoGravaEnquantoANFCeEsperaAAutoridade)
{
    ambiente(QStringLiteral("1"));
    ASSERT_EQ(Valor(loja(), QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                           "'VENDAS_ESTOQUE_NEGATIVO'"))
                  .trimmed(),
              QStringLiteral("N"));
    // The installation's bound, as the product form saves with it: shorter than the authority's answer.
    shared::DefineEsperaTravaSegundos(2);
    test::SefazAnswer lenta;
    lenta.delayMs = 3000;
    sefaz->script(QStringLiteral("NFeAutorizacao4"), {lenta});
    db::Connection caixa(banco->params());
    caixa.open();
    db::Connection retaguarda(banco->params());
    retaguarda.open();
    auto hook = test::RecordingMessageHook::install();
    for (int rodada = 0; rodada < 10; ++rodada) {
        SCOPED_TRACE(rodada);
        const int id = gravaVenda(&caixa);
        const size_t antes = envios();
        bool autorizada = false;
        QString erro;
        std::thread envio([&] {
            try {
                autorizada = nfce(&caixa)->EnviarNFCe(id);
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
        });
        for (int i = 0; i < 500 && envios() == antes; ++i)
            QThread::msleep(10);
        EXPECT_GT(envios(), antes);

        // The product of the sale's first item gets a new price while the till waits.
        std::optional<backoffice::TCadastroProduto> produto = backoffice::CarregaProduto(retaguarda, 1);
        ASSERT_TRUE(produto.has_value());
        const Currency preco = Currency(11 + rodada);
        produto->estoque.prcVenda = preco;
        backoffice::TContextoGravacaoProduto ctx;
        ctx.conexao = &retaguarda;
        ctx.idFuncionario = 1;
        ctx.build = QStringLiteral("2024.1.76.0");
        const backoffice::TResultadoGravacao r = backoffice::GravaProduto(*produto, ctx);
        envio.join();

        QStringList mensagens;
        for (const auto &m : r.mensagens)
            mensagens << m.texto;
        EXPECT_TRUE(r.sucesso) << mensagens.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Valor(loja(), QStringLiteral("select cast(PRC_VENDA as integer) from TB_ESTOQUE where "
                                               "ID_ESTOQUE = 1")),
                  QString::number(11 + rodada));
        EXPECT_TRUE(autorizada) << erro.toStdString();
        EXPECT_EQ(status(id), QStringLiteral("100"));
    }
    // Each sale took one of each product.
    for (int produto = 1; produto <= 3; ++produto)
        EXPECT_EQ(estoque(produto), QStringLiteral("90")) << produto;
    shared::DefineEsperaTravaSegundos(0);
}
