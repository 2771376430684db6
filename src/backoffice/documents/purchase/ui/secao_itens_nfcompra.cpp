/*
 * Runs the item list of the purchase window: a grid over the purchase's item dataset, with buttons
 * and keys to add, change and delete lines. Add and change both go through AbreEditorItem, which
 * works on the dataset's current row, so the caller must first append that row or put it in edit
 * state. On acceptance the row is posted and its stock locations replace the document's; otherwise
 * the row is cancelled. The handlers then recalculate the window's taxes and refresh the buttons,
 * and adding or deleting also rebuilds the installments. Import declarations are kept in a
 * parallel dataset, tied to a line by the item number in ID_NFCITEM.
 */
#include "backoffice/documents/purchase/ui/secao_itens_nfcompra.h"

#include "backoffice/documents/purchase/ui/devolucao_venda_nfcompra.h"
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include <QCheckBox>
#include <QPointer>
#include <QRegularExpression>

#include "backoffice/documents/lines/tax_indicator.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/purchase/rules/cadastros_nfcompra.h"
#include "backoffice/documents/purchase/rules/itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/pickers_nfcompra.h"
#include "backoffice/registrations/tax/ui/declaracao_importacao_form.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/business/stock_locations.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;
using platform::dataset::GridColumn;

namespace {

// A missing field and a null one both read as an empty string, so a test such as CONTROLA_LOCAIS
// == "S" is simply false for either.
QString Texto(const ClientDataSet &ds, const char *campo)
{
    const auto *f = ds.findField(QString::fromLatin1(campo));
    return !f || f->isNull() ? QString() : f->asString();
}

// The fields both datasets have, copied from the current row of `de` into the current row of `para`.
void CopiaCampos(const ClientDataSet &de, ClientDataSet &para)
{
    // The loop runs over the target's fields, so a field that `de` lacks keeps the value it had.
    // ID_NFCITEM is copied like the others, which is why AbreDeclaracaoImportacao writes the item
    // number again after a copy. The caller puts `para` in a writable state beforehand and posts
    // it afterwards.
    for (int i = 0; i < para.fieldCount(); ++i) {
        auto &f = para.field(i);
        if (const auto *origem = de.findField(f.fieldName()))
            f.setValue(origem->value());
    }
}

} // namespace

TSecaoItensNFCompra::TSecaoItensNFCompra(const TContextoParteNFCompra &contexto, QWidget *corpo)
    : TParteNFCompra(contexto)
{
    Monta(corpo);
}

// Defined in this file, where the picker type held by m_origem is complete, as deleting it through
// a unique_ptr requires.
TSecaoItensNFCompra::~TSecaoItensNFCompra() = default;

