// "Cancelar CFe SAT" / "Inutilizar CFe SAT": the status checks, then the device's work and the promotions mark.
#include <gtest/gtest.h>

#include "gravacao_apoio.h"
#include "nfce_envio_apoio.h"
#include "platform/db/connection.h"
#include "pos/documents/actions/cfe_cancelamento.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::test::nfce;

namespace {

// Checks the refusals by status and the order of steps around the device, which the context's
// callbacks replace. A refusal depends on the row's status alone, so these rows need no stored
// CF-e. For the actions, the wait popup opens before the callback and closes after it, and the
// promotions mark is written only when the cancellation callback returns true. Voiding asks the
// cashier before any of this.
class CancelamentoCFeTest : public EnvioNFCeTest
{
protected:
    // The status is given by the test and not read from the database, so even an id without a
    // sale, such as 7 below, will do.
    pos::TLinhaDocumento linha(int id, const char *status)
    {
        pos::TLinhaDocumento l;
        l.idNFVenda = id;
        l.modelo = QStringLiteral("59");
        l.status = QString::fromLatin1(status);
        return l;
    }
    QString marca(int id)
    {
        return Valor(loja(), QStringLiteral("select count(*) from TB_NFE_SCANNTECH where IDNFE = %1").arg(id));
    }
};

} // namespace

TEST_F(CancelamentoCFeTest, RecusasPeloStatus)
{
    const QString naoEmitido = QStringLiteral("Cupom fiscal eletrônico não foi emitido. Não é possível cancelar.");
    const QString soPendente = QStringLiteral("Apenas cupom fiscal eletrônico que ainda não tenha sido processado "
                                              "pode ser inutilizado. O cupom fiscal eletrônico não pode estar emitido "
                                              "ou cancelado.");
    // An empty text stands for "not refused", so each line of the table states the outcome of both
    // actions.
    struct Caso
    {
        const char *status;
        QString cancelar;
        QString inutilizar;
    };
    // No status allows both actions: 06000 can only be cancelled, an empty status or 00000 can
    // only be voided, and 07000 allows neither.
    for (const Caso &c : std::vector<Caso>{
             {"07000", QStringLiteral("Cupom fiscal eletrônico já está cancelado."), soPendente},
             {"06000", QString(), soPendente},
             {"", naoEmitido, QString()},
             {"00000", naoEmitido, QString()},
         }) {
        SCOPED_TRACE(c.status);
        const auto l = linha(1, c.status);
        const auto rc = pos::RecusaCancelamentoCFe(l);
        // An absent refusal becomes an empty text, to match the table.
        EXPECT_EQ(rc ? rc->texto : QString(), c.cancelar);
        const auto ri = pos::RecusaInutilizacaoCFe(l);
        EXPECT_EQ(ri ? ri->texto : QString(), c.inutilizar);
        if (ri)
            EXPECT_EQ(ri->tipo, platform::MessageKind::Warning);
    }
}

TEST_F(CancelamentoCFeTest, CanceladoMarcaParaAsPromocoesRecusadoNao)
{
    const int id = gravaVenda();
    pos::TContextoAcoes ctx(loja());
    std::vector<int> pedidos;
    bool resposta = false;
    QStringList aguarde;
    ctx.aguarde = [&](const QString &t) { aguarde << t; };
    ctx.cancelaCFe = [&](int venda) {
        pedidos.push_back(venda);
        // Each action adds two texts, the notice and the empty one that closes it. An odd count
        // therefore means the popup is up: 1 in the first call, 3 in the second.
        EXPECT_EQ(aguarde.size() % 2, 1); // shown while the device works
        return resposta;
    };
    EXPECT_FALSE(pos::CancelaCFe(linha(id, "06000"), ctx));
    // The popup is closed after a refusal by the device as well.
    EXPECT_EQ(aguarde, (QStringList{QStringLiteral("Aguarde, cancelando CFe"), QString()}));
    EXPECT_EQ(marca(id), QStringLiteral("0"));
    resposta = true;
    EXPECT_TRUE(pos::CancelaCFe(linha(id, "06000"), ctx));
    EXPECT_EQ(marca(id), QStringLiteral("1"));
    // One request per call, so a refused cancellation is not repeated by itself.
    EXPECT_EQ(pedidos, (std::vector<int>{id, id}));
}

TEST_F(CancelamentoCFeTest, InutilizacaoPerguntaAntes)
{
    pos::TContextoAcoes ctx(loja());
    std::vector<int> inutilizadas;
    QStringList aguarde;
    ctx.aguarde = [&](const QString &t) { aguarde << t; };
    ctx.inutilizaCFe = [&](int venda) {
        inutilizadas.push_back(venda);
        // Exactly one text so far: the popup is open and not yet closed while the voiding runs.
        EXPECT_EQ(aguarde, QStringList{QStringLiteral("Aguarde, inutilizando cupom fiscal eletrônico")});
    };
    auto hook = test::RecordingMessageHook::install();
    // The answers are used in order, No for the first question and Yes for the second.
    hook->answers = {platform::AnswerNo, platform::AnswerYes};
    EXPECT_FALSE(pos::InutilizaCFe(linha(7, ""), ctx));
    EXPECT_TRUE(inutilizadas.empty());
    EXPECT_TRUE(aguarde.isEmpty()); // a No shows no popup
    EXPECT_TRUE(pos::InutilizaCFe(linha(7, ""), ctx));
    EXPECT_EQ(inutilizadas, std::vector<int>{7});
    EXPECT_EQ(aguarde, (QStringList{QStringLiteral("Aguarde, inutilizando cupom fiscal eletrônico"), QString()}));
    // Two questions and nothing else: neither answer brings up a further message.
    ASSERT_EQ(hook->texts().size(), 2);
    EXPECT_TRUE(hook->texts().front().startsWith(QStringLiteral("Se o cupom fiscal eletrônico selecionado for "
                                                                "inutilizado")));
}
