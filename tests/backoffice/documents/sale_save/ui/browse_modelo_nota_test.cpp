// The sale browse's "Arquivo" entries follow the current invoice: an NF-e (model 55) offers
// "Transmitir/Imprimir/Enviar NFe" with its DANFE, entry and return entries; an invoice of a printed form
// offers "Imprimir Nota Fiscal" alone. Both invoices are recorded by the sale's own save.
#include <QAction>
#include <QApplication>

#include <gtest/gtest.h>

#include "../nfvenda_fixture.h"
#include "backoffice/browse/ui/browse_form.h"
#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/system/program_values.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

namespace {

using namespace tavil::backoffice::sale_save;

QApplication &app()
{
    static int argc = 1;
    static char nome[] = "test";
    static char *argv[] = {nome, nullptr};
    static QApplication *a = new QApplication(argc, argv);
    return *a;
}

TEST(BrowseNotasDeVenda, OsItensDoArquivoSeguemOModeloDaNotaAtual)
{
    app();
    auto hook = tavil::test::RecordingMessageHook::install();
    auto &tdb = tavil::test::TestDatabase::instance();
    const QDate hoje = nfvenda_teste::CadastrosDeNovo(tdb);
    tavil::platform::db::Connection &c = tdb.connection();
    const nfvenda_teste::ConexaoPrincipalDoTeste principal(c);
    TDadosNFVenda nfe;
    TContextoGravacaoNFVenda ctx;
    nfvenda_teste::PreencheNota(nfe, ctx, hoje);
    ASSERT_TRUE(FinalizaNFVenda(nfe, c, ctx, nullptr).ok) << qPrintable(hook->texts().join(QLatin1Char('|')));
    nfvenda_teste::SerieDeFormularioComEstoque(c, 100);
    TDadosNFVenda formulario;
    nfvenda_teste::PreencheNota(formulario, ctx, hoje);
    ctx.modelo = QStringLiteral("1");
    formulario.CDSNFVENDA.edit();
    formulario.CDSNFVENDA.fieldByName(QStringLiteral("NF_MODELO")).setAsString(QStringLiteral("1"));
    formulario.CDSNFVENDA.post();
    // the writer itself: the checks refuse a printed form to an issuer whose NF-e runs in production
    ASSERT_TRUE(TGravacaoNFVenda(formulario, c, ctx, nullptr).Grava())
        << qPrintable(hook->texts().join(QLatin1Char('|')));

    tavil::shared::ModuloAtual = QStringLiteral("NFVENDA");
    tavil::backoffice::ContextoBrowse contexto;
    contexto.conexao = &c;
    contexto.hoje = [hoje] { return hoje; };
    tavil::backoffice::TFormBrowse janela(QStringLiteral("NFVENDA"), contexto);
    janela.FormShow();
    const auto acao = [&janela](const char *nome) {
        return janela.findChild<QAction *>(QLatin1String(nome));
    };
    QAction *imprimir = acao("MenuItemImprimirNFV");
    ASSERT_NE(imprimir, nullptr);
    const char *outras[] = {"VisualizarDANFE1", "Notadeentrada1", "NotaFiscaldeDevoluodeVenda1",
                            "NotaFiscaldeDevoluodeCompra1"};
    const bool completo =
        tavil::shared::PermissoesFuncionarioModulo(0, 6) == QLatin1String(tavil::shared::kAcessoCompleto);
    // the NF-e, the printed form, and the NF-e again: the entries come back
    for (const char *modelo : {"55", "1", "55"}) {
        SCOPED_TRACE(modelo);
        ASSERT_TRUE(janela.cdsModulo.locate(QStringLiteral("NF_MODELO"), QString::fromLatin1(modelo)));
        const bool nfe = QLatin1String(modelo) == QLatin1String("55");
        EXPECT_EQ(imprimir->text(), nfe ? QStringLiteral("Transmitir/Imprimir/Enviar NFe")
                                        : QStringLiteral("Imprimir Nota Fiscal"));
        for (const char *nome : outras) {
            ASSERT_NE(acao(nome), nullptr) << nome;
            EXPECT_EQ(acao(nome)->isVisible(), nfe) << nome;
        }
        if (nfe) {
            // by the employee's full rights on the purchase invoices (the entry's handler installed)
            EXPECT_EQ(acao("Notadeentrada1")->isEnabled(),
                      completo && tavil::shared::FormularioInstalado(QStringLiteral("Notadeentrada1Click")));
        }
    }
    tavil::shared::ModuloAtual.clear();
}

} // namespace
