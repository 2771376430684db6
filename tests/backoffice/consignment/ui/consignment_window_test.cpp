#include "backoffice/consignment/ui/consignment_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include "forms_test_support.h"
#include "platform/db/query.h"
#include "platform/report/prepared_report.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/ui/form_registry.h"
#include "support/recording_message_hook.h"
#include "support/test_database.h"

using namespace tavil;
using namespace tavil::backoffice;

namespace {

// Values bound to :V0, :V1...
void Exec(const QString &sql, const QVariantList &valores = {})
{
    platform::db::Query q(*shared::ConexaoPrincipal, sql);
    for (int i = 0; i < valores.size(); ++i) {
        const QString nome = QStringLiteral("V%1").arg(i);
        if (valores[i].typeId() == QMetaType::QDate)
            q.param(nome).setDate(valores[i].toDate());
        else
            q.param(nome).setString(valores[i].toString());
    }
    q.execute();
}

const QDate kHoje = QDate::currentDate();

class JanelaConsignado : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::formsApp();
        test::useTestDatabaseAsMain();
        test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_CONSIGNADO", "TB_PED_VENDA", "TB_NFE",
                                                    "TB_NFVENDA", "TB_CTAREC_BAIXA", "TB_CONTA_RECEBER",
                                                    "TB_CLIENTE", "TB_PARCELAMENTO", "TB_PARAMETRO"});
        Exec("insert into TB_CLIENTE (ID_CLIENTE, NOME, STATUS) values (5, 'ANA PAULA', 'A')");
        Exec("insert into TB_CONTA_RECEBER (ID_CTAREC, DOCUMENTO, DT_VENCTO, VLR_CTAREC, ID_CLIENTE) "
             "values (80, 'NFCE-31/1', :V0, 150, 5)",
             {kHoje.addDays(10)});
        pedido(1, 0, nullptr);    // never imported
        pedido(2, 21, "102");     // NFC-e voided
        pedido(3, 22, "135");     // NFC-e cancelled
        pedido(4, 23, "100", 80); // waiting for the return or the payment
    }
    static void pedido(int id, int nfce, const char *status, int ctarec = 0)
    {
        Exec(QStringLiteral("insert into TB_PED_VENDA (ID_PEDIDO, DT_PEDIDO, ID_CLIENTE) values (%1, :V0, 5)")
                 .arg(id),
             {QDate(2024, 3, id)});
        if (nfce) {
            Exec(
                QStringLiteral("insert into TB_NFVENDA (ID_NFVENDA, NF_NUMERO, NF_MODELO, DT_EMISSAO) values "
                               "(%1, %1, '65', '2024-03-05')")
                    .arg(nfce));
            Exec(QStringLiteral("insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, STATUS) values (%1, %1, :V0)")
                     .arg(nfce),
                 {QString::fromLatin1(status)});
        }
        Exec(QStringLiteral(
                 "insert into TB_PED_VENDA_CONSIGNADO (ID_PEDIDO, ID_NFCE, ID_CTAREC) values (%1, %2, %3)")
                 .arg(id)
                 .arg(nfce ? QString::number(nfce) : QStringLiteral("null"))
                 .arg(ctarec ? QString::number(ctarec) : QStringLiteral("null")));
    }
    static QString celula(const TFormConsignado &f, int linha, int coluna)
    {
        return f.DBGConsignado->item(linha, coluna)->text();
    }
};

TEST_F(JanelaConsignado, GradeMostraASituacaoDeCadaPedido)
{
    TFormConsignado f;
    test::showActive(&f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Controles de pedidos consignados"));
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tsConsignados);
    ASSERT_EQ(f.DBGConsignado->rowCount(), 4);
    EXPECT_EQ(f.DBGConsignado->horizontalHeaderItem(0)->text(), QStringLiteral("Nº do Pedido Consignado"));
    const std::map<QString, QString> esperadas = {
        {"0000000004", "Aguardando devolução ou pagamento da parcela"},
        {"0000000003", "NFCe Cancelada"},
        {"0000000002", "NFCe Inutilizada"},
        {"0000000001", "Pedido consignado não importado para NFCe"},
    };
    for (int linha = 0; linha < 4; ++linha)
        EXPECT_EQ(celula(f, linha, 6), esperadas.at(celula(f, linha, 0))) << linha;
    EXPECT_EQ(celula(f, 0, 4), QStringLiteral("000000023"));
    EXPECT_TRUE(f.pnlDetalhes->isVisible());
    EXPECT_EQ(f.lblStatus->text(), QStringLiteral("PENDENTE"));
    EXPECT_EQ(f.lblSituacaoParcela->text(), QStringLiteral("Parcela aberta"));
    EXPECT_TRUE(f.btnVencParc->isEnabled());
    test::saveScreenshot(&f, QStringLiteral("consignado_janela"));

    f.DBGConsignado->setCurrentCell(3, 0); // never imported: only the order is shown
    EXPECT_FALSE(f.btnVencParc->isEnabled());
    EXPECT_FALSE(f.pnlNFCe->isVisible());
    EXPECT_TRUE(f.lblTipoDevolucao->text().isEmpty());
    EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("Pedido consignado não importado para NFCe"));
}

