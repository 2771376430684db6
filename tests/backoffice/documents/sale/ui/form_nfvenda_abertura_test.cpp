#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "backoffice/documents/sale/model/valores_lembrados_nfvenda.h"
#include "backoffice/documents/sale/ui/billing_widget.h"
#include "backoffice/documents/sale/ui/form_nfvenda.h"
#include "backoffice/documents/sale/ui/natureza_nfvenda.h"
#include "backoffice/documents/sale/ui/secao_emissao_nfvenda.h"
#include "backoffice/documents/sale_form/nfvenda_fixture.h"
#include "backoffice/registrations/staff/funcionario.h"
#include "platform/core/message_hook.h"
#include "platform/dataset/data_source.h"
#include "platform/dataset/field.h"
#include "platform/ui/db_grid.h"
#include "shared/routines/system/program_values.h"
#include "support/recording_message_hook.h"
#include <QPushButton>

using namespace tavil;
using namespace tavil::backoffice::sale;
using namespace tavil::test::nfvenda;
using platform::Currency;

namespace {

// What the opening of a new invoice proposes from the employee who is logged in.
class AberturaNFVendaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qApp) {
            static int argc = 1;
            static char nome[] = "test_sale_ui";
            static char *argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
        PreparaLoja();
        hook = test::RecordingMessageHook::install();
        codigoAntes = shared::CodigoFuncionarioLogado;
    }

    void TearDown() override
    {
        shared::CodigoFuncionarioLogado = codigoAntes;
        auto &c = test::TestDatabase::instance().connection();
        for (const int id : criados)
            for (const char *tabela : {"TB_FUNC_PAPEL", "TB_FUNC_COMISSAO", "TB_FUNCIONARIO"})
                Executa(c,
                        QStringLiteral("delete from %1 where ID_FUNCIONARIO = ?").arg(QLatin1String(tabela)),
                        {id});
    }

    // An employee recorded through the staff registration with the given roles.
    int Funcionario(const QString &nome, const QList<int> &papeis)
    {
        auto &c = test::TestDatabase::instance().connection();
        backoffice::DadosFuncionario d = backoffice::CarregaFuncionario(c, 0);
        d.nome = nome;
        d.uf = QStringLiteral("SP");
        d.papeis = papeis;
        const int id = backoffice::GravaFuncionario(c, d, false);
        if (id > 0)
            criados << id;
        return id;
    }

    std::unique_ptr<TFormNFVenda> Abre()
    {
        auto f = std::make_unique<TFormNFVenda>(test::TestDatabase::instance().connection());
        f->Tag = 0;
        f->agora = [] { return QDateTime(QDate(2026, 12, 18), QTime(9, 41)); };
        f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); };
        return f;
    }

    std::shared_ptr<test::RecordingMessageHook> hook;
    QList<int> criados;
    int codigoAntes = 0;
};

// A new invoice is sold by the logged-in employee when he is a salesperson; one who is not leaves the
// salesperson empty.
TEST_F(AberturaNFVendaTest, NewInvoiceTakesTheLoggedInEmployeeOnlyWhenASalesperson)
{
    const int vendedor = Funcionario(QStringLiteral("VENDEDORA DA LOJA"), {1});
    const int caixa = Funcionario(QStringLiteral("USUARIO SEM VENDAS"), {backoffice::kPapelUsuario});
    ASSERT_GT(vendedor, 0);
    ASSERT_GT(caixa, 0);
    struct Caso
    {
        int logado;
        bool vende;
    };
    for (const Caso &caso : {Caso{vendedor, true}, Caso{caixa, false}}) {
        shared::CodigoFuncionarioLogado = caso.logado;
        auto f = Abre();
        ASSERT_TRUE(f->FormShow());
        const platform::dataset::Field &campo =
            f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_VENDEDOR"));
        if (caso.vende) {
            EXPECT_EQ(campo.asInteger(), vendedor);
            EXPECT_EQ(f->emissaoNota->dblVendedor->currentText(), QStringLiteral("VENDEDORA DA LOJA"));
        } else {
            EXPECT_TRUE(campo.isNull()) << campo.asInteger();
            EXPECT_TRUE(f->emissaoNota->dblVendedor->currentText().isEmpty());
        }
    }
}