// Creates the widgets as children of `c`, which therefore deletes them; positions come later from
// Dispoe. Alterar and Excluir start disabled and stay so until AtualizaBotoesItens finds a line.
void TSecaoItensNFCompra::Monta(QWidget *c)
{
    DBGridListaProdutos = new platform::ui::DBGrid(c);
    DBGridListaProdutos->setObjectName(QStringLiteral("DBGridListaProdutos"));
    auto *dsNFC_Item = new platform::dataset::DataSource(this);
    dsNFC_Item->setDataSet(&m_dados.cdsNFC_Item);
    DBGridListaProdutos->setDataSource(dsNFC_Item);
    DBGridListaProdutos->setColumns(
        {GridColumn{QStringLiteral("NUM_ITEM"), QStringLiteral("Item"), 35},
         GridColumn{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300},
         GridColumn{QStringLiteral("QTD_ITEM"), QStringLiteral("Qtd."), 70},
         GridColumn{QStringLiteral("VLR_UNIT"), QStringLiteral("Unitário"), 90},
         GridColumn{QStringLiteral("VLR_TOTAL"), QStringLiteral("Total"), 90}});
    BitBtnIncluir = new QPushButton(QStringLiteral("&Incluir"), c);
    BitBtnIncluir->setObjectName(QStringLiteral("BitBtnIncluir"));
    connect(BitBtnIncluir, &QPushButton::clicked, this, &TSecaoItensNFCompra::BitBtnNovoClick);
    BitBtnAlterar = new QPushButton(QStringLiteral("&Alterar"), c);
    BitBtnAlterar->setObjectName(QStringLiteral("BitBtnAlterar"));
    BitBtnAlterar->setEnabled(false);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TSecaoItensNFCompra::BitBtnAlterarClick);
    BitBtnExcluir = new QPushButton(QStringLiteral("&Excluir"), c);
    BitBtnExcluir->setObjectName(QStringLiteral("BitBtnExcluir"));
    BitBtnExcluir->setEnabled(false);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TSecaoItensNFCompra::BitBtnExcluirClick);
    bitbtnImportarXML = new QPushButton(QStringLiteral("Importar NFe"), c);
    bitbtnImportarXML->setObjectName(QStringLiteral("bitbtnImportarXML"));
    connect(bitbtnImportarXML, &QPushButton::clicked, &m_janela, &TFormNFCompra::bitbtnImportarXMLClick);
    // the origin invoices of a freight bill
    BitBtnLigacaoOutraNF = new QPushButton(QStringLiteral("Vincular NF"), c);
    BitBtnLigacaoOutraNF->setObjectName(QStringLiteral("BitBtnLigacaoOutraNF"));
    BitBtnLigacaoOutraNF->setEnabled(false);
    connect(BitBtnLigacaoOutraNF, &QPushButton::clicked, this,
            &TSecaoItensNFCompra::BitBtnLigacaoOutraNFClick);
    // the picker of the items to return
    btnDevolucao = new QPushButton(QStringLiteral("Devolução"), c);
    btnDevolucao->setObjectName(QStringLiteral("btnDevolucao"));
    connect(btnDevolucao, &QPushButton::clicked, this,
            [this] { m_janela.devolucaoVenda->btnDevolucaoClick(); });
    DBCheckBoxProd_Rev = new QCheckBox(QStringLiteral("Produtos para revenda"), c);
    DBCheckBoxProd_Rev->setObjectName(QStringLiteral("DBCheckBoxProd_Rev"));
    // toggled also fires when EntraItens calls setChecked. Comparing with the header first means
    // that loading a stored "S" into an unchecked box does not write "S" back.
    connect(DBCheckBoxProd_Rev, &QCheckBox::toggled, this, [this](bool marcado) {
        if (m_dados.CampoCabecalho("PROD_REV") != (marcado ? QLatin1String("S") : QLatin1String("N")))
            m_dados.GravaCampoCabecalho("PROD_REV", marcado ? QStringLiteral("S") : QStringLiteral("N"));
    });
}

void TSecaoItensNFCompra::EntraItens()
{
    QString digitos =
        TCadastrosNFCompra(m_conexao).ParteFornecedor(m_dados.CampoCabecalho("ID_FORNEC").toInt()).cnpj;
    // The document may be stored with its mask. 00.000.000/0000-00 leaves 14 digits and counts as
    // a company; a CPF leaves 11 and does not.
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    const bool pessoaJuridica = digitos.size() == 14;
    // With the box hidden the user could not clear an old "S", so the header is set to "N" here.
    // This comes before setChecked, which reads the header again.
    if (!pessoaJuridica && m_dados.CampoCabecalho("PROD_REV") != QLatin1String("N"))
        m_dados.GravaCampoCabecalho("PROD_REV", QStringLiteral("N"));
    DBCheckBoxProd_Rev->setChecked(m_dados.CampoCabecalho("PROD_REV") == QLatin1String("S"));
    DBCheckBoxProd_Rev->setVisible(pessoaJuridica);
}

