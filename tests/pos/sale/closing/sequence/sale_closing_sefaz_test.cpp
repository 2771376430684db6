// The closing sequence against the tax-authority stand-in: a sale of three items paid 50,00 in cash is
// recorded with its change, sent and authorised, and the drawer opened.
#include <gtest/gtest.h>

#include "../emissor_teste.h"
#include "../partes_fechamento_teste.h"
#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "pos/nfce/nfce.h"
#include "pos/sale/closing/closing_payments.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "support/recording_message_hook.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

using SequenciaNaSefazTest = EnvioNFCeTest;

TEST_F(SequenciaNaSefazTest, VendaComTrocoAutorizadaEGaveta)
{
    Executa(loja(), QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'NFCE_GAVETA_USAR_COMANDO'"));
    Executa(loja(), QStringLiteral("insert into TB_PARAMETRO (ID_PARAMETRO, INFORMACAO, CONTEUDO, ID_FUNCIONARIO) "
                                   "select coalesce(max(ID_PARAMETRO), 0) + 1, 'NFCE_GAVETA_USAR_COMANDO', '1', 0 "
                                   "from TB_PARAMETRO"));
    auto hook = test::RecordingMessageHook::install();
    pos::nfce::TfrmNFCeGravacao f(&loja());
    PreencheVenda(f, 3, 1);
    Pagamento(f, 1, "50");
    pos::fechamento::TPagamentosFechamento pag(f);
    pag.DefineTotal(platform::Currency(30));
    int gaveta = 0;
    tavil::test::TDispositivosTeste dispositivos;
    dispositivos.abreGaveta = [&] { ++gaveta; };
    pos::fechamento::TSequenciaFechamento s(pag);
    s.dispositivos = &dispositivos;
    s.emissor = tavil::test::EmissorTeste(
        [this](int id, platform::Currency, bool) { return nfce()->EnviarNFCe(id); });
    ASSERT_EQ(s.Executa(), pos::fechamento::TResultadoFechamento::Gravada)
        << hook->texts().join(QLatin1Char('|')).toStdString();
    const int id = s.Venda().id_NFVenda;
    EXPECT_TRUE(s.Emitida()) << hook->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(status(id), QStringLiteral("100"));
    EXPECT_EQ(Valor(loja(), QStringLiteral("select VLR_TROCO from TB_NFVENDA where ID_NFVENDA = %1").arg(id)),
              QStringLiteral("20"));
    EXPECT_EQ(gaveta, 1);
}

} // namespace
