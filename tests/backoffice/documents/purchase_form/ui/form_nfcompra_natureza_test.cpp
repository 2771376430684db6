// The nature panel, its CFOPs and the carrier's CT-e of a freight bill, driven through the window.
#include <QCheckBox>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTextEdit>

#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/purchase_form/cte_frete_fixture.h"
#include "backoffice/documents/purchase_form/ui/form_nfcompra_fixture.h"
#include "shared/routines/business/parameter_rows.h"

namespace {

using platform::AnswerNo;
using platform::AnswerYes;

// Compared whole with the recorded question, accents and question mark included, so a new wording
// in the window has to be copied here.
const QString kPerguntaTroca =
    QStringLiteral("Deseja alterar o CFOP dos itens da nota para o CFOP da nova natureza da operação?");
// The \r is part of the text compared. The rodape tests repeat this same question as a literal, so
// both places change together.
const QString kPerguntaItens =
    QStringLiteral("CFOP da nota diferente dos itens.\rDeseja atribuir o CFOP para todos os itens lançados?");

// Natures besides 7 "COMPRA PARA REVENDA" (1102): 20 (2102), 21 BONIFICACAO (1910, no payables), 22 (2913),
// 23 USO E CONSUMO (1556, moves no stock), 24 IMPORTACAO (3102), 25 FRETE (1352, a transport CFOP);
// suppliers 200 of São Paulo and 201 from abroad besides 123 of Curitiba; the store is in PR.
class FormNFCompraNatureza : public FormNFCompraTest
{
protected:
    // Layers its rows on the base fixture's: the updates here change rows that have to exist
    // already, and an update that finds no row changes nothing and raises no error.
    void SetUp() override
    {
        FormNFCompraTest::SetUp();
        // TB_CFOP_SIS is emptied so that 1556 is the one CFOP with a row saying how it moves
        // stock; 1102 and 2102 have none and therefore count as alike in
        // ItensDaNotaPerguntamSoQuandoDevem. TB_EMITENTE is emptied so that the row with ID 1 can
        // be inserted and is the sole emitter.
        test::TestDatabase::instance().emptyTables(
            {QStringLiteral("TB_CFOP_SIS"), QStringLiteral("TB_EMITENTE")});
        // Nature 7 needs GFR 'F' because NaturezaSemFinanceiroFixaFormaEPlanoUm goes back to 1102
        // and expects the payment form and plan to be open to the user again.
        Executa(Conexao(), QStringLiteral("update TB_NAT_OPERACAO set GFR = 'F' where ID_NATOPE = 7"));
        // Adds an active nature (STATUS 'A'). The description and the note are read as UTF-8
        // because they may hold accents; without the last argument OBSERVACAO gets an empty text.
        const auto natureza = [](int id, const char *descricao, const char *cfop, const char *gfr,
                                 const char *obs = "") {
            Executa(Conexao(),
                    QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, GFR, STATUS, "
                                   "OBSERVACAO) values (?, ?, ?, ?, 'A', ?)"),
                    {id, QString::fromUtf8(descricao), QString::fromLatin1(cfop), QString::fromLatin1(gfr),
                     QString::fromUtf8(obs)});
        };
        natureza(20, "COMPRA DE OUTRO ESTADO", "2102", "F");
        // GFR 'N' sets this nature apart from the 'F' ones, and its two-line note lets a test see
        // that the line break reaches the additional information unchanged.
        natureza(21, "BONIFICACAO RECEBIDA", "1910", "N",
                 "Mercadoria recebida em bonificação\nSem valor comercial");
        natureza(22, "COMPRA DO EXTERIOR RETORNO", "2913", "F");
        natureza(23, "COMPRA USO E CONSUMO", "1556", "F");
        natureza(24, "COMPRA IMPORTACAO", "3102", "F");
        natureza(25, "CONHECIMENTO DE FRETE", "1352", "F");
        Executa(Conexao(), QStringLiteral("insert into TB_CFOP_SIS (CFOP, EST_BX) values ('1556', 'N')"));
        // The emitter's city is what gives the window its state; Nova() checks that it comes out
        // as PR, because the expected CFOPs depend on it.
        Executa(Conexao(), QStringLiteral("insert into TB_EMITENTE (ID_EMITENTE, CNPJ, ID_CIDADE) values (1, "
                                          "'99.888.777/0001-00', 4106902)"));
        // The city table is not emptied above, so the rows may be there already: "update or
        // insert" works in both cases where a plain insert could collide.
        for (const auto &[cidade, nome, uf] :
             {std::tuple{3550308, "São Paulo", "SP"}, {9999999, "Exterior", "EX"}})
            Executa(Conexao(),
                    QStringLiteral(
                        "update or insert into TB_CIDADE_SIS (ID_CIDADE, NOME, SIGLA_UF) values (?, ?, ?)"),
                    {cidade, QString::fromUtf8(nome), QString::fromLatin1(uf)});
        // The Fornecedor() call names no city, so the two updates below move the suppliers to São
        // Paulo and abroad afterwards.
        Fornecedor(200, QStringLiteral("PAULISTA LTDA"), QStringLiteral("PAULISTA"),
                   QStringLiteral("11.444.777/0001-61"));
        Fornecedor(201, QStringLiteral("IMPORT CO"), QStringLiteral("IMPORT"), QString());
        Executa(Conexao(),
                QStringLiteral("update TB_FORNECEDOR set ID_CIDADE = 3550308 where ID_FORNEC = 200"));
        Executa(Conexao(),
                QStringLiteral("update TB_FORNECEDOR set ID_CIDADE = 9999999 where ID_FORNEC = 201"));
    }