TEST_F(JanelaConsignado, SemPedidosAbreComoFunciona)
{
    test::TestDatabase::instance().emptyTables({"TB_PED_VENDA_CONSIGNADO"});
    TFormConsignado f;
    test::showActive(&f);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tsComoFunciona);
    EXPECT_FALSE(f.pnlDetalhes->isVisible());
}

TEST_F(JanelaConsignado, VencimentoDeOntemRecusadoHojeAceito)
{
    auto hook = test::RecordingMessageHook::install();
    TFormConsignado f;
    test::showActive(&f);
    f.btnVencParc->click();
    ASSERT_TRUE(f.pnlVencimento->isVisible());
    EXPECT_EQ(f.lblVencimentoParcela->text(), QStringLiteral("Vencimento parcela nº NFCE-31/1"));
    EXPECT_EQ(f.dtpVencimento->date(), kHoje.addDays(10));

    f.dtpVencimento->setDate(kHoje.addDays(-1));
    f.btnOKParc->click();
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Data informada menor que a data atual.")});
    EXPECT_TRUE(f.pnlVencimento->isVisible());

    f.dtpVencimento->setDate(kHoje);
    f.btnOKParc->click();
    EXPECT_EQ(hook->texts().size(), 1);
    EXPECT_FALSE(f.pnlVencimento->isVisible());
    EXPECT_EQ(f.lblVencimento->text(), kHoje.toString(QStringLiteral("dd/MM/yyyy")));
    platform::db::Query q(*shared::ConexaoPrincipal,
                          "select DT_VENCTO from TB_CONTA_RECEBER where ID_CTAREC = 80");
    q.open();
    EXPECT_EQ(q.field("DT_VENCTO").asDate(), kHoje);
}

TEST_F(JanelaConsignado, VencimentoPedeSenhaQuandoConfigurado)
{
    shared::GravaParametro(*shared::ConexaoPrincipal, QStringLiteral("CONSIGNADO-SENHA_VENCIMENTO"),
                           QStringLiteral("S"), QString());
    TFormConsignado f;
    int pedidos = 0;
    f.solicitaSupervisor = [&] {
        ++pedidos;
        return false;
    };
    test::showActive(&f);
    f.btnVencParc->click();
    EXPECT_EQ(pedidos, 1);
    EXPECT_FALSE(f.pnlVencimento->isVisible());
    // refused on entering the settings: back to the list
    f.PageControl1->setCurrentWidget(f.tsConfiguracoes);
    EXPECT_EQ(pedidos, 2);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tsConsignados);
}

TEST_F(JanelaConsignado, CriarDuasVezesInformaJaCadastradoEOkGravaOPadrao)
{
    auto hook = test::RecordingMessageHook::install();
    TFormConsignado f;
    f.solicitaSupervisor = [] { return true; };
    test::showActive(&f);
    f.PageControl1->setCurrentWidget(f.tsConfiguracoes);
    EXPECT_FALSE(f.btnAtualizar->isVisible());
    EXPECT_EQ(f.edtDias->value(), 2);
    f.btnCriar->click();
    f.btnCriar->click();
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Dados gravados com sucesso."),
                           QStringLiteral("Parcelamento padrão para consignado já cadastrado")}));
    ASSERT_EQ(f.cbParcelamento->count(), 1);
    EXPECT_EQ(f.cbParcelamento->currentText(), QStringLiteral("A prazo 02 dias (Consignado)"));
    f.chbxSenhaVencimento->setChecked(true);
    f.btnOk->click();
    const TConfigConsignado c = LeConfigConsignado(*shared::ConexaoPrincipal);
    EXPECT_EQ(c.parcelamentoPadrao, f.parcelamentos.at(0).ID_PARCELA);
    EXPECT_FALSE(c.senhaDevolucao);
    EXPECT_TRUE(c.senhaVencimento);
}

