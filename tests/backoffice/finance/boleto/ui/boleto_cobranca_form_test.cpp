/*
 * Drives the window that issues boletos for the receivables of a browse: the current one, all from
 * the current one on, or the marked ones. The fixture fills the tables and an in-memory dataset
 * that plays the browse; form() passes that dataset and the wallet to the window as properties
 * before showing it. The dataset decides which receivable is current and carries its state, while
 * the amount and the due date behind the instruction lines come from the tables. Refusals are
 * checked by their message and by a count of boleto forms that stays at zero.
 */
#include "backoffice/finance/boleto/billing/ui/boleto_cobranca_form.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "aplicacao_teste.h"
#include "platform/core/field_type.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "shared/routines/browse/module_rights.h"
#include "shared/routines/browse/record_marks.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/finance/finance_fixture.h"
#include "shared/routines/system/program_values.h"

using namespace tavil::backoffice;
using tavil::platform::FieldType;
using tavil::platform::dataset::ClientDataSet;
using tavil::test::FinanceTest;

namespace {

// A wallet (5) of bank 748 with its instruction lines and three receivables of one customer, shown in the
// browse's dataset.
class BoletoCobrancaForm : public FinanceTest
{
protected:
    // The window works on this very object through a pointer, so it lives in the fixture and
    // outlasts the window each test holds.
    ClientDataSet contas;

    void SetUp() override
    {
        tavil::test::cobranca::Aplicacao();
        FinanceTest::SetUp();
        exec(QStringLiteral("delete from TB_EMITENTE"));
        exec(QStringLiteral(
            "insert into TB_EMITENTE (ID_EMITENTE, NOME, CNPJ) values (1, 'Mercado Modelo Ltda', "
            "'11222333000181')"));
        exec(QStringLiteral(
            "insert into TB_BANCO_SIS (ID_BANCO, COD_BANCO, NOME) values (1, '748', 'Sicredi')"));
        exec(QStringLiteral(
            "insert into TB_BANCO_CTA (ID_CONTA, ID_BANCO, AGENCIA, CONTA, STATUS) values (1, 1, '0100', "
            "'54321-0', 'A')"));
        exec(QStringLiteral("insert into TB_BANCO_CART_SIS (ID_CARTEIRA, CARTEIRA) values (5, '1')"));
        exec(QStringLiteral(
            "insert into TB_BANCO_CARTEIRA (ID_CTA_CART, ID_PORTADOR, MULTA, PROTESTO_DIAS, LINHAINST1, "
            "LINHAINST3, LINHAINST4, LOCAL_PGTO, ESPECIE, ACEITE) values (5, 1, 2, 5, 'Multa de<Multa>', "
            "'Protestar em<DataP>', 'Não receber em cheque', 'Pagável em qualquer banco', '02', 'N')"));
        exec(QStringLiteral(
            "insert into TB_BANCO_CTA_CART (ID_CTA_CART, ID_CARTEIRA, ID_CONTA) values (5, 5, 1)"));
        cliente(1, QStringLiteral("0"));
        for (int i = 1; i <= 3; ++i)
            contaReceber(i, 1, QStringLiteral("200"), QStringLiteral("800-%1").arg(i));
        // The tables now say due on 10/05/2024 while the dataset below says 2030, so an expected
        // date shows which of the two was read.
        exec(QStringLiteral(
            "update TB_CONTA_RECEBER set DT_VENCTO = '2024-05-10', INV_REFERENCIA = 'NF 800'"));

        contas.addField(QStringLiteral("ID_CTAREC"), FieldType::ftInteger);
        contas.addField(QStringLiteral("ID_CLIENTE"), FieldType::ftInteger);
        contas.addField(QStringLiteral("DOCUMENTO"), FieldType::ftString, 20);
        contas.addField(QStringLiteral("DT_VENCTO"), FieldType::ftDate);
        contas.addField(QStringLiteral("VLR_RECEBIDO"), FieldType::ftCurrency);
        contas.addField(QStringLiteral("TIP_RECBTO"), FieldType::ftString, 1);
        contas.addField(QStringLiteral("ID_RECAGRIT"), FieldType::ftInteger);
        contas.addField(QStringLiteral("MARCADO"), FieldType::ftString, 1);
        contas.createDataSet();
        for (int i = 1; i <= 3; ++i) {
            // VLR_RECEBIDO, TIP_RECBTO and ID_RECAGRIT stay null: the receivables are neither
            // received, cancelled nor grouped until a test says so.
            contas.append();
            contas.fieldByName(QStringLiteral("ID_CTAREC")).setValue(i);
            contas.fieldByName(QStringLiteral("ID_CLIENTE")).setValue(1);
            contas.fieldByName(QStringLiteral("DOCUMENTO")).setValue(QStringLiteral("800-%1").arg(i));
            contas.fieldByName(QStringLiteral("DT_VENCTO")).setValue(QDate(2030, 5, 10));
            contas.fieldByName(QStringLiteral("MARCADO")).setValue(QStringLiteral("N"));
            contas.post();
        }
        // After the appends the last row is current. The window opens on the current row, so
        // without this it would start at 800-3.
        contas.first();
    }

