// The wait popups of the import windows offscreen on the test database: each search shows its own text
// while it runs and is gone before its "nothing found" message; the restaurant window loads its tables
// (not its tabs nor its orders) under "Aguarde, carregando dados...".
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "../../routines/routines_fixture.h"
#include "../tela_venda_fixture.h"
#include "pos/sale/ui/imports/kit_import_form.h"
#include "pos/sale/ui/imports/optical_import_form.h"
#include "pos/sale/ui/imports/order_import_form.h"
#include "pos/sale/ui/imports/presale_import_form.h"
#include "pos/sale/ui/imports/restaurant_import_form.h"
#include "shared/routines/business/parameter_rows.h"
#include "support/wait_popup_recorder.h"

using namespace tela_venda_teste;

namespace {

class AguardeImportacao : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app();
        hook = test::RecordingMessageHook::install();
        // Whether the popup was still up when each message came.
        hook->aoMostrar = [this](const test::RecordingMessageHook::Entry &) {
            comAguarde << test::RegistroAguarde::visivel();
        };
    }
    std::shared_ptr<test::RecordingMessageHook> hook;
    QList<bool> comAguarde;
};

TEST_F(AguardeImportacao, EachSearchShowsItsTextAndClosesBeforeNothingFound)
{
    struct Caso
    {
        const char *texto;
        std::function<std::unique_ptr<TFormPesquisaImportacao>()> cria; // null: the order windows
        bool os = false;
    };
    const QDate hoje(2026, 12, 15);
    const std::vector<Caso> casos{
        {"Pesquisando Kit", [] { return std::make_unique<TFormImportaKit>(conexao()); }},
        {"Pesquisando contas de clientes",
         [] { return std::make_unique<TFormImportaPreVenda>(conexao(), QList<int>{}); }},
        {"Pesquisando receitas",
         [&] { return std::make_unique<TFormImportaOtica>(conexao(), QList<int>{}, hoje); }},
        {"Pesquisando pedidos/orçamentos", nullptr, false},
        {"Pesquisando ordens de serviço", nullptr, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        test::RegistroAguarde aguarde;
        comAguarde.clear();
        std::unique_ptr<QDialog> janela;
        QLineEdit *numero = nullptr;
        if (c.cria) {
            auto j = c.cria();
            numero = j->edtNumero;
            janela = std::move(j);
        } else {
            auto j = c.os ? std::make_unique<TFormImportaDavOs>(conexao(), QList<int>{}, hoje)
                          : std::make_unique<TFormImportaDav>(conexao(), QList<int>{}, hoje);
            numero = j->edtNumero;
            janela = std::move(j);
        }
        janela->show();
        QApplication::setActiveWindow(janela.get());
        aguarde.textos.clear(); // the prescriptions are listed when the window opens
        numero->setText(QStringLiteral("99999"));
        QTest::keyClick(numero, Qt::Key_Return);
        EXPECT_EQ(aguarde.textos, QStringList{QString::fromUtf8(c.texto)});
        EXPECT_FALSE(test::RegistroAguarde::visivel());
        EXPECT_EQ(comAguarde, QList<bool>{false});
    }
}

TEST_F(AguardeImportacao, RestaurantTablesLoadUnderTheWaitTabsAndOrdersDirectly)
{
    const QString pagina = shared::LeParametro(conexao(), QStringLiteral("PADRAO_IMPORTACAO_BRASK"));
    estacao_teste::parametro(QStringLiteral("PADRAO_IMPORTACAO_BRASK"), QStringLiteral("1"));
    {
        test::RegistroAguarde aguarde;
        TFormImportaBrask j(conexao(), true, {});
        j.show();
        EXPECT_EQ(j.pgcBrask->currentIndex(), 1);
        EXPECT_TRUE(aguarde.textos.isEmpty());
        j.pgcBrask->setCurrentIndex(0);
        EXPECT_EQ(aguarde.textos, QStringList{QStringLiteral("Aguarde, carregando dados...")});
        EXPECT_FALSE(test::RegistroAguarde::visivel());
        j.pgcBrask->setCurrentIndex(2);
        EXPECT_EQ(aguarde.textos.size(), 1);
        // The older card mode: its cards under the same wait.
        aguarde.textos.clear();
        TFormImportaBrask cartoes(conexao(), false, {});
        EXPECT_EQ(aguarde.textos, QStringList{QStringLiteral("Aguarde, carregando dados...")});
        j.reject();
    }
    estacao_teste::parametro(QStringLiteral("PADRAO_IMPORTACAO_BRASK"), pagina);
}

} // namespace
