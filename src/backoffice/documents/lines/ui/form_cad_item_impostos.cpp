// The line-item editor's taxes: the CFOP and its rules, the tax indicator, the import declaration, the
// chart of accounts and the pre-invoice lock.
#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

// Switches widgets off and has no path that switches them back on. AplicaRegrasCFOP can enable the
// quantity again, so this lock has to run after it to hold.
void TFormCadItem::TravaPreFatura()
{
    if (Tag != kModoVenda || !PreFaturaCadItem)
        return;
    // a pre-invoice line keeps its product, quantities, values, FCP, tabs and bill flag
    for (QWidget *w :
         {PanelProduto, static_cast<QWidget *>(KvDBEditQuantidade), static_cast<QWidget *>(cbUnidade),
          static_cast<QWidget *>(KvDBEditUnitario), static_cast<QWidget *>(KvDBEditDesc),
          static_cast<QWidget *>(KvDBEditTotalItem), static_cast<QWidget *>(dbedtPOR_FCP),
          static_cast<QWidget *>(PageControl1), static_cast<QWidget *>(chbxIncluirFatura)})
        w->setEnabled(false);
}

// Import declarations belong to the purchase side, so a sale returns at once. The host gets the
// line's NUM_ITEM and does the rest.
void TFormCadItem::BitBtnDeclaracaoImportacaoClick()
{
    if (Tag == kModoVenda)
        return;
    m_hospede.DeclaracaoImportacao(InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM")));
}

// Takes the snapshot that AplicaRegrasCFOP compares against when the user leaves the combo: the
// code before the change and how that code moves stock.
void TFormCadItem::dblCFOPEnter()
{
    if (Tag != kModoVenda)
        return;
    const QString cfop = TextoCampo(m_hospede.Linhas(), QStringLiteral("CFOP"));
    // Cleared first, because an empty movement tells AplicaRegrasCFOP to skip the serial check. It
    // is filled again just for a serialised product that has serials listed.
    scfop_movimento.clear();
    scfop_anterior = cfop;
    if (CampoProduto("GRADE_SERIE") == QLatin1String("S") && seriais->CheckListBoxSerial->count() > 0)
        scfop_movimento = shared::TipoBaixaEstoqueCFOP(cfop, m_conexao);
}

// Copies the combo's code to the line when it differs, then runs the rules even if nothing
// changed, so the widgets match the line either way.
void TFormCadItem::dblCFOPExit()
{
    ClientDataSet &l = m_hospede.Linhas();
    const QString escolhido = dblCFOP->currentData().toString();
    if (!escolhido.isEmpty() && escolhido != TextoCampo(l, QStringLiteral("CFOP"))) {
        // A line in Insert or Edit is already open for writing; calling edit() is needed from
        // Browse alone.
        if (l.state() == DataSetState::Browse)
            l.edit();
        DefineCampo(l, QStringLiteral("CFOP"), escolhido);
    }
    AplicaRegrasCFOP();
}

// Brings quantity, serials, composition and the save button in line with how the CFOP moves stock.
// It may undo the user's choice of CFOP, so callers should read the line's CFOP again afterwards.
void TFormCadItem::AplicaRegrasCFOP()
{
    ClientDataSet &l = m_hospede.Linhas();
    seriais->CheckListBoxSerial->setEnabled(false);
    if (Tag != kModoVenda)
        compra->ExibeCamposImportacao();
    // Not const: when the new CFOP is refused below, this goes back to the old movement so that
    // the remaining steps judge the restored code.
    QString movimento = shared::TipoBaixaEstoqueCFOP(TextoCampo(l, QStringLiteral("CFOP")), m_conexao);
    if (Tag == kModoVenda) {
        if (movimento != QLatin1String("S"))
            btnComposicao->setVisible(false);
        // An empty scfop_movimento means dblCFOPEnter took no snapshot with serials, so there is
        // nothing to compare.
        if (!scfop_movimento.isEmpty() && CampoProduto("GRADE_SERIE") == QLatin1String("S") &&
            seriais->CheckListBoxSerial->count() > 0) {
            if (movimento != scfop_movimento) {
                // Ticked serials were chosen under the old movement. Going from S to N with two
                // ticked puts the old CFOP back in both line and combo; with none ticked the
                // change stands and the list is read again for N.
                if (seriais->SeriaisMarcados() > 0) {
                    shared::MostraMensagem(
                        QStringLiteral("Não é possível alterar para CFOP com tipo de movimentação de estoque "
                                       "diferente do anterior.\rO CFOP será alterado para o anterior."),
                        MessageKind::Warning);
                    DefineCampo(l, QStringLiteral("CFOP"), scfop_anterior);
                    const int i = dblCFOP->findData(scfop_anterior);
                    if (i >= 0)
                        dblCFOP->setCurrentIndex(i);
                    dblCFOP->setFocus();
                    movimento = scfop_movimento;
                } else {
                    seriais->CarregaListaSeriais();
                }
            }
            // For a serialised sale the quantity is the number of ticked serials, so it can be
            // typed just when the CFOP moves no stock.
            KvDBEditQuantidade->setEnabled(movimento == QLatin1String("N"));
        }
    } else if (movimento == QLatin1String("N")) {
        KvDBEditQuantidade->setEnabled(true);
    }
    CalculaTotal();
    seriais->CheckListBoxSerial->setEnabled(true);
    // a stock-moving line on an invoice whose main CFOP moves no stock cannot be posted
    const QString principal = Tag == kModoVenda
                                  ? shared::TipoBaixaEstoqueCFOP(m_hospede.CFOPPrincipal(), m_conexao)
                                  : QStringLiteral("S");
    // Line S with main N gives false and blocks saving; N with N, or S with S, gives true. A
    // purchase uses the fixed S as its main movement, so it passes whatever the line holds.
    const bool ok = movimento != QLatin1String("S") || principal != QLatin1String("N");
    BitBtnGravar->setEnabled(ok);
    if (!ok)
        KvDBEditQuantidade->setFocus();
}

// Fills the combo from the group of the invoice's last CFOP, narrows it by the rules below, then
// selects the line's code. With no last CFOP the combo stays empty.
void TFormCadItem::CarregaCFOPs()
{
    dblCFOP->clear();
    const QString principal = scfop_ultimo;
    if (principal.isEmpty())
        return;
    // The first digit names the group: 5102 loads the codes of group 5.
    const QList<TCfopItem> cfops = TConsultasItem(m_conexao).CFOPsDoGrupo(principal.left(1));
    const bool naoMovimenta = Tag == kModoVenda && m_hospede.A1NaoMovimenta();
    // a purchase of a transport service stays on the main CFOP
    const bool soPrincipal = Tag != kModoVenda && shared::CFOPTransporte(principal);
    // addItem stores the code under Qt::UserRole, which findData searches; the movement goes in
    // the next role so that the two do not collide.
    constexpr int kMovimento = Qt::UserRole + 1;
    for (const TCfopItem &item : cfops) {
        if (naoMovimenta && item.movimento != QLatin1String("N"))
            continue;
        const QString cfop = item.cfop.trimmed();
        if (soPrincipal && cfop != principal.trimmed())
            continue;
        dblCFOP->addItem(cfop + QStringLiteral(" - ") + item.descricao.trimmed(), cfop);
        dblCFOP->setItemData(dblCFOP->count() - 1, item.movimento.trimmed(), kMovimento);
    }
    const ClientDataSet &l = m_hospede.Linhas();
    const QString atual = TextoCampo(l, QStringLiteral("CFOP"));
    // A saved line keeps to the CFOPs that move stock as its own does (a line of an invoice converted from
    // coupons, to those that move it): what its save already wrote stays consistent.
    if (InteiroCampo(l, Tag == kModoVenda ? QStringLiteral("ID_NFVITEM") : QStringLiteral("ID_NFCITEM")) >
        0) {
        const bool preFatura =
            Tag == kModoVenda &&
            shared::NotaConvertidaDeCupom(m_conexao,
                                          InteiroCampo(m_hospede.Cabecalho(), QStringLiteral("ID_NFVENDA")));
        // If the line's own code was filtered out above, proprio is -1, movimento stays empty and
        // the loop below removes nothing.
        const int proprio = dblCFOP->findData(atual);
        const QString movimento = preFatura      ? QStringLiteral("S")
                                  : proprio >= 0 ? dblCFOP->itemData(proprio, kMovimento).toString()
                                                 : QString();
        // Runs from the end because removeItem shifts down the entries after the one removed.
        for (int j = dblCFOP->count() - 1; j >= 0 && !movimento.isEmpty(); --j)
            if (dblCFOP->itemData(j, kMovimento).toString() != movimento)
                dblCFOP->removeItem(j);
        dblCFOP->setEnabled(true);
    }
    // A line with no CFOP yet starts on the main one; a code that is not in the list falls back to
    // the first entry.
    const int i = dblCFOP->findData(atual.isEmpty() ? principal : atual);
    dblCFOP->setCurrentIndex(i >= 0 ? i : 0);
}

void TFormCadItem::btnIndicadorTribClick()
{
    if (!EscolheIndicadorTributacao)
        return;
    ClientDataSet &l = m_hospede.Linhas();
    const std::optional<QVariantMap> escolhido =
        EscolheIndicadorTributacao(InteiroCampo(l, QStringLiteral("ID_TRIBUTACAO")));
    // The picker opens even for a line that already has an indicator, but then its answer is not
    // applied.
    if (!escolhido || InteiroCampo(l, QStringLiteral("ID_TRIBUTACAO")) > 0)
        return;
    // a transfer out goes back to its cost, and its CFOP stays
    const bool transferencia = AplicaCustoTransferencia();
    // The cost price is already on the line at this point, and the total is worked out after the
    // indicator, so that it counts both changes.
    AplicaIndicadorTributacao(m_conexao, l, *escolhido, ContextoTributacao());
    if (transferencia)
        CalculaTotal();
    // The indicator may have written another CFOP to the line, so the combo follows the line here
    // and not the reverse.
    const int i = dblCFOP->findData(TextoCampo(l, QStringLiteral("CFOP")));
    if (i >= 0)
        dblCFOP->setCurrentIndex(i);
    MostraAbas();
    MostraLinha();
    KvDBEditQuantidade->setFocus();
}

} // namespace tavil::backoffice::items
