#pragma once

// The sale screen with ringing up installed, offscreen, over three products 123 to 125 (4,00, 5,00 and
// 6,00, 1000 in stock) and an open register.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "../../routines/routines_fixture.h"
#include "../tela_venda_fixture.h"
#include "fiscal_config_fixture.h"
#include "pos/sale/ui/entry/sale_entry_screen.h"

namespace tela_venda_teste {

class RegistroNaTela : public TelaVenda
{
protected:
    void SetUp() override
    {
        // The products first: the screen's connection reads from its own start on.
        test::TestDatabase::instance().emptyTables(
            {"TB_LOTE", "TB_ESTOQUE_PRECOS", "TB_EST_PRODUTO", "TB_EST_IDENTIFICADOR", "TB_ESTOQUE"});
        for (int i = 0; i < 3; ++i) {
            const int id = 123 + i;
            rotinas_teste::produto(
                {id, QStringLiteral("PRODUTO %1").arg(id), QStringLiteral("78900000%1").arg(id)});
            executa(QStringLiteral("update TB_ESTOQUE set PRC_VENDA = :P where ID_ESTOQUE = :I"),
                    {QString::number(4 + i), id});
            executa(QStringLiteral("update TB_EST_PRODUTO set QTD_ATUAL = 1000 where ID_IDENTIFICADOR = :I"),
                    {id});
        }
        maisProdutos();
        TelaVenda::SetUp();
        ConfiguraNFCeHomologacao();
        registro = std::make_unique<TRegistroVendaTela>(*dm);
        preparaGanchos = [this](TGanchosPrincipal &g) {
            registro->Instala(g);
            g.abreCaixa = [this] {
                if (abreCaixa)
                    TPdv::aberturaCaixa(1, platform::Currency(100), 30, &conexao());
            };
        };
    }
    void TearDown() override
    {
        registro.reset();
        TelaVenda::TearDown();
    }

    bool criaELiga()
    {
        if (!cria())
            return false;
        registro->Liga(*tela);
        tela->show();
        return true;
    }
    void digita(const QString &texto)
    {
        tela->EditComando->setText(texto);
        QTest::keyClick(tela->EditComando, Qt::Key_Return);
    }

    // A test's own products, before the screen's connection starts.
    virtual void maisProdutos() {}

    std::unique_ptr<TRegistroVendaTela> registro;
    bool abreCaixa = true;
};

} // namespace tela_venda_teste