// A new invoice opens with the nature the last one left, found as if typed, and the keyboard on the
// salesperson.
TEST_F(AberturaNFVendaTest, NewInvoiceWithTheRememberedNatureStartsOnTheSalesperson)
{
    ValoresLembradosNFVenda().naturezaOperacao = QStringLiteral("VENDA DE MERCADORIA");
    auto f = Abre();
    ASSERT_TRUE(f->FormShow());
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->natureza->EditNatOperacao->text(), QStringLiteral("VENDA DE MERCADORIA"));
    EXPECT_EQ(f->dados.CDSNFVENDA.fieldByName(QStringLiteral("ID_NATOPE")).asInteger(), 1);
    EXPECT_EQ(f->focusWidget(), f->emissaoNota->dblVendedor);
    // the additional information's title tells how to leave its editors, as they do
    const QString dica = QStringLiteral("Atenção!\nTAB para sair do campo");
    EXPECT_EQ(f->findChild<QLabel *>(QStringLiteral("LabelDadosAdicionais"))->toolTip(), dica);
    EXPECT_EQ(f->findChild<QWidget *>(QStringLiteral("dbredtINF_COMP_EDIT"))->toolTip(), dica);
    f->close();
}

// A copy whose prices are brought up to the products' current prices ("Deseja atualizar os valores dos
// itens?" answered Yes) has every line's total at its new unit price and the invoice's totals summing them.
TEST_F(AberturaNFVendaTest, CloneAtTodaysPricesTotalsItsLinesAtThosePrices)
{
    NotaGravada();
    Parametro(QStringLiteral("MSG_RECALCULAR_VALOR_ITENS"), QStringLiteral("S"));
    Executa(test::TestDatabase::instance().connection(),
            QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 11 where ID_ESTOQUE = 600"));
    hook->answers = {platform::AnswerYes};
    auto f = Abre();
    f->iNF_Clonar = 50;
    ASSERT_TRUE(f->FormShow()) << hook->texts().join(u'|').toStdString();
    Parametro(QStringLiteral("MSG_RECALCULAR_VALOR_ITENS"), QString());
    EXPECT_TRUE(hook->texts().contains(QStringLiteral("Deseja atualizar os valores dos itens?")));
    const auto valor = [](const platform::dataset::ClientDataSet &ds, const char *campo) {
        return ds.fieldByName(QString::fromLatin1(campo)).asCurrency();
    };
    auto &l = f->dados.cdsNFV_Item;
    Currency produtos;
    for (l.first(); !l.eof(); l.next()) {
        const Currency bruto = valor(l, "QTD_ITEM").multiplied(valor(l, "VLR_UNIT"));
        EXPECT_EQ(valor(l, "VLR_TOTPROD"), bruto) << l.recNo();
        EXPECT_EQ(valor(l, "VLR_TOTAL"), bruto - valor(l, "VLR_DESC")) << l.recNo();
        produtos += valor(l, "VLR_TOTPROD");
    }
    l.first();
    EXPECT_EQ(valor(l, "VLR_UNIT"), Currency(11));
    EXPECT_EQ(valor(l, "VLR_TOTPROD"), Currency(22));
    const auto &cab = f->dados.CDSNFVENDA;
    EXPECT_EQ(valor(cab, "VLR_TOTPROD"), produtos);
    EXPECT_EQ(valor(cab, "VLR_TOTAL"), produtos + valor(cab, "VLR_FRETE") - valor(cab, "VLR_DESC") +
                                           valor(cab, "VLR_IPI") + valor(cab, "VLR_ICMS_ST"));
}

// A recorded invoice opened with MSG_RECALCULAR_VALOR_ITENS "S" asks once whether to update its lines:
// Yes takes the product's current price and the instalments follow the new total, No keeps the stored
// prices; an invoice with a card transaction through the integrated TEF is not asked and keeps them.
TEST_F(AberturaNFVendaTest, RecordedInvoiceAsksOnceForTodaysPricesUnlessPaidByTEF)
{
    auto &c = test::TestDatabase::instance().connection();
    struct Caso
    {
        const char *nome;
        bool tef;
        platform::DialogAnswer resposta;
        bool pergunta;
        Currency unitario;
    };
    const Caso casos[] = {{"Yes", false, platform::AnswerYes, true, Currency(11)},
                          {"No", false, platform::AnswerNo, true, Currency(9)},
                          {"TEF", true, platform::AnswerYes, false, Currency(9)}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        PreparaLoja();
        NotaGravada();
        Parametro(QStringLiteral("MSG_RECALCULAR_VALOR_ITENS"), QStringLiteral("S"));
        Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), caso.tef ? QStringLiteral("S") : QString());
        Executa(c, QStringLiteral("update TB_ESTOQUE set PRC_VENDA = 11 where ID_ESTOQUE = 600"));
        if (caso.tef) {
            Executa(c,
                    QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, "
                                   "VLR_PAGTO, TRANSACAO_CONFIRMADA) values (1, 50, 3, 32, 'S')"));
            Executa(c, QStringLiteral("insert into TB_NFCE_BANDEIRA (ID_NUMPAG, NUM_AUT, FORMA_ENVIO) values "
                                      "(1, '777001', 1)"));
        }
        hook->clear();
        hook->answers = {caso.resposta};
        auto f = Abre();
        backoffice::sale::LigaFaturamentoEGravacao(*f);
        f->Tag = 1;
        f->iID_NFVenda = 50;
        const bool abriu = f->FormShow();
        Parametro(QStringLiteral("MSG_RECALCULAR_VALOR_ITENS"), QString());
        Parametro(QStringLiteral("NFE_TEF_INTEGRADO"), QString());
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_NFCE_BANDEIRA"), QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE")});
        ASSERT_TRUE(abriu) << hook->texts().join(u'|').toStdString();
        EXPECT_EQ(hook->texts().count(QStringLiteral("Deseja atualizar os valores dos itens?")),
                  caso.pergunta ? 1 : 0)
            << hook->texts().join(u'|').toStdString();
        auto &l = f->dados.cdsNFV_Item;
        l.first();
        EXPECT_EQ(l.fieldByName(QStringLiteral("VLR_UNIT")).asCurrency(), caso.unitario);
        // the instalments add up to the invoice's total
        const auto &cab = f->dados.CDSNFVENDA;
        auto &cr = f->dados.CDSCONTA_RECEBER;
        Currency parcelas;
        for (cr.first(); !cr.eof(); cr.next())
            parcelas += cr.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency();
        if (caso.resposta == platform::AnswerYes && caso.pergunta) {
            EXPECT_GT(cr.recordCount(), 0);
            EXPECT_EQ(parcelas, cab.fieldByName(QStringLiteral("VLR_TOTAL")).asCurrency());
        }
        f->close();
    }
}

