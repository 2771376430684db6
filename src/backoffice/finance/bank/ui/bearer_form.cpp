/*
 * Maintains the list of bearers by adding a payment form to the inherited grid-and-panel form. The
 * base class drives the dataset and the panel, while the overrides here keep the payment list in
 * step and do the checks. Records are written by GravaPortador, after which the dataset's pending
 * changes are dropped and CarregaLista reads the list again.
 */
#include "backoffice/finance/bank/ui/bearer_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "backoffice/finance/bank/bearers.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/kv_db_edit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::MessageKind;

TformCadPortador::TformCadPortador(QWidget *parent, platform::db::Connection *conexao)
    : TFormPadraoCadastroGrid(parent, conexao), m_conexao(conexao)
{
    setObjectName(QStringLiteral("TformCadPortador"));
    setWindowTitle(QStringLiteral("Cadastro de Portadores"));
    // DBGridCadastroDblClick reads this field by name to select the payment form, so it has to be
    // declared with the dataset.
    cdsCadastro.addField(QStringLiteral("ID_FMAPGTO"), platform::ftString, 3);
    LabelNome->setText(QStringLiteral("Descrição:"));
    auto *campos = new QWidget(PanelFicha);
    campos->setObjectName(QStringLiteral("PanelCampos"));
    auto *form = new QFormLayout(campos);
    form->setContentsMargins(0, 0, 0, 0);
    dblFormaPagamento = new QComboBox(campos);
    dblFormaPagamento->setObjectName(QStringLiteral("dblFormaPagamento"));
    form->addRow(QStringLiteral("Forma de pagamento:"), dblFormaPagamento);
    // Places the extra row third in the inherited panel. The cast is unchecked, so the panel's
    // layout must remain a QVBoxLayout.
    static_cast<QVBoxLayout *>(PanelFicha->layout())->insertWidget(2, campos);
}

platform::db::Connection &TformCadPortador::conexao() const
{
    return m_conexao ? *m_conexao : *shared::ConexaoPrincipal;
}

void TformCadPortador::FormCreate()
{
    TFormPadraoCadastroGrid::FormCreate();
    // Assigned after the base call, so these values stand whatever the base puts there.
    stabela_principal = QStringLiteral("TB_CONTA_PORTADOR");
    scampo_chave = QStringLiteral("ID_PORTADOR");
}

void TformCadPortador::FormShow()
{
    // The size is taken before the base class shows the form.
    FWidth = width();
    FHeightVisualizacao = height();
    FHeightEdicao = 335;
    TFormPadraoCadastroGrid::FormShow();
    CarregaLista(1);
    dblFormaPagamento->clear();
    // Row 0, with an empty string as data, stands for no payment form; unknown codes fall back to
    // it.
    dblFormaPagamento->addItem(QString(), QString());
    for (const auto &[id, descricao] : FormasPagamentoPortador(conexao()))
        dblFormaPagamento->addItem(descricao, id);
}

// Reads the list again and puts the cursor on row linha, counted from 1. A row outside the list
// goes to the last record: with 5 records, 3 stays 3, while 0 and 9 both give 5. An empty list has
// no row to set.
void TformCadPortador::CarregaLista(int linha)
{
    cdsCadastro.close();
    cdsCadastro.setCommandText(ConsultaListaPortadores());
    cdsCadastro.open();
    DBGridCadastro->setColumns({{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300}});
    if (cdsCadastro.recordCount() > 0)
        cdsCadastro.setRecNo(linha < 1 || linha > cdsCadastro.recordCount() ? cdsCadastro.recordCount()
                                                                            : linha);
}

void TformCadPortador::BitBtnIncluirClick()
{
    TFormPadraoCadastroGrid::BitBtnIncluirClick();
    cdsCadastroCODIGO->setAsInteger(0);
    // The combo is not bound to the dataset, so it would otherwise still show the payment form of
    // the record edited before.
    dblFormaPagamento->setCurrentIndex(0);
}

void TformCadPortador::BitBtnAlterarClick()
{
    DBGridCadastroDblClick();
}

void TformCadPortador::DBGridCadastroDblClick()
{
    if (cdsCadastro.isEmpty())
        return;
    TFormPadraoCadastroGrid::DBGridCadastroDblClick();
    // The stored code is trimmed so that padding does not stop it from matching an id in the list.
    const QString forma = cdsCadastro.fieldByName(QStringLiteral("ID_FMAPGTO")).asString().trimmed();
    dblFormaPagamento->setCurrentIndex(std::max(0, dblFormaPagamento->findData(forma)));
}

void TformCadPortador::BitBtnOKFichaClick()
{
    // State, id, text and row are read first, since the base handler and the reload can change the
    // dataset they come from.
    const bool inserindo = cdsCadastro.state() == platform::dataset::DataSetState::Insert;
    const int id = inserindo ? 0 : int(cdsCadastroCODIGO->asInteger());
    const QString descricao = KvDBEditDescricao->text().trimmed();
    const int linha = cdsCadastro.recNo();
    if (descricao.isEmpty()) {
        TFormPadraoCadastroGrid::BitBtnOKFichaClick(); // the base's refusal
        CarregaLista(linha);
        return;
    }
    if (PortadorDuplicado(conexao(), descricao, id)) {
        shared::MostraMensagem(QStringLiteral("Portador já cadastrado"), MessageKind::Information);
        // Returns before the base handler runs, so the panel keeps the typed text for correction.
        return;
    }
    TPortador p{id, descricao, dblFormaPagamento->currentData().toString()};
    TFormPadraoCadastroGrid::BitBtnOKFichaClick();
    GravaPortador(conexao(), p);
    // The record is already written by GravaPortador; dropping the dataset's own pending change
    // keeps it from being applied as well, and the reload then shows what the database holds.
    cdsCadastro.cancelUpdates();
    CarregaLista(linha);
}

void TformCadPortador::BitBtnExcluirClick()
{
    // A refusal stops the deletion before the base class acts. An empty list has no code to check
    // and goes straight to the base handler.
    if (!cdsCadastro.isEmpty()) {
        const QString recusa = RecusaExclusaoPortador(conexao(), int(cdsCadastroCODIGO->asInteger()));
        if (!recusa.isEmpty()) {
            shared::MostraMensagem(recusa, MessageKind::Warning);
            return;
        }
    }
    TFormPadraoCadastroGrid::BitBtnExcluirClick();
}

} // namespace tavil::backoffice
