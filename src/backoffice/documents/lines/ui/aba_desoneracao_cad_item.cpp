/*
 * Ties the tab's two inputs to the current line of the host's dataset. The value edit is bound by
 * the editor's Liga, while the reason list is kept in step here: PreencheMotivos must load it
 * before MostraMotivo can find a code in it, and a choice by the user goes back to ID_MOTIVO_DESO.
 */
#include "backoffice/documents/lines/ui/aba_desoneracao_cad_item.h"

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

TAbaDesoneracaoCadItem::TAbaDesoneracaoCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario)
    : QObject(&editor), m_editor(editor)
{
    const int cp = shared::CasasDecimaisPreco;
    dbedtVLR_ICM_DESO = m_editor.Liga(aba, "dbedtVLR_ICM_DESO", "VLR_ICM_DESO", cp);
    dblID_MOTIVO_DESO = new QComboBox(aba);
    dblID_MOTIVO_DESO->setObjectName(QStringLiteral("dblID_MOTIVO_DESO"));
    formulario->addRow(QStringLiteral("Valor ICMS desonerado"), dbedtVLR_ICM_DESO);
    formulario->addRow(QStringLiteral("Motivo"), dblID_MOTIVO_DESO);
    auto *aviso = new QLabel(
        QStringLiteral("Atenção!\nPara o preenchimento correto dos valores, consulte o seu contabilista."),
        aba);
    aviso->setObjectName(QStringLiteral("lblAvisoDesoneracao"));
    formulario->addRow(aviso);
    // The signal also comes when code moves the list, so showing a line must not write. A code of
    // 3 is stored as 3; the empty entry carries 0 and stores a null.
    connect(dblID_MOTIVO_DESO, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_editor.m_mostrandoLinha && m_editor.bTerminou_OnShow)
            DefineCampo(m_editor.m_hospede.Linhas(), QStringLiteral("ID_MOTIVO_DESO"),
                        dblID_MOTIVO_DESO->currentData().toInt() > 0
                            ? QVariant(dblID_MOTIVO_DESO->currentData().toInt())
                            : QVariant());
    });
}

void TAbaDesoneracaoCadItem::PreencheMotivos()
{
    const QList<TCodigoDescricao> motivos =
        TTabelasFiscais(m_editor.m_conexao).Lista(TTabelaFiscal::MotivoDesoneracao);
    // Entries are appended without clearing the list, so one call is enough.
    dblID_MOTIVO_DESO->addItem(QString(), 0);
    for (const TCodigoDescricao &m : motivos)
        dblID_MOTIVO_DESO->addItem(m.codigo + QStringLiteral(" - ") + m.descricao, m.codigo.toInt());
}

void TAbaDesoneracaoCadItem::MostraMotivo(const ClientDataSet &l)
{
    // findData gives -1 for an unlisted code, which falls back to entry 0.
    const int motivo = dblID_MOTIVO_DESO->findData(InteiroCampo(l, QStringLiteral("ID_MOTIVO_DESO")));
    dblID_MOTIVO_DESO->setCurrentIndex(motivo >= 0 ? motivo : 0);
}

int TAbaDesoneracaoCadItem::MotivoEscolhido() const
{
    return dblID_MOTIVO_DESO->currentData().toInt();
}

} // namespace tavil::backoffice::items
