/*
 * Lets the user find the purchase's nature of operation and carries that choice through the rest
 * of the invoice. Enter in the edit, a pick from the list and a newly registered nature end in the
 * same search, which loads cdsNat_Operacao; its current row is the nature the other methods read.
 * Accepting a row writes it to the header and moves the focus on, and the panel's exit then works
 * out the CFOPs, import marks, freight, return and stock effects. The exit steps depend on their
 * order: the invoice CFOP is settled first, because later steps read it from EditCFOP. CFOPAntigo
 * in the shared state remembers which CFOP the items were last matched to.
 */
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"

#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_dados_adicionais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_totais_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTimer>

#include "backoffice/documents/purchase/rules/cte_frete_nfcompra.h"
#include "backoffice/documents/purchase/ui/pickers_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/registrations/tax/ui/tax_forms.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/parameters/stock_write_off.h"
#include "shared/routines/settings/schema_folders.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;
using platform::dataset::GridColumn;

namespace {

const QString kSelecioneNatureza =
    QStringLiteral("É necessário selecionar a natureza de operação para a Nota Fiscal.");

// A missing field and a null one both give an empty string, so a numeric column read through
// toInt() becomes 0, which callers treat as "no value".
QString Texto(const platform::dataset::ClientDataSet &ds, const char *campo)
{
    const auto *f = ds.findField(QString::fromLatin1(campo));
    return !f || f->isNull() ? QString() : f->asString();
}

} // namespace

// --- building ------------------------------------------------------------------------------------------

TSecaoNaturezaNFCompra::TSecaoNaturezaNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo)
    : TParteNFCompra(contexto)
{
    Monta(corpo);
}

void TSecaoNaturezaNFCompra::Monta(QWidget *corpo)
{
    LabelNatOperacao = new QLabel(QStringLiteral("Natureza da Operação Principal"), corpo);
    LabelNatOperacao->setObjectName(QStringLiteral("LabelNatOperacao"));
    LabelNatOperacao->move(4, 0);
    // The panel lies over the sections when its grid shows: it belongs to the window itself.
    PanelNatOperacao = new QWidget(&m_janela);
    PanelNatOperacao->setObjectName(QStringLiteral("PanelNatOperacao"));
    PanelNatOperacao->setAutoFillBackground(true);
    // 24 pixels is the closed height; MostraGradeNatureza stretches the panel when the list opens
    // and brings it back to this value.
    PanelNatOperacao->setGeometry(4, 36, 204, 24);
    EditNatOperacao = new QLineEdit(PanelNatOperacao);
    EditNatOperacao->setObjectName(QStringLiteral("EditNatOperacao"));
    EditNatOperacao->setGeometry(0, 1, 178, 21);
    SpeedButtonPesquisaNatOperacao = new QToolButton(PanelNatOperacao);
    SpeedButtonPesquisaNatOperacao->setObjectName(QStringLiteral("SpeedButtonPesquisaNatOperacao"));
    SpeedButtonPesquisaNatOperacao->setText(QStringLiteral("..."));
    // The button never takes the focus, so clicking it does not count as leaving the nature edit
    // and does not set off the panel's exit.
    SpeedButtonPesquisaNatOperacao->setFocusPolicy(Qt::NoFocus);
    SpeedButtonPesquisaNatOperacao->setGeometry(180, 1, 24, 21);
    const TMenuModos modos =
        MenuModosPesquisa(SpeedButtonPesquisaNatOperacao, QStringLiteral("PopupMenuPesquisaNatOperacao"),
                          {"PesquisarCampoInteiroNatOperacao", "PesquisarComecandoComNatOperacao",
                           "PesquisarContendoNatOperacao"},
                          [this] {
                              EditNatOperacao->setFocus();
                              EditNatOperacaoKeyPress();
                          });
    auto *menu = modos.menu;
    mniNatCampoInteiro = modos.campoInteiro;
    mniNatComecandoCom = modos.comecandoCom;
    mniNatContendo = modos.contendo;
    menu->addSeparator();
    mniNatOperacaoIncluir = menu->addAction(QStringLiteral("Nova Natureza da Operação..."));
    mniNatOperacaoIncluir->setObjectName(QStringLiteral("mniNatOperacaoIncluir"));
    connect(mniNatOperacaoIncluir, &QAction::triggered, this,
            &TSecaoNaturezaNFCompra::mniNatOperacaoIncluirClick);
    connect(SpeedButtonPesquisaNatOperacao, &QToolButton::clicked, this,
            [this, menu] { menu->popup(m_janela.posicaoMouse()); });
    dsNat_Operacao = new platform::dataset::DataSource(this);
    // The grid shows the same dataset that NaturezaAtual reads, so moving the dataset's cursor is
    // what changes the chosen nature.
    dsNat_Operacao->setDataSet(&cdsNat_Operacao);
    DBGridNatOperacao = new platform::ui::DBGrid(PanelNatOperacao);
    DBGridNatOperacao->setObjectName(QStringLiteral("DBGridNatOperacao"));
    DBGridNatOperacao->setDataSource(dsNat_Operacao);
    DBGridNatOperacao->setColumns({GridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 140},
                                   GridColumn{QStringLiteral("CFOP"), QStringLiteral("CFOP"), 40}});
    DBGridNatOperacao->hide();
    shared::EscolheNaLista(DBGridNatOperacao, [this] { EscolheNaturezaDaLista(); });
    // In the list: Esc goes back to the search (the invoice stays open), Ctrl and Delete do nothing.
    shared::VoltaParaPesquisaComEsc(DBGridNatOperacao, EditNatOperacao);
    auto *rotulo = new QLabel(QStringLiteral("CFOP"), corpo);
    rotulo->move(212, 0);
    EditCFOP = new QLineEdit(corpo);
    EditCFOP->setObjectName(QStringLiteral("EditCFOP"));
    // Read-only because the CFOP is a result: it is changed through MostraCFOP, which also updates
    // the copy in the model's state.
    EditCFOP->setReadOnly(true);
    EditCFOP->setFocusPolicy(Qt::NoFocus);
    EditCFOP->setGeometry(212, 16, 40, 21);
}

