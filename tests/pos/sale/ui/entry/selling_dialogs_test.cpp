/*
 * Drives three sale dialogs with simulated keys and checks what each leaves behind: the discount
 * or surcharge window, the unit value window and the seller window. The tests follow one path:
 * build and show the dialog, set its controls, send a key, then read the dialog's result and
 * public fields. A recording message hook held by the fixture collects the warnings, so refusals
 * can be compared as text. Dialogs are shown before keys are sent or visibility is read, and the
 * two focus tests also activate the window first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../../entry/entry_values.h"
#include "../tela_venda_fixture.h"
#include "platform/ui/kv_num_edit.h"
#include "pos/sale/ui/entry/selling_dialogs.h"
#include "support/widget_overlaps.h"

using namespace tela_venda_teste;

namespace {

// The hook is a member initialiser, so it is installed before SetUp runs. GoogleTest builds a new
// fixture object for each test, which gives each test its own hook pointer.
class JanelasDeVenda : public ::testing::Test
{
protected:
    // Qt widgets can only be built while a QApplication exists, so app() is called ahead of the
    // test body.
    void SetUp() override { app(); }
    std::shared_ptr<test::RecordingMessageHook> hook = test::RecordingMessageHook::install();
};

TEST_F(JanelasDeVenda, DescontoOuAcrescimo)
{
    // One row per attempt, confirmed with F3. The limits differ by form: 1000 passes as an amount,
    // while 100 as a percentage is refused although 99.99 passes. Zero and negative amounts are
    // refused, each with its own message.
    const struct
    {
        const char *operacao, *aplicacao;
        double valor;
        bool aceito;
        // Combines operation and form: 1 is a percentage discount, 2 an amount discount, 3 a
        // percentage surcharge, 4 an amount surcharge. 0 means nothing is pending, as after a
        // refusal.
        int tipo;
        const char *resultado;
        const char *mensagem;
    } casos[] = {
        {"Acréscimo", "Valor", 2.5, true, 4, "2,5", ""},
        {"Desconto", "Porcentagem", 12.5, true, 1, "12,5", ""},
        {"Desconto", "Valor", 1000, true, 2, "1000", ""},
        {"Acréscimo", "Porcentagem", 99.99, true, 3, "99,99", ""},
        {"Desconto", "Porcentagem", 100, false, 0, "0",
         "A porcentagem informada não pode ultrapassar 100%.\rFavor informar o valor novamente."},
        {"Desconto", "Valor", 0, false, 0, "0",
         "É necessário informar um valor válido para dar sequência à essa operação."},
        {"Desconto", "Valor", -1, false, 0, "0",
         "O valor informado não pode ser inferior à 0 (zero).\rFavor informar o valor novamente."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        // The hook outlives the loop's windows. Without this, value(0) below would still return
        // the message of an earlier refused row.
        hook->clear();
        TFormDescontoAcrescimo janela;
        janela.show();
        janela.ComboBoxTipoOperacao->setCurrentText(QString::fromUtf8(c.operacao));
        janela.ComboBoxFormaAplicacao->setCurrentText(QString::fromUtf8(c.aplicacao));
        janela.KvDBValor->setNumericValue(c.valor);
        // The key goes to the window, not to the value field, so the value is confirmed without
        // the test first leaving the field with Enter.
        QTest::keyClick(&janela, Qt::Key_F3);
        EXPECT_EQ(janela.result() == QDialog::Accepted, c.aceito);
        EXPECT_EQ(janela.iTipoDescAcre, c.tipo);
        EXPECT_EQ(janela.rDescontoAcrescimo, C(c.resultado));
        // value(0) gives an empty string when nothing was recorded, so accepted rows with an empty
        // message also prove that no warning came up.
        EXPECT_EQ(hook->texts().value(0), QString::fromUtf8(c.mensagem));
        // Only the 2.5 surcharge row has type 4, so the title is checked and the screen saved
        // once.
        if (c.tipo == 4) {
            EXPECT_EQ(janela.LabelTitulo->text(), QStringLiteral("Valor do acréscimo"));
            salvaTela(&janela, QStringLiteral("pos_desconto_acrescimo"));
        }
    }
    // Cancelling after typing leaves nothing pending.
    TFormDescontoAcrescimo janela;
    janela.show();
    janela.KvDBValor->setNumericValue(5);
    QTest::keyClick(&janela, Qt::Key_Escape);
    EXPECT_EQ(janela.iTipoDescAcre, 0);
    EXPECT_EQ(janela.rDescontoAcrescimo, Currency());
}

// The discount window from the keyboard: Enter goes from control to control, a percentage of 100 is refused
// as the value is left (the value back to 0, the focus kept on it), Enter on OK confirms; "R$" stands beside
// an amount and "%" beside a percentage.
TEST_F(JanelasDeVenda, DescontoPeloTecladoControleAControle)
{
    TFormDescontoAcrescimo janela;
    janela.show();
    // focusWidget() reports focus within the active window, so the focus checks below depend on
    // this activation.
    QApplication::setActiveWindow(&janela);
    auto *operacao = janela.findChild<QComboBox *>(QStringLiteral("ComboBoxTipoOperacao"));
    auto *aplicacao = janela.findChild<QComboBox *>(QStringLiteral("ComboBoxFormaAplicacao"));
    auto *valor = janela.findChild<platform::ui::TKvNumEdit *>(QStringLiteral("KvDBValor"));
    auto *cifrao = janela.findChild<QLabel *>(QStringLiteral("LabelCifrao"));
    auto *porc = janela.findChild<QLabel *>(QStringLiteral("LabelPorc"));
    ASSERT_TRUE(operacao && aplicacao && valor && cifrao && porc);
    EXPECT_EQ(cifrao->text(), QStringLiteral("R$"));
    EXPECT_EQ(porc->text(), QStringLiteral("%"));
    // The window opens in percentage form. isVisible() is true only once the window itself is
    // shown, so this has to follow show().
    EXPECT_TRUE(porc->isVisible());
    EXPECT_FALSE(cifrao->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), operacao);
    QTest::keyClick(operacao, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), aplicacao);
    QTest::keyClick(aplicacao, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), valor);

    valor->setNumericValue(100);
    QTest::keyClick(valor, Qt::Key_Return);
    // Comparing the whole list, not just its first entry, also proves that the refusal warns
    // exactly once.
    EXPECT_EQ(hook->texts(),
              QStringList{QStringLiteral(
                  "A porcentagem informada não pode ultrapassar 100%.\rFavor informar o valor novamente.")});
    EXPECT_EQ(valor->NumericValue(), 0.0);
    EXPECT_EQ(QApplication::focusWidget(), valor);
    EXPECT_TRUE(janela.isVisible());

    hook->clear();
    valor->setNumericValue(12.5);
    QTest::keyClick(valor, Qt::Key_Return);
    auto *ok = janela.findChild<QPushButton *>(QStringLiteral("btnOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(janela.result(), QDialog::Accepted);
    EXPECT_EQ(janela.iTipoDescAcre, 1);
    EXPECT_EQ(janela.rDescontoAcrescimo, C("12,5"));
    // Neither leaving the field with 12.5 nor confirming on OK may warn; the hook was cleared
    // after the refusal of 100.
    EXPECT_TRUE(hook->texts().isEmpty());

    // A new window starts again in percentage form, so choosing the amount form here must swap the
    // two signs.
    TFormDescontoAcrescimo outra;
    outra.show();
    outra.ComboBoxFormaAplicacao->setCurrentText(QStringLiteral("Valor"));
    EXPECT_TRUE(outra.LabelCifrao->isVisible());
    EXPECT_FALSE(outra.LabelPorc->isVisible());
}

// The unit value and the seller windows by their controls' names; Enter on the value goes on to OK.
TEST_F(JanelasDeVenda, ValorUnitarioEVendedorPorNome)
{
    TfmValorUnitario valor(C("3"), 2);
    valor.show();
    QApplication::setActiveWindow(&valor);
    auto *edit = valor.findChild<platform::ui::TKvNumEdit *>(QStringLiteral("KvNumEditVlUnit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), edit); // the value takes the focus on showing
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), valor.findChild<QPushButton *>(QStringLiteral("btnOk")));
    valor.close();
    // The seller list takes the focus; Enter goes on to OK and Enter there confirms.
    TFormSolicitaVendedor vendedor(conexao(), 0);
    vendedor.show();
    QApplication::setActiveWindow(&vendedor);
    auto *lista = vendedor.findChild<QComboBox *>(QStringLiteral("dblFuncionario"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), lista);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), vendedor.findChild<QPushButton *>(QStringLiteral("btnOk")));
}

// Each window says what it is for, whole, inside the window and over nothing else.
TEST_F(JanelasDeVenda, CadaJanelaDizParaQueServe)
{
    TFormDescontoAcrescimo desconto;
    TfmValorUnitario valor(C("3"), 2);
    TFormSolicitaVendedor vendedor(conexao(), 0);
    // The table holds pointers to the windows above, so they must be declared first. The seller
    // window appears twice, once for each of its labels.
    const struct
    {
        QDialog *janela;
        const char *nome, *texto;
    } casos[] = {
        {&desconto, "lblDica",
         "Informe o valor correspondente à operação desejada e em seguida clique em OK para continuar. O "
         "Desconto/Acréscimo será dado sobre o próximo item lançado."},
        {&valor, "lblDica",
         "Informe o valor unitário e em seguida clique em OK para continuar. O valor unitário será aplicado "
         "sobre o próximo item lançado."},
        {&vendedor, "lblAviso",
         "É necessário informar o nome do vendedor para ser possível a abertura do próximo cupom fiscal "
         "eletrônico."},
        {&vendedor, "lblVendedor", "Nome do vendedor:"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        c.janela->show();
        const auto *l = c.janela->findChild<QLabel *>(QLatin1String(c.nome));
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(l->isVisible());
        EXPECT_EQ(l->text(), QString::fromUtf8(c.texto));
        // Asks how tall the text would be when wrapped at the label's present width; a greater
        // height than the label has means lines are lost.
        EXPECT_LE(l->heightForWidth(l->width()), l->height()) << "the text is cut";
        // geometry() is relative to the label's parent, so this comparison holds for labels placed
        // directly on the window.
        EXPECT_TRUE(c.janela->rect().contains(l->geometry()));
        EXPECT_EQ(test::SobreposicoesJanela(c.janela), QStringList());
    }
}

TEST_F(JanelasDeVenda, ValorUnitario)
{
    // Zero is a valid unit value here, unlike in the discount window. A refused -1 leaves the
    // result at the 3 given to the constructor.
    const struct
    {
        double valor;
        bool aceito;
        const char *resultado;
    } casos[] = {{-1, false, "3"}, {0, true, "0"}, {2.75, true, "2,75"}};
    for (const auto &c : casos) {
        hook->clear();
        TfmValorUnitario janela(C("3"), 2);
        janela.show();
        EXPECT_EQ(janela.KvNumEditVlUnit->NumericValue(), 3.0);
        janela.KvNumEditVlUnit->setNumericValue(c.valor);
        QTest::keyClick(&janela, Qt::Key_F3);
        EXPECT_EQ(janela.result() == QDialog::Accepted, c.aceito) << c.valor;
        EXPECT_EQ(janela.ValorUnitarioAlterado, C(c.resultado));
        EXPECT_EQ(hook->texts().value(0),
                  c.aceito ? QString() : QStringLiteral("O valor informado é inválido."));
        if (c.valor > 0)
            salvaTela(&janela, QStringLiteral("pos_valor_unitario"));
    }
}

TEST_F(JanelasDeVenda, VendedorPreSelecionadoEEscNenhum)
{
    // Both tables are emptied so that the count of 2 below depends only on the rows inserted here.
    test::TestDatabase::instance().emptyTables({"TB_FUNC_PAPEL", "TB_FUNCIONARIO"});
    // Updates the row if role 2 is already there, so repeated runs do not fail on a duplicate.
    executa(QStringLiteral(
        "update or insert into TB_FUNC_PAPEL_TIPO_SIS (ID_PAPEL) values (2) matching (ID_PAPEL)"));
    // The ids run against the alphabet on purpose of the check: ANA has the higher id yet must be
    // listed first, which shows ordering by name. CARLOS has the same role but status "I", so he
    // must be left out.
    const struct
    {
        int id;
        const char *nome, *status;
    } funcionarios[] = {{41, "BRUNA", "A"}, {42, "ANA", "A"}, {43, "CARLOS", "I"}};
    for (const auto &f : funcionarios) {
        executa(
            QStringLiteral("insert into TB_FUNCIONARIO (ID_FUNCIONARIO, NOME, STATUS) values (:I, :N, :S)"),
            {f.id, QString::fromLatin1(f.nome), QString::fromLatin1(f.status)});
        executa(QStringLiteral("insert into TB_FUNC_PAPEL (ID_FUNCIONARIO, ID_PAPEL) values (:I, 2)"),
                {f.id});
    }
    TFormSolicitaVendedor janela(conexao(), 41);
    janela.show();
    // Stops the test here if the list is wrong, since the entries read next would mean nothing.
    ASSERT_EQ(janela.dblFuncionario->count(), 2);
    EXPECT_EQ(janela.dblFuncionario->itemText(0), QStringLiteral("ANA"));
    // The id 41 passed to the constructor selects BRUNA, who is second in the list, so the
    // selection is not just the first entry.
    EXPECT_EQ(janela.dblFuncionario->currentText(), QStringLiteral("BRUNA"));
    salvaTela(&janela, QStringLiteral("pos_solicita_vendedor"));
    QTest::keyClick(&janela, Qt::Key_F3);
    EXPECT_EQ(janela.iIDVendedor, 41);
    EXPECT_EQ(janela.sNomeVendedor, QStringLiteral("BRUNA"));
    TFormSolicitaVendedor outra(conexao(), 41);
    outra.show();
    QTest::keyClick(&outra, Qt::Key_Escape);
    // Escape discards even the preselected seller: the id becomes -1 and the name "Nenhum", not 41
    // and BRUNA.
    EXPECT_EQ(outra.iIDVendedor, -1);
    EXPECT_EQ(outra.sNomeVendedor, QStringLiteral("Nenhum"));
}

} // namespace
