// The sale screen's F7: the issued-sales window with no open sale (its list read, the station's options
// handed over), nothing while a sale is open.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "pos/documents/ui/form_vendas_emitidas.h"
#include "tela_venda_fixture.h"

namespace {

using namespace tela_venda_teste;

TEST_F(TelaVenda, F7AbreAsVendasEmitidasSoComOCaixaLivre)
{
    int aberturas = 0;
    bool listaAberta = false;
    QString titulo;
    modal = [&](QDialog &d) {
        if (auto *j = dynamic_cast<TFormVendasEmitidas *>(&d)) {
            ++aberturas;
            titulo = j->windowTitle();
            listaAberta = j->Lista().active();
            return int(QDialog::Rejected);
        }
        return int(QDialog::Accepted);
    };
    preparaGanchos = [&](TGanchosPrincipal &g) { g.abreCupom = [&] { tela->CupomAberto(true); }; };
    ASSERT_TRUE(cria());
    tela->show();
    QTest::keyClick(tela->EditComando, Qt::Key_F7);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(titulo, QStringLiteral("Relação de Cupons Fiscais Eletrônicos"));
    EXPECT_TRUE(listaAberta);
    EXPECT_EQ(FormVendasEmitidas, nullptr) << "freed when closed";

    QTest::keyClick(tela->EditComando, Qt::Key_F2);
    ASSERT_TRUE(tela->bCupomAberto);
    QTest::keyClick(tela->EditComando, Qt::Key_F7);
    EXPECT_EQ(aberturas, 1);
}

} // namespace