// No value means that none of the three menu modes is checked; the search builder accepts that as
// a case of its own.
std::optional<TModoPesquisa> TSecaoNaturezaNFCompra::ModoPesquisaNatureza() const
{
    if (mniNatCampoInteiro->isChecked())
        return TModoPesquisa::CampoInteiro;
    if (mniNatContendo->isChecked())
        return TModoPesquisa::Contendo;
    if (mniNatComecandoCom->isChecked())
        return TModoPesquisa::ComecandoCom;
    return std::nullopt;
}

// Gives a default nature when the list is closed or has no rows, so callers need no check of their
// own before reading it. CFOP and GFR are trimmed because later rules compare them and look at the
// CFOP's first character.
TNaturezaCompra TSecaoNaturezaNFCompra::NaturezaAtual() const
{
    TNaturezaCompra n;
    if (!cdsNat_Operacao.active() || cdsNat_Operacao.isEmpty())
        return n;
    n.id = Texto(cdsNat_Operacao, "ID_NATOPE").toInt();
    n.descricao = Texto(cdsNat_Operacao, "DESCRICAO");
    n.cfop = Texto(cdsNat_Operacao, "CFOP").trimmed();
    n.gfr = Texto(cdsNat_Operacao, "GFR").trimmed();
    n.observacao = Texto(cdsNat_Operacao, "OBSERVACAO");
    n.idPlanoCta = Texto(cdsNat_Operacao, "ID_PLANOCTA").toInt();
    return n;
}

// Reads the rows by position, so the list's cursor stays where it is. Just the id and the
// description are filled in; whoever needs the CFOP, the account or the text must locate the row
// and call NaturezaAtual.
QList<TNaturezaCompra> TSecaoNaturezaNFCompra::NaturezasDaLista() const
{
    QList<TNaturezaCompra> lista;
    if (!cdsNat_Operacao.active())
        return lista;
    const int id = cdsNat_Operacao.fieldByName(QStringLiteral("ID_NATOPE")).index();
    const int desc = cdsNat_Operacao.fieldByName(QStringLiteral("DESCRICAO")).index();
    for (int i = 0; i < cdsNat_Operacao.recordCount(); ++i) {
        TNaturezaCompra n;
        n.id = cdsNat_Operacao.valueAt(i, id).toInt();
        n.descricao = cdsNat_Operacao.valueAt(i, desc).toString();
        lista << n;
    }
    return lista;
}