TEST_F(JanelaConsignado, CaixasDeSenhaMarcadasSoComS)
{
    struct Caso
    {
        const char *gravado; // null: never stored
        bool marcada;
    };
    for (const Caso caso : {Caso{nullptr, false}, Caso{"N", false}, Caso{"", false}, Caso{"S", true}}) {
        test::TestDatabase::instance().emptyTables({"TB_PARAMETRO"});
        if (caso.gravado)
            for (const char *chave : {"CONSIGNADO-SENHA_DEVOLUCAO", "CONSIGNADO-SENHA_VENCIMENTO"})
                shared::GravaParametro(*shared::ConexaoPrincipal, QString::fromLatin1(chave),
                                       QString::fromLatin1(caso.gravado), QString());
        TFormConsignado f;
        EXPECT_EQ(f.chbxSenhaDevolucao->isChecked(), caso.marcada) << (caso.gravado ? caso.gravado : "-");
        EXPECT_EQ(f.chbxSenhaVencimento->isChecked(), caso.marcada) << (caso.gravado ? caso.gravado : "-");
    }
}

TEST_F(JanelaConsignado, FiltroPorClienteEPendentes)
{
    TFormConsignado f;
    f.executaFiltro = [&](TCondicaoConsignado &c) {
        TFormFiltrosConsignado d(&f);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione os filtros desejados"));
        EXPECT_TRUE(d.rbTodos->isChecked());
        EXPECT_FALSE(d.dtpInicio->isEnabled());
        d.chbxDataPedido->setChecked(true);
        EXPECT_TRUE(d.dtpInicio->isEnabled());
        d.dtpInicio->setDate(QDate(2024, 2, 1));
        EXPECT_EQ(d.dtpFim->date(), QDate(2024, 2, 29));
        d.dtpInicio->setDate(QDate(2024, 3, 2));
        EXPECT_EQ(d.dtpFim->date(), QDate(2024, 4, 2));
        d.rbPendentes->setChecked(true);
        d.EditCliente->setText(QStringLiteral("ana"));
        d.pesquisaCliente(); // part of the name: the list opens
        EXPECT_EQ(d.idCliente, 0);
        EXPECT_EQ(d.DBGridCliente->count(), 1);
        d.EditCliente->setText(QStringLiteral("5"));
        d.pesquisaCliente(); // the code: taken at once
        EXPECT_EQ(d.idCliente, 5);
        EXPECT_EQ(d.EditCliente->text(), QStringLiteral("ANA PAULA"));
        d.btnOKClick();
        c = d.condicao;
        return true;
    };
    test::showActive(&f);
    f.btnFiltrar->click();
    EXPECT_EQ(
        f.lblFiltros->text(),
        QStringLiteral(" Filtros: SITUAÇÃO igual a Pendente, DATA DO PEDIDO de 02/03/2024 até 02/04/2024, "
                       "CLIENTE igual a ANA PAULA"));
    ASSERT_EQ(f.DBGConsignado->rowCount(), 1);
    EXPECT_EQ(celula(f, 0, 0), QStringLiteral("0000000004"));
}

TEST_F(JanelaConsignado, RelatorioListaOsPedidosComOFiltro)
{
    TFormConsignado f;
    int paginas = 0;
    f.visualizaRelatorio = [&](platform::report::Report &r) {
        EXPECT_EQ(r.findText("MMTituloRel")->text, QStringLiteral("Consignados"));
        EXPECT_EQ(r.dataSet("frxDBDSConsignado")->rowCount(), 4);
        EXPECT_EQ(r.variable("Filtro").toString(), QStringLiteral(" Filtros: "));
        ASSERT_TRUE(r.prepare());
        paginas = r.prepared().pageCount();
    };
    test::showActive(&f);
    f.DBGConsignado->setCurrentCell(2, 0);
    f.btnRelatorio->click();
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(f.DBGConsignado->currentRow(), 0);
}

TEST(InstalaConsignado, RegistraAJanela)
{
    InstalaConsignado();
    EXPECT_TRUE(shared::FormularioInstalado(QStringLiteral("TFormConsignado")));
}

} // namespace
