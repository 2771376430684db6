// The customer chosen in the closing hub is the open sale's customer: F2 opens the customer dialog, the
// registered customer found by name and the e-mail and phone typed there are the open sale's value, and the
// sale recorded from it reads back with that customer and consumer.
#include "closing_screen_sefaz_fixture.h"
#include "pos/sale/ui/closing/customer_dialog.h"
#include "pos/sale_data/le_venda.h"

#include <QLineEdit>

using namespace fechamento_sefaz_teste;

namespace {

TEST_F(FechamentoNaSefaz, CustomerChosenInTheHubIsTheOpenSalesCustomerAndIsRecorded)
{
    executa(QStringLiteral("delete from TB_CLI_PF where ID_CLIENTE = 12101"));
    executa(QStringLiteral("delete from TB_CLIENTE where ID_CLIENTE = 12101"));
    executa(QStringLiteral("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS, ID_TIPO) values (12101, "
                           "'BIA REGISTRADA', 'A', 0)"));
    executa(QStringLiteral("insert into TB_CLI_PF (ID_CLIENTE, CPF) values (12101, '529.982.247-25')"));
    ASSERT_NO_FATAL_FAILURE(vendaDe25());
    pago = 25;
    bool dialogoAberto = false;
    dialogo = [&](QDialog &d) {
        auto *c = dynamic_cast<TFormFechamentoCliente *>(&d);
        if (!c)
            return int(QDialog::Rejected);
        dialogoAberto = true;
        c->show();
        QApplication::processEvents();
        c->EditNomeCliente->setFocus();
        c->EditNomeCliente->setText(QStringLiteral("BIA REG"));
        QTest::keyClick(c->EditNomeCliente, Qt::Key_Return); // the name is searched: one customer found
        c->EditEmail->setFocus();
        c->EditEmail->setText(QStringLiteral("bia@exemplo.com.br"));
        c->edtFone->setFocus();
        c->edtFone->setText(QStringLiteral("11987654321"));
        c->botaoOk()->click();
        return c->result();
    };
    tavil::pos::TClienteAberto antes, depois;
    antesDeConfirmar = [&](TFormFechamentoPagamento &h) {
        antes = h.gravacao().Aberta.cliente;
        QTest::keyClick(h.KvDBRestante, Qt::Key_F2);
        depois = h.gravacao().Aberta.cliente;
    };

    QTest::keyClick(tela->EditComando, Qt::Key_F3);

    ASSERT_FALSE(hubVisivel) << qPrintable(hook->texts().join(QLatin1Char('\n')));
    EXPECT_TRUE(dialogoAberto);
    // The sale came to the closing for the consumer (F3's customer step confirmed without a customer).
    EXPECT_EQ(antes.idCliente, 0);
    EXPECT_TRUE(antes.nome.isEmpty());
    EXPECT_TRUE(antes.cpfCnpj.isEmpty());
    tavil::pos::TClienteAberto esperado;
    esperado.idCliente = 12101;
    esperado.nome = QStringLiteral("BIA REGISTRADA");
    esperado.cpfCnpj = QStringLiteral("529.982.247-25");
    esperado.email = QStringLiteral("bia@exemplo.com.br");
    esperado.celular = QStringLiteral("11987654321");
    esperado.perfilDeRisco = QStringLiteral("N");
    EXPECT_EQ(depois, esperado);

    const std::optional<tavil::pos::TDadosVendaPdv> lida = ultimaVendaGravada();
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->cabecalho.idCliente, 12101);
    ASSERT_TRUE(lida->consumidor.has_value());
    tavil::pos::TConsumidorVendaPdv consumidor;
    consumidor.nome = esperado.nome;
    consumidor.cpfCnpj = esperado.cpfCnpj;
    consumidor.email = esperado.email;
    EXPECT_EQ(*lida->consumidor, consumidor);
}

} // namespace