// Opens or closes the list by resizing the panel. With the edit at y = 1 and 21 pixels high, its
// bottom is 21, so the grid starts at 23 and gets 127 - 21 = 106 pixels, ending inside the 132 of
// the open panel. Raising the panel keeps the list above the sections it covers.
void TSecaoNaturezaNFCompra::MostraGradeNatureza(bool sim)
{
    DBGridNatOperacao->setVisible(sim);
    PanelNatOperacao->resize(PanelNatOperacao->width(), sim ? 132 : 24);
    if (sim) {
        DBGridNatOperacao->setGeometry(2, EditNatOperacao->geometry().bottom() + 2,
                                       PanelNatOperacao->width() - 5, 127 - EditNatOperacao->height());
        PanelNatOperacao->raise();
    }
}

// The edit and the state copy must change together, since code without access to the widgets can
// see just the state.
void TSecaoNaturezaNFCompra::MostraCFOP(const QString &cfop)
{
    EditCFOP->setText(cfop);
    m_dados.estado.EditCFOP = cfop;
}

// The nature the opening shows (the last purchase's, a recorded purchase's, a return's): its row current
// in the list, its CFOP shown (a recorded purchase's own) and taken as the one the items carry.
void TSecaoNaturezaNFCompra::CarregaNaturezaInicial(const QString &cfopAplicado)
{
    const QString descricao = EditNatOperacao->text();
    if (descricao.trimmed().isEmpty())
        return;
    const std::optional<TNaturezaCompra> n = NaturezaCompraPorDescricao(m_conexao, descricao);
    if (!n)
        return;
    // The list is loaded with the CFOP as search text, so it can hold several natures; the locate
    // by id then makes the right one current, which NaturezaAtual relies on.
    const TPesquisaPainel p = MontaPesquisaNaturezaCompra(n->cfop, TModoPesquisa::ComecandoCom);
    shared::CarregaDataSet(m_conexao, cdsNat_Operacao, p.sql, p.valores);
    cdsNat_Operacao.locate(QStringLiteral("ID_NATOPE"), n->id);
    // Tag 0 is a new purchase. A recorded one keeps the nature id already in its header, and only
    // the display is brought in line.
    if (m_janela.Tag == 0)
        m_dados.GravaCampoCabecalho("ID_NATOPE", n->id);
    MostraCFOP(cfopAplicado.isEmpty() ? n->cfop : cfopAplicado);
    // This is the starting point for the question about the items: the panel's exit compares the
    // nature chosen later with this CFOP. It must be the CFOP shown, not always the nature's own,
    // because a recorded purchase may carry a different one.
    m_dados.estado.CFOPAntigo = cfopAplicado.isEmpty() ? n->cfop : cfopAplicado;
    m_janela.fatura->HabilitaSelecao(!NaturezaFixaPagamento(n->gfr));
}

// --- the search -----------------------------------------------------------------------------------------

void TSecaoNaturezaNFCompra::EditNatOperacaoKeyPress()
{
    // Runs the search and accepts its first row only if the typed text corresponds to it.
    // Otherwise the list stays open with the text selected, ready to be typed over or for Down to
    // enter the list. An accepted row is applied and the focus goes to the buyer field, which
    // takes it out of the panel.
    const TPesquisaPainel p = MontaPesquisaNaturezaCompra(EditNatOperacao->text(), ModoPesquisaNatureza());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shared::CarregaDataSet(m_conexao, cdsNat_Operacao, p.sql, p.valores);
    QApplication::restoreOverrideCursor();
    // NaturezaAtual reads the current row, so the cursor has to be on the first one before the
    // comparison below.
    cdsNat_Operacao.first();
    MostraGradeNatureza(true);
    if (cdsNat_Operacao.isEmpty() || !NaturezaCorresponde(EditNatOperacao->text(), NaturezaAtual())) {
        EditNatOperacao->selectAll();
        return;
    }
    AplicaNaturezaAtual();
    m_janela.dblComprador->setFocus();
}

void TSecaoNaturezaNFCompra::EscolheNaturezaDaLista()
{
    if (cdsNat_Operacao.isEmpty())
        return;
    // The chosen description is put in the edit and searched as if typed, so a pick from the list
    // and Enter in the edit share one path for applying the nature.
    EditNatOperacao->setText(NaturezaAtual().descricao);
    EditNatOperacao->setFocus();
    EditNatOperacaoKeyPress();
}

