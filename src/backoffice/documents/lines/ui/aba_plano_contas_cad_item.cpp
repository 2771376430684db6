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
        if (!m_editor.m_mostrandoLinha && m_editor.bTerminou_OnShow)
            DefineCampo(m_editor.m_hospede.Linhas(), QStringLiteral("ID_CTAPLA"),
                        dblPlanoContas->currentData().toInt() > 0 ? QVariant(dblPlanoContas->currentData())
                                                                  : QVariant());
    });
}

void TAbaPlanoContasCadItem::CarregaPlanoContas()
{
    platform::db::Query q(m_editor.m_conexao);
    q.setSql(QStringLiteral("SELECT ID_CTAPLA, COD_CONTA, DESCRICAO FROM TB_PLANO_CONTAS"
                            " WHERE COALESCE(STATUS, 'A') = 'A' AND CHAR_LENGTH(COD_CONTA) >= 13"
                            " AND COD_CONTA NOT STARTING WITH '1.01.01'"
                            " AND COD_CONTA NOT STARTING WITH '3.01.01.01' ORDER BY COD_CONTA"));
    q.open();
    dblPlanoContas->blockSignals(true);
    dblPlanoContas->clear();
    dblPlanoContas->addItem(QString(), 0);
    for (; !q.eof(); q.next())
        dblPlanoContas->addItem(q.field(1).asString().trimmed() + QStringLiteral(" - ") +
                                    (q.field(2).isNull() ? QString() : q.field(2).asString().trimmed()),
                                q.field(0).asInteger());
    dblPlanoContas->blockSignals(false);
}

void TAbaPlanoContasCadItem::MostraConta(const ClientDataSet &l)
{
    const int conta = dblPlanoContas->findData(InteiroCampo(l, QStringLiteral("ID_CTAPLA")));
    dblPlanoContas->setCurrentIndex(conta >= 0 ? conta : 0);
}

} // namespace tavil::backoffice::items