void TSecaoItensNFCompra::Dispoe(int h)
{
    // The bottom 28 pixels are kept for the button row: with h = 200 the grid is 172 high and the
    // buttons start at 175. The lower bound of 0 avoids a negative height when the section is
    // collapsed or very short.
    DBGridListaProdutos->setGeometry(4, 0, kLargura - 12, std::max(0, h - 28));
    DBCheckBoxProd_Rev->setGeometry(6, h - 25, 160, 22);
    bitbtnImportarXML->setGeometry(kLargura - 510, h - 25, 95, 22);
    BitBtnLigacaoOutraNF->setGeometry(kLargura - 410, h - 25, 75, 22);
    btnDevolucao->setGeometry(kLargura - 330, h - 25, 75, 22);
    BitBtnIncluir->setGeometry(kLargura - 250, h - 25, 75, 22);
    BitBtnAlterar->setGeometry(kLargura - 170, h - 25, 75, 22);
    BitBtnExcluir->setGeometry(kLargura - 90, h - 25, 75, 22);
}

void TSecaoItensNFCompra::AtualizaBotoesItens()
{
    // active() is tested first, so a dataset not yet opened counts as having no lines.
    const bool temLinhas = m_dados.cdsNFC_Item.active() && !m_dados.cdsNFC_Item.isEmpty();
    BitBtnIncluir->setEnabled(true);
    BitBtnIncluir->setToolTip(QString());
    for (QPushButton *b : {BitBtnAlterar, BitBtnExcluir}) {
        b->setEnabled(temLinhas);
        b->setToolTip(QString());
    }
    DBGridListaProdutos->setToolTip(
        QStringLiteral("%1 lançamento(s)").arg(m_dados.cdsNFC_Item.recordCount()));
}

// The editor on the current line (a new one appended "I" in insert state, or the line in edit state).
int TSecaoItensNFCompra::AbreEditorItem(bool novaLinha)
{
    auto &e = m_dados.estado;
    ClientDataSet &item = m_dados.cdsNFC_Item;
    // Taken before the editor opens; the same number later selects which locations of the document
    // are replaced.
    const int numItem = m_dados.NumItemAtual();
    shared::TProdutoLocais &locaisEditor = *m_dados.LocaisEditor();
    // The editor works on its own copy of the locations: emptied here, then filled from the
    // document for an existing line that controls them. Cancelling just discards the copy, and the
    // document's locations stay as they were.
    locaisEditor.produtoLocais.clear();
    if (!novaLinha && Texto(item, "CONTROLA_LOCAIS") == QLatin1String("S"))
        shared::CopiaLocaisDoItem(locaisEditor.produtoLocais, m_dados.prodLocaisDoc().produtoLocais, numItem);
    items::TFormCadItem f(&m_janela, m_conexao, m_dados);
    f.Tag = items::kModoCompra;
    f.ValorItemFrete = cValorItemFrete;
    f.scliente_uf = m_janela.sEstado;
    f.semitente_uf = m_janela.ufEmitente;
    f.scfop_ultimo = m_janela.natureza->EditCFOP->text().trimmed();
    f.sAlteracao = novaLinha ? QString() : QStringLiteral("S");
    f.bDevSemVinculo = m_dados.estado.bDevol_SemVinculo;
    f.bAjusteCompra = m_dados.CampoCabecalho("FINALIDADE").toInt() > 0;
    f.modoPesquisa = m_janela.fornecedor->ModoPesquisa().value_or(TModoPesquisa::ComecandoCom);
    // The editor gets a way to open the unit registration when that form is installed; otherwise
    // the callback stays unset.
    if (shared::FormularioInstalado(QStringLiteral("TFormCadUni_Medidas")))
        f.AbreCadastroUnidades = [this]() -> QString {
            // The form outlives its modal run so that the new unit can be read from its
            // snovaunidade property, and is deleted here afterwards. QPointer turns null if the
            // form is destroyed earlier; the result is then an empty string and the delete does
            // nothing.
            QPointer<QWidget> unidades;
            shared::AbreFormularioRegistrado(QStringLiteral("TFormCadUni_Medidas"),
                                             shared::TModoAbertura::ModalRetido, &m_janela, unidades);
            const QString nova = unidades ? unidades->property("snovaunidade").toString() : QString();
            delete unidades.data();
            return nova;
        };
    f.FormShow();
    const int resultado = m_janela.executaEditorItem(f);
    // The freight value serves a single opening of the editor; resetting it, whatever the result,
    // keeps it from reaching the next line.
    cValorItemFrete = {};
    if (resultado != QDialog::Accepted) {
        // The state is tested because the editor may already have left insert or edit mode by
        // itself; the post further down is guarded for the same reason.
        if (item.state() != DataSetState::Browse)
            item.cancel();
        locaisEditor.produtoLocais.clear();
        return resultado;
    }
    if (item.state() != DataSetState::Browse)
        item.post();
    e.bValorItemAlterado = true;
    if (Texto(item, "CONTROLA_LOCAIS") == QLatin1String("S"))
        shared::SubstituiLocaisDoItem(m_dados.prodLocaisDoc().produtoLocais, locaisEditor.produtoLocais,
                                      numItem);
    locaisEditor.produtoLocais.clear();
    // Remembered for the next new line, which BitBtnNovoClick starts with this same ICMS base.
    e.sVLR_BC_ICMS_DG = Texto(item, "VLR_BC_ICMS_DG");
    return resultado;
}

