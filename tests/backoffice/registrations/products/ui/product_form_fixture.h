#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "product_fixture.h"
#include "product_form_rights.h"
#include "shared/routines/system/program_values.h"

namespace tavil::test {

// Employee 1 logged in as a store's clerk whom the supervisor gave complete access to the costs.
inline void LogaFuncionarioDaLoja()
{
    shared::CodigoFuncionarioLogado = 1;
    DefinePermissao(1, ModuloDireitos::Custos, QStringLiteral("11100000"));
}
inline void DeslogaFuncionarioDaLoja()
{
    DefinePermissao(1, ModuloDireitos::Custos, QString());
    shared::CodigoFuncionarioLogado = 0;
}

// The product form's tests: a widget application and employee 1 (a store's clerk) logged in over the product
// test database.
class ProductFormFixture : public ProductTest
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_products_form";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        ProductTest::SetUp();
        LogaFuncionarioDaLoja();
    }
    void TearDown() override
    {
        DeslogaFuncionarioDaLoja();
        ProductTest::TearDown();
    }

    // A stored grid product with two items, colours 1 and 2 of size 1 (bar codes 7890000000001 and ...2).
    backoffice::TCadastroProduto gradeGravada(const QString &descricao)
    {
        auto c = produtoValido(descricao);
        c.estoque.gradeSerie = QStringLiteral("G");
        const backoffice::TItemProduto modelo = c.itens.front();
        c.itens.clear();
        for (int cor = 1; cor <= 2; ++cor) {
            backoffice::TItemProduto i = modelo;
            i.idNivel1 = cor;
            i.idNivel2 = 1;
            i.codBarra = QStringLiteral("789000000000%1").arg(cor);
            c.itens.push_back(i);
        }
        EXPECT_TRUE(backoffice::GravaProduto(c, contexto()).sucesso);
        return c;
    }

    // The child of `w` of that type and name (a failure when there is none).
    template <typename T> static T *filho(QObject *w, const char *nome)
    {
        auto *f = w->findChild<T *>(QLatin1String(nome));
        EXPECT_NE(f, nullptr) << nome;
        return f;
    }
    // Clicks the named button of `w`, which must be enabled.
    static void clica(QWidget *w, const char *nome)
    {
        auto *b = filho<QPushButton>(w, nome);
        ASSERT_TRUE(b && b->isEnabled()) << nome;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

} // namespace tavil::test
