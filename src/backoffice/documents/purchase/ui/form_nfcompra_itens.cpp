/*
 * Runs the item side of the purchase window: adding, changing and deleting lines, editing a line's
 * import declaration and picking an origin or adjustment invoice. The add and change handlers put
 * the current row of dados.cdsNFC_Item in insert or edit state and hand it to AbreEditorItem,
 * which posts or cancels it. Afterwards they recalculate the taxes and refresh the buttons; adding
 * and deleting also regenerate the instalments. Import declarations sit in a second dataset, tied
 * to the items by ID_NFCITEM.
 */
#include "backoffice/documents/purchase/ui/form_nfcompra_apoio.h"
#include "backoffice/documents/purchase/ui/secao_faturamento_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_fornecedor_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_natureza_nfcompra.h"
#include "backoffice/documents/purchase/ui/secao_transporte_nfcompra.h"

#include <QPointer>

#include "backoffice/documents/lines/tax_indicator.h"
#include "backoffice/documents/lines/ui/form_cad_item.h"
#include "backoffice/documents/purchase/rules/ajuste_nfcompra.h"
#include "backoffice/documents/purchase/rules/itens_nfcompra.h"
#include "backoffice/documents/purchase/ui/pickers_nfcompra.h"
#include "backoffice/registrations/tax/ui/declaracao_importacao_form.h"
#include "platform/ui/modal_result.h"
#include "shared/routines/business/stock_locations.h"