void TSecaoItensNFCompra::BitBtnNovoClick()
{
    auto &e = m_dados.estado;
    // One click enters several lines: after an accepted line the loop opens another, until the
    // editor is cancelled, the item limit is reached or the CFOP is empty.
    for (;;) {
        if (LimiteItensAtingido(m_dados.cdsNFC_Item.recordCount()))
            break;
        if (m_janela.natureza->EditCFOP->text().trimmed().isEmpty()) {
            shared::MostraMensagem(QStringLiteral("Campo %1 deve ser preenchido.")
                                       .arg(m_janela.natureza->LabelNatOperacao->text()),
                                   platform::MessageKind::Information);
            return;
        }
        // Read before NovaLinha, so the value carried over is the one left by the last accepted
        // line.
        const QString baseDigitada = e.sVLR_BC_ICMS_DG;
        m_dados.NovaLinha();
        const int numItem = m_dados.NumItemAtual();
        m_dados.cdsNFC_Item.fieldByName(QStringLiteral("VLR_BC_ICMS_DG")).setAsString(baseDigitada);
        // the nature's ICMS rate and base for the store's state
        if (!m_janela.sEstado.isEmpty() && m_janela.natureza->cdsNat_Operacao.active() &&
            !m_janela.natureza->cdsNat_Operacao.isEmpty())
            if (const auto *cti = m_janela.natureza->cdsNat_Operacao.findField(QStringLiteral("ID_CTI"));
                cti && !cti->isNull()) {
                const items::TTaxaEstadoLinha taxa = items::LeTaxaUF(
                    m_conexao, cti->asString(), m_janela.ufEmitente, m_janela.sEstado, m_janela.sEstado);
                if (taxa.encontrada) {
                    // Rate and base are applied independently: a rate of 12 with a null base fills
                    // POR_ICMS and leaves POR_BC_ICMS as NovaLinha set it.
                    if (taxa.aliquota.isValid() && !taxa.aliquota.isNull())
                        m_dados.cdsNFC_Item.fieldByName(QStringLiteral("POR_ICMS")).setValue(taxa.aliquota);
                    if (taxa.baseCalculada.isValid() && !taxa.baseCalculada.isNull())
                        m_dados.cdsNFC_Item.fieldByName(QStringLiteral("POR_BC_ICMS"))
                            .setValue(taxa.baseCalculada);
                }
            }
        // the item's import-declaration row: a copy of the last one, else an empty one
        ClientDataSet &di = m_dados.cdsDeclaracaoImportacao;
        if (!di.active())
            di.createDataSet();
        // The values are held outside the dataset because append moves the current row, after
        // which the last declaration could no longer be read through di.field.
        std::vector<QVariant> ultima;
        if (!di.isEmpty()) {
            di.last();
            for (int i = 0; i < di.fieldCount(); ++i)
                ultima.push_back(di.field(i).value());
        }
        di.append();
        for (int i = 0; i < int(ultima.size()); ++i)
            di.field(i).setValue(ultima.at(std::size_t(i)));
        // Must follow the copy, which brought the previous item's number: for item 2 the copied 1
        // is replaced by 2. Otherwise two rows would answer to item 1 and none to item 2.
        di.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(numItem);
        di.post();
        if (AbreEditorItem(true) != QDialog::Accepted) {
            // The declaration was posted before the editor opened, so a cancelled line has to take
            // its row away again, or it would remain without an item.
            if (di.locate(QStringLiteral("ID_NFCITEM"), numItem))
                di.deleteRecord();
            // Needed even after a cancel, since earlier turns of the loop may have added lines.
            // Focus then moves on to the carrier if the purchase has no items, or back to the
            // grid.
            m_janela.CalculaImpostosTela();
            AtualizaBotoesItens();
            m_janela.faturamento.RegeneraParcelas();
            m_janela.fatura->Atualiza();
            (m_dados.cdsNFC_Item.isEmpty() ? static_cast<QWidget *>(m_janela.transporte->dblTransportadora)
                                           : DBGridListaProdutos)
                ->setFocus();
            return;
        }
        AtualizaBotoesItens();
    }
    // Reached when the item limit ends the loop; a cancelled editor has already done these steps
    // and returned.
    m_janela.CalculaImpostosTela();
    AtualizaBotoesItens();
    m_janela.faturamento.RegeneraParcelas();
    m_janela.fatura->Atualiza();
}