    // Opens a purchase whose modal dialogs are replaced by callbacks, so that no test stops
    // waiting for a user. The item editor's callback notes the freight it was offered and answers
    // Rejected, as a cancelled editor would. It captures the fixture, so the window must not
    // outlive the test.
    std::unique_ptr<TFormNFCompra> Nova()
    {
        auto f = Abre();
        // Checked at once: with another store state the CFOP expectations would fail later for a
        // reason hard to trace.
        EXPECT_EQ(f->sEstado, QStringLiteral("PR"));
        f->executaEditorItem = [this](backoffice::items::TFormCadItem &e) {
            fretesOferecidos << e.ValorItemFrete;
            return int(QDialog::Rejected);
        };
        f->executaDialogo = [](QDialog &) { return int(QDialog::Rejected); }; // the origin picker
        // The tests ask for focusWidget() and isVisible(), which mean something only once the
        // window is shown and its pending events have been handled.
        f->show();
        QApplication::processEvents();
        return f;
    }
    // Chooses a supplier by its code. The text is set directly rather than typed, so the Tag is
    // put to 0 by hand before the Enter, and the panel's exit is called directly instead of moving
    // the focus away. Questions raised by the exit come up inside this call.
    void Fornece(TFormNFCompra &f, int id)
    {
        f.fornecedor->EditFornecedor->setFocus();
        f.fornecedor->EditFornecedor->setText(QString::number(id));
        f.fornecedor->EditFornecedor->setProperty("Tag", 0);
        Tecla(f.fornecedor->EditFornecedor, Qt::Key_Return);
        f.fornecedor->PanelFornecedorExit();
    }
    // Types the nature, Enter, and leaves the panel for the buyer.
    void Natureza(TFormNFCompra &f, const QString &texto)
    {
        f.natureza->EditNatOperacao->setFocus();
        Escreve(f.natureza->EditNatOperacao, texto);
        Tecla(f.natureza->EditNatOperacao, Qt::Key_Return);
        // Moving the focus to the buyer is what runs the nature panel's exit, where the CFOP is
        // settled and the questions are asked. hook->answers therefore has to be filled before
        // Natureza() is called.
        f.dblComprador->setFocus();
        QApplication::processEvents();
    }
    // Puts an item straight into the dataset, past the item editor, so that it keeps exactly the
    // CFOP given; post() ends the edit that NovaLinha() leaves open.
    void Item(TFormNFCompra &f, const QString &cfop)
    {
        f.dados.NovaLinha();
        f.dados.cdsNFC_Item.fieldByName(QStringLiteral("ID_IDENTIFICADOR")).setAsInteger(1);
        f.dados.cdsNFC_Item.fieldByName(QStringLiteral("CFOP")).setAsString(cfop);
        f.dados.cdsNFC_Item.post();
    }
    // Reads by row number through valueAt(), which leaves the current item where it was, unlike a
    // first()/next() walk. An invoice without items gives an empty list.
    QStringList CFOPsItens(TFormNFCompra &f)
    {
        QStringList r;
        auto &i = f.dados.cdsNFC_Item;
        for (int l = 0; l < i.recordCount(); ++l)
            r << i.valueAt(l, i.fieldByName(QStringLiteral("CFOP")).index()).toString();
        return r;
    }
    // Lists the questions in the order asked since the hook was installed or last cleared. To look
    // at a single step, a test has to remember the number of entries before it, as the item test
    // does.
    QStringList Perguntas() const
    {
        QStringList r;
        for (const auto &e : hook->entries())
            if (e.question)
                r << e.text;
        return r;
    }
    // The other half of the hook's entries: the messages that want no answer. Together with
    // Perguntas() it covers each recorded entry once.
    QStringList Mensagens() const
    {
        QStringList r;
        for (const auto &e : hook->entries())
            if (!e.question)
                r << e.text;
        return r;
    }
    // Filled by the callback set in Nova(), one value for each time the item editor is opened. An
    // empty list proves that it was not opened, and two windows in one test would add to the same
    // list.
    QList<platform::Currency> fretesOferecidos;
};