// Writes the current row to the header and the screen without touching the items; their CFOPs are
// handled when the panel is left.
void TSecaoNaturezaNFCompra::AplicaNaturezaAtual()
{
    const TNaturezaCompra n = NaturezaAtual();
    EditNatOperacao->setText(n.descricao);
    m_dados.GravaCampoCabecalho("ID_NATOPE", n.id);
    MostraCFOP(n.cfop);
    // A nature without an account of its own reads as 0 here, and the account already on the
    // purchase is then left alone. When there is one, the billing section takes it before the
    // invoice part is refreshed.
    if (n.idPlanoCta > 0) {
        m_janela.faturamento.dblPlanoContasExit(n.idPlanoCta);
        m_janela.fatura->Atualiza();
    }
    m_janela.fatura->TravaPagamento(NaturezaFixaPagamento(n.gfr));
}

bool TSecaoNaturezaNFCompra::FiltraTecla(QObject *objeto, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == EditNatOperacao) {
        if (enter) {
            EditNatOperacaoKeyPress();
            return true;
        }
        if (tecla->key() == Qt::Key_Insert) {
            mniNatOperacaoIncluirClick();
            return true;
        }
        // Down enters the open list and advances one row in the same stroke: right after a search
        // the first row is current, so the edit shows the second. With the list hidden, Down goes
        // to the next field instead.
        if (tecla->key() == Qt::Key_Down) {
            if (DBGridNatOperacao->isVisible() &&
                PanelNatOperacao->height() > EditNatOperacao->height() + 2) {
                DBGridNatOperacao->setFocus();
                cdsNat_Operacao.next();
                EditNatOperacao->setText(NaturezaAtual().descricao);
            } else {
                m_janela.FocaProximo();
            }
            return true;
        }
        return false;
    }
    if (objeto == DBGridNatOperacao) {
        // a key held with Ctrl does not reach the list either
        if (tecla->modifiers() & Qt::ControlModifier)
            return true;
        // The arrows move the dataset here and are consumed, so the grid does not move a second
        // time and the edit can show the new description at once.
        if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) {
            if (tecla->key() == Qt::Key_Up)
                cdsNat_Operacao.prior();
            else
                cdsNat_Operacao.next();
            EditNatOperacao->setText(NaturezaAtual().descricao);
            return true;
        }
        // the grid's own moves (a page up or down): the edit shows the row reached
        if (tecla->key() == Qt::Key_PageUp || tecla->key() == Qt::Key_PageDown)
            QTimer::singleShot(0, this, [this] {
                // Runs after the grid has handled the page key, because before that the cursor is
                // still on the old row. The list may have been closed in the meantime, and the
                // edit is then left as it is.
                if (DBGridNatOperacao->isVisible())
                    EditNatOperacao->setText(NaturezaAtual().descricao);
            });
    }
    return false;
}

// --- leaving the panel ----------------------------------------------------------------------------------