void TSecaoItensNFCompra::BitBtnAlterarClick()
{
    ClientDataSet &item = m_dados.cdsNFC_Item;
    // Enter in the grid calls this handler directly, so the button's enabled state has to be
    // checked here as well.
    if (!BitBtnAlterar->isEnabled() || item.isEmpty())
        return;
    const int idNFCItem = Texto(item, "ID_NFCITEM").toInt();
    // Checked before item.edit(), so a refusal leaves the line in its browse state with nothing to
    // undo.
    if (m_janela.Tag != 0 && SeriaisVendidosItem(m_conexao, idNFCItem)) {
        shared::MostraMensagem(kSeriaisVendidos, platform::MessageKind::Information);
        return;
    }
    // The old texts are kept because the editor changes this same row; after acceptance the
    // previous values could not be read from it.
    const QString total = Texto(item, "VLR_TOTAL"), unidade = Texto(item, "UNI_MEDIDA"),
                  descricao = Texto(item, "DESCRICAO");
    item.edit();
    if (AbreEditorItem(false) == QDialog::Accepted) {
        auto &e = m_dados.estado;
        e.sDescItemAlterado =
            Texto(item, "DESCRICAO") != descricao ? QStringLiteral("S") : QStringLiteral("N");
        if (Texto(item, "VLR_TOTAL") != total)
            e.bValorItemAlterado = true;
        // A changed unit, say from "UN" to "CX", is also recorded for this supplier and its own
        // product code, not just on the line.
        if (Texto(item, "UNI_MEDIDA") != unidade)
            GravaUnidadeFornecedor(m_conexao, Texto(item, "ID_IDENTIFICADOR").toInt(),
                                   m_dados.CampoCabecalho("ID_FORNEC").toInt(),
                                   Texto(item, "COD_NO_FORNECEDOR"), Texto(item, "UNI_MEDIDA"));
    }
    m_janela.CalculaImpostosTela();
    AtualizaBotoesItens();
}