// Walks one window through the ways of finding a nature: four digits as a CFOP, other texts as a
// description, the grid by keyboard, and leaving with a text that matches nothing. The steps build
// on each other, since each starts from the focus and the rows the last one left.
TEST_F(FormNFCompraNatureza, PesquisaPorCFOPEPorDescricaoComGradeETeclado)
{
    auto f = Nova();
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("1102")); // the last purchase's nature
    f->natureza->EditNatOperacao->setFocus();
    Escreve(f->natureza->EditNatOperacao, QStringLiteral("2102"));
    // A single match needs no grid: Enter fills the description and the CFOP, writes the nature's
    // ID to the header and passes the focus to the buyer.
    Tecla(f->natureza->EditNatOperacao, Qt::Key_Return);
    EXPECT_EQ(f->natureza->EditNatOperacao->text(), QStringLiteral("COMPRA DE OUTRO ESTADO"));
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("2102"));
    EXPECT_EQ(Cab(*f, "ID_NATOPE"), QStringLiteral("20"));
    EXPECT_EQ(QApplication::focusWidget(), f->dblComprador);

    // five digits or a letter: the description in the checked mode ("Começando com"), nothing found
    for (const char *texto : {"11020", "1102a"}) {
        f->natureza->EditNatOperacao->setFocus();
        Escreve(f->natureza->EditNatOperacao, QString::fromLatin1(texto));
        Tecla(f->natureza->EditNatOperacao, Qt::Key_Return);
        EXPECT_TRUE(f->natureza->cdsNat_Operacao.isEmpty()) << texto;
        // The failed text stays selected with the focus still in the edit, so the next text typed
        // replaces it. The search for "compra" below relies on that and sets no focus of its own.
        EXPECT_EQ(f->natureza->EditNatOperacao->selectedText(), QString::fromLatin1(texto));
    }

    // several matches keep the grid: Down enters it, Enter takes the row
    Escreve(f->natureza->EditNatOperacao, QStringLiteral("compra"));
    Tecla(f->natureza->EditNatOperacao, Qt::Key_Return);
    EXPECT_TRUE(f->natureza->DBGridNatOperacao->isVisible());
    // 132 is the panel's height with the grid open; it falls back to 24 once a row is taken, as
    // checked further down.
    EXPECT_EQ(f->natureza->PanelNatOperacao->height(), 132);
    EXPECT_EQ(f->natureza->EditNatOperacao->selectedText(), QStringLiteral("compra"));
    // At least five because natures 7, 20, 22, 23 and 24 begin with COMPRA; more are allowed, as
    // the base fixture may hold others. The search was typed in lower case, so the match ignores
    // case.
    EXPECT_GE(f->natureza->cdsNat_Operacao.recordCount(), 5);
    Foto(*f, QStringLiteral("TFormNFCompra_naturezas"));
    // One key does two things: the focus enters the grid and the row advances, so the current row
    // is the second and not the first.
    Tecla(f->natureza->EditNatOperacao, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f->natureza->DBGridNatOperacao);
    EXPECT_EQ(f->natureza->cdsNat_Operacao.recNo(), 2);
    // a page down and up in the grid: the edit shows the row reached
    QTest::keyClick(f->natureza->DBGridNatOperacao, Qt::Key_PageDown);
    QApplication::processEvents();
    // How far a page goes depends on how many rows the grid shows, so the test compares positions
    // (beyond 2, then back before this one) instead of fixing a row number.
    const int abaixo = f->natureza->cdsNat_Operacao.recNo();
    EXPECT_GT(abaixo, 2);
    EXPECT_EQ(f->natureza->EditNatOperacao->text(), f->natureza->NaturezaAtual().descricao);
    QTest::keyClick(f->natureza->DBGridNatOperacao, Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_LT(f->natureza->cdsNat_Operacao.recNo(), abaixo);
    EXPECT_EQ(f->natureza->EditNatOperacao->text(), f->natureza->NaturezaAtual().descricao);
    // Delete removes no row; Esc goes back to the search and the invoice stays open
    const int achadas = f->natureza->cdsNat_Operacao.recordCount();
    QTest::keyClick(f->natureza->DBGridNatOperacao, Qt::Key_Delete);
    EXPECT_EQ(f->natureza->cdsNat_Operacao.recordCount(), achadas);
    QTest::keyClick(f->natureza->DBGridNatOperacao, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->natureza->EditNatOperacao);
    EXPECT_TRUE(f->isVisible());
    Tecla(f->natureza->EditNatOperacao, Qt::Key_Down);
    EXPECT_EQ(f->natureza->cdsNat_Operacao.recNo(), 2);
    // Kept before Enter, so that the row taken is compared with what the edit showed while the
    // grid still had the focus.
    const QString segunda = f->natureza->EditNatOperacao->text();
    QTest::keyClick(f->natureza->DBGridNatOperacao, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f->natureza->EditNatOperacao->text(), segunda);
    EXPECT_FALSE(f->natureza->DBGridNatOperacao->isVisible());
    EXPECT_EQ(f->natureza->PanelNatOperacao->height(), 24);

    // a text that names no nature
    f->natureza->EditNatOperacao->setFocus();
    // No Enter this time: leaving the panel has to run the search by itself, find nothing, give
    // the message and clear the edit, so that no unmatched text stays on the invoice.
    Escreve(f->natureza->EditNatOperacao, QStringLiteral("VENDA"));
    f->dblComprador->setFocus();
    EXPECT_TRUE(Mensagens().contains(
        QStringLiteral("É necessário selecionar a natureza de operação para a Nota Fiscal.")));
    EXPECT_TRUE(f->natureza->EditNatOperacao->text().isEmpty());
}

