#pragma once

// The sale screen with the program's own confirm against the tax-authority stand-in: the products given an
// NCM and a CST, the payment forms, the emitter, the drawer by command on a raw port, and the hub driven
// (the form and the value typed, then OK) from inside its modal loop.

#include "../../../../fiscal/danfe/pdf_ferramentas.h"
#include "../../../nfce/nfce_envio_apoio.h"
#include "../entry/registro_tela_fixture.h"
#include "fiscal/danfe/nfe_danfe_fr.h"
#include "fiscal/webservices/fsc_nfe.h"
#include "platform/core/field_type.h"
#include "platform/device/posprinter/pos_printer.h"
#include "platform/report/report_output.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/nfce/nfce.h"
#include "pos/payments/change_to_wallet/troco_simples_api.h"
#include "pos/payments/change_to_wallet/ui/troco_simples_forms.h"
#include "pos/payments/pix/ui/pagamento_pix.h"
#include "pos/payments/qr_libraries/ui/qr_bancryp.h"
#include "pos/sale/ui/closing/closing_hub_form.h"
#include "pos/sale/ui/closing/customer_dialog.h"
#include "pos/sale/ui/closing/instalment_dialog.h"
#include "pos/sale_data/le_venda.h"
#include "pos/station/cfe_dados.h"
#include "shared/payments/itau_pix/itau_api.h"
#include "shared/routines/settings/ini_access.h"
#include "shared/routines/system/local_paths.h"
#include "shared/routines/ui/wait_popup.h"
#include "standins/cups_server.h"
#include "standins/itau_pix_standin.h"
#include "standins/raw_port_printer.h"
#include "standins/troco_simples_standin.h"
#include "support/test_database.h"
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <cups/cups.h>
#include <gtest/gtest.h>