void TSecaoItensNFCompra::BitBtnExcluirClick()
{
    if (!BitBtnExcluir->isEnabled() || m_dados.cdsNFC_Item.isEmpty())
        return;
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão?"),
                              QStringLiteral("Remoção do item selecionado"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // Any outcome other than Excluido leaves taxes, installments and the changed flag untouched.
    if (ExcluiItemCompra(m_conexao, m_dados) != TExclusaoItem::Excluido)
        return;
    m_dados.estado.bValorItemAlterado = true;
    m_janela.CalculaImpostosTela();
    AtualizaBotoesItens();
    m_janela.faturamento.RegeneraParcelas();
    m_janela.fatura->Atualiza();
}

// The line's import declaration in its dialog: the purchase's row of that item (appended when missing),
// written back on OK.
void TSecaoItensNFCompra::AbreDeclaracaoImportacao(int numItem)
{
    ClientDataSet &di = m_dados.cdsDeclaracaoImportacao;
    if (!di.active())
        di.createDataSet();
    TFDeclaracaoImportacao d(&m_janela, &m_conexao);
    // This query gives the dialog's dataset its fields; the row to edit is appended below. The
    // user thus works on a separate copy, and the purchase's declaration does not change until OK.
    d.QRYALTERACAO->setSql(TCadastrosNFCompra::SqlDeclaracaoImportacaoVazia());
    d.CDSALTERACAO.open();
    d.CDSALTERACAO.append();
    // Called before the stored declaration is copied in, so that existing values overwrite
    // whatever the insert step filled.
    d.CDSALTERACAOAfterInsert();
    // Besides telling whether a row exists, locate makes it current; the edit after the dialog
    // relies on that position.
    const bool tinha = di.locate(QStringLiteral("ID_NFCITEM"), numItem);
    if (tinha)
        CopiaCampos(di, d.CDSALTERACAO);
    d.CDSALTERACAO.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(numItem);
    if (m_janela.executaDialogo(d) != QDialog::Accepted || !d.CDSALTERACAO.active() ||
        d.CDSALTERACAO.isEmpty())
        return;
    if (tinha)
        di.edit();
    else
        di.append();
    CopiaCampos(d.CDSALTERACAO, di);
    // Set again after the copy back, so the row stays tied to this item whatever number the
    // dialog's row holds.
    di.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(numItem);
    di.post();
    m_dados.estado.bDI = true;
}

// --- the origin picker -------------------------------------------------------------------

void TSecaoItensNFCompra::BitBtnLigacaoOutraNFClick()
{
    // Ignored while the window is still showing or is closing, and while the picker is already
    // visible, so a second call cannot open it again.
    if (!BitBtnLigacaoOutraNF->isEnabled() || m_janela.bshowing || m_janela.Fechando() ||
        (m_origem && m_origem->isVisible()))
        return;
    // Built on first use and kept by the section, so later openings reuse the same form.
    if (!m_origem)
        m_origem = std::make_unique<TFormNFCompra_Pesquisa_Origem>(&m_janela, m_conexao);
    // Leaving without a choice puts the focus back on the nature of operation, so the user can
    // pick another one or try again.
    if (m_janela.executaDialogo(*m_origem) != platform::ui::mrOk) {
        shared::MostraMensagem(
            QStringLiteral("Para prosseguir utilizando essa natureza de operação, \ré necessário "
                           "selecionar a Nota Fiscal de origem."),
            platform::MessageKind::Information);
        m_janela.natureza->EditNatOperacao->setFocus();
    }
}

// Handles keys of the item grid alone; true means the key was consumed, and false lets it go on to
// its normal handling.
bool TSecaoItensNFCompra::FiltraTecla(QObject *objeto, QKeyEvent *tecla)
{
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == DBGridListaProdutos) {
        if (tecla->key() == Qt::Key_Insert) {
            BitBtnNovoClick();
            return true;
        }
        if (enter) {
            BitBtnAlterarClick();
            return true;
        }
        if (tecla->key() == Qt::Key_Delete) {
            // Ctrl+Delete is consumed without deleting anything, so the grid does not receive it
            // either; plain Delete goes through the confirmation.
            if (!(tecla->modifiers() & Qt::ControlModifier))
                BitBtnExcluirClick();
            return true;
        }
        return false;
    }
    return false;
}

} // namespace tavil::backoffice::purchase_form