// 1910 has GFR 'N', so leaving the panel writes payment form 1 and plan 1 and disables both lists
// with their labels. A nature with GFR 'F' afterwards has to open the lists again, or the user
// could not choose a payment.
TEST_F(FormNFCompraNatureza, NaturezaSemFinanceiroFixaFormaEPlanoUm)
{
    auto f = Nova();
    Natureza(*f, QStringLiteral("1910"));
    EXPECT_EQ(Cab(*f, "ID_FMAPGTO"), QStringLiteral("1"));
    EXPECT_EQ(Cab(*f, "ID_PARCELA"), QStringLiteral("1"));
    // The casts give the list one element type; combo boxes and labels would not be deduced to a
    // common QWidget pointer.
    for (QWidget *w : {static_cast<QWidget *>(f->fatura->dblFormaPagamento),
                       static_cast<QWidget *>(f->fatura->dblParcelamento),
                       static_cast<QWidget *>(f->fatura->LabelFormaPagamento),
                       static_cast<QWidget *>(f->fatura->LabelParcelamento)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    Natureza(*f, QStringLiteral("1102"));
    EXPECT_TRUE(f->fatura->dblFormaPagamento->isEnabled());
    EXPECT_TRUE(f->fatura->dblParcelamento->isEnabled());
}

// The nature gives the last three digits and the parties' states give the first. Supplier 200 in
// SP turns 1102 into 2102; supplier 123 in PR turns 2102 into 1102; supplier 201 from abroad turns
// 2913 into 1913, the same first digit as inside the state.
TEST_F(FormNFCompraNatureza, CFOPDaNotaPelosEstadosDasPartes)
{
    const struct
    {
        int fornecedor;
        const char *natureza, *cfop;
    } casos[] = {
        {123, "2102", "1102"}, // the store's state, another company
        {201, "2913", "1913"}, // from abroad
        {200, "1102", "2102"}, // another state
        {123, "1102", "1102"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.natureza);
        // A new window for each case, so that neither the supplier nor the CFOP of the case before
        // can influence the next one.
        auto f = Nova();
        // Here the supplier is settled before the nature, so the adjustment happens on leaving the
        // nature panel. The next test covers the opposite order.
        Fornece(*f, c.fornecedor);
        EXPECT_EQ(Cab(*f, "ID_FORNEC"), QString::number(c.fornecedor));
        Natureza(*f, QString::fromLatin1(c.natureza));
        EXPECT_EQ(f->natureza->EditCFOP->text(), QString::fromLatin1(c.cfop));
    }
}

// The nature first, then the supplier: settling each supplier brings the invoice CFOP to its state.
TEST_F(FormNFCompraNatureza, CFOPDaNotaSegueOEstadoDeCadaFornecedorEscolhido)
{
    auto f = Nova();
    Natureza(*f, QStringLiteral("1102"));
    ASSERT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("1102"));
    const struct
    {
        int fornecedor;
        const char *cfop;
    } casos[] = {{200, "2102"}, {123, "1102"}, {200, "2102"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fornecedor);
        Fornece(*f, c.fornecedor);
        EXPECT_EQ(Cab(*f, "ID_FORNEC"), QString::number(c.fornecedor));
        EXPECT_EQ(f->natureza->EditCFOP->text(), QString::fromLatin1(c.cfop));
        // The document keeps its own copy of the CFOP besides the edit on the screen, and both
        // have to change together.
        EXPECT_EQ(f->dados.estado.EditCFOP, QString::fromLatin1(c.cfop));
    }
    // The invoice has no items, so there is nothing to ask about their CFOP.
    EXPECT_TRUE(Perguntas().isEmpty());
}

// Two questions can follow a change of nature, and this test fixes which one comes when. Supplier
// 123 is in PR, so the typed 2102 ends as 1102 on the invoice while 1556 stays as it is.
TEST_F(FormNFCompraNatureza, ItensDaNotaPerguntamSoQuandoDevem)
{
    auto f = Nova();
    Fornece(*f, 123);
    Item(*f, QStringLiteral("2403"));
    Item(*f, QStringLiteral("1102"));
    // 1102 -> 2102 move stock alike: the items' CFOP offered; then the items follow the invoice's
    hook->answers = {AnswerYes, AnswerYes};
    Natureza(*f, QStringLiteral("2102"));
    // One question although two answers were queued: after the first Yes the items carry the
    // invoice's 1102, so the second question has no cause. The inner parentheses keep the macro
    // from splitting the braces at a comma.
    EXPECT_EQ(Perguntas(), (QStringList{kPerguntaTroca}));
    EXPECT_EQ(f->natureza->EditCFOP->text(), QStringLiteral("1102"));
    EXPECT_EQ(CFOPsItens(*f), (QStringList{QStringLiteral("1102"), QStringLiteral("1102")}));
    // The CFOP kept as the old one is that of the typed nature, 2102, and not the 1102 it became
    // through the supplier's state.
    EXPECT_EQ(f->CFOPAntigo(), QStringLiteral("2102"));

    // 2102 -> 1556: another stock kind, no offer; the items differ from the invoice: asked, Yes
    Item(*f, QStringLiteral("2403"));
    // Perguntas() would return the first question as well, so the entries are read from this
    // position on.
    const std::size_t antes = hook->entries().size();
    // Assigning replaces the queue, so the Yes left over from the first change cannot answer here.
    hook->answers = {AnswerYes};
    Natureza(*f, QStringLiteral("1556"));
    QStringList novas;
    for (std::size_t i = antes; i < hook->entries().size(); ++i)
        novas << hook->entries()[i].text;
    EXPECT_EQ(novas, (QStringList{kPerguntaItens}));
    // QStringList(3, x) is three times the same CFOP: the two items changed before and the 2403
    // added since.
    EXPECT_EQ(CFOPsItens(*f), (QStringList(3, QStringLiteral("1556"))));
}

// Covers two effects of leaving the panel: the nature's note goes to the additional information,
// and an import nature ticks the bases.
TEST_F(FormNFCompraNatureza, TextoDaNaturezaUmaVezEImportacaoMarcaAsBases)
{
    auto f = Nova();
    Natureza(*f, QStringLiteral("1910"));
    // A second pass through the panel with the nature unchanged; the note must not be appended
    // again.
    f->natureza->EditNatOperacao->setFocus();
    f->dblComprador->setFocus();
    EXPECT_EQ(f->adicionais->dbredtINF_COMP_EDIT->toPlainText(),
              QStringLiteral("Mercadoria recebida em bonificação\nSem valor comercial"));
    EXPECT_EQ(Cab(*f, "INF_COMP_EDIT"), f->adicionais->dbredtINF_COMP_EDIT->toPlainText());

    Natureza(*f, QStringLiteral("3102"));
    EXPECT_TRUE(f->totais->CheckBoxImpImport->isChecked());
    EXPECT_TRUE(f->totais->CheckBoxIPI->isChecked());
    EXPECT_TRUE(f->totais->chbxDesconto->isChecked());
    // The ticked boxes are also stored in the header as one code: import tax, IPI and discount
    // together give 7.
    EXPECT_EQ(Cab(*f, "CODIGO_BASE"), QStringLiteral("7"));
    EXPECT_TRUE(f->dados.estado.bNFImportacao);
}

// A return nature on a purchase with its supplier's number: numbered in the sale sequence when accepted,
// and then the store's own invoice may use its delivery address.
TEST_F(FormNFCompraNatureza, DevolucaoNaSequenciaDaVendaLiberaOEnderecoDeEntrega)
{
    Executa(Conexao(), QStringLiteral("insert into TB_NAT_OPERACAO (ID_NATOPE, DESCRICAO, CFOP, GFR, STATUS) "
                                      "values (26, 'DEVOLUCAO DE VENDA', '1202', 'F', 'A')"));
    // DEV_RET 'S' marks 1202 as a return, which is what brings up the question about the sale
    // sequence.
    Executa(Conexao(),
            QStringLiteral("insert into TB_CFOP_SIS (CFOP, EST_BX, DEV_RET) values ('1202', 'S', 'S')"));
    auto f = Nova();
    // The supplier's number has to be on the invoice before the nature is chosen, as the question
    // is about replacing it.
    Escreve(f->numero->C4DBEditNF_NUMERO, QStringLiteral("456"));
    ASSERT_TRUE(f->numero->PanelNumeroExit());
    ASSERT_EQ(Cab(*f, "NF_NUMERO"), QStringLiteral("456"));
    EXPECT_FALSE(f->transporte->dbchbxEnderecoEntrega->isEnabled());
    hook->answers = {AnswerYes};
    Natureza(*f, QStringLiteral("1202"));
    EXPECT_EQ(Perguntas(), QStringList{QStringLiteral(
                               "Deseja gerar a nota de compra \rna sequência numérica da nota de venda?")});
    // After the Yes the supplier's 456 is gone and 0 holds its place; model 55 and the electronic
    // flag show that the invoice is now one the store issues.
    EXPECT_EQ(Cab(*f, "NF_NUMERO"), QStringLiteral("0"));
    EXPECT_EQ(Cab(*f, "NF_MODELO"), QStringLiteral("55"));
    EXPECT_TRUE(f->bNFC_Eletronica);
    EXPECT_TRUE(f->transporte->dbchbxEnderecoEntrega->isEnabled());
}

// The freight bill: the carrier's CT-e read into the header.
class FormNFCompraCTe : public FormNFCompraNatureza
{
protected:
    void SetUp() override
    {
        // The inherited setups come first, because the update below acts on suppliers they insert.
        FormNFCompraNatureza::SetUp();
        // the carrier of the CT-e is not registered yet
        Executa(Conexao(),
                QStringLiteral("update TB_FORNECEDOR set CNPJ = null where CNPJ = '11.222.333/0001-81'"));
    }
    // Writes the XML as UTF-8 under a new name each time (cte1.xml, cte2.xml), so a second file
    // never overwrites the first. The QFile closes as the function returns, so the caller gets the
    // path of a complete file.
    QString Arquivo(const QString &xml)
    {
        const QString caminho = pasta.filePath(QStringLiteral("cte%1.xml").arg(++arquivos));
        QFile a(caminho);
        EXPECT_TRUE(a.open(QIODevice::WriteOnly));
        a.write(xml.toUtf8());
        return caminho;
    }
    // Opens a window and leaves the nature panel with 1352, which makes it ask for the CT-e. The
    // file callback is therefore set before Natureza(), and the answers before Frete(). The path
    // is captured by value because the window outlives this function.
    std::unique_ptr<TFormNFCompra> Frete(const QString &xml)
    {
        auto f = Nova();
        const QString caminho = Arquivo(xml);
        f->escolheArquivoXml = [caminho] { return caminho; };
        Natureza(*f, QStringLiteral("1352"));
        return f;
    }
    QTemporaryDir pasta;
    int arquivos = 0;
};

// The full path of an accepted CT-e: key, model, number, series and date go to the header, the
// unknown carrier is registered after a Yes, and the item editor opens with the service value.
TEST_F(FormNFCompraCTe, CTeAssinadoPreencheOCabecalhoERegistraATransportadora)
{
    hook->answers = {AnswerYes};
    // The freight offered to the editor is checked at the end as raw 12345600: with four implied
    // decimals that is 1234,56, the vRec of this CT-e.
    auto f = Frete(CTeTransportadora());
    EXPECT_EQ(Cab(*f, "NFE_ORIGEM"), ChaveCTe(QStringLiteral("0")));
    EXPECT_EQ(Cab(*f, "NF_MODELO"), QStringLiteral("57"));
    EXPECT_EQ(Cab(*f, "NF_NUMERO"), QStringLiteral("123"));
    EXPECT_EQ(Cab(*f, "NF_SERIE"), QStringLiteral("1"));
    EXPECT_EQ(f->dados.CDSNFCOMPRA().fieldByName(QStringLiteral("DT_EMISSAO")).asDateTime().date(),
              QDate(2024, 3, 5));
    EXPECT_EQ(Cab(*f, "ID_FMAPGTO"), QStringLiteral("1"));
    EXPECT_EQ(f->fornecedor->EditFornecedor->text(), QStringLiteral("TRANSPORTADORA RAPIDA LTDA"));
    EXPECT_EQ(f->fornecedor->EditCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_TRUE(
        Perguntas().contains(QStringLiteral("Transportadora não encontrada no cadastro através do CNPJ.\r"
                                            "Deseja incluí-la automaticamente?")));
    // Read from the table and not from the window, to show that the carrier was really recorded
    // and not merely displayed.
    platform::db::Query q(Conexao(),
                          QStringLiteral("select ID_RAMO, OBSERVACAO from TB_FORNECEDOR where CNPJ = "
                                         "'11.222.333/0001-81' and NOME = 'TRANSPORTADORA RAPIDA LTDA'"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(QStringLiteral("ID_RAMO")).asInteger(), 34);
    EXPECT_EQ(q.field(QStringLiteral("OBSERVACAO")).asString(),
              QStringLiteral("Cadastro incluído automaticamente, através de arquivo XML (CTe/Série: 123/0"));
    // the item editor opened with the service value as freight
    EXPECT_EQ(fretesOferecidos, (QList<platform::Currency>{platform::Currency::fromRaw(12345600)}));
    Foto(*f, QStringLiteral("TFormNFCompra_cabecalho_cte"));
}

// Leaving the nature panel again keeps the CT-e read the first time: no second file, no second item.
TEST_F(FormNFCompraCTe, OCTeELidoSoNaPrimeiraSaidaDoPainel)
{
    hook->answers = {AnswerYes};
    auto f = Nova();
    const QString caminho = Arquivo(CTeTransportadora());
    int escolhas = 0;
    // Frete() is not used here because the callback has to count its calls as well as give the
    // path.
    f->escolheArquivoXml = [&escolhas, caminho] {
        ++escolhas;
        return caminho;
    };
    Natureza(*f, QStringLiteral("1352"));
    // The baseline for the loop: one file chosen and one item offered on the first exit.
    ASSERT_EQ(escolhas, 1);
    ASSERT_EQ(fretesOferecidos.size(), 1);
    for (int vez = 0; vez < 2; ++vez) {
        f->natureza->EditNatOperacao->setFocus();
        // Lets the focus change be handled before the next one, so that each turn is a real entry
        // to the panel and a real exit from it.
        QApplication::processEvents();
        f->dblComprador->setFocus();
        QApplication::processEvents();
    }
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(fretesOferecidos.size(), 1);
    EXPECT_EQ(Cab(*f, "NFE_ORIGEM"), ChaveCTe(QStringLiteral("0")));
    EXPECT_EQ(Cab(*f, "NF_NUMERO"), QStringLiteral("123"));
}

// A freight bill is booked to the freight account: the chart-account lookup shows it, and the billing shown
// again afterwards keeps it.
TEST_F(FormNFCompraCTe, OFreteMostraAContaDoConhecimento)
{
    // The parameter is stored in the database and would affect later tests, so its old value is
    // kept here and put back at the end.
    const QString antes = shared::LeParametro(Conexao(), QStringLiteral("CTA_CONHECIMENTO_FRETE"));
    test::items::Parametro(QStringLiteral("CTA_CONHECIMENTO_FRETE"), QStringLiteral("75"));
    // No carrier is registered here; the freight account has to be set regardless of that answer.
    hook->answers = {AnswerNo};
    auto f = Frete(CTeTransportadora());
    // The account lives in three places: the billing, the list on the screen and the document's
    // state. They have to agree, and Atualiza() below must not reset the last one.
    EXPECT_EQ(f->faturamento.dblPlanoContas, 75);
    EXPECT_EQ(f->fatura->dblPlanoContas->currentData().toInt(), 75);
    EXPECT_EQ(f->dados.estado.dblPlanoContas, 75);
    f->fatura->Atualiza();
    EXPECT_EQ(f->dados.estado.dblPlanoContas, 75);
    f->hide();
    // An empty value is treated as a parameter that had no row, so the row is deleted instead of
    // being left behind with an empty text.
    if (antes.isEmpty())
        Executa(Conexao(),
                QStringLiteral("delete from TB_PARAMETRO where INFORMACAO = 'CTA_CONHECIMENTO_FRETE'"));
    else
        test::items::Parametro(QStringLiteral("CTA_CONHECIMENTO_FRETE"), antes);
}

// With No to registering the carrier, the access key is still written, but a message says the rest
// is to be typed and the item editor stays closed.
TEST_F(FormNFCompraCTe, SemTransportadoraSoAChave)
{
    hook->answers = {AnswerNo};
    auto f = Frete(CTeTransportadora());
    EXPECT_EQ(Cab(*f, "NFE_ORIGEM"), ChaveCTe(QStringLiteral("0")));
    EXPECT_TRUE(Mensagens().contains(QStringLiteral(
        "Será importada apenas a chave de acesso.\rDemais informações deverão ser preenchidas.")));
    EXPECT_TRUE(fretesOferecidos.isEmpty());
}

// Separates two outcomes. A file with a DOCTYPE or with a number changed through the fixture's
// callback is refused and leaves the header as it was; one whose amount is altered in the finished
// text gives a warning and is read.
TEST_F(FormNFCompraCTe, RecusadoNadaMudaAdulteradoAvisaELe)
{
    QString doctype = CTeTransportadora();
    doctype.prepend(QStringLiteral("<!DOCTYPE CTe [<!ENTITY x \"y\">]>"));
    const QString outraChave = CTeTransportadora(QStringLiteral("0"), [](QString &x) {
        x.replace(QLatin1String("<nCT>123</nCT>"), QLatin1String("<nCT>124</nCT>"));
    });
    for (const QString &xml : {doctype, outraChave}) {
        // The old hook is released before the new one is installed; in a plain assignment the new
        // one would be created first and the old one destroyed after it. Each file thus starts
        // with an empty record.
        hook.reset();
        hook = test::RecordingMessageHook::install();
        auto f = Frete(xml);
        ASSERT_FALSE(Mensagens().isEmpty());
        // Just the beginning is compared, because the reason that follows differs between the two
        // files. It is the last message, as others may come before it.
        EXPECT_TRUE(
            Mensagens().last().startsWith(QStringLiteral("Não foi possível importar o arquivo XML.\r\r")))
            << qPrintable(Mensagens().last());
        EXPECT_TRUE(Cab(*f, "NFE_ORIGEM").isEmpty());
        // Model 1 instead of 57 shows that nothing of the CT-e reached the header.
        EXPECT_EQ(Cab(*f, "NF_MODELO"), QStringLiteral("1"));
        EXPECT_TRUE(Perguntas().isEmpty());
    }
    hook.reset();
    hook = test::RecordingMessageHook::install();
    hook->answers = {AnswerNo};
    QString adulterado = CTeTransportadora();
    // Replaced after the CT-e was built, so the amount no longer agrees with what was signed.
    adulterado.replace(QLatin1String("<vRec>1234.56</vRec>"), QLatin1String("<vRec>9234.56</vRec>"));
    auto f = Frete(adulterado);
    ASSERT_FALSE(Mensagens().isEmpty());
    // the origin picker the freight nature opens was closed without a choice: its message comes first
    QStringList mensagens = Mensagens();
    EXPECT_EQ(mensagens.takeFirst(),
              QStringLiteral("Para prosseguir utilizando essa natureza de operação, \ré "
                             "necessário selecionar a Nota Fiscal de origem."));
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.first().startsWith(QStringLiteral("Atenção: "))) << qPrintable(mensagens.first());
    // The number shows that the document was read in spite of the warning.
    EXPECT_EQ(Cab(*f, "NF_NUMERO"), QStringLiteral("123"));
}

} // namespace