namespace fechamento_sefaz_teste {

using namespace tela_venda_teste;
using namespace tavil::pos::fechamento;

class FechamentoNaSefaz : public RegistroNaTela
{
protected:
    void maisProdutos() override
    {
        for (int id = 123; id <= 125; ++id) {
            executa(QStringLiteral("update TB_EST_PRODUTO set COD_NCM = '22021000', CST = '000' where "
                                   "ID_IDENTIFICADOR = :I"),
                    {id});
        }
        executa(QStringLiteral("delete from TB_FORMA_PAGTO_NFCE"));
        executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, SEQUENCIA) "
                               "values (1, '01', 'Dinheiro', 1)"));
        executa(QStringLiteral("insert into TB_FORMA_PAGTO_NFCE (ID_FMANFCE, ID_NFCE, DESCRICAO, SEQUENCIA, STATUS) "
                               "values (11, '99', 'Troco Simples', 2, 'A')"));
        // The fixed plans and system forms a cash sale records with (a term test replaces the plans).
        executa(QStringLiteral("update or insert into TB_FORMA_PAGTO_SIS (ID_FMAPGTO, DESCRICAO, STATUS) values "
                               "('2', 'A Vista', 'A') matching (ID_FMAPGTO)"));
        executa(QStringLiteral("update or insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, INTERVALO, "
                               "ENTRADA, ID_FMAPGTO, STATUS, INTERVALO_VAR, PERCENT_JUROS, RECEBAUT) values (2, "
                               "'A Vista', 0, 0, 'N', 2, 'A', '000', 0, 0) matching (ID_PARCELA)"));
        executa(QStringLiteral("delete from TB_NFVENDA_TROCO_SIMPLES"));
        for (const char *t : {"TB_NFE", "TB_NFCE_NFVENDA_CONTING", "TB_NFCE_CONTING", "TB_NFCE_CONTING_TRAVA"})
            executa(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }
    void SetUp() override
    {
        RegistroNaTela::SetUp();
        if (HasFatalFailure())
            return;
        TCFeDados::sTipoCFe = QStringLiteral("NFCE");
        sefaz = std::make_unique<test::SefazStandIn>(pki,
                                                     QStringLiteral(TAVIL_SHARED_DIR "/schemas/nfe/PL_009_V4"));
        ASSERT_TRUE(sefaz->isRunning());
        test::SefazAuthorisationScript script;
        script.nfceCsc = test::nfce::kCSCEnvio;
        sefaz->authorisation(script);
        test::nfce::ApontaNFCeParaSefaz(conexao(), *sefaz, pki, pasta.path(), programa.path());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(GravaFundosEsquema(programa.path()));
        programaAnterior = platform::programFolder();
        platform::setProgramFolder(programa.path());
        // The drawer by command on the printer's raw port.
        ASSERT_TRUE(gaveta.isListening());
        for (const auto &[chave, valor] : std::initializer_list<std::pair<const char *, QString>>{
                 {"NFCE_GAVETA_USAR_COMANDO", QStringLiteral("1")},
                 {"NFCE_MODELO_IMPRESSORA", QStringLiteral("1")},
                 {"NFCE_GAVETA_ON", QStringLiteral("50")},
                 {"NFCE_GAVETA_OFF", QStringLiteral("150")},
                 {"NFCE_GAVETA_INVERTIDO", QStringLiteral("0")},
                 {"NFCE_NUMERO_GAVETA", QStringLiteral("1")},
                 {"NFCE_PORTA_IMPRESSORA", gaveta.address()},
                 // A station that prints no NFC-e receipt unless a test or the customer dialog asks for it.
                 {"NFCE_IMPRIME_NFCE", QStringLiteral("N")}})
            parametro(QString::fromLatin1(chave), valor);
        registro->configuraNFCe = [](TNFCe &n) {
            n.AoConfigurar = [](fiscal::TFscNFe &nfe) {
                nfe.Configuracoes.WebServices.TimeZoneConf = fiscal::TFusoHorario::Manual(QStringLiteral("-03:00"));
            };
        };
        registro->executaModal = [this](QDialog &d) {
            // The customer F3 asks before the closing: confirmed as the sale has it.
            if (auto *cliente = dynamic_cast<tavil::pos::fechamento::TFormFechamentoCliente *>(&d);
                cliente && !clienteNoFechamento) {
                cliente->show();
                cliente->btnOkClick();
                return cliente->result();
            }
            auto *hub = dynamic_cast<TFormFechamentoPagamento *>(&d);
            if (!hub)
                return dialogo ? dialogo(d) : int(QDialog::Rejected);
            hub->show();
            hub->activateWindow();
            QApplication::setActiveWindow(hub);
            QApplication::processEvents();
            clienteNoFechamento = true;
            const struct Saida
            {
                bool &b;
                ~Saida() { b = false; }
            } saida{clienteNoFechamento};
            const auto achados = hub->ListBoxFormas->findItems(forma, Qt::MatchExactly);
            if (achados.isEmpty()) {
                ADD_FAILURE() << qPrintable(forma) << " not offered";
                return int(QDialog::Rejected);
            }
            hub->ListBoxFormas->setCurrentItem(achados.first());
            hub->KvDBRestante->setFocus();
            hub->KvDBRestante->setNumericValue(pago);
            QTest::keyClick(hub->KvDBRestante, Qt::Key_Return);
            if (antesDeConfirmar)
                antesDeConfirmar(*hub);
            hook->clear();
            QTest::mouseClick(hub->botaoOk(), Qt::LeftButton);
            hubVisivel = hub->isVisible();
            return hub->result();
        };
    }
    void TearDown() override
    {
        RegistroNaTela::TearDown();
        platform::setProgramFolder(programaAnterior);
        sefaz.reset();
        TEmitente::Limpar();
    }
    // The issuer the program reads at start-up, for the document.
    static void emitente()
    {
        TEmitente::UF = QStringLiteral("SP");
        TEmitente::ID_CIDADE = 3550308;
        TEmitente::CNPJ = QStringLiteral("11222333000181");
        TEmitente::NOME = QStringLiteral("LOJA TESTE LTDA");
        TEmitente::INSC_ESTAD = QStringLiteral("111222333444");
        TEmitente::CIDADE = QStringLiteral("SAO PAULO");
        TEmitente::END_TIPO = QStringLiteral("RUA");
        TEmitente::END_LOGRAD = QStringLiteral("DAS FLORES");
        TEmitente::END_NUMERO = QStringLiteral("10");
        TEmitente::END_BAIRRO = QStringLiteral("CENTRO");
        TEmitente::END_CEP = QStringLiteral("01001-000");
    }
    static QString valor(const QString &sql) { return rotinas_teste::valor(sql); }
    // The sale recorded last, read back as the recorded value (none when no sale was recorded).
    static std::optional<tavil::pos::TDadosVendaPdv> ultimaVendaGravada()
    {
        const int id = valor(QStringLiteral("select coalesce(max(ID_NFVENDA), 0) from TB_NFVENDA")).toInt();
        return id > 0 ? tavil::pos::LeVenda(conexao(), id) : std::nullopt;
    }
    // The screen started and a sale of 4,00 + 3 × 5,00 + 6,00 = 25,00 rung up (F2 and the three lines).
    void vendaDe25()
    {
        ASSERT_TRUE(criaELiga());
        emitente();
        registraVendaDe25();
    }
    // On the started screen: F2 and the sale of 25,00.
    void registraVendaDe25()
    {
        hook->answers = {platform::AnswerNo}; // no cash-opening receipt
        QTest::keyClick(tela->EditComando, Qt::Key_F2);
        ASSERT_TRUE(tela->bCupomAberto);
        digita(QStringLiteral("78900000123"));
        digita(QStringLiteral("3*124"));
        digita(QStringLiteral("125"));
        ASSERT_EQ(tela->LabelSubTotalValor->text(), QStringLiteral("25,00"));
    }

    QTemporaryDir pasta;
    QTemporaryDir programa;
    test::TestPki pki;
    std::unique_ptr<test::SefazStandIn> sefaz;
    test::RawPortPrinter gaveta;
    QString programaAnterior;
    QString forma = QStringLiteral("Dinheiro");
    double pago = 50;
    std::function<int(QDialog &)> dialogo;
    bool clienteNoFechamento = false; // the closing hub is open: its customer dialogs go to `dialogo`
    std::function<void(TFormFechamentoPagamento &)> antesDeConfirmar;
    bool hubVisivel = true;
};

} // namespace fechamento_sefaz_teste