    // mostrados counts the boleto forms that would be shown and must outlive the window, whose
    // hook keeps the pointer.
    std::unique_ptr<TFormBoletoDeCobranca> form(int *mostrados)
    {
        auto f = std::make_unique<TFormBoletoDeCobranca>();
        // Both properties are set before show(): 5 is the wallet, and the dataset travels as an
        // untyped pointer, so whoever reads it must cast it back to the right type.
        f->setProperty("Tag", 5);
        f->setProperty("conjuntoReceber", QVariant::fromValue<void *>(&contas));
        f->mostraFormBoleto = [mostrados](QDialog &) { ++*mostrados; };
        f->show();
        QApplication::processEvents();
        return f;
    }
};

TEST_F(BoletoCobrancaForm, InstructionLinesTakeTheReceivablesFigures)
{
    int mostrados = 0;
    auto f = form(&mostrados);
    // The fine is 2 % of the 200,00 receivable: 4,00.
    EXPECT_EQ(f->EditInst[0]->text(), QStringLiteral("Multa de R$ 4,00"));
    // Due on 10/05/2024 in the table, plus five days, plus one: 16 May. EditInst counts from 0, so
    // index 2 is LINHAINST3.
    EXPECT_EQ(f->EditInst[2]->text(), QStringLiteral("Protestar em 16/05/2024"));
    EXPECT_EQ(f->EditInst[3]->text(), QStringLiteral("Não receber em cheque"));
    EXPECT_FALSE(f->EditInst[0]->isEnabled()); // computed lines are locked
    EXPECT_EQ(f->lblDocumento->text(), QStringLiteral("800-1"));
    QTest::mouseClick(f->BitBtnProxima, Qt::LeftButton);
    EXPECT_EQ(f->lblDocumento->text(), QStringLiteral("800-2"));
    const QString telas = QFileInfo(QStringLiteral(TAVIL_SCREENSHOT_DIR)).absoluteFilePath();
    QDir().mkpath(telas);
    EXPECT_TRUE(f->grab().save(telas + QStringLiteral("/boleto_cobranca_form.png")));
    EXPECT_LE(f->height(), 768);
}

TEST_F(BoletoCobrancaForm, EmitOnACancelledReceivableComposesNothing)
{
    // SetUp left the cursor on 800-1, so this cancels the receivable the window opens on.
    contas.edit();
    contas.fieldByName(QStringLiteral("TIP_RECBTO")).setValue(QStringLiteral("C"));
    contas.post();
    int mostrados = 0;
    auto f = form(&mostrados);
    QTest::mouseClick(f->BitBtnImprimir, Qt::LeftButton);
    EXPECT_EQ(hook->texts(), QStringList{QStringLiteral("Esta conta está cancelada.")});
    EXPECT_EQ(mostrados, 0);
}

TEST_F(BoletoCobrancaForm, EmitAllStopsAtAGroupedReceivable)
{
    // Record numbers start at 1, so this is 800-2. The cursor then returns to the first row,
    // because the emission starts from the current document.
    contas.setRecNo(2);
    contas.edit();
    contas.fieldByName(QStringLiteral("ID_RECAGRIT")).setValue(9);
    contas.post();
    contas.first();
    int mostrados = 0;
    auto f = form(&mostrados);
    hook->answers = {tavil::platform::AnswerYes};
    QTest::mouseClick(f->BitBtnImprimirTodos, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              (QStringList{QStringLiteral("Imprimir todos os boletos a partir do documento atual (800-1)?"),
                           QStringLiteral("A conta 800-2 está agrupada.\r\nO boleto deve ser gerado pelo "
                                          "agrupamento.")}));
    EXPECT_EQ(mostrados, 0);
    // Not even 800-1, which precedes the grouped one, is stored.
    EXPECT_EQ(contagem(QStringLiteral("select count(*) from TB_CTAREC_BOLETO")), 0);
}

// The amount is shown as money is everywhere: thousands grouped, two decimals.
TEST_F(BoletoCobrancaForm, AmountIsShownWithThousandsGrouped)
{
    // The dataset has no field for the receivable's amount, so the 1.500,00 on the label comes
    // from this row.
    contaReceber(4, 1, QStringLiteral("1500"), QStringLiteral("800-4"));
    contas.last();
    contas.append();
    contas.fieldByName(QStringLiteral("ID_CTAREC")).setValue(4);
    contas.fieldByName(QStringLiteral("ID_CLIENTE")).setValue(1);
    contas.fieldByName(QStringLiteral("DOCUMENTO")).setValue(QStringLiteral("800-4"));
    contas.post();
    int mostrados = 0;
    auto f = form(&mostrados);
    EXPECT_EQ(f->lblDocumento->text(), QStringLiteral("800-4"));
    EXPECT_EQ(f->lblValor->text(), QStringLiteral("R$ 1.500,00"));
}

// "Marcadas" follows the employee's marks of the receivables module, also when the browse's filters hide
// the marked rows: the emission then says they must be shown, and composes nothing. Another employee's
// marks do not count.
TEST_F(BoletoCobrancaForm, MarkedFollowsTheEmployeesMarksEvenWhenFilteredOut)
{
    const int modulo = tavil::shared::NumeroModulo(QStringLiteral("CTASRECEBER"));
    const qint16 antes = tavil::shared::CodigoFuncionarioLogado;
    // The marks are looked up for the logged employee, a process-wide value set to 7 here and put
    // back at the end.
    tavil::shared::CodigoFuncionarioLogado = 7;
    auto &c = *tavil::shared::ConexaoPrincipal;
    ASSERT_TRUE(tavil::shared::AtualizaMarcado(c, 2, 8, modulo, false, false));
    int mostrados = 0;
    {
        // The window gets its own block so that it is gone before employee 7's mark is made; a new
        // window then finds the button's state afresh.
        auto f = form(&mostrados);
        EXPECT_FALSE(f->BitBtnMarcadas->isEnabled());
    }
    // The dataset still says 'N' for receivable 2, so the employee has a mark that the browse's
    // rows do not show.
    ASSERT_TRUE(tavil::shared::AtualizaMarcado(c, 2, 7, modulo, false, false));
    auto f = form(&mostrados);
    ASSERT_TRUE(f->BitBtnMarcadas->isEnabled());
    hook->clear();
    QTest::mouseClick(f->BitBtnMarcadas, Qt::LeftButton);
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral("É necessário que as contas marcadas sejam exibidas no "
                                         "browse para gerar os boletos. Verifique os filtros.")});
    EXPECT_EQ(mostrados, 0);
    // The first flag is true here and was false when marking: both employees' marks are taken away
    // again.
    tavil::shared::AtualizaMarcado(c, 2, 7, modulo, true, false);
    tavil::shared::AtualizaMarcado(c, 2, 8, modulo, true, false);
    tavil::shared::CodigoFuncionarioLogado = antes;
}

// The window gets no properties and is not shown; the dataset goes in as an argument. The fixture
// stores no boleto for the current receivable, so the result is empty.
TEST_F(BoletoCobrancaForm, NoPdfWithoutAStoredBoleto)
{
    TFormBoletoDeCobranca f;
    EXPECT_TRUE(f.GerarPDFBoleto(contas).isEmpty());
}

} // namespace