void TSecaoNaturezaNFCompra::PanelNatOperacaoExit()
{
    // Applies the nature in numbered steps. An empty or unknown nature ends the method early,
    // which also skips the CFOP, freight, text and tax steps further down.
    auto &e = m_dados.estado;
    const bool notaNova = m_janela.Tag == 0;
    const bool temItens = m_dados.cdsNFC_Item.active() && !m_dados.cdsNFC_Item.isEmpty();
    const QString ufFornecedor =
        TCadastrosNFCompra(m_conexao).ParteFornecedor(m_dados.CampoCabecalho("ID_FORNEC").toInt()).uf;
    // 1. the items' CFOP after another nature
    if (cdsNat_Operacao.active() && !cdsNat_Operacao.isEmpty()) {
        // The rule compares the CFOP the items were last matched to with the new nature's, and
        // decides whether to ask and which CFOP the items would get. CFOPAntigo moves on only
        // after a Yes; after a No, the next exit compares with the same old CFOP again.
        const QString cfopNatureza = NaturezaAtual().cfop;
        const TTrocaNaturezaItens troca = CFOPItensTrocaNatureza(m_conexao, e.CFOPAntigo, cfopNatureza,
                                                                 ufFornecedor, m_janela.sEstado, temItens);
        if (troca.pergunta &&
            shared::CaixaMensagem(
                QStringLiteral("Deseja alterar o CFOP dos itens da nota para o CFOP da nova "
                               "natureza da operação?"),
                QStringLiteral("Atenção"),
                platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
            auto &itens = m_dados.cdsNFC_Item;
            itens.checkBrowseMode();
            // The loop moves the cursor through the lines, so the user's current line is noted
            // here and restored afterwards.
            const int atual = itens.recNo();
            for (itens.first(); !itens.eof(); itens.next()) {
                itens.edit();
                itens.fieldByName(QStringLiteral("CFOP")).setAsString(troca.cfopItens);
                itens.post();
            }
            itens.setRecNo(atual);
            e.CFOPAntigo = cfopNatureza;
        }
    }
    // 2.-5. the nature named by the edit
    e.bNFImportacao = false;
    MostraGradeNatureza(false);
    if (EditNatOperacao->text().trimmed().isEmpty()) {
        // There is no focus widget when the application itself has lost the focus; the exit then
        // ends without a message and without pulling the focus back.
        if (QApplication::focusWidget()) {
            shared::MostraMensagem(kSelecioneNatureza, platform::MessageKind::Information);
            EditNatOperacao->setFocus();
        }
        return;
    }
    // Happens when the panel is left before any search was run: the list is loaded with no text
    // and no mode so that the edit's text has rows to be matched against.
    if (!cdsNat_Operacao.active()) {
        const TPesquisaPainel p = MontaPesquisaNaturezaCompra(QString(), std::nullopt);
        shared::CarregaDataSet(m_conexao, cdsNat_Operacao, p.sql, p.valores);
    }
    // recNo() counts from 1 and the list from 0, hence the - 1: the third record is index 2.
    const std::optional<TNaturezaCompra> achada =
        NaturezaDoTexto(NaturezasDaLista(), cdsNat_Operacao.recNo() - 1, EditNatOperacao->text());
    if (!achada) {
        shared::MostraMensagem(kSelecioneNatureza, platform::MessageKind::Information);
        EditNatOperacao->clear();
        EditNatOperacao->setFocus();
        return;
    }
    // The match carries just id and description, so its row is made current and read again in
    // full.
    cdsNat_Operacao.locate(QStringLiteral("ID_NATOPE"), achada->id);
    const TNaturezaCompra natureza = NaturezaAtual();
    // a nature taken by its text alone shows its own CFOP
    if (EditCFOP->text().trimmed().isEmpty() || m_dados.CampoCabecalho("ID_NATOPE").toInt() != natureza.id)
        MostraCFOP(natureza.cfop);
    // Must come after the test above, which compares the header's previous nature with this one;
    // written earlier, the two ids would be equal and a changed nature would keep the old CFOP on
    // screen.
    m_dados.GravaCampoCabecalho("ID_NATOPE", natureza.id);
    EditNatOperacao->setText(natureza.descricao);
    m_janela.itens->btnDevolucao->setText(shared::CFOPEntradaRemessaRetorno(EditCFOP->text())
                                              ? QStringLiteral("Retorno")
                                              : QStringLiteral("Devolução"));
    // 7.-8. by the nature's first digit
    const QChar digito = natureza.cfop.isEmpty() ? QChar() : natureza.cfop.at(0);
    // An import nature shows the import mark and, on a new purchase whose tax base has not been
    // altered, also sets the tax and discount marks and the base code. A recorded purchase keeps
    // its marks.
    if (NaturezaImportacao(natureza.cfop)) {
        e.bNFImportacao = true;
        m_janela.totais->CheckBoxImpImport->show();
        if (notaNova && !e.bAlterouBaseBCICMS) {
            m_janela.totais->CheckBoxImpImport->setChecked(true);
            m_janela.totais->CheckBoxIPI->setChecked(true);
            m_janela.totais->chbxDesconto->setChecked(true);
            m_dados.GravaCampoCabecalho("CODIGO_BASE", kCodigoBaseImportacao);
        }
    } else if (digito != u'1' && digito != u'2') {
        // Unchecked before it is hidden, so that a mark the user can no longer see does not stay
        // set. An empty CFOP has a null first digit and comes here as well.
        m_janela.totais->CheckBoxImpImport->setChecked(false);
        m_janela.totais->CheckBoxImpImport->hide();
    } else {
        // CFOPs starting with 1 or 2 are entries from the same state or from another one, so the
        // invoice CFOP may have to differ from the nature's. From here on the steps read EditCFOP,
        // not natureza.cfop.
        AplicaCFOPNota(natureza);
    }
    // 9. a freight bill: its origin invoices and the carrier's CT-e, once, while its origin picker is not
    // made yet (the first click makes it, and it stays for the save)
    m_janela.itens->BitBtnLigacaoOutraNF->setEnabled(false);
    if (shared::CFOPTransporte(EditCFOP->text()) && !m_janela.itens->PesquisaOrigem() && notaNova) {
        m_janela.itens->BitBtnLigacaoOutraNF->setEnabled(true);
        m_janela.itens->BitBtnLigacaoOutraNFClick();
        // The freight account comes from a parameter; an empty or non-numeric value is passed on
        // as 0.
        m_janela.fatura->MostraPlanoContas(
            shared::LeParametro(m_conexao, QStringLiteral("CTA_CONHECIMENTO_FRETE")).trimmed().toInt());
        // While the window is still being shown, the origin invoices are offered but no CT-e file
        // is asked for.
        if (!m_janela.bshowing)
            ImportaCTeFrete();
    }
    // 10. a purchase return numbered in the sale sequence
    if (notaNova && !e.bperguntou_emitir_nfvenda && !m_janela.bNFC_Eletronica &&
        m_dados.CampoCabecalho("NF_NUMERO").toLongLong() != 0 &&
        shared::CfopEhDevolucao(m_conexao, nullptr, EditCFOP->text())) {
        // Set before asking, so the question is put once whatever the answer is; the panel can be
        // left many times.
        e.bperguntou_emitir_nfvenda = true;
        if (shared::CaixaMensagem(
                QStringLiteral("Deseja gerar a nota de compra \rna sequência numérica da nota de "
                               "venda?"),
                QStringLiteral("Devolução de Compra"),
                platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes) {
            // The window and the model's state each hold these two flags, and they are set in
            // pairs to stay equal. The typed number is dropped to 0 because it belonged to the
            // other numbering, and the model becomes 55, the electronic invoice.
            m_janela.bNFC_Eletronica = true;
            e.bNFC_Eletronica = true;
            m_janela.bconfirmou_emitir_nfvenda = true;
            e.bconfirmou_emitir_nfvenda = true;
            m_dados.GravaCampoCabecalho("NF_NUMERO", 0);
            m_dados.GravaCampoCabecalho("NF_MODELO", QStringLiteral("55"));
            // the store issues it: its delivery address may be used
            m_janela.transporte->dbchbxEnderecoEntrega->setEnabled(true);
        }
    }
    // 11.-13.
    AplicaTextoDaNatureza(natureza);
    // Taken from the CFOP as it stands after the steps above, which may differ from the nature's.
    sBaixaEstoque = shared::TipoBaixaEstoqueCFOP(EditCFOP->text(), m_conexao);
    // The first exit that gets this far just sets the flag, so opening the window does not
    // recompute the taxes; exits that returned early do not count.
    if (bCalcExit_pnlOperacao)
        m_janela.CalculaImpostosTela();
    bCalcExit_pnlOperacao = true;
}

// Gathers what decides the invoice CFOP (supplier, issuer, delivery address, own issue) into a
// plain struct, lets the rule choose, shows the result and then brings the items of a new purchase
// in line with it.
void TSecaoNaturezaNFCompra::AplicaCFOPNota(const TNaturezaCompra &natureza)
{
    auto &e = m_dados.estado;
    TPartesCFOP p;
    p.cfopAtual = EditCFOP->text();
    p.cfopNatureza = natureza.cfop;
    p.ufEmitente = m_janela.sEstado;
    const TCadastrosNFCompra cadastros(m_conexao);
    const TParteFornecedor fornecedor =
        cadastros.ParteFornecedor(m_dados.CampoCabecalho("ID_FORNEC").toInt());
    // The supplier counts as given only when it is registered and its edit still has text; a
    // cleared edit is treated as no supplier even if the header keeps the id.
    p.fornecedorInformado =
        fornecedor.informado && !m_janela.fornecedor->EditFornecedor->text().trimmed().isEmpty();
    p.ufFornecedor = fornecedor.uf;
    p.cnpjFornecedor = fornecedor.cnpj;
    p.cnpjEmitente = cadastros.CnpjEmitente();
    p.notaPropria = m_janela.bNFC_Eletronica;
    p.ufEnderecoEntrega = m_dados.CampoCabecalho("UF_ENDERECO_ENTREGA");
    p.enderecoEntrega = m_dados.CampoCabecalho("ENDERECO_ENTREGA");
    // A header without a value is read as "N", which leaves the delivery mark off.
    if (p.enderecoEntrega.isEmpty())
        p.enderecoEntrega = QStringLiteral("N");
    p.entregaMarcada = p.enderecoEntrega == QLatin1String("S");
    const TCFOPNota cfop = CFOPNotaPelaNatureza(p);
    // When the rule forces the in-state CFOP, the list is loaded again around the nature whose
    // description is in the edit and its row made current. If no nature has that description, the
    // list stays as it was.
    if (cfop.forcadoEstadual)
        if (const auto exata = NaturezaCompraPorDescricao(m_conexao, EditNatOperacao->text()); exata) {
            const TPesquisaPainel q = MontaPesquisaNaturezaCompra(exata->cfop, TModoPesquisa::ComecandoCom);
            shared::CarregaDataSet(m_conexao, cdsNat_Operacao, q.sql, q.valores);
            cdsNat_Operacao.locate(QStringLiteral("ID_NATOPE"), exata->id);
        }
    MostraCFOP(cfop.cfop);
    // the items of a new purchase follow the invoice CFOP
    if (m_janela.Tag != 0 || m_janela.bshowing || !m_dados.cdsNFC_Item.active() ||
        m_dados.cdsNFC_Item.isEmpty())
        return;
    auto &itens = m_dados.cdsNFC_Item;
    itens.checkBrowseMode();
    const int atual = itens.recNo();
    // The CFOPs are collected in line order, and the lists the rule returns are read back by the
    // same position, so both walks must go over the same lines in the same order.
    QStringList cfops;
    for (itens.first(); !itens.eof(); itens.next())
        cfops << Texto(itens, "CFOP");
    const TCFOPItens ajuste = AjustaCFOPItens(cfops, cfop.cfop);
    bool atribui = false;
    if (ajuste.diferentes)
        atribui =
            shared::CaixaMensagem(QStringLiteral("CFOP da nota diferente dos itens.\rDeseja atribuir o CFOP "
                                                 "para todos os itens lançados?"),
                                  QStringLiteral("Alteração de CFOP"),
                                  platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes;
    // The rule returns two lists: one with its own adjustments and one with the invoice CFOP
    // assigned. A No still writes the first, so lines can change without a Yes.
    const QStringList &novos = atribui ? ajuste.atribuidos : ajuste.cfops;
    int i = 0;
    // Lines whose CFOP already matches are not edited or posted.
    for (itens.first(); !itens.eof(); itens.next(), ++i)
        if (Texto(itens, "CFOP") != novos.at(i)) {
            itens.edit();
            itens.fieldByName(QStringLiteral("CFOP")).setAsString(novos.at(i));
            itens.post();
        }
    itens.setRecNo(atual);
    // Assigning the CFOP to the lines of a purchase that came from a sale return breaks its tie to
    // that return: the editable additional data is cleared, the account goes back to the goods
    // purchase one, and both copies of the return's id are zeroed.
    if (atribui && m_janela.ID_NFDevolucaoVenda > 0) {
        m_janela.adicionais->LimpaDadosAdicionaisEditaveis();
        m_janela.fatura->MostraPlanoContas(
            shared::LeParametro(m_conexao, QStringLiteral("CTA_COMPRA_MERC")).trimmed().toInt(), true);
        m_janela.ID_NFDevolucaoVenda = 0;
        e.FID_NFDevolucaoVenda = 0;
    }
}

void TSecaoNaturezaNFCompra::AplicaTextoDaNatureza(const TNaturezaCompra &natureza)
{
    TSecaoDadosAdicionaisNFCompra &adicionais = *m_janela.adicionais;
    // An empty text becomes an empty list; split() alone would return one empty line, and the
    // comparisons below would see a difference that is not there.
    const auto linhas = [](const QTextEdit *t) {
        const QString texto = t->toPlainText();
        return texto.isEmpty() ? QStringList() : texto.split(u'\n');
    };
    const TTextoNaturezaAplicado r =
        AplicaTextoNatureza(natureza.id, natureza.observacao, textoNatureza,
                            linhas(adicionais.dbredtINF_COMP_EDIT), linhas(adicionais.dbredtINF_COMP_FIXA));
    // The state is kept from one call to the next, so the rule can take into account what an
    // earlier nature left in the texts.
    textoNatureza = r.estado;
    if (r.linhasEdit != linhas(adicionais.dbredtINF_COMP_EDIT))
        adicionais.dbredtINF_COMP_EDIT->setPlainText(r.linhasEdit.join(u'\n')); // writes INF_COMP_EDIT
    // The widgets are rewritten only on a real change, since setPlainText resets the cursor and
    // the undo history. This fixed text is also written to the header explicitly.
    if (r.linhasFixa != linhas(adicionais.dbredtINF_COMP_FIXA)) {
        adicionais.dbredtINF_COMP_FIXA->setPlainText(r.linhasFixa.join(u'\n'));
        m_dados.GravaCampoCabecalho("INF_COMP_FIXA", adicionais.dbredtINF_COMP_FIXA->toPlainText());
    }
}

// --- quick registration ---------------------------------------------------------------------------------

void TSecaoNaturezaNFCompra::SaiDoPainel()
{
    // Leaving the panel opens message boxes and moves the focus, which can report the same exit
    // while it is still running; the nested call returns here.
    if (m_saindo)
        return;
    m_saindo = true;
    PanelNatOperacaoExit();
    m_saindo = false;
}

void TSecaoNaturezaNFCompra::mniNatOperacaoIncluirClick()
{
    TFormCadUmaNatureza form(&m_janela);
    if (m_janela.executaDialogo(form) != QDialog::Accepted)
        return;
    // The new nature goes through the normal search, so it is read from the database and applied
    // like one that was typed.
    EditNatOperacao->setText(form.natureza.descricao);
    EditNatOperacao->setFocus();
    EditNatOperacaoKeyPress();
}

// --- the carrier's CT-e ---------------------------------------------------------------------------------

void TSecaoNaturezaNFCompra::ImportaCTeFrete()
{
    // A window with no file chooser set and a cancelled choice both give an empty path, and end
    // with the same message as a file that does not exist.
    const QString arquivo = m_janela.escolheArquivoXml ? m_janela.escolheArquivoXml() : QString();
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) {
        shared::MostraMensagem(QStringLiteral("Arquivo XML não localizado ou inválido."),
                               platform::MessageKind::Information);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TCTeFrete cte = LeCTeFrete(arquivo, shared::PastaSchemasCTe());
    QApplication::restoreOverrideCursor();
    if (!cte.lido) {
        shared::MostraMensagem(QStringLiteral("Não foi possível importar o arquivo XML.\r\r") + cte.erro,
                               platform::MessageKind::Warning);
        return;
    }
    // A warning does not stop the import; only a file that could not be read does.
    if (!cte.aviso.isEmpty())
        shared::MostraMensagem(cte.aviso, platform::MessageKind::Warning);
    m_dados.GravaCampoCabecalho("NFE_ORIGEM", cte.chave);
    m_dados.GravaCampoCabecalho("NF_MODELO", cte.modelo);
    m_dados.GravaCampoCabecalho("NF_NUMERO", cte.numero);
    m_dados.GravaCampoCabecalho("NF_SERIE", cte.serie);
    // The CT-e gives a date alone; with a null time, QDateTime stores midnight of that day.
    m_dados.GravaCampoCabecalho("DT_EMISSAO", QDateTime(cte.emissao, QTime()));
    m_janela.fornecedor->EditFornecedor->setText(cte.cnpjEmitente);
    m_janela.fornecedor->EditFornecedor->setProperty("Tag", 0);
    m_janela.fornecedor->PesquisaFornecedor();
    int idTransportadora = 0;
    // With no match or a single one, the carrier is found or registered from the CT-e. With two or
    // more, the user is only warned and the id stays 0, so the import stops below, with the header
    // fields already filled in.
    if (!m_janela.fornecedor->cdsFornecedor.active() || m_janela.fornecedor->cdsFornecedor.recordCount() < 2)
        idTransportadora = CadastraTransportadoraCTe(m_conexao, cte);
    else
        AvisaVariosFornecedores();
    m_dados.GravaCampoCabecalho("ID_FMAPGTO", 1);
    m_dados.GravaCampoCabecalho("ID_PARCELA", 1);
    m_janela.itens->BitBtnIncluir->setFocus();
    if (idTransportadora <= 0) {
        shared::MostraMensagem(
            QStringLiteral("Será importada apenas a chave de acesso.\rDemais informações deverão "
                           "ser preenchidas."),
            platform::MessageKind::Information);
        return;
    }
    // The supplier is searched again, this time by the id obtained, and the supplier panel's exit
    // runs only if that search succeeds.
    m_janela.fornecedor->EditFornecedor->setText(QString::number(idTransportadora));
    m_janela.fornecedor->EditFornecedor->setProperty("Tag", 0);
    if (m_janela.fornecedor->PesquisaFornecedor())
        m_janela.fornecedor->PanelFornecedorExit();
    // Set before the editor is opened, because the editor proposes this value for the line it is
    // about to create.
    m_janela.itens->cValorItemFrete = cte.valorFrete;
    m_janela.itens->BitBtnNovoClick();
}

} // namespace tavil::backoffice::purchase_form
