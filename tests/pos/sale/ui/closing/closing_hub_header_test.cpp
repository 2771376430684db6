// The open sale's header as a value: the seller chosen when the sale opens, the discount and the expenses
// typed in the closing hub's F8 window and the change given are the open sale's header, and the sale
// recorded from it reads back with them.
#include "closing_screen_sefaz_fixture.h"
#include "pos/sale/closing/sequence/sale_closing_sequence.h"
#include "pos/sale/ui/closing/expenses_dialog.h"
#include "pos/sale/ui/entry/selling_dialogs.h"
#include "pos/sale_data/le_venda.h"

#include <QComboBox>

using namespace fechamento_sefaz_teste;

namespace {

using tavil::pos::TCabecalhoVendaAberta;

// The header as the recording leaves it, once the sale's header and items are written.
struct CabecalhoNaGravacao : IObservadorFechamento
{
    std::function<void()> aoGravarItens;
    void Etapa(TEtapaFechamento etapa, int) override
    {
        if (etapa == TEtapaFechamento::Itens && aoGravarItens)
            aoGravarItens();
    }
};

TEST_F(FechamentoNaSefaz, TheHeaderTypedOnTheScreenAndInTheHubIsTheOpenSalesValueAndIsRecorded)
{
    for (const auto &[id, nome] : {std::pair{31, "ANA VENDEDORA"}, std::pair{32, "BRUNO VENDEDOR"}}) {
        executa(
            QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (:I, :N, 'A')"),
            {id, QString::fromLatin1(nome)});
        executa(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (:I, 2)"), {id});
    }
    executa(QStringLiteral(
        "update or insert into TB_FUNC_PAPEL_TIPO_SIS (ID_PAPEL) values (2) matching (ID_PAPEL)"));
    ASSERT_FALSE(
        tavil::shared::GravaParametro(conexao(), QStringLiteral("NFCE_TIPO_DESC"), QString(), {}, 0, true));
    ASSERT_TRUE(criaELiga());
    emitente();
    tela->Configuracoes.bSolicitaVendedor = true;

    bool vendedorEscolhido = false, despesasDigitadas = false;
    dialogo = [&](QDialog &d) {
        if (auto *v = dynamic_cast<tavil::pos::TFormSolicitaVendedor *>(&d)) {
            v->show();
            QApplication::processEvents();
            v->dblFuncionario->setFocus();
            EXPECT_EQ(v->dblFuncionario->currentText(), QStringLiteral("ANA VENDEDORA"));
            QTest::keyClick(v->dblFuncionario, Qt::Key_Down);
            EXPECT_EQ(v->dblFuncionario->currentText(), QStringLiteral("BRUNO VENDEDOR"));
            QTest::keyClick(v, Qt::Key_F3);
            vendedorEscolhido = true;
            return v->result();
        }
        auto *f8 = dynamic_cast<TFormDespesasAdicionais *>(&d);
        if (!f8)
            return int(QDialog::Rejected);
        f8->show();
        QApplication::processEvents();
        EXPECT_EQ(f8->cbDesc->currentIndex(), 0); // in reais
        f8->edtDesconto->setFocus();
        f8->edtDesconto->setNumericValue(2);
        QTest::keyClick(f8->edtDesconto, Qt::Key_Return);
        f8->edtDespesas->setFocus();
        f8->edtDespesas->setNumericValue(1.5);
        QTest::keyClick(f8->edtDespesas, Qt::Key_F3); // takes the value: the focus goes to OK
        QTest::keyClick(f8->botaoOk(), Qt::Key_F3);
        despesasDigitadas = true;
        return f8->result();
    };
    ASSERT_NO_FATAL_FAILURE(registraVendaDe25());
    EXPECT_TRUE(vendedorEscolhido);
    EXPECT_EQ(tela->lblRodapeNomeRepresentante->text(), QStringLiteral("BRUNO VENDEDOR"));

    // In the hub: F8 with 2,00 of discount and 1,50 of expenses (the cash typed before goes with the new
    // total), then 30,00 in cash for the 24,50.
    TCabecalhoVendaAberta noHub;
    QString totalNoHub;
    antesDeConfirmar = [&](TFormFechamentoPagamento &h) {
        h.KvDBTotalCupom->setFocus();
        QTest::keyClick(h.KvDBTotalCupom, Qt::Key_F8);
        totalNoHub = h.KvDBTotalCupom->text().trimmed();
        const auto dinheiro = h.ListBoxFormas->findItems(QStringLiteral("Dinheiro"), Qt::MatchExactly);
        ASSERT_FALSE(dinheiro.isEmpty());
        h.ListBoxFormas->setCurrentItem(dinheiro.first());
        h.KvDBRestante->setFocus();
        h.KvDBRestante->setNumericValue(30);
        QTest::keyClick(h.KvDBRestante, Qt::Key_Return);
        noHub = h.gravacao().Aberta.cabecalho;
    };
    TCabecalhoVendaAberta gravado;
    CabecalhoNaGravacao observador;
    observador.aoGravarItens = [&] { gravado = registro->venda()->gravacao().Aberta.cabecalho; };
    registro->observadorFechamento = &observador;

    QTest::keyClick(tela->EditComando, Qt::Key_F3);
    registro->observadorFechamento = nullptr;

    ASSERT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(despesasDigitadas);
    EXPECT_EQ(totalNoHub, QStringLiteral("24,50"));
    TCabecalhoVendaAberta esperado;
    esperado.idVendedor = 32;
    esperado.subtotal = platform::Currency(25);
    esperado.desconto = platform::Currency(2);
    esperado.despesas = platform::Currency::fromDouble(1.5);
    esperado.indicadorPresenca = 1; // F3's customer step: the customer at the counter
    EXPECT_EQ(noHub, esperado);
    // The closing gives the change and the till; the recording tells the intermediary indicator.
    esperado.troco = platform::Currency::fromDouble(5.5);
    esperado.idPdv = tela->iCaixa;
    esperado.indicadorIntermediador = QStringLiteral("0");
    EXPECT_EQ(gravado, esperado);

    const std::optional<tavil::pos::TDadosVendaPdv> lida = ultimaVendaGravada();
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->cabecalho.idVendedor, 32);
    EXPECT_EQ(lida->cabecalho.idPdv, tela->iCaixa);
    EXPECT_EQ(lida->cabecalho.troco, platform::Currency::fromDouble(5.5));
    EXPECT_EQ(lida->cabecalho.indicadorIntermediador, QStringLiteral("0"));
    EXPECT_EQ(lida->TotalProdutos(), platform::Currency(25));
    EXPECT_EQ(lida->TotalDescontos(), platform::Currency(2));
    platform::Currency despesas;
    for (const tavil::pos::TItemVendaPdv &i : lida->itens)
        despesas += i.despesas;
    EXPECT_EQ(despesas, platform::Currency::fromDouble(1.5));
    EXPECT_EQ(lida->TotalVenda(), platform::Currency::fromDouble(24.5));
    ASSERT_EQ(lida->pagamentos.size(), 1u);
    EXPECT_EQ(lida->pagamentos[0].idForma, 1);
    EXPECT_EQ(lida->pagamentos[0].valor, platform::Currency::fromDouble(24.5)); // 30,00 less the change
}

} // namespace
