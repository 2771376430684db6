#include "suppliers_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "backoffice/registrations/registry_lookups/ui/paid_data_view.h"
#include "backoffice/registrations/registry_lookups/ui/postal_code_dialog.h"
#include "backoffice/registrations/registry_lookups/ui/registry_lookup_dialog.h"
#include "backoffice/registrations/suppliers/ui/supplier_form.h"
#include "fiscal/consultas/fsc_cep.h"
#include "forms_test_support.h"
#include "standins/https_standin.h"

namespace tavil::test {
namespace {

using namespace tavil::backoffice;

class SupplierFormsTest : public SuppliersTest
{
protected:
    void SetUp() override
    {
        formsApp();
        SuppliersTest::SetUp();
    }
};

TEST_F(SupplierFormsTest, TransportadoraNovaComProximoGravaEFechaComOK)
{
    TFormCadFornecedores form(conexao());
    form.interacao = &interacao;
    form.Tag = 0;
    form.wid_ramo = kRamoTransportadora;
    form.show();
    EXPECT_EQ(form.windowTitle(), "Cadastro de Fornecedores");
    EXPECT_FALSE(form.dblRamo->isEnabled());
    EXPECT_TRUE(form.PageControl->isTabVisible(form.PageControl->indexOf(form.TabSheetVeiculos)));
    EXPECT_FALSE(form.BitBtnCliente->isEnabled());
    form.KvDBEditCNPJ->setText(kCnpj);
    form.KvDBEditNome->setText("TRANSPORTES DELTA");
    form.KvDBEditCEP->setText("20040-002");
    // A CEP of Rio with "SP" chosen: the warning, and the state becomes RJ.
    form.ComboBoxUF->setCurrentIndex(form.ComboBoxUF->findText("SP"));
    form.ComboBoxUFExit();
    EXPECT_EQ(form.ComboBoxUF->currentText(), "RJ");
    EXPECT_TRUE(hook->texts().contains("Estado errado para o CEP: 20040-002"));
    form.dblCIDADE_SIS->setCurrentIndex(form.dblCIDADE_SIS->findText("Rio de Janeiro"));
    form.btnIncluirVeiculo->click();
    form.DBGridVeiculos->item(0, 0)->setText("abc-1234");
    form.DBGridVeiculos->item(0, 1)->setText("rj");
    EXPECT_EQ(form.DBGridVeiculos->item(0, 0)->text(), "ABC1234");
    saveScreenshot(&form, "TFormCadFornecedores");
    form.BitBtnProximo->click();
    EXPECT_EQ(form.result(), QDialog::Accepted) << hook->texts().join(" | ").toStdString();
    EXPECT_GT(form.iid_fornecedor, 0);
    EXPECT_TRUE(hook->texts().contains("Dados gravados com sucesso."));
    EXPECT_EQ(le(QString("select PLA_VEICULO from TB_VEICULO_CLIENTE_FORNECEDOR where ID_FORNEC = %1")
                     .arg(form.iid_fornecedor)),
              "ABC1234");
    EXPECT_EQ(le(QString("select ID_RAMO from TB_FORNECEDOR where ID_FORNEC = %1").arg(form.iid_fornecedor)),
              "34");
}

TEST_F(SupplierFormsTest, DialogoDeConsultaAplicaOuFicaDesabilitadoNoErro)
{
    HttpsStandIn https;
    bool erro = true;
    https.setHandler([&erro](const ReceivedRequest &) {
        if (erro)
            return HttpsStandIn::Answer{404, R"({"message":"CNPJ não encontrado"})", "application/json"};
        return HttpsStandIn::Answer{200, R"({"cnpj":"11222333000181","razao_social":"EMPRESA MODELO LTDA",
            "logradouro":"DAS FLORES","cep":"01310100","uf":"SP","municipio":"SAO PAULO","codigo_municipio_ibge":3550308})",
                                    "application/json"};
    });
    TfrmConsultaCadastro d(conexao());
    d.configDefinida = true; // no certificate: only the public service
    d.fabrica = [&https](const TConfig &) {
        auto c = std::make_shared<TConsultaCadastroBrasilApi>();
        c->URLBase = https.baseUrl();
        c->ArquivoCAs = https.caBundle();
        return std::shared_ptr<IConsultaCadastro>(c);
    };
    d.setUfCliente("SP");
    d.setCnpjCpf("11222333000181");
    d.show();
    EXPECT_EQ(d.clbFontes->count(), 2);
    EXPECT_EQ(d.clbFontes->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(d.dblUFs->isVisible());
    d.btnConsultarClick();
    EXPECT_FALSE(d.btngravar->isEnabled());
    EXPECT_TRUE(hook->texts().contains(
        QString::fromUtf8("Retorno da Consulta: \r\nCódigo: 404\r\nMensagem: CNPJ não encontrado")));
    erro = false;
    d.btnConsultarClick();
    EXPECT_TRUE(d.btngravar->isEnabled());
    EXPECT_EQ(d.lblFonte->text(), "Fonte da Consulta: API Brasil");
    EXPECT_EQ(d.retDados.endereco.municipio, QString::fromUtf8("São Paulo"));
    EXPECT_EQ(d.retDados.endereco.cep, "01310-100");
    saveScreenshot(&d, "TfrmConsultaCadastro");
    // Checking the authority without a certificate: the message, and it is unchecked again.
    d.clbFontes->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(d.clbFontes->item(0)->checkState(), Qt::Unchecked);
}

TEST_F(SupplierFormsTest, VisaoDosDadosPagosCom402)
{
    TForm_VisualizarRetorno_CNPJ_CPF view(conexao());
    view.lblDocumento->setText(kCnpj);
    ASSERT_TRUE(view.ExibeRetorno(
        "11222333000181",
        R"({"creditos":0,"error":"Saldo insuficiente","status":402,"url":"https://x.exemplo","msg":"Sem créditos.","razaoSocial":"EMPRESA"})"));
    EXPECT_FALSE(view.btnUtilizar->isEnabled());
    EXPECT_TRUE(hook->texts().contains(QString::fromUtf8("Sem créditos.")));
    EXPECT_FALSE(view.pnlCNPJ->isHidden());
    EXPECT_TRUE(view.pnlCPF->isHidden());
    EXPECT_EQ(view.lblSaldo->text(), "Saldo R$ 0,00");
    view.show();
    EXPECT_TRUE(view.lblError->isVisible());
    saveScreenshot(&view, "TForm_VisualizarRetorno_CNPJ_CPF");
}

TEST_F(SupplierFormsTest, PesquisaDeCEPComDuasLinhasUtilizaASegunda)
{
    HttpsStandIn https;
    https.setHandler([](const ReceivedRequest &r) {
        HttpsStandIn::Answer a;
        a.contentType = "application/xml; charset=utf-8";
        a.body = r.path == "/ws/01001000/xml"
                     ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><enderecos>"
                       "<endereco><cep>01001-000</cep><logradouro>Praça da "
                       "Sé</logradouro><bairro>Sé</bairro><localidade>São Paulo</localidade>"
                       "<uf>SP</uf><ibge>3550308</ibge></endereco><endereco><cep>01001-000</"
                       "cep><logradouro>Rua Boa Vista</logradouro>"
                       "<bairro>Centro</bairro><localidade>São "
                       "Paulo</localidade><uf>SP</uf><ibge>3550308</ibge></endereco>"
                       "</enderecos></xmlcep>"
                     : "<?xml version=\"1.0\" encoding=\"UTF-8\"?><xmlcep><erro>true</erro></xmlcep>";
        return a;
    });
    QTemporaryDir dir;
    TFCEP_Pesquisa d;
    d.arquivoConfig = dir.filePath("config.ini");
    d.componente().URLViaCEP = https.baseUrl() + "/ws/";
    d.componente().ArquivoCAs = https.caBundle();
    d.cbxWS->setCurrentIndex(8);
    d.edCEP->setText("01001-000");
    d.show(); // a filled CEP searches at once
    ASSERT_EQ(d.sgEndereco->rowCount(), 2) << d.memResposta->toPlainText().toStdString();
    EXPECT_EQ(d.ilinha_selecionada, 1);
    d.sgEndereco->setCurrentCell(1, 1);
    saveScreenshot(&d, "TFCEP_Pesquisa");
    d.btnUtilizarClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.celula(1), "Boa Vista");
    EXPECT_EQ(d.celula(0), "Rua ");
    EXPECT_EQ(LeConfigPesquisaCEP(d.arquivoConfig).modelo, 8);

    TFCEP_Pesquisa outro;
    outro.arquivoConfig = dir.filePath("config.ini");
    outro.componente().URLViaCEP = https.baseUrl() + "/ws/";
    outro.componente().ArquivoCAs = https.caBundle();
    outro.edCEP->setText("99999-999");
    outro.btnPesquisarClick();
    EXPECT_TRUE(outro.memResposta->toPlainText().contains(QString::fromUtf8("Nenhum Endereço encontrado")));
    outro.btnUtilizarClick();
    EXPECT_NE(outro.result(), QDialog::Accepted);
}

} // namespace
} // namespace tavil::test
