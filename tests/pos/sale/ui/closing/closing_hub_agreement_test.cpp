// The program's confirm over a term sale without a customer: the warning, the customer form, and a customer
// whose agreement gives a discount (not offered while a card the TEF took is among the payments). Accepted,
// the discount changes the total and empties the payments: the confirmation stops there with the hub open and
// nothing recorded; the next confirmation goes on with the customer already set.
#include "closing_hub_fixture.h"

#include <QTest>

#include "pos/sale/ui/closing/instalment_dialog.h"

using namespace hub_teste;

namespace {

class ConvenioNoFechamento : public FechamentoNaTela
{
protected:
    void SetUp() override
    {
        FechamentoNaTela::SetUp();
        executa(QStringLiteral("update or insert into TB_CLI_CONVENIO (ID_CONVENIO, DESCRICAO, DESCONTO) values "
                               "(61, 'CLUBE', 10) matching (ID_CONVENIO)"));
        executa(QStringLiteral("update or insert into TB_CLIENTE (ID_CLIENTE, NOME, ID_CONVENIO) values "
                               "(9101, 'SOCIO', 61) matching (ID_CLIENTE)"));
        registro->ganchosFechamento.confirma = [this](TFormFechamentoPagamento &hub) {
            registro->ConfirmaFechamento(hub);
        };
        registro->emissor =
            tavil::test::EmissorTeste([](int, tavil::platform::Currency, bool) { return true; });
        registro->ganchosFechamento.alteraCliente = [this](TFormFechamentoPagamento &h, bool) {
            ++formulariosCliente;
            tavil::pos::TClienteAberto &c = h.gravacao().Aberta.cliente;
            c.idCliente = escolhido;
            c.nome = QStringLiteral("SOCIO");
        };
        dialogo = [this](QDialog &d) {
            auto *janela = dynamic_cast<TFormFechamentoParcelamento *>(&d);
            if (!janela)
                return int(QDialog::Rejected);
            parcelados << janela->cValorParcelar;
            return int(QDialog::Rejected);
        };
    }
    int vezes(const QString &texto) const { return int(hook->texts().count(texto)); }

    int escolhido = 9101;
    int formulariosCliente = 0;
    QList<Currency> parcelados;
};

const QString kAvisoPrazo = QStringLiteral("Para vendas a prazo é necessário informar um cliente cadastrado no sistema.");
const QString kPergunta = QStringLiteral("O cliente selecionado possui um desconto de 10,00% relativo ao convênio "
                                         "\"CLUBE\".\r\rDeseja aplicar esse desconto ?");

TEST_F(ConvenioNoFechamento, TheAgreementDiscountStopsTheConfirmationAndTheNextOneGoesOn)
{
    vendaDe19();
    const QString vendas = rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA"));
    QString totalDepois;
    int pagamentosDepois = -1;
    bool visivel = false;
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Prazo"), 19);
        hook->clear();
        hook->answers = {platform::AnswerYes};
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        visivel = h.isVisible();
        totalDepois = h.KvDBTotalCupom->text().trimmed();
        pagamentosDepois = int(h.gravacao().Aberta.pagamentos.size());
        EXPECT_EQ(vezes(kAvisoPrazo), 1);
        EXPECT_EQ(vezes(kPergunta), 1);
        EXPECT_TRUE(parcelados.isEmpty()); // stopped before the instalments
        // Confirmed again on the new total: the customer is there, no question, the instalments of 17,10.
        paga(h, QStringLiteral("Prazo"), 17.10);
        hook->clear();
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        EXPECT_EQ(vezes(kAvisoPrazo), 0);
        EXPECT_EQ(vezes(kPergunta), 0);
        h.reject();
    };
    f3();
    EXPECT_TRUE(visivel);
    EXPECT_EQ(totalDepois, QStringLiteral("17,10"));
    EXPECT_EQ(pagamentosDepois, 0);
    EXPECT_EQ(formulariosCliente, 1);
    EXPECT_EQ(parcelados, QList<Currency>{C(17.10)});
    EXPECT_EQ(rotinas_teste::valor(QStringLiteral("select count(*) from TB_NFVENDA")), vendas);
    EXPECT_TRUE(tela->bCupomAberto);
}

// Declined, the total stands and the confirmation goes on to the instalments of 19,00.
TEST_F(ConvenioNoFechamento, ADeclinedAgreementDiscountLetsTheConfirmationGoOn)
{
    vendaDe19();
    acao = [&](TFormFechamentoPagamento &h) {
        paga(h, QStringLiteral("Prazo"), 19);
        hook->clear();
        hook->answers = {platform::AnswerNo};
        QTest::mouseClick(h.botaoOk(), Qt::LeftButton);
        EXPECT_EQ(vezes(kPergunta), 1);
        EXPECT_EQ(h.KvDBTotalCupom->text().trimmed(), QStringLiteral("19,00"));
        h.reject();
    };
    f3();
    EXPECT_EQ(parcelados, QList<Currency>{Currency(19)});
}

// A card the TEF already took is among the payments (a run stopped after the cards): the customer's
// agreement discount would empty the payments and drop that card from the sale while its transaction stays
// open, so it is not offered; the payments and the total stand. Before, the discount was asked and the card
// payment emptied away.
TEST_F(ConvenioNoFechamento, TheAgreementDiscountLeavesACardTheTefTookWhereItIs)
{
    vendaDe19();
    int pagamentosDepois = -1;
    QString totalDepois;
    acao = [&](TFormFechamentoPagamento &h) {
        tavil::pos::TPagamentoAberto p;
        p.idForma = 3;
        p.descricao = QStringLiteral("Cartão de Crédito");
        p.valor = Currency(19);
        p.Cartao().formaEnvio = 1;
        tavil::pos::InserePagamento(h.gravacao().Aberta.pagamentos, p);
        h.pagamentos().sTipoTransacaoCartao = QStringLiteral("TEF");
        hook->clear();
        hook->answers = {platform::AnswerYes};
        tecla(h.ListBoxFormas, Qt::Key_F2);
        pagamentosDepois = int(h.gravacao().Aberta.pagamentos.size());
        totalDepois = h.KvDBTotalCupom->text().trimmed();
        h.pagamentos().sTipoTransacaoCartao.clear();
        h.gravacao().Aberta.pagamentos.clear();
        h.reject();
    };
    f3();
    EXPECT_EQ(formulariosCliente, 1);
    EXPECT_EQ(vezes(kPergunta), 0);
    EXPECT_EQ(vezes(QStringLiteral("O desconto do convênio não pode ser aplicado pois a transação TEF já foi "
                                   "efetuada. Para aplicá-lo cancele o fechamento desta venda e finalize a "
                                   "venda novamente, cancelando assim todas as transações TEF.")),
              1);
    EXPECT_EQ(pagamentosDepois, 1);
    EXPECT_EQ(totalDepois, QStringLiteral("19,00"));
}

} // namespace
