/*
 * Fills a combo box with accounts and keeps the line's ID_CTAPLA in step with the entry chosen,
 * each entry carrying its account id as data. The list has to be loaded before an account is
 * shown, because the account is found by that id.
 */
#include "backoffice/documents/lines/ui/aba_plano_contas_cad_item.h"

#include "backoffice/documents/lines/ui/form_cad_item_apoio.h"

namespace tavil::backoffice::items {

TAbaPlanoContasCadItem::TAbaPlanoContasCadItem(TFormCadItem &editor, QWidget *aba, QFormLayout *formulario)
    : QObject(&editor), m_editor(editor)
{
    dblPlanoContas = new QComboBox(aba);
    dblPlanoContas->setObjectName(QStringLiteral("dblPlanoContas"));
    formulario->addRow(QStringLiteral("Conta"), dblPlanoContas);
    connect(dblPlanoContas, &QComboBox::currentIndexChanged, this, [this] {
        // Only a choice made after the editor has opened is stored. The empty entry carries 0 and
        // clears the field, while an entry carrying 12 stores 12.
        if (!m_editor.m_mostrandoLinha && m_editor.bTerminou_OnShow)
            DefineCampo(m_editor.m_hospede.Linhas(), QStringLiteral("ID_CTAPLA"),
                        dblPlanoContas->currentData().toInt() > 0 ? QVariant(dblPlanoContas->currentData())
                                                                  : QVariant());
    });
}

void TAbaPlanoContasCadItem::CarregaPlanoContas()
{
    const QList<TContaItem> contas = TConsultasItem(m_editor.m_conexao).ContasPlano();
    // Clearing and refilling move the current index; unblocked, that could overwrite the line's
    // account.
    dblPlanoContas->blockSignals(true);
    dblPlanoContas->clear();
    dblPlanoContas->addItem(QString(), 0);
    for (const TContaItem &c : contas)
        dblPlanoContas->addItem(c.texto, c.id);
    dblPlanoContas->blockSignals(false);
}

void TAbaPlanoContasCadItem::MostraConta(const ClientDataSet &l)
{
    // An id that is not in the list gives -1 and falls back to the empty entry at index 0.
    const int conta = dblPlanoContas->findData(InteiroCampo(l, QStringLiteral("ID_CTAPLA")));
    dblPlanoContas->setCurrentIndex(conta >= 0 ? conta : 0);
}

} // namespace tavil::backoffice::items