namespace tavil::backoffice::purchase_form {

using namespace tela;
using platform::dataset::ClientDataSet;
using platform::dataset::DataSetState;

namespace {

// A missing field and a null one both give an empty string, so callers can compare the text or
// call toInt on it (giving 0) without a check of their own.
QString Texto(const ClientDataSet &ds, const char *campo)
{
    const auto *f = ds.findField(QString::fromLatin1(campo));
    return !f || f->isNull() ? QString() : f->asString();
}

// The fields both datasets have, copied from the current row of `de` into the current row of `para`.
void CopiaCampos(const ClientDataSet &de, ClientDataSet &para)
{
    // The loop walks the target's fields, so fields that exist only in the source are ignored and
    // target fields unknown to the source keep their value. ID_NFCITEM is copied like the rest,
    // which is why AbreDeclaracaoImportacao sets it again after each copy.
    for (int i = 0; i < para.fieldCount(); ++i) {
        auto &f = para.field(i);
        if (const auto *origem = de.findField(f.fieldName()))
            f.setValue(origem->value());
    }
}

} // namespace

void TFormNFCompra::AtualizaBotoesItens()
{
    // The active check comes first so that a closed dataset is never asked whether it is empty.
    const bool temLinhas = dados.cdsNFC_Item.active() && !dados.cdsNFC_Item.isEmpty();
    BitBtnIncluir->setEnabled(true);
    BitBtnIncluir->setToolTip(QString());
    for (QPushButton *b : {BitBtnAlterar, BitBtnExcluir}) {
        b->setEnabled(temLinhas);
        b->setToolTip(QString());
    }
    DBGridListaProdutos->setToolTip(QStringLiteral("%1 lançamento(s)").arg(dados.cdsNFC_Item.recordCount()));
}

void TFormNFCompra::CalculaImpostosTela()
{
    // The calculation receives only the model and the connection, not the widgets, so the CFOP on
    // screen has to be put into the shared state first.
    dados.estado.EditCFOP = natureza->EditCFOP->text().trimmed();
    purchase::CalculaImpostos(dados, m_conexao);
    transporte->MostraTipoFrete();
}

// The editor on the current line (a new one appended "I" in insert state, or the line in edit state).
int TFormNFCompra::AbreEditorItem(bool novaLinha)
{
    auto &e = dados.estado;
    ClientDataSet &item = dados.cdsNFC_Item;
    // The item number is taken before the editor runs because it keys the stock locations both
    // when they are loaded here and when they are written back after the post.
    const int numItem = dados.NumItemAtual();
    shared::TProdutoLocais &locaisEditor = *dados.LocaisEditor();
    // The editor's location list is shared through dados. It is cleared here and again on both
    // ways out, so the locations of one line cannot show up in the next.
    locaisEditor.produtoLocais.clear();
    // Only an existing line has stored locations to load. The editor works on a copy, and the
    // document's list is replaced only after acceptance, so cancelling leaves it as it was.
    if (!novaLinha && Texto(item, "CONTROLA_LOCAIS") == QLatin1String("S"))
        shared::CopiaLocaisDoItem(locaisEditor.produtoLocais, dados.prodLocaisDoc().produtoLocais, numItem);
    items::TFormCadItem f(this, m_conexao, dados);
    f.Tag = items::kModoCompra;
    f.ValorItemFrete = cValorItemFrete;
    f.scliente_uf = sEstado;
    f.semitente_uf = ufEmitente;
    f.scfop_ultimo = natureza->EditCFOP->text().trimmed();
    f.sAlteracao = novaLinha ? QString() : QStringLiteral("S");
    f.bDevSemVinculo = dados.estado.bDevol_SemVinculo;
    // An empty FINALIDADE converts to 0, so the line then does not count as an adjustment.
    f.bAjusteCompra = dados.CampoCabecalho("FINALIDADE").toInt() > 0;
    f.modoPesquisa = fornecedor->ModoPesquisa().value_or(TModoPesquisa::ComecandoCom);
    // The callback is set only when the units form is registered.
    if (shared::FormularioInstalado(QStringLiteral("TFormCadUni_Medidas")))
        f.AbreCadastroUnidades = [this]() -> QString {
            // The form is opened in the retained mode because the new unit is read from its
            // property after it closes, and this code then deletes it. The QPointer turns null if
            // the form is already gone, in which case the result is empty and the delete does
            // nothing.
            QPointer<QWidget> unidades;
            shared::AbreFormularioRegistrado(QStringLiteral("TFormCadUni_Medidas"),
                                             shared::TModoAbertura::ModalRetido, this, unidades);
            const QString nova = unidades ? unidades->property("snovaunidade").toString() : QString();
            delete unidades.data();
            return nova;
        };
    // Called by hand once all the inputs above are set and before the dialog runs.
    f.FormShow();
    const int resultado = executaEditorItem(f);
    // Reset however the editor ended, so the freight value serves a single run of the editor.
    cValorItemFrete = {};
    if (resultado != QDialog::Accepted) {
        // A row that is already back in browse state has nothing pending. Otherwise the cancel
        // drops an appended row or restores an edited one.
        if (item.state() != DataSetState::Browse)
            item.cancel();
        locaisEditor.produtoLocais.clear();
        return resultado;
    }
    if (item.state() != DataSetState::Browse)
        item.post();
    e.bValorItemAlterado = true;
    // The flag is read again because the editor may have changed it since the test on entry; what
    // counts now is the posted value.
    if (Texto(item, "CONTROLA_LOCAIS") == QLatin1String("S"))
        shared::SubstituiLocaisDoItem(dados.prodLocaisDoc().produtoLocais, locaisEditor.produtoLocais,
                                      numItem);
    locaisEditor.produtoLocais.clear();
    // Kept for the next new line: BitBtnNovoClick seeds its VLR_BC_ICMS_DG from this text.
    e.sVLR_BC_ICMS_DG = Texto(item, "VLR_BC_ICMS_DG");
    return resultado;
}

// Opens the editor for one new line after another until a line is not accepted or the item limit
// is reached. Taxes and instalments are worked out once at the end, not after each line.
void TFormNFCompra::BitBtnNovoClick()
{
    auto &e = dados.estado;
    for (;;) {
        if (LimiteItensAtingido(dados.cdsNFC_Item.recordCount()))
            break;
        if (natureza->EditCFOP->text().trimmed().isEmpty()) {
            shared::MostraMensagem(
                QStringLiteral("Campo %1 deve ser preenchido.").arg(natureza->LabelNatOperacao->text()),
                platform::MessageKind::Information);
            return;
        }
        // This is the base of the last accepted line. If that line ended with 150.00, the new one
        // opens with 150.00 already filled in.
        const QString baseDigitada = e.sVLR_BC_ICMS_DG;
        dados.NovaLinha();
        const int numItem = dados.NumItemAtual();
        dados.cdsNFC_Item.fieldByName(QStringLiteral("VLR_BC_ICMS_DG")).setAsString(baseDigitada);
        // the nature's ICMS rate and base for the store's state
        if (!sEstado.isEmpty() && natureza->cdsNat_Operacao.active() && !natureza->cdsNat_Operacao.isEmpty())
            if (const auto *cti = natureza->cdsNat_Operacao.findField(QStringLiteral("ID_CTI"));
                cti && !cti->isNull()) {
                const items::TTaxaEstadoLinha taxa =
                    items::LeTaxaUF(m_conexao, cti->asString(), ufEmitente, sEstado, sEstado);
                if (taxa.encontrada) {
                    // Each value is written only when the lookup has one, so a null rate does not
                    // wipe what the new row already holds. The base percentage below follows the
                    // same rule independently.
                    if (taxa.aliquota.isValid() && !taxa.aliquota.isNull())
                        dados.cdsNFC_Item.fieldByName(QStringLiteral("POR_ICMS")).setValue(taxa.aliquota);
                    if (taxa.baseCalculada.isValid() && !taxa.baseCalculada.isNull())
                        dados.cdsNFC_Item.fieldByName(QStringLiteral("POR_BC_ICMS"))
                            .setValue(taxa.baseCalculada);
                }
            }
        // the item's import-declaration row: a copy of the last one, else an empty one
        ClientDataSet &di = dados.cdsDeclaracaoImportacao;
        if (!di.active())
            di.createDataSet();
        // The values are captured before the append, because appending moves the current row from
        // the last declaration to the new blank one.
        std::vector<QVariant> ultima;
        if (!di.isEmpty()) {
            di.last();
            for (int i = 0; i < di.fieldCount(); ++i)
                ultima.push_back(di.field(i).value());
        }
        di.append();
        for (int i = 0; i < int(ultima.size()); ++i)
            di.field(i).setValue(ultima.at(std::size_t(i)));
        // The copy above also brought the previous item's ID_NFCITEM, so the key must be set after
        // it. Otherwise two declarations would point to the same item.
        di.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(numItem);
        di.post();
        // AbreEditorItem has already cancelled the item row, but the declaration was posted before
        // the editor opened and has to be removed here. Lines accepted in earlier rounds stay,
        // which is why the totals and instalments are still refreshed.
        if (AbreEditorItem(true) != QDialog::Accepted) {
            if (di.locate(QStringLiteral("ID_NFCITEM"), numItem))
                di.deleteRecord();
            CalculaImpostosTela();
            AtualizaBotoesItens();
            faturamento.RegeneraParcelas();
            fatura->Atualiza();
            (dados.cdsNFC_Item.isEmpty() ? static_cast<QWidget *>(transporte->dblTransportadora)
                                         : DBGridListaProdutos)
                ->setFocus();
            return;
        }
        AtualizaBotoesItens();
    }
    // Reached only through the break at the item limit; the other exits return from inside the
    // loop.
    CalculaImpostosTela();
    AtualizaBotoesItens();
    faturamento.RegeneraParcelas();
    fatura->Atualiza();
}

void TFormNFCompra::BitBtnAlterarClick()
{
    ClientDataSet &item = dados.cdsNFC_Item;
    if (!BitBtnAlterar->isEnabled() || item.isEmpty())
        return;
    const int idNFCItem = Texto(item, "ID_NFCITEM").toInt();
    // Tag is 0 for a new invoice, as PanelNumeroExit also reads it, so the check for sold serial
    // numbers is made only for an existing one.
    if (Tag != 0 && SeriaisVendidosItem(m_conexao, idNFCItem)) {
        shared::MostraMensagem(kSeriaisVendidos, platform::MessageKind::Information);
        return;
    }
    // Remembered before the edit starts, because the comparisons after the editor need the old
    // values and the row then holds the new ones.
    const QString total = Texto(item, "VLR_TOTAL"), unidade = Texto(item, "UNI_MEDIDA"),
                  descricao = Texto(item, "DESCRICAO");
    item.edit();
    if (AbreEditorItem(false) == QDialog::Accepted) {
        auto &e = dados.estado;
        e.sDescItemAlterado =
            Texto(item, "DESCRICAO") != descricao ? QStringLiteral("S") : QStringLiteral("N");
        if (Texto(item, "VLR_TOTAL") != total)
            e.bValorItemAlterado = true;
        // The unit is stored for this supplier and product code only when it really changed: going
        // from UN to CX writes it, accepting the line with UN untouched does not.
        if (Texto(item, "UNI_MEDIDA") != unidade)
            GravaUnidadeFornecedor(m_conexao, Texto(item, "ID_IDENTIFICADOR").toInt(),
                                   dados.CampoCabecalho("ID_FORNEC").toInt(),
                                   Texto(item, "COD_NO_FORNECEDOR"), Texto(item, "UNI_MEDIDA"));
    }
    CalculaImpostosTela();
    AtualizaBotoesItens();
}

void TFormNFCompra::BitBtnExcluirClick()
{
    if (!BitBtnExcluir->isEnabled() || dados.cdsNFC_Item.isEmpty())
        return;
    if (shared::CaixaMensagem(QStringLiteral("Confirma a exclusão?"),
                              QStringLiteral("Remoção do item selecionado"),
                              platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return;
    // With an outcome other than Excluido, the changed flag, taxes and instalments are left alone.
    if (ExcluiItemCompra(m_conexao, dados) != TExclusaoItem::Excluido)
        return;
    dados.estado.bValorItemAlterado = true;
    CalculaImpostosTela();
    AtualizaBotoesItens();
    faturamento.RegeneraParcelas();
    fatura->Atualiza();
}

// The line's import declaration in its dialog: the purchase's row of that item (appended when missing),
// written back on OK.
void TFormNFCompra::AbreDeclaracaoImportacao(int numItem)
{
    ClientDataSet &di = dados.cdsDeclaracaoImportacao;
    if (!di.active())
        di.createDataSet();
    TFDeclaracaoImportacao d(this, &m_conexao);
    // This gives the dialog's dataset the table's columns. The row being edited is the one
    // appended below, not one read from the table.
    d.QRYALTERACAO->setSql(QStringLiteral("select * from TB_NFC_ITEM_IMPORTACAO where ID_NFCITEM = -1"));
    d.CDSALTERACAO.open();
    d.CDSALTERACAO.append();
    // Run before the copy, so that the values of an existing declaration win over whatever this
    // step fills in.
    d.CDSALTERACAOAfterInsert();
    // A successful locate also leaves di on the item's row, and the edit after the dialog relies
    // on that position.
    const bool tinha = di.locate(QStringLiteral("ID_NFCITEM"), numItem);
    if (tinha)
        CopiaCampos(di, d.CDSALTERACAO);
    d.CDSALTERACAO.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(numItem);
    // Up to here only the dialog's own dataset has been changed, so leaving without OK keeps the
    // purchase's declarations as they were.
    if (executaDialogo(d) != QDialog::Accepted || !d.CDSALTERACAO.active() || d.CDSALTERACAO.isEmpty())
        return;
    if (tinha)
        di.edit();
    else
        di.append();
    CopiaCampos(d.CDSALTERACAO, di);
    di.fieldByName(QStringLiteral("ID_NFCITEM")).setAsInteger(numItem);
    di.post();
    dados.estado.bDI = true;
}

// --- the origin and adjustment pickers -------------------------------------------------------------------

void TFormNFCompra::BitBtnLigacaoOutraNFClick()
{
    // The click is ignored while the window is still showing or closing, and while the picker is
    // already on screen.
    if (!BitBtnLigacaoOutraNF->isEnabled() || bshowing || m_fechando || (m_origem && m_origem->isVisible()))
        return;
    // The picker is created on first use and then reused for as long as the window keeps it.
    if (!m_origem)
        m_origem = std::make_unique<TFormNFCompra_Pesquisa_Origem>(this, m_conexao);
    if (executaDialogo(*m_origem) != platform::ui::mrOk) {
        shared::MostraMensagem(
            QStringLiteral("Para prosseguir utilizando essa natureza de operação, \ré necessário "
                           "selecionar a Nota Fiscal de origem."),
            platform::MessageKind::Information);
        natureza->EditNatOperacao->setFocus();
    }
}

void TFormNFCompra::BitBtnNFeAjusteClick()
{
    if (bshowing || m_fechando)
        return;
    TFNFCompraAjuste ajuste(this, m_conexao);
    // Deleting is offered only when the header holds the id of a stored record; an empty field
    // converts to 0 and disables the button.
    ajuste.btnExcluir->setEnabled(dados.CampoCabecalho("INFFISCO_ID_NFCCOMPL").toInt() > 0);
    const int resultado = executaDialogo(ajuste);
    switch (resultado) {
    case platform::ui::mrOk:
        idNFVendaAjuste = ajuste.IdNFVenda();
        dados.GravaCampoCabecalho("INFFISCO_INF_ADIC", ajuste.InformacaoFisco());
        // Without a chosen sale the field is set to null, not 0, so the header never holds an id
        // that is no id.
        dados.GravaCampoCabecalho("INFFISCO_ID_NFVENDA",
                                  idNFVendaAjuste > 0 ? QVariant(idNFVendaAjuste) : QVariant());
        dados.GravaCampoCabecalho("FINALIDADE", ajuste.Finalidade());
        break;
    // The dialog answers mrAbort to ask for deletion. The fields below are reset only after the
    // stored records are gone; if that fails, they keep their values and the user is warned.
    case platform::ui::mrAbort:
        // the link and the fiscal information go together or not at all
        if (!purchase::ExcluiAjusteNFCompra(m_conexao, dados.CampoCabecalho("INFFISCO_ID_NFCCOMPL").toInt(),
                                            dados.CampoCabecalho("INFFISCO_ID_NFEFISCO").toInt())) {
            shared::MostraMensagem(purchase::kMsgNaoFoiPossivelExcluir, platform::MessageKind::Warning);
            break;
        }
        idNFVendaAjuste = 0;
        dados.GravaCampoCabecalho("INFFISCO_INF_ADIC", QVariant());
        dados.GravaCampoCabecalho("FINALIDADE", 0);
        break;
    default:
        break;
    }
}

} // namespace tavil::backoffice::purchase_form
