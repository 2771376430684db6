// The line-item editor's composition: the composition dialog of the line.
#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

// The selection is loaded before the dialog is built, because the dialog works over the list as it
// stands at that moment. It needs m_composicao to be set, which the callers check first.
void TFormCadItem::CriaDialogoComposicao()
{
    m_composicao->Seleciona_Composicao(m_composicao->iIDsComposicao);
    NovoDialogoComposicao();
}

void TFormCadItem::NovoDialogoComposicao()
{
    ClientDataSet &l = m_hospede.Linhas();
    // Assigning here destroys any earlier dialog of the line. The line's ids and quantity are read
    // once, now, so a dialog built before a change of quantity does not learn the new one from
    // this call.
    m_dlgComposicao = std::make_unique<TFComposicao>(
        this, *m_composicao, InteiroCampo(l, QStringLiteral("ID_NFVITEM")),
        InteiroCampo(l, QStringLiteral("NUM_ITEM")), InteiroCampo(l, QStringLiteral("ID_IDENTIFICADOR")),
        MoedaCampo(l, QStringLiteral("QTD_ITEM")));
    m_dlgComposicao->FormShow();
}

void TFormCadItem::btnComposicaoClick()
{
    if (!m_composicao)
        return;
    // iIDsComposicao is text, so the selected id is compared as text: selected 12 against "12"
    // means that it is the sole candidate, and with changes barred there is nothing to choose.
    if (!m_composicao->bPodeAlterar &&
        QString::number(m_composicao->iIDComposicao_Selecionada) == m_composicao->iIDsComposicao) {
        shared::tFuncoesComposicao::Msg_NaoAlterar(false);
        return;
    }
    if (!m_dlgComposicao)
        CriaDialogoComposicao();
    ExecutaComposicao(*m_dlgComposicao);
    // Only a new line loses its composition on cancel; a changed line (sAlteracao "S") keeps the
    // one it came with.
    if (m_dlgComposicao->Cancelou && sAlteracao != QLatin1String("S"))
        m_composicao->LimpaComposicao(InteiroCampo(m_hospede.Linhas(), QStringLiteral("NUM_ITEM")));
}

} // namespace tavil::backoffice::items
