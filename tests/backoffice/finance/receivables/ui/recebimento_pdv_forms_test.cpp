// The receiving form in its point-of-sale mode and the receivables search at the register ("Pesquisa de
// contas") on the test database, offscreen: the kinds of search, the tick of one customer, the card filter
// stored, F2's "SELECIONADOS", the decree's records in Rio Grande do Sul and what the sale screen reads back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "backoffice/finance/receivables/busca_contas_caixa.h"
#include "backoffice/finance/receivables/ui/recebimento_busca_cliente.h"
#include "recebimento_forms_fixture.h"
#include "support/recording_message_hook.h"

namespace tavil::test {

namespace {

using contas::CriterioBusca;
using contas::TCriterioBusca;

// The text alone decides the kind. Of the digits tried, 3 and 5 make a code, 11 a CPF and 14 a
// CNPJ, and the last two come back with their mask whether or not it was typed. Seven digits fit
// none of these, so 1234567 is searched as a name.
TEST(BuscaContasCaixa, CriterioPeloTextoDigitado)
{
    const struct
    {
        const char *texto;
        TCriterioBusca criterio;
        const char *valor;
    } casos[] = {
        {"123", TCriterioBusca::Codigo, "123"},
        {"12345", TCriterioBusca::Codigo, "12345"},
        {"1234567", TCriterioBusca::Nome, "1234567"},
        {"12345678909", TCriterioBusca::Cpf, "123.456.789-09"},
        {"123.456.789-09", TCriterioBusca::Cpf, "123.456.789-09"},
        {"11222333000181", TCriterioBusca::Cnpj, "11.222.333/0001-81"},
        {"MARIA", TCriterioBusca::Nome, "MARIA"},
    };
    for (const auto &c : casos) {
        // Names the typed text in a failure, as all cases share the same two checks.
        SCOPED_TRACE(c.texto);
        const auto b = CriterioBusca(QString::fromUtf8(c.texto));
        EXPECT_EQ(b.criterio, c.criterio);
        EXPECT_EQ(b.valor, QString::fromUtf8(c.valor));
    }
}

// Adds a register's data to the receiving fixture: three receivables of customer 123, the last one
// paid by card, and one of customer 124. There is no issuer at first, and the card filter has no
// stored setting.
class RecebimentoPdv : public RecebimentoForms
{
protected:
    void SetUp() override
    {
        RecebimentoForms::SetUp();
        // Installed after the base set-up, so this hook is the one in place when the windows give
        // their messages.
        hook = RecordingMessageHook::install();
        exec(QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'MOTRAR_PARCELAS_CARTAO'"));
        exec(QStringLiteral("delete from TB_EMITENTE"));
        exec(QStringLiteral("update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values "
                            "(4314902, 'PORTO ALEGRE', 'RS') matching (ID_CIDADE)"));
        // The ids come from a rising generator and serve below as the number of days until the due
        // date. A-1 therefore falls due before B-1, and B-1 before C-1.
        a = receber("A-1", "10,00");
        b = receber("B-1", "20,00");
        c = receber("C-1", "30,00");
        outro = receber("D-1", "40,00", 124);
        // Due on following days: the list's order by name and due date.
        for (int i : {a, b, c})
            exec(QStringLiteral("update TB_CONTA_RECEBER set DT_VENCTO = current_date + %1 where ID_CTAREC = %1")
                     .arg(i));
        // C-1 is paid by card: its bearer's payment form is 4.
        exec(QStringLiteral("update or insert into TB_CONTA_PORTADOR (ID_PORTADOR, DESCRICAO, ID_FMAPGTO) "
                            "values (77, 'CARTAO', '4') matching (ID_PORTADOR)"));
        exec(QStringLiteral("update TB_CONTA_RECEBER set ID_PORTADOR = 77 where ID_CTAREC = %1").arg(c));
    }
    // An issuer in a city of RS makes the search show its NFC-e button. SetUp leaves no issuer, so
    // a test that wants the button calls this before creating the dialog.
    void emitenteRS()
    {
        exec(QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, ID_CIDADE) values "
                            "(1, '11.222.333/0001-81', 4314902)"));
    }
    // Column 1 is the document number, in the order shown on screen.
    static QStringList documentos(TfrmRecebimentoBuscaCliente &d)
    {
        QStringList r;
        for (int i = 0; i < d.dbgContaReceber->rowCount(); ++i)
            r << d.dbgContaReceber->item(i, 1)->text();
        return r;
    }
    // Enter in the name edit starts the search, and its result replaces the rows of the one
    // before.
    void pesquisa(TfrmRecebimentoBuscaCliente &d, const QString &texto)
    {
        d.edtNome->setText(texto);
        QTest::keyClick(d.edtNome, Qt::Key_Return);
    }
    std::shared_ptr<RecordingMessageHook> hook;
    int a = 0, b = 0, c = 0, outro = 0;
};

TEST_F(RecebimentoPdv, PesquisaPorCodigoCpfENomeComUmSoCliente)
{
    TfrmRecebimentoBuscaCliente d(conexao());
    ASSERT_TRUE(showActive(&d));
    // With no issuer there is no state to which the decree could apply.
    EXPECT_FALSE(d.btnNFCe->isVisible());
    pesquisa(d, QStringLiteral("123"));
    EXPECT_EQ(documentos(d), (QStringList{"A-1", "B-1", "C-1"}));
    EXPECT_EQ(d.dbgContaReceber->item(2, 6)->text(), QStringLiteral("Cartão"));
    // 10,00 + 20,00 + 30,00; the card receivable counts while the filter is off.
    EXPECT_EQ(d.lbTotal->text(), QStringLiteral("Total Geral: 60,00"));
    for (const char *cpf : {"12345678909", "123.456.789-09"}) {
        // With or without its mask, the CPF finds the same three receivables.
        pesquisa(d, QString::fromLatin1(cpf));
        EXPECT_EQ(documentos(d).size(), 3) << cpf;
    }
    pesquisa(d, QStringLiteral("1234567"));
    // Seven digits are searched as a name, and no customer is called that.
    EXPECT_TRUE(documentos(d).isEmpty());
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhum registro encontrado."));
    pesquisa(d, QStringLiteral("SOUZA"));
    EXPECT_EQ(documentos(d), (QStringList{"D-1"}));
    // Blanks count as an empty name: the user is asked for one and no search for everything is
    // made.
    pesquisa(d, QStringLiteral("   "));
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Informe o nome de um cliente para pesquisar"));

    // All open instalments ("A" of the name): ticking one of each customer is refused.
    pesquisa(d, QStringLiteral("A"));
    // The rows that Marca takes below are 0 for D-1, 1 for A-1, 2 for B-1 and 3 for C-1. D-1 comes
    // first although it was inserted last, because the customer's name goes before the due date.
    ASSERT_EQ(documentos(d), (QStringList{"D-1", "A-1", "B-1", "C-1"}));
    // Marca turns the tick of a row on or off. A-1 and B-1 give 10,00 + 20,00 = 30,00.
    d.Marca(1);
    d.Marca(2);
    EXPECT_EQ(d.lbTotalSelecionadas->text(), QStringLiteral("Total Selecionadas: 30,00"));
    // D-1 belongs to customer 124 while rows of 123 are ticked, so the tick is refused and the
    // earlier ones stay.
    d.Marca(0);
    EXPECT_EQ(hook->texts().last(), contas::kMensagemClientesDiferentes);
    d.Marca(1); // one ticked off: the customer stays
    d.Marca(0);
    EXPECT_EQ(hook->texts().last(), contas::kMensagemClientesDiferentes);
    d.Marca(2); // none left: another customer may be ticked
    d.Marca(0);
    EXPECT_EQ(d.selecao().ClienteMarcado(), 124);
    // Ticks D-1 off again, so that rows of customer 123 can be ticked next.
    d.Marca(0);
    // The card filter hides and untotals C-1 and is stored when the dialog closes.
    d.Marca(3);
    d.Marca(1);
    // Ticked before the click are C-1 and A-1, 40,00 together. Hiding C-1 takes its 30,00 from
    // both totals, which leaves 10,00 selected and 40,00 + 10,00 + 20,00 = 70,00 overall.
    d.cbMotraCartao->click();
    EXPECT_EQ(documentos(d), (QStringList{"D-1", "A-1", "B-1"}));
    EXPECT_EQ(d.lbTotal->text(), QStringLiteral("Total Geral: 70,00"));
    EXPECT_EQ(d.lbTotalSelecionadas->text(), QStringLiteral("Total Selecionadas: 10,00"));
    saveScreenshot(&d, QStringLiteral("pos_pesquisa_contas"));
    // F3 confirms the dialog. C-1 was ticked but is hidden by the filter, so it is not handed
    // over; numbers and ids come back in two lists with matching positions.
    QTest::keyClick(&d, Qt::Key_F3);
    EXPECT_EQ(d.ArrayContas, (QStringList{"A-1"}));
    EXPECT_EQ(d.ArrayContasID, (QStringList{QString::number(a)}));
    EXPECT_EQ(le(QStringLiteral("select CONTEUDO from TB_PARAMETRO where INFORMACAO = "
                                   "'MOTRAR_PARCELAS_CARTAO'")),
              QStringLiteral("S"));
    // A new dialog reads the stored setting while it is built, so it need not be shown for this
    // check.
    TfrmRecebimentoBuscaCliente outraVez(conexao());
    EXPECT_TRUE(outraVez.cbMotraCartao->isChecked());
}

TEST_F(RecebimentoPdv, DecretoNoRioGrandeDoSulUmRegistroPorParcela)
{
    // Must come before the dialog, which has the button visible from its first showing.
    emitenteRS();
    TfrmRecebimentoBuscaCliente d(conexao());
    ASSERT_TRUE(showActive(&d));
    EXPECT_TRUE(d.btnNFCe->isVisible());
    EXPECT_EQ(d.btnNFCe->text(), QStringLiteral("Emitir NFC-e (Decreto 56670/22)"));
    pesquisa(d, QStringLiteral("A"));
    // With nothing ticked the button gives a message and the dialog can still be used.
    d.btnNFCe->click();
    EXPECT_EQ(hook->texts().last(), QStringLiteral("Nenhuma conta selecionada."));
    d.Marca(1);
    d.Marca(3);
    d.btnNFCe->click();
    // One record for each ticked receivable, in the order of the list: row 1 is A-1 and row 3 is
    // C-1. They are not added up into one.
    ASSERT_EQ(d.ContaNFCe_Decreto56670_22.size(), 2u);
    EXPECT_EQ(d.ContaNFCe_Decreto56670_22[0].idContaReceber, a);
    EXPECT_EQ(d.ContaNFCe_Decreto56670_22[1].idContaReceber, c);
    EXPECT_EQ(d.ContaNFCe_Decreto56670_22[1].valor, Currency::fromDouble(30));
    EXPECT_EQ(d.ContaNFCe_Decreto56670_22[0].idCliente, 123);

    // Two customers ticked cannot come from the dialog's own ticking; the rule refuses them anyway.
    contas::TSelecaoParcelas dois;
    // Filled directly, past the check in Marca, with two ticked rows of different customers.
    dois.Define({{1, "X", 1, "A", {}, Currency::fromDouble(1), false, {}, true},
                 {2, "Y", 2, "B", {}, Currency::fromDouble(1), false, {}, true}});
    EXPECT_EQ(contas::RecusaDecreto(dois), QStringLiteral("Selecione apenas parcelas de um mesmo cliente."));
}

TEST_F(RecebimentoPdv, F2ComTresDocumentosMostraSelecionadosEOsListaNaOrdem)
{
    auto form = std::make_unique<TFormReceberContas>(&conexao());
    form->idFuncionario = 1;
    // The point-of-sale mode is set before showing, as it decides which controls are visible: the
    // F2 hint and the receipt box appear and "Renegociar" does not.
    form->bNFCe = true;
    form->pastaAdiados = pasta.path();
    bool escolhe = false;
    // Stands in for running the search dialog. It fills in the fields the dialog would leave
    // behind and returns the dialog's result. The first F2 is a cancelled search, the second an
    // accepted one.
    form->buscaCliente = [&](TfrmRecebimentoBuscaCliente &d) {
        if (!escolhe)
            return int(QDialog::Rejected);
        // This order follows neither the ids nor the due dates, so any sorting on the way to the
        // grid would show.
        d.ArrayContas = {"C-1", "A-1", "B-1"};
        d.ArrayContasID = {QString::number(c), QString::number(a), QString::number(b)};
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(showActive(form.get()));
    EXPECT_TRUE(form->lbBuscaCliente->isVisible());
    EXPECT_EQ(form->lbBuscaCliente->text(), QStringLiteral("Pressione F2 para buscar por cliente"));
    EXPECT_FALSE(form->BitBtnRenegociar->isVisible());
    EXPECT_TRUE(form->CheckBoxImprimirRecibo->isVisible());
    form->EditDocumento->setFocus();
    // Nothing chosen: field and lists as they were.
    QTest::keyClick(form->EditDocumento, Qt::Key_F2);
    EXPECT_TRUE(form->EditDocumento->text().isEmpty());
    EXPECT_TRUE(form->aDocSelecionados.isEmpty());
    escolhe = true;
    QTest::keyClick(form->EditDocumento, Qt::Key_F2);
    // The word stands for the whole choice; the real numbers and ids wait in the two lists until
    // Enter.
    EXPECT_EQ(form->EditDocumento->text(), QStringLiteral("SELECIONADOS"));
    EXPECT_EQ(form->aDocSelecionados, (QStringList{"C-1", "A-1", "B-1"}));
    EXPECT_EQ(form->aDocSelecionadosID,
              (QStringList{QString::number(c), QString::number(a), QString::number(b)}));
    // Enter on "SELECIONADOS" lists the chosen receivables instead of looking for a document of
    // that name.
    enter(form->EditDocumento);
    ASSERT_EQ(form->DBGridContas->rowCount(), 3);
    QStringList listados;
    for (int i = 0; i < 3; ++i)
        listados << celula(*form, i, 0);
    EXPECT_EQ(listados, (QStringList{"C-1", "A-1", "B-1"}));
    saveScreenshot(form.get(), QStringLiteral("pos_receber_contas_selecionados"));
    // "Renegociar" does nothing here.
    form->LancaDadosFinanceiro();
    EXPECT_EQ(form->DBGridContas->rowCount(), 3);
    form->lista().Limpa();
}

// Two customers' open receivables under one document number: the one the search chose by its id is listed,
// and the duplicate question is not asked again; a chosen id that is not among them leaves the question.
TEST_F(RecebimentoPdv, F2ComODocumentoDeDoisClientesListaAContaEscolhida)
{
    const int doPrimeiro = receber("E-1", "15,00");
    const int doSegundo = receber("E-1", "25,00", 124);
    auto form = std::make_unique<TFormReceberContas>(&conexao());
    form->idFuncionario = 1;
    form->bNFCe = true;
    form->pastaAdiados = pasta.path();
    int perguntas = 0;
    // Answers with the first customer's receivable while the search chooses the second one's. The
    // id that ends up listed thus tells which of the two decided.
    form->contexto().duplicidade = [&](const std::vector<contas::TContaDuplicada> &) {
        ++perguntas;
        return doPrimeiro;
    };
    QString idEscolhido = QString::number(doSegundo);
    // Reads idEscolhido at the time of the call, so the second run below can return another id.
    form->buscaCliente = [&](TfrmRecebimentoBuscaCliente &d) {
        d.ArrayContas = {"E-1"};
        d.ArrayContasID = {idEscolhido};
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(showActive(form.get()));
    // Runs F2 and Enter once and returns the id of the listed receivable, or 0 unless exactly one
    // was listed. The list is emptied at the end so that the next run starts afresh.
    const auto listaEscolhida = [&] {
        form->EditDocumento->setFocus();
        QTest::keyClick(form->EditDocumento, Qt::Key_F2);
        EXPECT_EQ(form->EditDocumento->text(), QStringLiteral("SELECIONADOS"));
        enter(form->EditDocumento);
        const platform::dataset::ClientDataSet &d = form->lista().contas();
        EXPECT_EQ(d.recordCount(), 1);
        const int id = d.recordCount() == 1 ? d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger() : 0;
        form->lista().Limpa();
        return id;
    };
    // The chosen id settles which E-1 is meant, so nothing is asked.
    EXPECT_EQ(listaEscolhida(), doSegundo);
    EXPECT_EQ(perguntas, 0);
    idEscolhido = QStringLiteral("999999");
    // 999999 is neither of the two E-1 receivables, so the question is asked once and its answer,
    // the first one, is listed.
    EXPECT_EQ(listaEscolhida(), doPrimeiro);
    EXPECT_EQ(perguntas, 1);
    exec(QStringLiteral("delete from TB_CONTA_RECEBER where ID_CTAREC in (%1, %2)")
             .arg(doPrimeiro)
             .arg(doSegundo));
}

TEST_F(RecebimentoPdv, AsContasDoDecretoFechamOFormularioEVoltamPelaPropriedade)
{
    auto form = std::make_unique<TFormReceberContas>(&conexao());
    form->idFuncionario = 1;
    // The mode is set by its property name here, which works through a plain QObject without
    // knowing the form's class.
    form->setProperty("bNFCe", true);
    form->pastaAdiados = pasta.path();
    form->buscaCliente = [&](TfrmRecebimentoBuscaCliente &d) {
        // The search comes back with a decree record and no chosen documents, so there is nothing
        // to list.
        d.ContaNFCe_Decreto56670_22 = {{a, 123, Currency::fromDouble(10)}};
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(showActive(form.get()));
    form->EditDocumento->setFocus();
    QTest::keyClick(form->EditDocumento, Qt::Key_F2);
    // The form closes by itself after F2, without Enter and without a question.
    EXPECT_FALSE(form->isVisible());
    // The records are read back as a list of maps: the id as a number, the value as plain decimal
    // text.
    const QVariantList decreto = form->property("ContaNFCe_Decreto56670_22").toList();
    ASSERT_EQ(decreto.size(), 1);
    EXPECT_EQ(decreto[0].toMap().value("id_ctaRec").toInt(), a);
    EXPECT_EQ(decreto[0].toMap().value("valor").toString(), Currency::fromDouble(10).toPlainString());
    // No receipt was processed, so the accounts received stay apart from the decree's and empty.
    EXPECT_TRUE(form->property("ContasRecebidasNFCe").toList().isEmpty());
}

} // namespace

} // namespace tavil::test