// A recorded invoice paid with several payment forms opens with its payments grid, the payment-forms
// button and the customer-credit button out of sight; opening the billing section shows the grid and the
// button again.
TEST_F(AberturaNFVendaTest, RecordedInvoiceOfSeveralFormsOpensWithItsPaymentsOutOfSight)
{
    auto &c = test::TestDatabase::instance().connection();
    NotaGravada();
    Executa(c, QStringLiteral("update TB_NFVENDA set ID_FMAPGTO = 8, ID_PARCELA = 12 where ID_NFVENDA = 50"));
    Executa(c, QStringLiteral("insert into TB_NFVENDA_FMAPAGTO_NFCE (ID_NUMPAG, ID_NFVENDA, ID_FMANFCE, "
                              "VLR_PAGTO, ID_PARCELA) values (1, 50, 1, 32, 2)"));
    auto f = Abre();
    backoffice::sale::LigaFaturamentoEGravacao(*f);
    f->Tag = 1;
    f->iID_NFVenda = 50;
    const bool abriu = f->FormShow();
    test::TestDatabase::instance().emptyTables({QStringLiteral("TB_NFVENDA_FMAPAGTO_NFCE")});
    ASSERT_TRUE(abriu) << hook->texts().join(u'|').toStdString();
    auto *fat = qobject_cast<backoffice::payments::TFaturamentoNFVendaWidget *>(f->SecaoFaturamento());
    ASSERT_TRUE(fat);
    ASSERT_EQ(f->dados.cdsPagamentos.recordCount(), 1);
    EXPECT_TRUE(fat->DBGridPagamentos->isHidden());
    EXPECT_TRUE(fat->BitBtnFormasPagamento->isHidden());
    EXPECT_TRUE(fat->btnCreditoCliente->isHidden());
    f->ExpandePainel(f->PanelFatura);
    ASSERT_TRUE(f->PanelFatura->aberta());
    EXPECT_FALSE(fat->BitBtnFormasPagamento->isHidden());
    EXPECT_FALSE(fat->DBGridPagamentos->isHidden());
}

} // namespace
