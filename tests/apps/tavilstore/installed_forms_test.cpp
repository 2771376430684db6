// The makers TavilStore installs: the windows other subsystems open by class name, and the settings'
// automatic-return form among them.
#include "apps/tavilstore/installed_forms.h"

#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QTimer>

#include "backoffice/finance/receivables/posta_recebimento.h"
#include "backoffice/finance/receivables/processar_recebimento.h"
#include "backoffice/registrations/tax/ui/fiscal_settings_forms.h"
#include "forms_test_support.h"
#include "shared/routines/ui/form_registry.h"
#include "shared/spc/older_service/interface_servico.h"

using namespace tavil;

TEST(FormulariosInstalados, TheAutomaticReturnFormOfTheSettingsIsInstalled)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    // The registry is the process's: what another test installed is taken away, so that the installation
    // itself is seen putting the form there.
    shared::RegistraFormulario(QStringLiteral("TFormDevolucaoAutomatica"), {});
    EXPECT_FALSE(shared::FormularioInstalado(QStringLiteral("TFormDevolucaoAutomatica")));
    InstalaFormulariosTavilStore();
    ASSERT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormDevolucaoAutomatica")));
    std::unique_ptr<QWidget> form(
        shared::CriaFormulario(QStringLiteral("TFormDevolucaoAutomatica"), nullptr));
    EXPECT_NE(qobject_cast<backoffice::TFormDevolucaoAutomatica *>(form.get()), nullptr);
    // the module browse window and the forms the browse windows reach are there too
    for (const char *classe :
         {"TFormBrowse", "TFormCadClientes", "TFormCadFuncionarios", "TFormCadDescontos",
          "MenuItemNovoClienteClick", "MenuItemNovoEstoqueClick", "MenuItemNovaNFVClick", "TFormNFCompra",
          "MenuItemNovaNFCClick", "MenuItemAlterarNFCClick", "TformConsultaSPC", "TfraConfigDaxo",
          "TFormBrowseOrdem", "TFormBrowseCotacao", "TfrmCadStatusOrdemCompra", "TFormInutilizar"})
        EXPECT_TRUE(shared::FormularioInstalado(QLatin1String(classe))) << classe;
    // the bureau's older query service is registered with its 49 operations and its types
    const auto *servico =
        shared::spc::RegistroInvocaveisSoap().interface(QStringLiteral("ConsultaSpcScWSService"));
    ASSERT_TRUE(servico);
    EXPECT_EQ(servico->operacoes.size(), 49u);
    EXPECT_EQ(shared::spc::RegistroTiposRemotos().registros().size(), 474u);
}

// The receiving form reaches its posting ("Processar" enabled once a list has a total), and the cheque
// windows with the cheque browse's actions are there.
TEST(FormulariosInstalados, TheReceivingPostsAndTheChequeWindowsAreInstalled)
{
    test::formsApp();
    test::useTestDatabaseAsMain();
    InstalaFormulariosTavilStore();
    EXPECT_TRUE(static_cast<bool>(backoffice::contas::ProcessarRecebimentoInstalado()));
    for (const char *classe :
         {"TFormReceberContas", "TFormDuplicidade", "TFormCadChequePre", "TFormDeposito", "TFormEscolheChequesPre",
          "ImageButtonReceberContasClick", "MenuItemReceberEstaContaClick", "MenuItemNovoChequesPreClick",
          "MenuItemAlterarChequesPreClick", "MenuItemEnviarParaCobrancaClick", "MenuItemDepositoClick",
          "MenuItemDevolucaoClick", "mniChequeLiquidaoemCaixaClick", "MenuItemDepositoBonsHojeClick",
          // the receivables' and payables' record entries, the fixed bill's conversion, receipts and messages,
          // and the sale browse's entry and customer-return invoices
          "MenuItemNovoCtasReceberClick", "MenuItemAlterarCtasReceberClick", "MenuItemNovoCtasPagarClick",
          "MenuItemAlterarCtasPagarClick", "mniConverterContaFixaClick", "ReciboFastClick", "ReciboPagarClick",
          "MenuItemEmailparaReceberClick", "MenuItemSMSparaUmClienteReceberClick", "Notadeentrada1Click",
          "NotaFiscaldeDevoluodeVenda1Click"})
        EXPECT_TRUE(shared::FormularioInstalado(QLatin1String(classe))) << classe;
    // a card payment asks the receipt's card data in "Recebimento - POS"; closing it cancels the posting
    QString aberto;
    QTimer::singleShot(0, [&aberto] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            aberto = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('|') + w->windowTitle();
            w->close();
        }
    });
    backoffice::contas::TDadosCartao dados;
    EXPECT_FALSE(backoffice::contas::RespostasInstaladas().cartao(platform::Currency(10), dados));
    EXPECT_TRUE(aberto.endsWith(QStringLiteral("|Recebimento - POS"))) << aberto.toStdString();
    backoffice::contas::InstalaProcessarRecebimento({});
}
